// A language for tests: while it is in scope, the string table's texts of the ids it names
// read as given (the others stay English).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "qz/resources/text_source.h"

namespace qz_test {

class ScopedTexts : public qz::resources::TextSource {
 public:
  explicit ScopedTexts(std::map<std::uint32_t, std::string> texts) : texts_(std::move(texts)) {
    qz::resources::SetTextSource(this);
  }
  ~ScopedTexts() override { qz::resources::SetTextSource(nullptr); }
  ScopedTexts(const ScopedTexts&) = delete;
  ScopedTexts& operator=(const ScopedTexts&) = delete;

  std::string Translate(std::uint32_t id, std::string_view english) const override {
    const auto it = texts_.find(id);
    return it != texts_.end() ? it->second : std::string(english);
  }

 private:
  std::map<std::uint32_t, std::string> texts_;
};

}  // namespace qz_test
