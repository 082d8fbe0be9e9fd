// Builds game patch database files byte by byte.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qz_test {

class PatchDbBuilder {
 public:
  PatchDbBuilder& Record(std::string_view title) {
    Raw("GameName");
    std::string padded(title.substr(0, 12));
    padded.resize(12, '\0');
    return Raw(padded);
  }
  PatchDbBuilder& Section(std::uint32_t offset, const std::vector<std::uint8_t>& expected,
                          const std::vector<std::uint8_t>& replacement) {
    Raw("SECTION");
    U32(offset);
    U32(static_cast<std::uint32_t>(expected.size()));
    bytes_.insert(bytes_.end(), expected.begin(), expected.end());
    bytes_.insert(bytes_.end(), replacement.begin(), replacement.end());
    return *this;
  }
  PatchDbBuilder& Raw(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  PatchDbBuilder& U32(std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    return *this;
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace qz_test
