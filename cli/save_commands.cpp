// qz backup-saves, restore-saves, read-games and snapshots: every game's save (or image) into a
// folder and back onto the games they belong to, and the snapshots the jobs that can change
// save RAM keep first.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "job_commands.h"
#include "output_texts.h"
#include "qz/jobs/save_safety.h"
#include "qz/resources/strings.h"

namespace qz::cli {

namespace {

// Prints what a job of many games did: its lines on standard output, the snapshot it kept on
// standard error; a failure becomes the job's file error (said by the job runner, or here when
// the writer is gone, since the runner then only says that).
CommandResult Finish(CartJob& job, const SaveSetReport& report) {
  // The job's lines are printed before the outcome is checked, so a job that fails part way still
  // reports what it did; the snapshot note goes to standard error and leaves standard output to
  // the lines.
  for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
  if (report.snapshot) std::fprintf(stderr, "qz: %s\n", SnapshotKeptText(*report.snapshot).c_str());
  if (report.ok) return {};
  // The message is printed here only when the session is closed; otherwise it is printed once, by
  // the runner, from the returned result.
  if (!job.session().IsOpen()) std::fprintf(stderr, "qz: %s\n", report.message.c_str());
  return {JobOutcome::kFileError, report.message};
}

// A subcommand that runs `run` on the cartridge.
void AddFolderJob(CLI::App& parent, CliContext& context, const char* name, const char* help,
                  std::function<SaveSetReport(CartJob&, const std::filesystem::path&,
                                              const std::vector<std::uint32_t>&)> run,
                  bool withSlots) {
  CLI::App* sub = parent.add_subcommand(name, help);
  // The parsed values are held in shared storage, not locals, because the parser fills them after
  // this function has returned; each callback keeps its copy of the pointer alive.
  auto folder = std::make_shared<std::string>();
  auto slots = std::make_shared<std::vector<std::uint32_t>>();
  sub->add_option("DIR", *folder, "The folder")->required();
  // Only restore-saves asks for slots; backup-saves and read-games get an empty vector, which
  // their `run` ignores.
  if (withSlots) {
    sub->add_option("--slot", *slots,
                    "Only the save kept from this slot (as the folder names it); repeatable");
  }
  // The callback only hands an action to the context; the action reads *folder and *slots when it
  // runs, so it sees the values the parser stored.
  sub->callback([&context, name, run, folder, slots] {
    context.SetAction([&context, name, run, folder, slots] {
      return RunCartJob(context, JobSpec{name}, [&](CartJob& job) {
        return Finish(job, run(job, *folder, *slots));
      });
    });
  });
}

// Turns seconds since the epoch into a UTC timestamp; for example, 0 gives "1970-01-01 00:00:00
// UTC". That is 23 characters, which fits the 32-byte buffer.
std::string TimeText(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// Lists the snapshots in the order that List returns them. With --json it always prints an array,
// which is "[]" when there are none; the text form prints one notice line instead.
int ListSnapshots(CliContext& context, bool json) {
  const std::vector<SnapshotInfo> snapshots = UserSnapshots(context.system()).List();
  if (json) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const SnapshotInfo& snapshot : snapshots) {
      nlohmann::ordered_json games = nlohmann::ordered_json::array();
      for (const CartGame& game : snapshot.games) {
        games.push_back({{"slot", game.slot},
                         {"title", game.title},
                         {"game_code", game.gameCode},
                         {"save_offset", game.saveOffset},
                         {"save_size", game.saveSize}});
      }
      // The time is given as the same UTC text as the table, not as the raw number.
      out.push_back({{"id", snapshot.id},
                     {"time", TimeText(snapshot.time)},
                     {"cartridge", CartridgeFolderName(snapshot.cart)},
                     {"job", snapshot.job},
                     {"games", games}});
    }
    // With no indent the whole array is printed on one line.
    std::printf("%s\n", JsonText(out).c_str());
    return kExitOk;
  }
  if (snapshots.empty()) {
    std::printf("%s\n", resources::Text(resources::kStrNoSnapshots).c_str());
    return kExitOk;
  }
  // Prints one row per snapshot: the id is padded to 19 columns and the job to 16, followed by the
  // games as "slot title" joined with ", ". For example, slots 1 "A" and 3 "B" give "1 A, 3 B".
  for (const SnapshotInfo& snapshot : snapshots) {
    std::string games;
    for (const CartGame& game : snapshot.games) {
      if (!games.empty()) games += ", ";
      games += std::to_string(game.slot) + " " + game.title;
    }
    std::printf("%-19s  %s  %s  %-16s  %s\n", snapshot.id.c_str(), TimeText(snapshot.time).c_str(),
                CartridgeFolderName(snapshot.cart).c_str(), snapshot.job.c_str(), games.c_str());
  }
  return kExitOk;
}

}  // namespace

