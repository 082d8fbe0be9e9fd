/*
 * Appends job records to a log file as one JSON object per line and reads the newest ones back.
 * Append takes an exclusive flock on a sibling lock file, which covers both rotation and the
 * write. When the next line would push the log past kRotateBytes, the kept files shift up one
 * number and the log becomes kept file 1. RecordLine writes the line format and ParseRecordLine
 * reads it back. Last reads the kept files from the highest number down, then the log, so records
 * come out oldest first.
 */
#include "qz/joblog/job_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>

#include <nlohmann/json.hpp>

namespace qz::joblog {

namespace {

using Json = nlohmann::ordered_json;

// Kept file n is the log's path with ".n" appended, so n = 2 gives "<log>.2".
std::filesystem::path Kept(const std::filesystem::path& file, int n) {
  return file.string() + "." + std::to_string(n);
}

// Rounds to two decimals: 1.2345 s becomes round(123.45) / 100 = 1.23.
double Hundredths(double seconds) { return std::round(seconds * 100.0) / 100.0; }

// Holds the log's lock file while it lives: one writer at a time moves and appends.
class LogLock {
 public:
  explicit LogLock(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) {
      // The lock is retried only when a signal interrupts it. On any other failure, or when the
      // file cannot be opened, the holder goes on without the lock.
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~LogLock() {
    // Closing the descriptor gives up the flock.
    if (fd_ >= 0) ::close(fd_);
  }
  LogLock(const LogLock&) = delete;
  LogLock& operator=(const LogLock&) = delete;

 private:
  int fd_;
};

Status Failed(const std::filesystem::path& path, const std::string& why) {
  return Status::Fail("the job log " + path.string() + " cannot be written: " + why);
}

// Reads the records of one file, keeping only the last `count` (every one for 0).
void ReadRecords(const std::filesystem::path& path, std::size_t count, std::deque<JobRecord>& into) {
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (std::optional<JobRecord> record = ParseRecordLine(line)) {
      into.push_back(std::move(*record));
      // The deque is a sliding window: once it holds more than `count` records the oldest is
      // dropped. Calls for several files share it, so the window runs across files. Lines that do
      // not parse are skipped.
      if (count != 0 && into.size() > count) into.pop_front();
    }
  }
}

}  // namespace

std::string TimeText(std::time_t time) {
  std::tm utc{};
  // Formats in UTC, in the same pattern that ParseRecordLine reads with strptime.
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string RecordLine(const JobRecord& record) {
  Json j;
  j["time"] = TimeText(record.time);
  j["writer"] = record.writer;
  j["command"] = record.command;
  j["games"] = record.games;
  j["outcome"] = record.outcome;
  j["seconds"] = Hundredths(record.seconds);
  // Null stands for no hardware time. ParseRecordLine accepts a number or null, but not a missing
  // key.
  j["hardware_seconds"] = record.hardwareSeconds ? Json(Hundredths(*record.hardwareSeconds)) : Json(nullptr);
  // Bytes that are not UTF-8 (a title in another encoding) become U+FFFD: the line stays JSON.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<JobRecord> ParseRecordLine(std::string_view line) {
  // With exceptions off, bad JSON gives a discarded value, which is not an object, so the line is
  // rejected.
  const Json j = Json::parse(line, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto text = [&](const char* key) -> const std::string* {
    const auto found = j.find(key);
    return found != j.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
  };
  const std::string* time = text("time");
  const std::string* writer = text("writer");
  const std::string* command = text("command");
  const std::string* outcome = text("outcome");
  const auto games = j.find("games");
  const auto seconds = j.find("seconds");
  const auto hardware = j.find("hardware_seconds");
  if (!time || !writer || !command || !outcome || games == j.end() || !games->is_array() ||
      seconds == j.end() || !seconds->is_number() || hardware == j.end() ||
      !(hardware->is_number() || hardware->is_null())) {
    return std::nullopt;
  }
  std::tm utc{};
  const char* end = strptime(time->c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
  // Anything left after the time pattern rejects the line.
  if (end == nullptr || *end != '\0') return std::nullopt;
  JobRecord record;
  // timegm reads the fields as UTC, undoing gmtime_r in TimeText.
  record.time = timegm(&utc);
  record.writer = *writer;
  record.command = *command;
  record.outcome = *outcome;
  for (const Json& game : *games) {
    // A single non-string title rejects the whole record.
    if (!game.is_string()) return std::nullopt;
    record.games.push_back(game.get<std::string>());
  }
  record.seconds = seconds->get<double>();
  if (hardware->is_number()) record.hardwareSeconds = hardware->get<double>();
  return record;
}

Status JobLog::Append(const JobRecord& record) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return Failed(file(), error.message());
  const LogLock lock(folder_ / (std::string(kLogFileName) + ".lock"));
  const std::string line = RecordLine(record) + "\n";
  const std::filesystem::path current = file();
  // A missing log sets the error, which skips rotation; the open below creates the file. An empty
  // log is never rotated, even when one line alone passes the limit.
  const std::uintmax_t size = std::filesystem::file_size(current, error);
  if (!error && size > 0 && size + line.size() > kRotateBytes) {
    // With three kept files: .3 is removed, .2 becomes .3, .1 becomes .2, and the log becomes .1.
    std::filesystem::remove(Kept(current, kKeptFiles), error);
    for (int n = kKeptFiles - 1; n >= 1; --n) {
      if (std::filesystem::exists(Kept(current, n), error)) {
        std::filesystem::rename(Kept(current, n), Kept(current, n + 1), error);
        if (error) return Failed(Kept(current, n + 1), error.message());
      }
    }
    std::filesystem::rename(current, Kept(current, 1), error);
    if (error) return Failed(Kept(current, 1), error.message());
  }
  const int fd = ::open(current.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return Failed(current, std::strerror(errno));
  // A line cut off by a crash while it was written ends where the next one begins.
  std::string text = line;
  // If the last byte is not a newline, a newline is put in front, so the cut line stays on its own
  // and ParseRecordLine drops it.
  if (const off_t end = ::lseek(fd, 0, SEEK_END); end > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, end - 1) == 1 && last != '\n') text.insert(text.begin(), '\n');
  }
  // One write of the whole line: with O_APPEND it lands whole at the end.
  const ssize_t written = ::write(fd, text.data(), text.size());
  // errno is saved before close, which may change it.
  const int writeError = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(text.size())) {
    // A short write without an error is reported as a full disk.
    return Failed(current, written < 0 ? std::strerror(writeError) : "the disk is full");
  }
  return Status::Ok();
}

std::vector<JobRecord> JobLog::Last(std::size_t count) const {
  std::deque<JobRecord> records;
  const std::filesystem::path current = file();
  // Going from the highest number down feeds the oldest records first, so the window ends up
  // holding the newest `count`.
  for (int n = kKeptFiles; n >= 1; --n) ReadRecords(Kept(current, n), count, records);
  ReadRecords(current, count, records);
  return std::vector<JobRecord>(records.begin(), records.end());
}

}  // namespace qz::joblog
