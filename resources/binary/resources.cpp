#include "qz/resources/binary.h"

#include <cstddef>

extern const std::uint8_t qz_res_logo[];
extern const std::size_t qz_res_logo_size;
extern const std::uint8_t qz_res_boot_model1[];
extern const std::size_t qz_res_boot_model1_size;
extern const std::uint8_t qz_res_boot_model2[];
extern const std::size_t qz_res_boot_model2_size;

namespace qz::resources {

std::span<const std::uint8_t> Find(std::string_view type, std::uint32_t id) {
  if (type == "LOGO" && id == kLogo) return {qz_res_logo, qz_res_logo_size};
  if (type == "BL" && id == kBootLoaderModel1) return {qz_res_boot_model1, qz_res_boot_model1_size};
  if (type == "BL" && id == kBootLoaderModel2) return {qz_res_boot_model2, qz_res_boot_model2_size};
  return {};
}

}  // namespace qz::resources
