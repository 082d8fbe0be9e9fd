#include "qz/resources/binary.h"

#include <cstddef>

extern const std::uint8_t qz_res_logo[];
extern const std::size_t qz_res_logo_size;

namespace qz::resources {

std::span<const std::uint8_t> Find(std::string_view type, std::uint32_t id) {
  if (type == "LOGO" && id == kLogo) return {qz_res_logo, qz_res_logo_size};
  return {};
}

}  // namespace qz::resources
