// The registry port: a tree of keys holding typed values, with the classic status codes the
// settings, device-search and install code reason about. On Linux it is kept in one text file
// per root (see file_registry.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// Status codes of every registry operation; the values are those of the classic API.
enum : std::uint32_t {
  kRegSuccess = 0,
  kRegNotFound = 2,           // no such key or value
  kRegAccessDenied = 5,       // the store cannot be read or written; a key with subkeys
  kRegInvalidHandle = 6,      // the key handle is closed or was never opened
  kRegInvalidParameter = 87,  // empty or malformed key name, null size pointer
  kRegMoreData = 234,         // the caller's buffer is too small; the size says what is needed
  kRegNoMoreItems = 259,      // enumeration index past the last subkey
  kRegCorrupt = 1015,         // the store's file is damaged; it is left untouched
  kRegIoFailed = 1016,        // the store's file could not be written
  kRegKeyDeleted = 1018,      // the open key has been deleted since it was opened
};

// Value types; the numbers are those of the classic API. Any other number is stored and
// returned unchanged as raw bytes.
enum : std::uint32_t {
  kRegNone = 0,
  kRegSz = 1,  // text, stored with exactly the bytes written (with or without a NUL)
  kRegBinary = 3,
  kRegDword = 4,  // 4 bytes, least significant first
};

// A key handle. The two roots are predefined and always open; other handles come from
// OpenKey and CreateKey and stay valid until CloseKey.
using RegKey = std::uint32_t;
inline constexpr RegKey kHkeyCurrentUser = 0x80000001u;
inline constexpr RegKey kHkeyLocalMachine = 0x80000002u;

// Key paths are relative to the given key, with "\" between the names. Key and value names
// compare without regard to ASCII letter case and keep the case they were created with.
// Subkeys enumerate in name order.
class Registry {
 public:
  virtual ~Registry() = default;

  // Opens an existing key; an empty path opens `key` itself again.
  virtual std::uint32_t OpenKey(RegKey key, std::string_view path, RegKey& out) = 0;

  // Opens a key, creating it and any missing parent first.
  virtual std::uint32_t CreateKey(RegKey key, std::string_view path, RegKey& out) = 0;

  // Closing a root is allowed and does nothing.
  virtual std::uint32_t CloseKey(RegKey key) = 0;

  // Name of the subkey at `index`; kRegNoMoreItems past the last one.
  virtual std::uint32_t EnumKey(RegKey key, std::uint32_t index, std::string& name) = 0;

  // Reads value `name` ("" is the key's default value). `size` gives the capacity of `data`
  // in bytes and receives the value's size. With `data` null only the size (and type) is
  // reported. When the buffer is too small the result is kRegMoreData, `size` holds the
  // needed size and `data` is left untouched. `type` may be null.
  virtual std::uint32_t QueryValue(RegKey key, std::string_view name, std::uint32_t* type,
                                   std::uint8_t* data, std::uint32_t* size) = 0;

  virtual std::uint32_t SetValue(RegKey key, std::string_view name, std::uint32_t type,
                                 const std::uint8_t* data, std::uint32_t size) = 0;

  virtual std::uint32_t DeleteValue(RegKey key, std::string_view name) = 0;

  // Deletes a key that has no subkeys (kRegAccessDenied when it has some).
  virtual std::uint32_t DeleteKey(RegKey key, std::string_view path) = 0;

  // Deletes a key with all its subkeys and values.
  virtual std::uint32_t DeleteTree(RegKey key, std::string_view path) = 0;

  // Typed shortcuts over QueryValue and SetValue. QueryDword wants a REG_DWORD of exactly 4
  // bytes (kRegInvalidParameter otherwise); QueryString takes the bytes of any value and
  // drops one trailing NUL. The out value is set only on success.
  std::uint32_t QueryDword(RegKey key, std::string_view name, std::uint32_t& value);
  std::uint32_t QueryString(RegKey key, std::string_view name, std::string& value);
  std::uint32_t SetDword(RegKey key, std::string_view name, std::uint32_t value);
  std::uint32_t SetString(RegKey key, std::string_view name, std::string_view value);
};

}  // namespace qz
