// What a pattern check returns: the ROM check, the save RAM check, the battery check.
#pragma once

#include <cstdint>
#include <optional>

namespace qz {

// How a pattern check ended: passed, or where its pattern did not hold.
struct CheckOutcome {
  // The first block (a save RAM bank, a 128 KB unit of the flash), counted from the first one
  // the check covers, that did not hold its part of the pattern; none when every one did.
  std::optional<std::uint32_t> failedBlock;
  bool passed() const { return !failedBlock; }
  bool operator==(const CheckOutcome&) const = default;
};

}  // namespace qz
