#include "qz/plugins/rom_plug_ins.h"

#include <cstring>

#include "qz/resources/strings.h"
#include "qz/rom/rom_image.h"
#include "qz_rom_plugin.h"

namespace qz {
namespace {

// Why an accepted answer cannot be used; empty when it can.
std::string Fault(const PlugInGameInfo& info) {
  for (const char* field : {info.pathText, info.romName, info.baseName}) {
    if (std::memchr(field, '\0', QZ_PLUGIN_TEXT_SIZE) == nullptr) {
      return resources::Text(resources::kStrPlugInTextUnended);
    }
  }
  std::error_code ec;
  if (info.pathText[0] == '\0' || !std::filesystem::is_regular_file(info.pathText, ec)) {
    return resources::Text(resources::kStrPlugInNoImage);
  }
  if (info.romSize == 0 || info.romSize > kMaxImageFileSize) {
    return resources::Format(resources::kStrPlugInRomSize, unsigned{info.romSize});
  }
  if (info.saveUnits > kMaxPlugInSaveUnits) {
    return resources::Format(resources::kStrPlugInSaveUnits, unsigned{info.saveUnits},
                             unsigned{kMaxPlugInSaveUnits});
  }
  return {};
}

}  // namespace

std::optional<std::filesystem::path> PlugInPathFor(const std::filesystem::path& programFolder,
                                                   const std::filesystem::path& file) {
  const std::string text = file.string();
  const std::size_t dot = text.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  // Joined as text: an extension that begins with "/" stays inside the folder. It holds no "."
  // and so no "..": the name never leads out of the folder.
  return std::filesystem::path((programFolder / kPlugInFolder).string() + "/" +
                               text.substr(dot + 1) + kPlugInSuffix);
}

Result<bool> OfferToPlugIn(LibraryLoader& loader, const std::filesystem::path& programFolder,
                           const std::filesystem::path& tempFolder,
                           const std::filesystem::path& file, RomEntry& entry) {
  const std::optional<std::filesystem::path> libraryPath = PlugInPathFor(programFolder, file);
  if (!libraryPath) return false;
  Result<std::unique_ptr<SharedLibrary>> loaded = loader.Load(*libraryPath);
  if (!loaded) {
    return Status::Fail(resources::Format(resources::kStrPlugInUnusable, file.c_str(), loaded.message()));
  }
  const std::unique_ptr<SharedLibrary> library = std::move(*loaded);
  if (!library) return false;
  const auto getGameInfo =
      reinterpret_cast<GetGameInfoFunction>(library->Symbol(QZ_PLUGIN_ENTRY_NAME));
  if (getGameInfo == nullptr) return false;

  PlugInGameInfo info{};
  const std::string folder = tempFolder.string();
  if (folder.size() < sizeof info.pathText) {
    std::memcpy(info.pathText, folder.data(), folder.size());
  }
  if (getGameInfo(file.c_str(), &info) != 0) return false;

  if (const std::string fault = Fault(info); !fault.empty()) {
    return Status::Fail(resources::Format(resources::kStrPlugInAnswerUnusable, libraryPath->c_str(),
                                          file.c_str(), fault));
  }
  entry.size = static_cast<std::uint32_t>(RoundToBlock(info.romSize));
  entry.saveUnits = info.saveUnits;
  entry.flashOffset = 0;
  entry.saveOffset = 0;
  // Fault() found the NUL of every text.
  entry.path = std::string(info.pathText);
  entry.title = info.romName;
  entry.fileName = info.baseName;
  entry.sourcePath = file;
  return true;
}

}  // namespace qz
