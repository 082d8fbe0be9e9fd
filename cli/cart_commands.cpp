// qz list, write, read-game, backup-save, restore-save: the cartridge's directory, writing
// games behind the boot loader (or one alone), and moving a game or its save to a file.
#include "cart_commands.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cart_session.h"
#include "cart_write.h"
#include "duplicate_write.h"
#include "context.h"
#include "dat_texts.h"
#include "edit_commands.h"
#include "output_texts.h"
#include "job_host.h"
#include "job_logging.h"
#include "number_option.h"
#include "qz/dat/checksums.h"
#include "qz/jobs/command.h"
#include "qz/jobs/layout.h"
#include "qz/rom/list_row.h"
#include "qz/rom/rom_entry.h"
#include "qz/rom/rom_image.h"
#include "qz/jobs/rom_list.h"
#include "qz/jobs/save_files.h"
#include "qz/jobs/save_safety.h"
#include "qz/resources/strings.h"

namespace qz::cli {

namespace {

int RunList(CliContext& context, bool json) {
  return RunOnCart(context, nullptr, [json](CartSession& session) -> int {
    const CartDirectory directory = ReadCartDirectory(session.job, session.context.system());
    if (json) {
      std::printf("%s\n", JsonText(GameListJson(directory.games)).c_str());
      return kExitOk;
    }
    const CartRoom room{directory.usage.romBytes,
                        session.job.session().CartCapacity(),
                        directory.usage.saveBytes, kSaveRamBytes};
    std::fputs(GameListText(directory.games, room).c_str(), stdout);
    return kExitOk;
  });
}

int RunWrite(CliContext& context, const WriteArgs& args) {
  if (args.at) {
    if (args.noLoader || !args.noSave.empty() || !args.saves.empty() || args.noVerify ||
        args.allWriters) {
      std::fprintf(stderr, "qz: write --at takes none of --no-loader, --no-save, --save, --no-verify and --all-writers\n");
      return kExitUsage;
    }
    if (context.options().devices.size() > 1) {
      std::fprintf(stderr, "qz: write --at works on one writer: give --device once\n");
      return kExitUsage;
    }
    return RunInsertAt(context, *args.at, args.files, {args.dryRun, args.json});
  }
  if (const int checked = CheckWriteArgs(args); checked != kExitOk) return checked;
  if (args.allWriters && !context.options().devices.empty()) {
    std::fprintf(stderr, "qz: write --all-writers takes no --device\n");
    return kExitUsage;
  }
  if (Result<std::filesystem::path> temp = context.TempFolder(); !temp) {
    std::fprintf(stderr, "qz: %s\n", temp.message().c_str());
    return kExitFileError;
  }
  if (args.allWriters || context.options().devices.size() > 1) {
    return RunDuplicateWrite(context, args);
  }
  return RunOnCart(context, "write", [&](CartSession& session) -> int {
    return WriteOnCart(session, args,
                       {.verbose = args.verbose ? static_cast<std::ostream*>(&std::cerr) : nullptr});
  });
}

// The game in slot `slot` (1 for the first) of the cartridge's directory, or null after saying
// that there is none.
const RomEntry* GameInSlot(const std::vector<RomEntry>& games, unsigned slot) {
  if (slot >= 1 && slot <= games.size()) return &games[slot - 1];
  std::fprintf(stderr, "qz: no game in slot %u: the cartridge holds %zu game%s\n", slot,
               games.size(), games.size() == 1 ? "" : "s");
  return nullptr;
}

int ExitCodeOf(const SaveFileResult& result) {
  switch (result.outcome) {
    case SaveFileOutcome::kDone: return kExitOk;
    case SaveFileOutcome::kDeclined:
      std::fprintf(stderr, "qz: %s\n", kNotConfirmedText);
      return kExitUsage;
    // The slot's game is not one the cartridge can hold: the cartridge is not usable for it.
    case SaveFileOutcome::kRefused: return kExitNoWriter;
    case SaveFileOutcome::kNoSelection:
    case SaveFileOutcome::kFailed: break;
  }
  return kExitFileError;
}

using SlotAction = std::function<int(CartSession&, const RomEntry&, const std::string&)>;

// The jobs refuse a game whose header claims more than the cartridge holds (CheckGameArea).
int RunOnSlot(CliContext& context, const char* command, unsigned slot, const std::string& file,
              const SlotAction& act, const dat::RomDatabase* database) {
  return RunOnCart(context, command, [&](CartSession& session) -> int {
    session.database = database;
    const std::vector<RomEntry> games =
        ReadCartDirectory(session.job, session.context.system()).games;
    const RomEntry* game = GameInSlot(games, slot);
    if (game == nullptr) return kExitUsage;
    session.games = {ShownText(game->title)};
    return act(session, *game, file);
  });
}

// The game read back into `file`, checked against the database under the names the user knows
// it by (the file's and the header's title).
int CheckReadBack(const dat::RomDatabase& database, const RomEntry& game, const std::string& file) {
  Result<dat::Checksums> sums = dat::ChecksumsOfFile(file, kMaxImageFileSize);
  if (!sums) {
    std::fprintf(stderr, "qz: %s\n", sums.message().c_str());
    return kExitFileError;
  }
  const dat::Match match = dat::MatchDump(
      database, *sums, {std::filesystem::path(file).filename().string(), game.title});
  std::fputs(DumpCheckLines(match, *sums).c_str(), stdout);
  return kExitOk;
}

struct SlotCommand {
  const char* name;
  const char* help;
  const char* fileHelp;
  SlotAction action;
  bool checksDump = false;  // takes --dat
};

const SlotCommand kSlotCommands[] = {
    {"read-game", "Read a game back from the cartridge into an image file",
     "Image file to write (e.g. game.gba)",
     [](CartSession& s, const RomEntry& game, const std::string& file) {
       const SaveFileResult result = SaveCurrentGame(s.job, s.context.system(), &game, file);
       if (result.outcome == SaveFileOutcome::kDone) {
         std::printf("Read %s (%u bytes from %s) into %s\n", ShownText(game.title).c_str(),
                     game.size, AddressText(game.flashOffset).c_str(), file.c_str());
         if (s.database != nullptr) return CheckReadBack(*s.database, game, file);
       }
       return ExitCodeOf(result);
     },
     true},
    {"backup-save", "Copy a game's save area into a save file (.qzf, .mvf or .sav)",
     "Save file to write",
     [](CartSession& s, const RomEntry& game, const std::string& file) {
       const SaveFileResult result = BackupCurrentSram(s.job, &game, file);
       if (result.outcome == SaveFileOutcome::kDone) {
         std::printf("Saved %u bytes of %s's save into %s\n", game.saveUnits * kSaveUnitSize,
                     ShownText(game.title).c_str(), file.c_str());
       }
       return ExitCodeOf(result);
     },
     false},
    {"restore-save", "Copy a save file into a game's save area", "Save file to read",
     [](CartSession& s, const RomEntry& game, const std::string& file) {
       const SaveFileResult result = RestoreCurrentSram(s.job, &game, file);
       if (result.snapshot) std::fprintf(stderr, "qz: %s\n", SnapshotKeptText(*result.snapshot).c_str());
       if (result.outcome == SaveFileOutcome::kDone) {
         std::printf("Restored %s's save from %s\n", ShownText(game.title).c_str(), file.c_str());
       }
       return ExitCodeOf(result);
     },
     false},
};

}  // namespace

void AddCartCommands(CLI::App& app, CliContext& context) {
  CLI::App* list = app.add_subcommand("list", "List the games on the cartridge");
  auto json = std::make_shared<bool>(false);
  list->add_flag("--json", *json,
                 "Print an array of {slot, title, address, size, save_offset, save_units}");
  list->callback([&context, json] {
    context.SetAction([&context, json] { return RunList(context, *json); });
  });

  auto args = std::make_shared<WriteArgs>();
  CLI::App* write = app.add_subcommand(
      "write", "Write games behind the boot loader: appended to those on the cartridge, or "
               "from address 0 onto an empty cartridge");
  write->add_flag("--no-loader", args->noLoader, "Write one game alone at address 0");
  write->add_flag("--no-verify", args->noVerify,
                  "Do not read the written games back to compare them (saves one read)");
  write->add_flag("--json", args->json,
                  "Print {written: [{slot, title, file, address, size, logo_put}], skipped: "
                  "[{file, reason}], verification, notices, hardware_seconds}");
  write->add_flag("--verbose", args->verbose,
                  "Show which save library each game uses and how it was patched");
  write->add_option("--no-save", args->noSave,
                     "Write this one of the files without a save area (repeat for more)")
      ->allow_extra_args(false);
  write->add_option("--save", args->saves,
                    "Put this save file into the save area of the game of the same base name (or "
                    "of the only game) once it is written; a .sav beside a game goes with it by itself")
      ->allow_extra_args(false);
  write->add_option("--at", args->at,
                    "Insert the games at this place of the menu (1 for the first; one past the "
                    "last game: at the end), moving the games behind them, after showing the plan")
      ->check(DecimalNumber(0, std::numeric_limits<unsigned>::max()));
  write->add_flag("--dry-run", args->dryRun, "With --at: print the plan only");
  write->add_flag("--all-writers", args->allWriters,
                  "Write the same games onto every writer qz devices lists as ready, at once "
                  "(as does --device given more than once). Each writer's outcome is said; the "
                  "exit code is 0 when every writer succeeded, else the highest code of those "
                  "that failed, which are named at the end");
  write->add_option("FILE", args->files, ".gba, .bin or .zip files")->required();
  write->callback([&context, args] {
    context.AllowSeveralDevices();
    context.SetAction([&context, args] { return RunWrite(context, *args); });
  });

  for (const SlotCommand& command : kSlotCommands) {
    CLI::App* sub = app.add_subcommand(command.name, command.help);
    auto slot = std::make_shared<unsigned>(0);
    auto file = std::make_shared<std::string>();
    sub->add_option("N", *slot, "Slot of the game, as qz list shows it (1 for the first)")
        ->required()
        ->check(DecimalNumber(0, std::numeric_limits<unsigned>::max()));
    sub->add_option("FILE", *file, command.fileHelp)->required();
    auto database = std::make_shared<std::optional<std::string>>();
    if (command.checksDump) {
      sub->add_option("--dat", *database,
                      "ROM database (Logiqx XML) to check the game read back against");
    }
    sub->callback([&context, &command, slot, file, database] {
      context.SetAction([&context, &command, slot, file, database] {
        int refused = kExitOk;
        const std::optional<dat::RomDatabase> loaded = LoadDatabaseOption(*database, refused);
        if (refused != kExitOk) return refused;
        return RunOnSlot(context, command.name, *slot, *file, command.action,
                         loaded ? &*loaded : nullptr);
      });
    });
  }
}

}  // namespace qz::cli
