#include "zip_names.h"

#include <iconv.h>

#include "qz/archive/zip_reader.h"

namespace qz {
namespace {

bool ExtensionIs(std::string_view text, std::string_view extension) {
  const std::size_t dot = text.rfind('.');
  return dot != std::string_view::npos && text.substr(dot) == extension;
}

}  // namespace

std::string MemberNameToUtf8(std::string_view stored, bool utf8) {
  if (utf8) return std::string(stored);
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(stored);
  std::string out(stored.size() * 3, '\0');  // every CP437 character takes at most 3 bytes
  char* in = const_cast<char*>(stored.data());
  std::size_t inLeft = stored.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return std::string(stored);
  out.resize(out.size() - outLeft);
  return out;
}

bool IsZipPath(std::string_view path) { return ExtensionIs(path, ".zip"); }

bool IsGbaName(std::string_view name) { return ExtensionIs(name, ".gba"); }

}  // namespace qz
