// Intel-hex firmware files: the record parser and the firmware table made from it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "qz/firmware/intel_hex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the highest address the table may reach; the rest is the file.
  if (size < 1) return 0;
  const std::uint16_t last = data[0] == 0 ? 0xFFFF : static_cast<std::uint16_t>(data[0] * 0x100 + 0xFF);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<std::uint8_t> parsed;  // every data byte in file order
  const bool ok = qz::firmware::ParseIntelHex(text, "fuzz.ihx", [&](std::uint16_t address, auto bytes) {
    if (address + bytes.size() > 0x10000) __builtin_trap();
    parsed.insert(parsed.end(), bytes.begin(), bytes.end());
  }).ok();

  const auto table = qz::firmware::ToHexRecords(text, "fuzz.ihx", last);
  if (!table) return 0;
  if (!ok || table->empty()) __builtin_trap();
  // Data records of 1 to 16 bytes at or below `last`, zeros past their length, the same bytes
  // as the parser gave, then exactly one end record.
  std::vector<std::uint8_t> tabled;
  for (std::size_t i = 0; i + 1 < table->size(); ++i) {
    const auto& record = (*table)[i];
    if (record.Type != qz::firmware::kHexData || record.Length == 0 ||
        record.Length > qz::firmware::kHexRecordBytes ||
        record.Address + record.Length - 1u > last) {
      __builtin_trap();
    }
    for (std::size_t k = record.Length; k < qz::firmware::kHexRecordBytes; ++k) {
      if (record.Data[k] != 0) __builtin_trap();
    }
    tabled.insert(tabled.end(), record.Data, record.Data + record.Length);
  }
  const auto& end = table->back();
  if (end.Type != qz::firmware::kHexEnd || end.Length != 0 || end.Address != 0) __builtin_trap();
  if (tabled != parsed) __builtin_trap();
  return 0;
}
