// qz info, qz cheats and qz patch: offline look at ROM files (plain images or .zip archives),
// the cheat codes the cheat database gives them, and the save patch the write pipeline would
// make of them.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <sstream>
#include <string_view>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "context.h"
#include "dat_texts.h"
#include "output_texts.h"
#include "qz/archive/rom_source.h"
#include "qz/cheats/cheat_index.h"
#include "qz/cheats/display_text.h"
#include "qz/dat/checksums.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/notices.h"
#include "qz/platform/atomic_file.h"
#include "qz/platform/file_reader.h"
#include "qz/resources/file_reasons.h"
#include "qz/platform/shared_library.h"
#include "qz/plugins/rom_plug_ins.h"
#include "qz/rom/list_row.h"
#include "qz/rom/prepare.h"
#include "qz/rom/rom_entry.h"

namespace qz::cli {

namespace {

void Complain(const std::string& message) { std::fprintf(stderr, "qz: %s\n", message.c_str()); }

// What a write says of a file without a GBA header.
std::string NotGbaImageText(const std::string& path) {
  AddResult refused;
  refused.outcome = AddOutcome::kNotGbaImage;
  refused.file = path;
  return AddRefusalText(refused);
}

// The image file behind a path the user gave: the path itself, or an archive's first ".gba"
// member extracted into the temporary folder.
Result<std::filesystem::path> ImageFileOf(const std::string& path, CliContext& context) {
  if (FileResult<std::uint64_t> size = RegularFileLength(path); !size) {
    return Status::Fail(resources::UnreadableFileText(size.error()));
  }
  Result<std::filesystem::path> temp = context.TempFolder();
  if (!temp) return Status::Fail(temp.message());
  auto source = ResolveRomSource(path, *temp, kMaxImageFileSize);
  if (!source) return Status(Status::Fail(source.message()));
  if (!source->hasImage()) return Status::Fail(NoImageInArchiveMessage(*source));
  return source->imageFile;
}

// An image the write would take: read whole (refused as the write refuses it: empty, too large
// or unreadable) and with a GBA header (one lacking only the logo passes).
struct GbaImageFile {
  std::filesystem::path file;  // the image itself, or the archive member extracted
  RomImage image;
  GbaHeader header = GbaHeader::kValid;
};

Result<GbaImageFile> LoadGbaImageFile(const std::string& path, CliContext& context) {
  auto imageFile = ImageFileOf(path, context);
  if (!imageFile) return Status::Fail(imageFile.message());
  auto image = LoadRomImage(*imageFile);
  if (!image) return Status::Fail(image.message());
  const GbaHeader header = CheckGbaHeader(image->bytes);
  if (header == GbaHeader::kNotGba) {
    return Status::Fail(NotGbaImageText(path));
  }
  return GbaImageFile{*imageFile, std::move(*image), header};
}

// As the list adds the file: a plug-in of the program folder may take it and name the image
// it made, else the image file is loaded.
// With a database, the image's bytes (a plug-in's image, an archive's member) are checked
// against it under the names the user knows the game by: the file given and the header's title.
Result<RomDescription> Describe(const std::string& path, CliContext& context,
                                const dat::RomDatabase* database) {
  auto imageFile = ImageFileOf(path, context);
  if (!imageFile) return Status::Fail(imageFile.message());
  const std::filesystem::path programFolder = context.system().ProgramFolder();
  RomEntry entry;
  DlLibraryLoader plugIns;
  Result<bool> taken = OfferToPlugIn(plugIns, programFolder, *context.TempFolder(), *imageFile, entry);
  if (!taken) return Status::Fail(taken.message());
  auto image = LoadRomImage(*taken ? entry.path : *imageFile);
  // The plug-in's image lies in the private temporary folder: the user knows only the file given.
  if (!image && *taken) {
    return Status::Fail("The plug-in " + PlugInPathFor(programFolder, *imageFile)->filename().string() +
                        " made no readable image of " + path + ".");
  }
  if (!image) return Status::Fail(image.message());
  // As a write refuses it: anything without a GBA header (a short file, a compressed image no
  // plug-in opened) has no title or save library to describe.
  if (CheckGbaHeader(image->bytes) == GbaHeader::kNotGba) {
    return Status::Fail(NotGbaImageText(path));
  }
  if (!*taken) FillRomEntry(entry, *imageFile, *image, CheatFolder(programFolder));
  RomDescription description = DescribeRom(path, *image, entry);
  if (!*taken) {
    description.json["plug_in"] = nullptr;
  } else {
    const std::string plugIn = PlugInPathFor(programFolder, *imageFile)->filename().string();
    description.json["plug_in"] = plugIn;
    description.text += "  plug-in:      " + plugIn + ", image " + entry.path.string() + "\n";
  }
  if (database != nullptr) {
    const dat::Checksums sums =
        dat::ChecksumsOf(std::span(image->bytes).first(static_cast<std::size_t>(image->fileSize)));
    const std::vector<std::string> names{std::filesystem::path(path).filename().string(), entry.title};
    const dat::Match match = dat::MatchDump(*database, sums, names);
    description.json["database"] = DumpCheckJson(match, sums);
    description.text += DumpCheckLines(match, sums);
  }
  return description;
}

int RunInfo(CliContext& context, const std::vector<std::string>& files, bool json,
            const std::optional<std::string>& databaseFile) {
  int exit = kExitOk;
  const std::optional<dat::RomDatabase> database = LoadDatabaseOption(databaseFile, exit);
  if (exit != kExitOk) return exit;
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const auto& file : files) {
    auto info = Describe(file, context, database ? &*database : nullptr);
    if (!info) {
      Complain(info.message());
      exit = kExitFileError;
      continue;
    }
    if (json) {
      all.push_back(info->json);
    } else {
      std::fputs(info->text.c_str(), stdout);
    }
  }
  if (json) std::printf("%s\n", JsonText(all, 2).c_str());
  return exit;
}

// qz cheats: the options the cheat database gives a game, as the manager's cheat list shows
// them. A file that is not a GBA image has no header to look its game up by.
int RunCheats(CliContext& context, const std::string& path, bool json) {
  auto loaded = LoadGbaImageFile(path, context);
  if (!loaded) {
    Complain(loaded.message());
    return kExitFileError;
  }
  RomEntry entry;
  FillRomEntry(entry, loaded->file, loaded->image, CheatFolder(context.system().ProgramFolder()));
  const RomDescription cheats = DescribeCheats(path, entry);
  if (json) {
    std::printf("%s\n", JsonText(cheats.json, 2).c_str());
  } else {
    std::fputs(cheats.text.c_str(), stdout);
  }
  return kExitOk;
}

const char* MethodName(PatchMethod method, std::optional<EepromPatchResult> inImage) {
  switch (method) {
    case PatchMethod::kDatabase: return "database";
    case PatchMethod::kLibrary: return "library";
    case PatchMethod::kNone: break;
  }
  return inImage == EepromPatchResult::kPatched ? "eeprom" : "none";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Puts the logo into the header of the image file `path`, as the write does in its buffer.
Status PutLogoInFile(const std::string& path) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  std::vector<std::uint8_t> header(kHeaderSize);
  if (file.read(reinterpret_cast<char*>(header.data()), kHeaderSize)) {
    PutLogoInPlace(header);
    file.seekp(0);
    if (file.write(reinterpret_cast<const char*>(header.data()), kHeaderSize).flush()) {
      return Status::Ok();
    }
  }
  return Status::Fail("The file " + path + " cannot be written.");
}

// Writes to `output` what the write pipeline would write for `input` on a first-model
// cartridge: the database patch, else the save-library patch, else the image with the patch
// the write makes in the bytes it reads (or unchanged); with the logo put into a header that
// lacks it. A file without a GBA header is refused.
int RunPatch(CliContext& context, const std::string& input, const std::string& output,
             const std::string& database, bool json) {
  auto loaded = LoadGbaImageFile(input, context);
  if (!loaded) {
    Complain(loaded.message());
    return kExitFileError;
  }
  const std::filesystem::path& imageFile = loaded->file;
  RomImage& image = loaded->image;
  const GbaHeader header = loaded->header;
  const std::filesystem::path databaseFile =
      database.empty() ? context.system().ProgramFolder() / "Dif.bin" : std::filesystem::path(database);
  if (FileResult<std::uint64_t> size = RegularFileLength(databaseFile); !database.empty() && !size) {
    Complain("The patch database cannot be used: " + resources::UnreadableFileText(size.error()));
    return kExitFileError;
  }
  const PatchTable table = LoadPatchDatabase(databaseFile);
  std::ostringstream diagnostics;
  const PatchMethod method = PatchImageFile(table, 0, imageFile, output, diagnostics);
  std::optional<EepromPatchResult> inImage;
  if (method == PatchMethod::kNone) {
    // The bytes the write reads of the game: its trimmed size, at most the file's length.
    const std::size_t read = std::min<std::uint64_t>(image.size, image.fileSize);
    inImage = PatchImageAtWrite(std::span(image.bytes).first(read), method, context.host());
    std::error_code ec;
    const bool same = std::filesystem::equivalent(imageFile, output, ec);
    if (inImage == EepromPatchResult::kPatched || !same) {
      const std::string_view bytes(reinterpret_cast<const char*>(image.bytes.data()),
                                   static_cast<std::size_t>(image.fileSize));
      if (Status written = WriteFileAtomically(output, bytes); !written) {
        Complain(written.message());
        return kExitFileError;
      }
    }
  }
  const bool logoPut = header == GbaHeader::kLogoMissing;
  if (logoPut) {
    if (Status put = PutLogoInFile(output); !put) {
      Complain(put.message());
      return kExitFileError;
    }
  }
  if (json) {
    nlohmann::ordered_json j;
    j["input"] = input;
    j["output"] = output;
    const std::string name = MethodName(method, inImage);
    j["method"] = name;
    j["patched"] = name != "none";
    j["logo_put"] = logoPut;
    j["diagnostics"] = Lines(diagnostics.str());
    std::printf("%s\n", JsonText(j, 2).c_str());
  } else {
    std::fputs(diagnostics.str().c_str(), stdout);
    std::printf("%s: %s\n", output.c_str(), PatchSummary(method, inImage).c_str());
    if (logoPut) std::printf("%s: %s\n", output.c_str(), kLogoPutText);
  }
  return kExitOk;
}

}  // namespace

