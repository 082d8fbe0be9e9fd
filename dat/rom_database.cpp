#include "qz/dat/rom_database.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

#include <pugixml.hpp>

#include "qz/platform/file_reader.h"
#include "qz/resources/file_reasons.h"
#include "qz/resources/strings.h"

namespace qz::dat {

namespace {

using namespace qz::resources;

constexpr std::string_view kPredefinedEntities[] = {"amp", "lt", "gt", "quot", "apos"};
// An entity name longer than this is shown cut: it is only there to say which one it was.
constexpr std::size_t kShownEntityName = 32;

bool IsNameChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '-' || c == '.' || c == ':';
}

// The first reference to an entity other than XML's five (character references pass): a
// database needs none, and one declared in the file could expand to anything. An "&" that
// starts no reference at all counts too: the file is not XML then.
std::optional<std::string> ForeignEntity(std::string_view xml) {
  for (std::size_t at = xml.find('&'); at != std::string_view::npos; at = xml.find('&', at + 1)) {
    if (at + 1 < xml.size() && xml[at + 1] == '#') continue;
    std::size_t end = at + 1;
    while (end < xml.size() && IsNameChar(xml[end])) ++end;
    const std::string_view name = xml.substr(at + 1, end - at - 1);
    const bool predefined = end < xml.size() && xml[end] == ';' &&
                            std::find(std::begin(kPredefinedEntities), std::end(kPredefinedEntities),
                                      name) != std::end(kPredefinedEntities);
    if (!predefined) return std::string(name.substr(0, kShownEntityName));
  }
  return std::nullopt;
}

bool ParseHex(std::string_view text, std::size_t digits, std::uint8_t* out) {
  if (text.size() != digits) return false;
  for (std::size_t i = 0; i < digits; i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (error != std::errc() || end != text.data() + i + 2) return false;
    out[i / 2] = static_cast<std::uint8_t>(value);
  }
  return true;
}

std::optional<std::uint64_t> ParseSize(std::string_view text) {
  std::uint64_t value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The <rom> `rom` of the game `game`; nothing for a ROM without a checksum ("nodump").
Result<std::optional<DatRom>> ReadRom(const pugi::xml_node& rom, std::string_view game) {
  DatRom entry;
  entry.game = game;
  entry.name = rom.attribute("name").value();
  const std::string shown = entry.name.empty() ? std::string(game) : entry.name;
  const std::string_view status = rom.attribute("status").value();
  const std::string_view crc = rom.attribute("crc").value();
  const std::string_view sha1 = rom.attribute("sha1").value();
  if (status == "nodump" || (crc.empty() && sha1.empty())) return std::optional<DatRom>();
  const std::string_view sizeText = rom.attribute("size").value();
  const std::optional<std::uint64_t> size = ParseSize(sizeText);
  if (!size) return Status::Fail(Format(kStrDatBadSize, shown.c_str(), std::string(sizeText).c_str()));
  entry.size = *size;
  if (!crc.empty()) {
    std::uint8_t bytes[4];
    if (!ParseHex(crc, 8, bytes)) {
      return Status::Fail(Format(kStrDatBadCrc, shown.c_str(), std::string(crc).c_str()));
    }
    entry.crc32 = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                  std::uint32_t{bytes[2]} << 8 | bytes[3];
  }
  if (!sha1.empty()) {
    Sha1 digest;
    if (!ParseHex(sha1, 40, digest.data())) {
      return Status::Fail(Format(kStrDatBadSha1, shown.c_str(), std::string(sha1).c_str()));
    }
    entry.sha1 = digest;
  }
  entry.badDump = status == "baddump";
  return std::optional<DatRom>(std::move(entry));
}

}  // namespace

Result<RomDatabase> ParseRomDatabase(std::string_view xml) {
  if (std::optional<std::string> entity = ForeignEntity(xml)) {
    return Status::Fail(Format(kStrDatEntity, entity->c_str()));
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype,
                           pugi::encoding_utf8);
  if (!parsed) {
    return Status::Fail(Format(kStrDatNotXml, parsed.description(),
                               static_cast<unsigned long long>(parsed.offset)));
  }
  // The Logiqx files name their public document type, which is never fetched; an internal
  // subset is where a file would declare entities of its own.
  for (const pugi::xml_node& node : document.children()) {
    if (node.type() == pugi::node_doctype && std::string_view(node.value()).find('[') != std::string_view::npos) {
      return Status::Fail(Text(kStrDatInternalSubset));
    }
  }
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "datafile") {
    return Status::Fail(Format(kStrDatNotDatafile, root.name()));
  }
  RomDatabase database;
  const pugi::xml_node header = root.child("header");
  database.name = header.child_value("name");
  database.description = header.child_value("description");
  database.version = header.child_value("version");
  for (const pugi::xml_node& game : root.children()) {
    const std::string_view kind = game.name();
    if (kind != "game" && kind != "machine") continue;
    const std::string_view gameName = game.attribute("name").value();
    for (const pugi::xml_node& rom : game.children("rom")) {
      Result<std::optional<DatRom>> entry = ReadRom(rom, gameName);
      if (!entry) return Status::Fail(entry.message());
      if (*entry) database.roms.push_back(std::move(**entry));
    }
  }
  if (database.roms.empty()) return Status::Fail(Text(kStrDatNoRoms));
  return database;
}

Result<RomDatabase> LoadRomDatabase(const std::filesystem::path& path) {
  FileResult<std::string> text = ReadFileText(path, kMaxDatabaseBytes);
  if (!text) return Status::Fail(Format(kStrDatNotUsable, path.string(), UnreadableFileReason(text.error())));
  Result<RomDatabase> database = ParseRomDatabase(*text);
  if (!database) {
    return Status::Fail(Format(kStrDatNotUsable, path.c_str(), database.message().c_str()));
  }
  return database;
}

std::string HexText(const Sha1& sha1) {
  std::string text;
  char digits[3];
  for (const std::uint8_t byte : sha1) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

std::string HexText(std::uint32_t crc32) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", crc32);
  return digits;
}

}  // namespace qz::dat
