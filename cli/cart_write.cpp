// qz write on one cartridge: the games added to the cartridge's list, the write job, and what
// it says (the games written, the notices, or its JSON).
#include "cart_write.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "job_host.h"
#include "notice_lines.h"
#include "output_texts.h"
#include "qz/jobs/notices.h"
#include "qz/jobs/rom_list.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/resources/strings.h"
#include "qz/rom/list_row.h"
#include "qz/rom/patch_table.h"
#include "qz/rom/rom_entry.h"
#include "qz/rom/rom_image.h"

namespace qz::cli {

namespace {

constexpr const char kPatchDatabaseFile[] = "Dif.bin";

// The game file of `files` that save file `save` goes with: the one of the same base name, or
// the only one; empty when there is none.
std::string GameOfSave(const std::vector<std::string>& files, const std::string& save) {
  const std::filesystem::path stem = std::filesystem::path(save).stem();
  for (const std::string& file : files) {
    if (std::filesystem::path(file).stem() == stem) return file;
  }
  return files.size() == 1 ? files.front() : std::string();
}

// True when `a` and `b` name the same file (or, when either does not exist, are spelt alike).
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const bool same = std::filesystem::equivalent(a, b, error);
  return error ? a == b : same;
}

bool WithoutSave(const WriteArgs& args, const std::string& file) {
  return std::any_of(args.noSave.begin(), args.noSave.end(),
                     [&](const std::string& named) { return SameFile(named, file); });
}

const char* RefusalName(AddOutcome outcome) {
  switch (outcome) {
    case AddOutcome::kAdded: break;
    case AddOutcome::kMissing: return "missing";
    case AddOutcome::kNoImageInArchive: return "no-image-in-archive";
    case AddOutcome::kUnreadable: return "unreadable";
    case AddOutcome::kNotGbaImage: return "not-gba-image";
    case AddOutcome::kNoRoom: return "no-room";
    case AddOutcome::kNoSaveRoom: return "no-save-room";
    case AddOutcome::kNoMenuSlot: return "no-menu-slot";
  }
  return "";
}

bool Contains(const std::vector<std::size_t>& indexes, std::size_t index) {
  return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
}

// A game as the user named it: the file given, the archive rather than its member.
std::string FileOf(const RomEntry& game) {
  return (game.sourcePath.empty() ? game.path : game.sourcePath).string();
}

// qz write --json: the games written (the list holds the cartridge's games first, so a game's
// place in it is its slot), the games not written and why, the verification and the notices.
nlohmann::ordered_json WriteJson(const WriteReport& report, std::span<const RomEntry> list,
                                 bool verify, std::span<const Notice> notices) {
  nlohmann::ordered_json out;
  out["command"] = "write";
  out["written"] = nlohmann::ordered_json::array();
  for (const std::size_t i : report.written) {
    const RomEntry& game = list[i];
    out["written"].push_back({{"slot", i + 1},
                              {"title", ShownText(game.title)},
                              {"file", FileOf(game)},
                              {"address", game.flashOffset},
                              {"size", game.size},
                              {"logo_put", Contains(report.logoPut, i)}});
  }
  out["skipped"] = nlohmann::ordered_json::array();
  if (report.outcome == WriteOutcome::kDone) {
    for (const UnreadableGame& game : report.unreadable) {
      out["skipped"].push_back({{"file", game.file}, {"reason", "unreadable"}});
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].onCard || list[i].path.empty()) continue;
      const std::string file = FileOf(list[i]);
      if (std::any_of(report.unreadable.begin(), report.unreadable.end(),
                      [&](const UnreadableGame& game) { return game.file == file; })) {
        continue;
      }
      const char* reason = Contains(report.notGbaImage, i) ? "not-gba-image"
                           : Contains(report.noRoom, i)    ? "no-room"
                                                           : "not-written";
      out["skipped"].push_back({{"file", file}, {"reason", reason}});
    }
  }
  out["verification"] = !verify                ? "off"
                        : report.mismatch      ? "failed"
                        : report.writerLost    ? "incomplete"
                        : report.written.empty() ? "nothing-written"
                                                 : "passed";
  // Erase blocks written again after a read-back that differed.
  out["retries"] = report.retries;
  out["notices"] = NoticesJson(notices);
  return out;
}

}  // namespace

int CheckWriteArgs(const WriteArgs& args) {
  if (args.dryRun) {
    std::fprintf(stderr, "qz: write --dry-run goes with --at\n");
    return kExitUsage;
  }
  if (args.noLoader && args.files.size() != 1) {
    std::fprintf(stderr, "qz: write --no-loader takes exactly one file\n");
    return kExitUsage;
  }
  for (const std::string& named : args.noSave) {
    if (std::none_of(args.files.begin(), args.files.end(),
                     [&](const std::string& file) { return SameFile(named, file); })) {
      std::fprintf(stderr, "qz: --no-save %s names none of the files to write\n", named.c_str());
      return kExitUsage;
    }
  }
  for (const std::string& save : args.saves) {
    if (GameOfSave(args.files, save).empty()) {
      std::fprintf(stderr, "qz: --save %s goes with none of the files to write: give it the base name of its game\n",
                   save.c_str());
      return kExitUsage;
    }
  }
  return kExitOk;
}

