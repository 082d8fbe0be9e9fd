#include "zip_names.h"

#include <iconv.h>

#include "qz/archive/zip_reader.h"

namespace qz {
namespace {

struct KnownMethod {
  std::uint16_t method;
  const char* name;
};

// The methods the format's registry names.
constexpr KnownMethod kMethodNames[] = {
    {0, "stored"},       {1, "Shrink"},         {2, "Reduce"},     {3, "Reduce"},
    {4, "Reduce"},       {5, "Reduce"},         {6, "Implode"},    {8, "Deflate"},
    {9, "Deflate64"},    {10, "DCL Implode"},   {12, "BZip2"},     {14, "LZMA"},
    {16, "CMPSC"},       {18, "TERSE"},         {19, "LZ77"},      {20, "Zstandard"},
    {93, "Zstandard"},   {94, "MP3"},           {95, "XZ"},        {96, "JPEG"},
    {97, "WavPack"},     {98, "PPMd"},          {99, "AES encryption"},
};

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

std::optional<std::string_view> MethodName(std::uint16_t method) {
  for (const KnownMethod& known : kMethodNames) {
    if (known.method == method) return known.name;
  }
  return std::nullopt;
}

bool IsZipPath(std::string_view path) { return ExtensionIs(path, ".zip"); }

bool IsGbaName(std::string_view name) { return ExtensionIs(name, ".gba"); }

}  // namespace qz
