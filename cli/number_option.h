// Numbers on qz's command line are plain decimal digits. "-5", "0x10", "010", " 7" or a value
// too large for the option are a bad command line, never a wrapped or reinterpreted number.
#pragma once

#include <cstdint>

#include <CLI/CLI.hpp>

namespace qz::cli {

// A check for an option or argument that takes decimal digits worth `min` to `max`; its
// refusal names that range.
CLI::Validator DecimalNumber(std::uint64_t min, std::uint64_t max);

}  // namespace qz::cli
