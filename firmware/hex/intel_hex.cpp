#include "qz/firmware/intel_hex.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace qz::firmware {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

Status LineError(std::string_view source, std::size_t line, std::string_view what) {
  return Status::Fail(std::string(source) + ", line " + std::to_string(line) + ": " +
                      std::string(what));
}

// Decodes ":LLAAAATT<data>CC" into bytes; false when it is not hex of a whole byte count.
bool DecodeLine(std::string_view line, std::vector<std::uint8_t>& bytes) {
  if (line.empty() || line[0] != ':' || line.size() % 2 != 1) return false;
  bytes.clear();
  for (std::size_t i = 1; i < line.size(); i += 2) {
    int high = HexDigit(line[i]);
    int low = HexDigit(line[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

}  // namespace

Status ParseIntelHex(std::string_view text, std::string_view source, const HexRecordSink& sink) {
  std::vector<std::uint8_t> bytes;
  bool ended = false;
  std::size_t number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) continue;
    if (ended) return LineError(source, number, "data after the end record");
    if (!DecodeLine(line, bytes) || bytes.size() < 5 || bytes.size() != bytes[0] + 5u) {
      return LineError(source, number, "not an Intel-hex record");
    }
    std::uint8_t sum = 0;
    for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
    if (sum != 0) return LineError(source, number, "bad checksum");
    const std::uint8_t length = bytes[0];
    const unsigned address = bytes[1] * 256u + bytes[2];
    switch (bytes[3]) {
      case kHexData:
        if (address + length > 0x10000) {
          return LineError(source, number, "record runs past address 0xFFFF");
        }
        sink(static_cast<std::uint16_t>(address), std::span(bytes).subspan(4, length));
        break;
      case kHexEnd:
        ended = true;
        break;
      default:
        return LineError(source, number, "record type " + std::to_string(bytes[3]) +
                                             " has no meaning for a 16-bit address space");
    }
  }
  if (!ended) return Status::Fail(std::string(source) + ": no end record");
  return Status::Ok();
}

Result<std::vector<HexRecord>> ToHexRecords(std::string_view text, std::string_view source,
                                            std::uint16_t last_address) {
  std::vector<HexRecord> records;
  unsigned highest = 0;
  Status parsed = ParseIntelHex(
      text, source, [&](std::uint16_t address, std::span<const std::uint8_t> data) {
        if (!data.empty()) highest = std::max<unsigned>(highest, address + static_cast<unsigned>(data.size()) - 1u);
        for (std::size_t done = 0; done < data.size(); done += kHexRecordBytes) {
          HexRecord record{};
          record.Length = static_cast<std::uint8_t>(
              std::min<std::size_t>(kHexRecordBytes, data.size() - done));
          record.Address = static_cast<std::uint16_t>(address + done);
          record.Type = kHexData;
          std::copy_n(data.begin() + done, record.Length, record.Data);
          records.push_back(record);
        }
      });
  if (!parsed) return parsed;
  if (highest > last_address) {
    char where[64];
    std::snprintf(where, sizeof where, ": byte at 0x%04X lies above 0x%04X", highest,
                  static_cast<unsigned>(last_address));
    return Status::Fail(std::string(source) + where);
  }
  records.push_back(HexRecord{0, 0, kHexEnd, {}});
  return records;
}

std::uint8_t HexRecordChecksum(const HexRecord& record) {
  unsigned sum = record.Length + (record.Address >> 8) + (record.Address & 0xFF) + record.Type;
  for (int i = 0; i < record.Length; ++i) sum += record.Data[i];
  return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

}  // namespace qz::firmware
