// The job log: one line for every job a front end (qz, the manager) runs on a writer, appended
// to jobs.log in the user's state folder ($XDG_STATE_HOME/QZClient). Each line is one JSON
// object, so that a title or a folder holding any character stays on its line:
//   {"time":"2026-01-02T10:11:12Z","writer":"virtual:/home/u/w","command":"write",
//    "games":["ALPHA","BRAVO"],"outcome":"done","seconds":1.25,"hardware_seconds":245.1}
// A line that would take the file past kRotateBytes first moves it aside: jobs.log becomes
// jobs.log.1, .1 becomes .2, .2 becomes .3, and the oldest, .3, is dropped. Writers in several
// processes take turns through a lock on jobs.log.lock in the same folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qz/platform/result.h"

namespace qz::joblog {

inline constexpr char kLogFileName[] = "jobs.log";
inline constexpr std::uint64_t kRotateBytes = 1u << 20;
inline constexpr int kKeptFiles = 3;  // jobs.log.1 to jobs.log.3

struct JobRecord {
  std::time_t time = 0;   // when the job ended; written in UTC
  std::string writer;     // the writer's name, as the link names it
  std::string command;    // the command as qz names it: write, read-game, sram-check ...
  std::vector<std::string> games;  // the games it was about (titles); none for the checks
  // done, passed, failed, declined, file-error, refused, writer-lost, flash-never-ready
  std::string outcome;
  double seconds = 0;     // how long the job took on the host
  std::optional<double> hardwareSeconds;  // on a simulated writer: a real writer's time
};

// The record's line, without its newline; and back (nothing for a line that is no record).
std::string RecordLine(const JobRecord& record);
std::optional<JobRecord> ParseRecordLine(std::string_view line);
// "2026-01-02T10:11:12Z".
std::string TimeText(std::time_t time);

class JobLog {
 public:
  // The log in `folder` (made when the first line is written).
  explicit JobLog(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path file() const { return folder_ / kLogFileName; }

  // Appends the record's line, moving the files aside first when the line would take
  // jobs.log past kRotateBytes. Fails, naming the file, when the folder or a file cannot be
  // written.
  Status Append(const JobRecord& record);

  // The last `count` records (every one for 0), oldest first, from the kept files and
  // jobs.log; lines that are no record, and files that cannot be read, are passed over. No
  // log yet: none.
  std::vector<JobRecord> Last(std::size_t count) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace qz::joblog
