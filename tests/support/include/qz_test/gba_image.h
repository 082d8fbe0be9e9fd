// A synthetic GBA image: header logo, title, codes and valid complement, with chosen bytes
// planted at chosen offsets.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz/resources/binary.h"

namespace qz_test {

class GbaImage {
 public:
  explicit GbaImage(std::size_t size, std::uint8_t fill = 0x00) : bytes_(size, fill) {
    if (size < 0xC0) return;
    auto logo = qz::resources::Find("LOGO", qz::resources::kLogo);
    std::copy(logo.begin(), logo.end(), bytes_.begin() + 4);
    std::fill(bytes_.begin() + 0xA0, bytes_.begin() + 0xC0, 0);
    bytes_[0xB2] = 0x96;  // fixed value of a valid header
    Complement();
  }

  // Bytes without any header.
  static GbaImage Raw(std::size_t size, std::uint8_t fill) {
    GbaImage image(0);
    image.bytes_.assign(size, fill);
    return image;
  }

  GbaImage& Title(std::string_view title) { return Text(0xA0, title, 12); }
  GbaImage& GameCode(std::string_view code) { return Text(0xAC, code, 4); }
  GbaImage& MakerCode(std::string_view code) { return Text(0xB0, code, 2); }

  GbaImage& Put(std::size_t offset, std::span<const std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    return *this;
  }
  GbaImage& Put(std::size_t offset, std::string_view text) {
    return Put(offset, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  GbaImage& Fill(std::size_t offset, std::size_t length, std::uint8_t value) {
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), length, value);
    return *this;
  }

  std::vector<std::uint8_t>& bytes() { return bytes_; }
  std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
  std::size_t size() const { return bytes_.size(); }

  void Write(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()),
              static_cast<std::streamsize>(bytes_.size()));
  }

 private:
  GbaImage& Text(std::size_t offset, std::string_view text, std::size_t width) {
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), width, 0);
    std::copy_n(text.begin(), std::min(text.size(), width),
                bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    Complement();
    return *this;
  }
  void Complement() {
    std::uint8_t sum = 0;
    for (std::size_t i = 0xA0; i < 0xBD; ++i) sum += bytes_[i];
    bytes_[0xBD] = static_cast<std::uint8_t>(0xE7 - sum);
  }

  std::vector<std::uint8_t> bytes_;
};

// A game image whose body bytes depend on its title (so two games never match by chance),
// with `marker` (a save library's name) at 0x1000 when given.
inline GbaImage TitledGame(std::uint32_t size, std::string_view title, std::string_view marker = "") {
  GbaImage image(size, 0);
  for (std::size_t i = 0xC0; i < size; ++i) image.bytes()[i] = static_cast<std::uint8_t>(i * 5 + title[0]);
  image.Title(title);
  if (!marker.empty()) image.Put(0x1000, marker);
  return image;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

inline void WriteText(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace qz_test
