// What qz info --dat and qz read-game --dat say of a dump checked against a ROM database: the
// verdict, the entry it names and the dump's checksums, as lines and as a JSON object.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "context.h"
#include "qz/dat/match.h"

namespace qz::cli {

// The --dat option's database, read once before the command touches anything; none without
// the option. Says why on standard error and sets `exitCode` (kExitFileError) when it cannot
// be used.
std::optional<dat::RomDatabase> LoadDatabaseOption(const std::optional<std::string>& file, int& exitCode);

// {"verdict", "text", "entry": {"game", "name", "size"} or null, "crc32", "sha1"}: the entry
// the verdict names (the matching one, or the nearest).
nlohmann::ordered_json DumpCheckJson(const dat::Match& match, const dat::Checksums& dump);
// "  database:     Known dump: NAME\n  checksums:    crc32 ..., sha1 ...\n"; names from the
// database are shown as titles are (ShownText).
std::string DumpCheckLines(const dat::Match& match, const dat::Checksums& dump);

}  // namespace qz::cli
