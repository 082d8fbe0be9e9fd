#include "qz/platform/registry.h"

#include <vector>

namespace qz {

std::uint32_t Registry::QueryDword(RegKey key, std::string_view name, std::uint32_t& value) {
  std::uint32_t type = kRegNone;
  std::uint8_t bytes[4] = {};
  std::uint32_t size = sizeof bytes;
  const std::uint32_t status = QueryValue(key, name, &type, bytes, &size);
  if (status == kRegMoreData) return kRegInvalidParameter;
  if (status != kRegSuccess) return status;
  if (type != kRegDword || size != 4) return kRegInvalidParameter;
  value =
      bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  return kRegSuccess;
}

std::uint32_t Registry::QueryString(RegKey key, std::string_view name, std::string& value) {
  std::uint32_t size = 0;
  std::uint32_t status = QueryValue(key, name, nullptr, nullptr, &size);
  std::vector<std::uint8_t> bytes;
  // Another program may change the value between two queries: ask again while it grows.
  while (status == kRegSuccess || status == kRegMoreData) {
    bytes.resize(size + 1);  // never empty, so the buffer pointer is never null
    status = QueryValue(key, name, nullptr, bytes.data(), &size);
    if (status == kRegSuccess) break;
  }
  if (status != kRegSuccess) return status;
  bytes.resize(size);
  if (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
  value.assign(bytes.begin(), bytes.end());
  return kRegSuccess;
}

std::uint32_t Registry::SetDword(RegKey key, std::string_view name, std::uint32_t value) {
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return SetValue(key, name, kRegDword, bytes, sizeof bytes);
}

std::uint32_t Registry::SetString(RegKey key, std::string_view name, std::string_view value) {
  return SetValue(key, name, kRegSz, reinterpret_cast<const std::uint8_t*>(value.data()),
                  static_cast<std::uint32_t>(value.size()));
}

}  // namespace qz