void AddRomFileCommands(CLI::App& app, CliContext& context) {
  struct InfoOptions {
    std::vector<std::string> files;
    bool json = false;
    std::optional<std::string> database;
  };
  auto info = std::make_shared<InfoOptions>();
  CLI::App* infoCommand = app.add_subcommand("info", "Describe ROM files (.gba, .bin or .zip)");
  infoCommand->add_option("FILE", info->files, "ROM files")->required();
  infoCommand->add_flag("--json", info->json, "Print one JSON array with an object per file");
  infoCommand->add_option("--dat", info->database,
                          "ROM database (Logiqx XML) to check each image against");
  infoCommand->callback([&context, info] {
    context.SetAction(
        [&context, info] { return RunInfo(context, info->files, info->json, info->database); });
  });

  struct CheatsOptions {
    std::string file;
    bool json = false;
  };
  auto cheats = std::make_shared<CheatsOptions>();
  CLI::App* cheatsCommand =
      app.add_subcommand("cheats", "List a game's cheat codes from the cheat database");
  cheatsCommand->add_option("FILE", cheats->file, "ROM file (.gba, .bin or .zip)")->required();
  cheatsCommand->add_flag("--json", cheats->json, "Print the cheats as one JSON object");
  cheatsCommand->callback([&context, cheats] {
    context.SetAction([&context, cheats] { return RunCheats(context, cheats->file, cheats->json); });
  });

  struct PatchOptions {
    std::string input, output, database;
    bool json = false;
  };
  auto patch = std::make_shared<PatchOptions>();
  CLI::App* patchCommand =
      app.add_subcommand("patch", "Write the save-patched image the write would use");
  patchCommand->add_option("IN", patch->input, "ROM file (.gba, .bin or .zip)")->required();
  patchCommand->add_option("OUT", patch->output, "Where to write the image")->required();
  patchCommand->add_option("--database", patch->database,
                           "Game patch database (default: Dif.bin in the program folder)");
  patchCommand->add_flag("--json", patch->json, "Print the outcome as one JSON object");
  patchCommand->callback([&context, patch] {
    context.SetAction([&context, patch] {
      return RunPatch(context, patch->input, patch->output, patch->database, patch->json);
    });
  });
}

}  // namespace qz::cli
