// Builds ZIP archives in memory with zlib, with every field open to tampering.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qz_test {

struct ZipMemberRecipe {
  std::string name;
  std::vector<std::uint8_t> data;
  std::uint16_t method = 8;              // 0 stored, 8 deflated (others are stored as they are)
  std::uint16_t flags = 0;
  std::uint16_t madeBy = 0x0314;         // Unix, version 2.0
  std::uint32_t externalAttributes = 0100644u << 16;
  std::uint16_t dosTime = (12 << 11) | (30 << 5);   // 12:30:00
  std::uint16_t dosDate = ((2020 - 1980) << 9) | (6 << 5) | 15;  // 2020-06-15
  // Overrides of what the central directory says.
  std::optional<std::uint32_t> crc;
  std::optional<std::uint32_t> uncompressedSize;
  std::optional<std::uint32_t> compressedSize;
  std::optional<std::uint32_t> localHeaderOffset;
  // Bytes stored as the member's data instead of `data` compressed by `method`.
  std::optional<std::vector<std::uint8_t>> payload;
};

inline std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

class ZipBuilder {
 public:
  ZipBuilder& Add(ZipMemberRecipe recipe) {
    recipes_.push_back(std::move(recipe));
    return *this;
  }
  ZipBuilder& Add(std::string name, std::vector<std::uint8_t> data, std::uint16_t method = 8) {
    ZipMemberRecipe recipe;
    recipe.name = std::move(name);
    recipe.data = std::move(data);
    recipe.method = method;
    return Add(std::move(recipe));
  }

  std::vector<std::uint8_t> Build(const std::string& comment = "") const {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> directory;
    for (const auto& s : recipes_) {
      const std::vector<std::uint8_t> payload =
          s.payload ? *s.payload : s.method == 8 ? Deflate(s.data) : s.data;
      const auto crc = static_cast<std::uint32_t>(
          crc32(0, s.data.data(), static_cast<uInt>(s.data.size())));
      const auto offset = static_cast<std::uint32_t>(out.size());
      U32(out, 0x04034B50);
      U16(out, 20);
      U16(out, s.flags);
      U16(out, s.method);
      U16(out, s.dosTime);
      U16(out, s.dosDate);
      U32(out, crc);
      U32(out, static_cast<std::uint32_t>(payload.size()));
      U32(out, static_cast<std::uint32_t>(s.data.size()));
      U16(out, static_cast<std::uint16_t>(s.name.size()));
      U16(out, 0);
      out.insert(out.end(), s.name.begin(), s.name.end());
      out.insert(out.end(), payload.begin(), payload.end());

      U32(directory, 0x02014B50);
      U16(directory, s.madeBy);
      U16(directory, 20);
      U16(directory, s.flags);
      U16(directory, s.method);
      U16(directory, s.dosTime);
      U16(directory, s.dosDate);
      U32(directory, s.crc.value_or(crc));
      U32(directory, s.compressedSize.value_or(static_cast<std::uint32_t>(payload.size())));
      U32(directory, s.uncompressedSize.value_or(static_cast<std::uint32_t>(s.data.size())));
      U16(directory, static_cast<std::uint16_t>(s.name.size()));
      U16(directory, 0);  // extra
      U16(directory, 0);  // comment
      U16(directory, 0);  // disk
      U16(directory, 0);  // internal attributes
      U32(directory, s.externalAttributes);
      U32(directory, s.localHeaderOffset.value_or(offset));
      directory.insert(directory.end(), s.name.begin(), s.name.end());
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    U32(out, 0x06054B50);
    U16(out, 0);
    U16(out, 0);
    U16(out, static_cast<std::uint16_t>(recipes_.size()));
    U16(out, static_cast<std::uint16_t>(recipes_.size()));
    U32(out, static_cast<std::uint32_t>(directory.size()));
    U32(out, directoryOffset);
    U16(out, static_cast<std::uint16_t>(comment.size()));
    out.insert(out.end(), comment.begin(), comment.end());
    return out;
  }

 private:
  static void U16(std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
  }
  static void U32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    U16(v, static_cast<std::uint16_t>(x));
    U16(v, static_cast<std::uint16_t>(x >> 16));
  }
  std::vector<ZipMemberRecipe> recipes_;
};

}  // namespace qz_test
