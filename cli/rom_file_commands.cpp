// qz info and qz patch: offline look at ROM files (plain images or .zip archives) and the
// save patch the write pipeline would make of them.
#include <cstdio>
#include <sstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "context.h"
#include "output_texts.h"
#include "qz/archive/rom_source.h"
#include "qz/cheats/cheat_index.h"
#include "qz/rom/prepare.h"
#include "qz/rom/rom_entry.h"

namespace qz::cli {

namespace {

void Complain(const std::string& message) { std::fprintf(stderr, "qz: %s\n", message.c_str()); }

// The image file behind a path the user gave: the path itself, or an archive's first ".gba"
// member extracted into the temporary folder.
Result<std::filesystem::path> ImageFileOf(const std::string& path, CliContext& context) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return Status::Fail("The file " + path + " cannot be read.");
  }
  auto source = ResolveRomSource(path, context.system().TempFolder(), kMaxImageFileSize);
  if (!source) return Status(Status::Fail(source.message()));
  if (!source->has_value()) return Status::Fail("The archive " + path + " holds no .gba file.");
  return (*source)->imageFile;
}

Result<RomDescription> Describe(const std::string& path, CliContext& context) {
  auto imageFile = ImageFileOf(path, context);
  if (!imageFile) return Status::Fail(imageFile.message());
  auto image = LoadRomImage(*imageFile);
  if (!image) return Status::Fail(image.message());
  RomEntry entry;
  FillRomEntry(entry, *imageFile, *image, CheatFolder(context.system().ProgramFolder()));
  return DescribeRom(path, *image, entry);
}

int RunInfo(CliContext& context, const std::vector<std::string>& files, bool json) {
  int exit = kExitOk;
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const auto& file : files) {
    auto info = Describe(file, context);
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

const char* MethodName(PatchMethod method) {
  switch (method) {
    case PatchMethod::kDatabase: return "database";
    case PatchMethod::kLibrary: return "library";
    case PatchMethod::kNone: return "none";
  }
  return "none";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Writes to `output` what the write pipeline would write for `input` on a first-model
// cartridge: the database patch, else the save-library patch, else the image unchanged.
int RunPatch(CliContext& context, const std::string& input, const std::string& output,
             const std::string& database, bool json) {
  auto imageFile = ImageFileOf(input, context);
  if (!imageFile) {
    Complain(imageFile.message());
    return kExitFileError;
  }
  const std::filesystem::path databaseFile =
      database.empty() ? context.system().ProgramFolder() / "Dif.bin" : std::filesystem::path(database);
  if (!database.empty() && !std::filesystem::is_regular_file(databaseFile)) {
    Complain("The patch database " + database + " cannot be read.");
    return kExitFileError;
  }
  const PatchTable table = LoadPatchDatabase(databaseFile);
  std::ostringstream diagnostics;
  const PatchMethod method = PatchImageFile(table, 0, *imageFile, output, diagnostics);
  std::error_code ec;
  if (method == PatchMethod::kNone && !std::filesystem::equivalent(*imageFile, output, ec)) {
    ec.clear();
    std::filesystem::copy_file(*imageFile, output,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      Complain("The file " + output + " cannot be written: " + ec.message() + ".");
      return kExitFileError;
    }
  }
  if (json) {
    nlohmann::ordered_json j;
    j["input"] = input;
    j["output"] = output;
    j["method"] = MethodName(method);
    j["patched"] = method != PatchMethod::kNone;
    j["diagnostics"] = Lines(diagnostics.str());
    std::printf("%s\n", JsonText(j, 2).c_str());
  } else {
    std::fputs(diagnostics.str().c_str(), stdout);
    switch (method) {
      case PatchMethod::kDatabase: std::printf("%s: patched from the patch database\n", output.c_str()); break;
      case PatchMethod::kLibrary: std::printf("%s: save library patched\n", output.c_str()); break;
      case PatchMethod::kNone: std::printf("%s: no patch applies; the image is unchanged\n", output.c_str()); break;
    }
  }
  return kExitOk;
}

}  // namespace

void AddRomFileCommands(CLI::App& app, CliContext& context) {
  struct InfoOptions {
    std::vector<std::string> files;
    bool json = false;
  };
  auto info = std::make_shared<InfoOptions>();
  CLI::App* infoCommand = app.add_subcommand("info", "Describe ROM files (.gba, .bin or .zip)");
  infoCommand->add_option("FILE", info->files, "ROM files")->required();
  infoCommand->add_flag("--json", info->json, "Print one JSON array with an object per file");
  infoCommand->callback([&context, info] {
    context.SetAction([&context, info] { return RunInfo(context, info->files, info->json); });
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
