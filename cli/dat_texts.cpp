#include "dat_texts.h"

#include <cstdio>

#include "output_texts.h"

namespace qz::cli {

std::optional<dat::RomDatabase> LoadDatabaseOption(const std::optional<std::string>& file, int& exitCode) {
  if (!file) return std::nullopt;
  Result<dat::RomDatabase> database = dat::LoadRomDatabase(*file);
  if (!database) {
    std::fprintf(stderr, "qz: %s\n", database.message().c_str());
    exitCode = kExitFileError;
    return std::nullopt;
  }
  return std::move(*database);
}

nlohmann::ordered_json DumpCheckJson(const dat::Match& match, const dat::Checksums& dump) {
  nlohmann::ordered_json j;
  j["verdict"] = dat::VerdictName(match.verdict);
  j["text"] = ShownText(dat::VerdictText(match, dump));
  if (match.entry != nullptr) {
    j["entry"] = {{"game", ShownText(match.entry->game)},
                  {"name", ShownText(match.entry->name)},
                  {"size", match.entry->size}};
  } else {
    j["entry"] = nullptr;
  }
  j["crc32"] = dat::HexText(dump.crc32);
  j["sha1"] = dat::HexText(dump.sha1);
  return j;
}

std::string DumpCheckLines(const dat::Match& match, const dat::Checksums& dump) {
  return "  database:     " + ShownText(dat::VerdictText(match, dump)) + "\n" +
         "  checksums:    crc32 " + dat::HexText(dump.crc32) + ", sha1 " + dat::HexText(dump.sha1) + "\n";
}

}  // namespace qz::cli