int WriteOnCart(CartSession& session, const WriteArgs& args, const WriteOutput& output) {
  System& system = session.context.system();
  RomList list(session.job.session(), system, !args.noLoader);
  DlLibraryLoader plugIns;
  list.SetPlugIns(&plugIns);
  if (!args.noLoader) list.ShowCartridge(ReadCartDirectory(session.job, system));
  session.games = args.files;  // until the list knows their titles
  std::vector<AddResult> refusals;
  int refused = kExitOk;
  for (const std::string& file : args.files) {
    AddResult added =
        list.AddRomFile(file, WithoutSave(args, file) ? SaveArea::kNone : SaveArea::kAsDetected);
    if (added.ok()) {
      for (const std::string& save : args.saves) {
        if (GameOfSave(args.files, save) == file) list.SetSaveFile(list.entries().size() - 1, save);
      }
      continue;
    }
    const int code = RefusalCode(added.outcome);
    if (refused == kExitOk || code == kExitFileError) refused = code;
    refusals.push_back(std::move(added));
  }
  if (refused != kExitOk) {
    const std::vector<Notice> notices = AddNotices(refusals);
    std::fputs(NoticeLines(notices).c_str(), output.err);
    for (const AddResult& refusal : refusals) {
      if (refusal.outcome == AddOutcome::kNoSaveRoom) {
        std::fprintf(output.err, "qz: give --no-save %s to write it without a save area\n",
                     refusal.file.c_str());
      }
    }
    std::fprintf(output.err, "qz: nothing was written\n");
    if (args.json) {
      nlohmann::ordered_json out;
      out["command"] = "write";
      out["written"] = nlohmann::ordered_json::array();
      out["skipped"] = nlohmann::ordered_json::array();
      for (const AddResult& refusal : refusals) {
        out["skipped"].push_back({{"file", refusal.file}, {"reason", RefusalName(refusal.outcome)}});
      }
      out["verification"] = args.noVerify ? "off" : "nothing-written";
      out["retries"] = 0;
      out["notices"] = NoticesJson(notices);
      session.json = std::move(out);
    }
    return refused;
  }

  session.games.clear();
  for (const RomEntry& game : list.entries()) {
    if (!game.onCard) session.games.push_back(ShownText(game.title));
  }
  // The game patch database lives beside the program; the session does not keep one.
  const PatchTable patches = LoadPatchDatabase(system.ProgramFolder() / kPatchDatabaseFile);
  std::ostringstream quiet;
  WriteContext write{session.job, system, patches,
                     output.verbose != nullptr ? *output.verbose : quiet};
  write.verify = !args.noVerify;
  write.shared = output.shared;
  const WriteReport report = WriteAllGames(write, list.entries(), !args.noLoader);
  if (report.outcome == WriteOutcome::kDeclined) {
    std::fprintf(output.err, "qz: %s\n", kNotConfirmedText);
    return kExitUsage;
  }
  const std::vector<Notice> notices = WriteNotices(report, list.entries());
  if (!args.json) {
    for (const std::size_t i : report.written) {
      const RomEntry& game = list.entries()[i];
      std::fputs(WrittenLine(game, i + 1, WithoutSave(args, FileOf(game))
                                               ? ", without a save area"
                                               : "").c_str(),
                 output.out);
    }
  } else {
    session.json = WriteJson(report, list.entries(), write.verify, notices);
  }
  std::fputs(NoticeLines(notices).c_str(), output.err);
  session.writerLostSaid = report.writerLost || report.flashNeverReady;
  if (output.failure != nullptr && report.mismatch) {
    const std::size_t at = report.mismatch->index;
    *output.failure = "verification failed on " +
                      (at == VerifyMismatch::kBootLoader
                           ? resources::Text(resources::kStrBootLoaderName)
                           : ShownText(list.entries()[at].title));
  }
  switch (report.outcome) {
    case WriteOutcome::kNoLoaderOnCart:
      // Nothing can be appended to this cartridge as it is: it is not usable for the write.
      return kExitNoWriter;
    case WriteOutcome::kRecoveryBlocked:
    case WriteOutcome::kSnapshotNotKept:
      return kExitFileError;
    case WriteOutcome::kDeclined:
    case WriteOutcome::kDone:
      break;
  }
  if (report.recovery != RecoveryTrouble::kNone) return kExitFileError;
  if (!report.unreadable.empty() || !report.notGbaImage.empty()) return kExitFileError;
  if (report.mismatch) return kExitCheckFailed;
  if (!report.noRoom.empty()) return kExitCheckFailed;
  return kExitOk;
}

}  // namespace qz::cli