void AddSaveCommands(CLI::App& app, CliContext& context) {
  System& system = context.system();
  AddFolderJob(app, context, "backup-saves",
               "Write every game's save into DIR as <slot>-<title>.sav with manifest.json",
               [&system](CartJob& job, const std::filesystem::path& dir, const std::vector<std::uint32_t>&) {
                 return BackupAllSaves(job, system, dir);
               },
               false);
  AddFolderJob(app, context, "restore-saves",
               "Put the saves of DIR back onto the games they belong to (matched by game code and "
               "title, wherever the games are now)",
               [&system](CartJob& job, const std::filesystem::path& dir, const std::vector<std::uint32_t>& slots) {
                 return RestoreAllSaves(job, system, dir, slots);
               },
               true);
  AddFolderJob(app, context, "read-games",
               "Read every game back into DIR as <slot>-<title>.gba with manifest.json",
               [&system](CartJob& job, const std::filesystem::path& dir, const std::vector<std::uint32_t>&) {
                 return ReadAllGames(job, system, dir);
               },
               false);

  CLI::App* snapshots = app.add_subcommand(
      "snapshots", "The snapshots of save RAM kept before the jobs that can change it");
  // One flag value is shared by `snapshots --json` and `snapshots list --json`, so the flag works
  // in either place.
  auto json = std::make_shared<bool>(false);
  CLI::App* list = snapshots->add_subcommand("list", "List the snapshots, newest first (the default)");
  list->add_flag("--json", *json, "Print them as a JSON array");
  snapshots->add_flag("--json", *json, "Print them as a JSON array");
  const auto listAction = [&context, json] {
    context.SetAction([&context, json] { return ListSnapshots(context, *json); });
  };
  list->callback(listAction);
  // This runs after the subcommands have been parsed. Only a bare `qz snapshots`, with no list,
  // restore or export, falls through to listing, because `list` sets its own action.
  snapshots->callback([snapshots, listAction] {
    if (snapshots->get_subcommands().empty()) listAction();
  });

  CLI::App* restore = snapshots->add_subcommand(
      "restore", "Put snapshot ID back: the whole save RAM, or with --slot the chosen games' saves");
  // Restore has its own id and slot storage, separate from export's, so the two subcommands never
  // share parsed values.
  auto id = std::make_shared<std::string>();
  auto slots = std::make_shared<std::vector<std::uint32_t>>();
  restore->add_option("ID", *id, "The snapshot, as qz snapshots lists it")->required();
  restore->add_option("--slot", *slots, "Only the save of this slot (as the snapshot lists it); repeatable");
  restore->callback([&context, id, slots] {
    context.SetAction([&context, id, slots] {
      return RunCartJob(context, JobSpec{"snapshots restore"}, [&](CartJob& job) {
        return Finish(job, RestoreSnapshot(job, context.system(), *id, *slots));
      });
    });
  });

  // Export works from the stored snapshot alone, through context.system(), so it is not run as a
  // cartridge job. It therefore prints its own failure message, since no job runner reports it.
  CLI::App* exported = snapshots->add_subcommand(
      "export", "Write snapshot ID's saves into DIR as backup-saves does");
  auto exportId = std::make_shared<std::string>();
  auto folder = std::make_shared<std::string>();
  exported->add_option("ID", *exportId, "The snapshot")->required();
  exported->add_option("DIR", *folder, "The folder")->required();
  exported->callback([&context, exportId, folder] {
    context.SetAction([&context, exportId, folder] {
      const SaveSetReport report = ExportSnapshot(context.system(), *exportId, *folder);
      for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
      // Both returns are cast to int so that the lambda's deduced return type is the same on each
      // path.
      if (report.ok) return static_cast<int>(kExitOk);
      std::fprintf(stderr, "qz: %s\n", report.message.c_str());
      return static_cast<int>(kExitFileError);
    });
  });
}

}  // namespace qz::cli
