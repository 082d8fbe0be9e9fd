#include "qz/rom/patch_table.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "qz/platform/file_reader.h"

namespace qz {
namespace {

constexpr char kRecordTag[] = "GameName";  // 8 bytes on file, no terminator
constexpr char kSectionTag[] = "SECTION";  // 7 bytes on file, no terminator
constexpr std::size_t kRecordTagSize = 8;
constexpr std::size_t kSectionTagSize = 7;
constexpr std::size_t kTitleSize = 12;

class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t left() const { return bytes_.size() - at_; }

  // The next `n` bytes, or nothing (and no move) when fewer remain.
  std::optional<std::span<const std::uint8_t>> Take(std::size_t n) {
    if (left() < n) return std::nullopt;
    auto part = bytes_.subspan(at_, n);
    at_ += n;
    return part;
  }

  std::optional<std::uint32_t> TakeU32() {
    auto part = Take(4);
    if (!part) return std::nullopt;
    const auto& b = *part;
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
  }

  void StepBack(std::size_t n) { at_ -= n; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

bool Equals(std::span<const std::uint8_t> bytes, const char* text, std::size_t n) {
  return bytes.size() == n && std::memcmp(bytes.data(), text, n) == 0;
}

// Reads one section behind its tag; nothing when the record has to be dropped.
std::optional<PatchSection> ReadSection(Cursor& in) {
  const auto offset = in.TakeU32();
  const auto length = in.TakeU32();
  if (!offset || !length || *length > kMaxPatchSectionLength) return std::nullopt;
  const auto expected = in.Take(*length);
  if (!expected) return std::nullopt;
  const auto replacement = in.Take(*length);
  if (!replacement) return std::nullopt;
  PatchSection section;
  section.offset = *offset;
  section.expected.assign(expected->begin(), expected->end());
  section.replacement.assign(replacement->begin(), replacement->end());
  return section;
}

}  // namespace

PatchTable ParsePatchDatabase(std::span<const std::uint8_t> bytes) {
  PatchTable table;
  Cursor in(bytes);
  while (true) {
    const auto tag = in.Take(kRecordTagSize);
    if (!tag || !Equals(*tag, kRecordTag, kRecordTagSize)) return table;
    const auto title = in.Take(kTitleSize);
    if (!title) return table;
    PatchRecord record;
    std::copy(title->begin(), title->end(), record.title.begin());

    // The title must be followed by a section; anything else leaves the record without
    // sections, and the next record starts behind those 7 bytes.
    const auto first = in.Take(kSectionTagSize);
    if (!first || !Equals(*first, kSectionTag, kSectionTagSize)) {
      table.push_back(std::move(record));
      if (!first) return table;
      continue;
    }
    while (true) {
      auto section = ReadSection(in);
      if (!section) return table;  // the whole record is dropped
      record.sections.push_back(std::move(*section));
      const auto next = in.Take(kSectionTagSize);
      if (next && Equals(*next, kSectionTag, kSectionTagSize)) continue;
      table.push_back(std::move(record));
      if (!next) return table;
      in.StepBack(kSectionTagSize);  // the next record's tag
      break;
    }
  }
}

PatchTable LoadPatchDatabase(const std::filesystem::path& file) {
  const FileResult<std::vector<std::uint8_t>> bytes = ReadFileBytes(file, kMaxPatchDatabaseBytes);
  if (!bytes) return {};
  return ParsePatchDatabase(*bytes);
}

}  // namespace qz
