#include "qz/jobs/edit_journal.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <sstream>

#include "qz/jobs/write_recovery.h"
#include "record_lines.h"
#include "qz/resources/strings.h"

namespace qz {
namespace {

using namespace resources;
using record::Hex;
using record::NumberOf;
using record::OneLine;
using record::RecordCrc;

constexpr std::string_view kFormatLine = "QZ edit journal 1";

std::string HexList(const std::vector<std::uint32_t>& values) {
  std::string text;
  for (const std::uint32_t value : values) {
    if (!text.empty()) text += ',';
    text += Hex(value, 6);
  }
  return text;
}

std::optional<std::vector<std::uint32_t>> ListOf(std::string_view text) {
  std::vector<std::uint32_t> values;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::optional<std::uint32_t> value = NumberOf(text.substr(0, comma));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values;
}

}  // namespace

std::string EncodeEditJournal(const EditJournal& journal) {
  std::ostringstream header;
  header << kFormatLine << '\n'
         << "writer=" << OneLine(journal.writer) << '\n'
         << "cart-id=" << Hex(journal.cartId, 8) << '\n'
         << "old-directory=" << Hex(journal.oldDirectory, 8) << '\n'
         << "new-directory=" << Hex(journal.newDirectory, 8) << '\n'
         << "new-images=" << journal.newImages << '\n'
         << "old-end=" << Hex(journal.oldEnd, 6) << '\n'
         << "new-end=" << Hex(journal.newEnd, 6) << '\n'
         << "identity=" << Hex(journal.identity, 8) << '\n'
         << "identity-at=" << HexList(journal.identityAt) << '\n'
         << "blocks=" << HexList(journal.blocks) << '\n'
         << "save-first=" << journal.saveFirst << '\n'
         << "save-units=" << journal.saveUnits << '\n'
         << "length=" << journal.bytes.size() << '\n';
  std::string bytes = header.str();
  bytes += "crc32=" + Hex(RecordCrc(bytes, journal.bytes), 8) + "\n\n";
  bytes.append(journal.bytes.begin(), journal.bytes.end());
  return bytes;
}

Result<EditJournal> DecodeEditJournal(std::string_view bytes) {
  const std::string_view whole = bytes;
  const std::size_t blank = bytes.find("\n\n");
  if (blank == std::string_view::npos || !bytes.starts_with(kFormatLine)) {
    return Status::Fail(Text(kStrEditJournalNotOurs));
  }
  std::string_view header = bytes.substr(0, blank + 1);
  const std::string_view body = bytes.substr(blank + 2);
  EditJournal journal;
  std::optional<std::uint32_t> length;
  std::optional<std::uint32_t> crc;
  std::size_t covered = 0;
  bool bad = false;
  const auto number = [&](std::string_view text, std::uint32_t& into) {
    const std::optional<std::uint32_t> value = NumberOf(text);
    if (value) into = *value;
    bad = bad || !value;
  };
  const auto list = [&](std::string_view text, std::vector<std::uint32_t>& into) {
    const auto values = ListOf(text);
    if (values) into = *values;
    bad = bad || !values;
  };
  header.remove_prefix(kFormatLine.size() + 1);
  while (!header.empty() && !bad) {
    const std::size_t end = header.find('\n');
    const std::string_view line = header.substr(0, end);
    const std::size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? "" : line.substr(equals + 1);
    if (key == "writer") journal.writer = std::string(value);
    else if (key == "cart-id") number(value, journal.cartId);
    else if (key == "old-directory") number(value, journal.oldDirectory);
    else if (key == "new-directory") number(value, journal.newDirectory);
    else if (key == "new-images") number(value, journal.newImages);
    else if (key == "old-end") number(value, journal.oldEnd);
    else if (key == "new-end") number(value, journal.newEnd);
    else if (key == "identity") number(value, journal.identity);
    else if (key == "identity-at") list(value, journal.identityAt);
    else if (key == "blocks") list(value, journal.blocks);
    else if (key == "save-first") number(value, journal.saveFirst);
    else if (key == "save-units") number(value, journal.saveUnits);
    else if (key == "length") number(value, length.emplace());
    else if (key == "crc32") {
      number(value, crc.emplace());
      covered = static_cast<std::size_t>(line.data() - whole.data());
    } else {
      bad = true;
    }
    header.remove_prefix(end + 1);
  }
  if (bad || !length || !crc) return Status::Fail(Text(kStrEditJournalNotOurs));
  const std::span<const std::uint8_t> kept(reinterpret_cast<const std::uint8_t*>(body.data()),
                                           body.size());
  if (RecordCrc(whole.substr(0, covered), kept) != *crc) {
    return Status::Fail(Text(kStrEditJournalDamaged));
  }
  journal.bytes.assign(kept.begin(), kept.end());
  // One spelling per journal, the lengths that agree: anything else is no file this program wrote.
  if (*length != journal.bytes.size() ||
      journal.bytes.size() != journal.BlockBytes() + std::size_t{journal.saveUnits} * 16384 ||
      EncodeEditJournal(journal) != whole) {
    return Status::Fail(Text(kStrEditJournalNotOurs));
  }
  return journal;
}

std::filesystem::path EditJournalFileOf(const std::filesystem::path& stateFolder,
                                        const std::string& writerName) {
  return WriterStateFile(stateFolder, "edit-journal", writerName);
}

}  // namespace qz
