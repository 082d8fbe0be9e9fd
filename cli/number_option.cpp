#include "number_option.h"

#include <charconv>
#include <string>

namespace qz::cli {

CLI::Validator DecimalNumber(std::uint64_t min, std::uint64_t max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        const bool digits = !text.empty() && (text.size() == 1 || text[0] != '0') &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        const auto [last, error] = std::from_chars(text.data(), end, value);
        if (!digits || error != std::errc() || last != end || value < min ||
            value > max) {
          return "'" + text + "' is not a number from " + std::to_string(min) + " to " +
                 std::to_string(max);
        }
        return "";
      },
      "NUMBER");
}

}  // namespace qz::cli
