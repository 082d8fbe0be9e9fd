// Finishes a GBA image built by the cross toolchain: sets the header title and recomputes the
// header complement, so that the BIOS and the boot loader accept the image.
//   qz_gba_header INPUT OUTPUT [TITLE]
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qz_cart_header.h"

namespace {

constexpr std::size_t kTitle = QZ_HEADER_TITLE;
constexpr std::size_t kTitleLength = QZ_HEADER_TITLE_LENGTH;
constexpr std::size_t kComplement = QZ_HEADER_COMPLEMENT;
constexpr std::size_t kHeaderEnd = QZ_HEADER_SIZE;

int Fail(const std::string& message) {
  std::fprintf(stderr, "qz_gba_header: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Fail("usage: qz_gba_header INPUT OUTPUT [TITLE]");
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return Fail(std::string("cannot read ") + argv[1]);
  std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (image.size() < kHeaderEnd) return Fail(std::string(argv[1]) + " is too short for a header");

  std::string title = argc == 4 ? argv[3] : "";
  if (title.size() > kTitleLength) return Fail("title longer than 12 characters: " + title);
  for (std::size_t i = 0; i < kTitleLength; ++i) {
    image[kTitle + i] = i < title.size() ? static_cast<std::uint8_t>(title[i]) : 0;
  }
  unsigned sum = 0;
  for (std::size_t i = kTitle; i < kComplement; ++i) sum += image[i];
  image[kComplement] = static_cast<std::uint8_t>(QZ_HEADER_COMPLEMENT_BASE - sum);

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  if (!out) return Fail(std::string("cannot write ") + argv[2]);
  return 0;
}
