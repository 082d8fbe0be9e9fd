// Things that stand where a program expects a file to read and are none it could mean: a FIFO
// (opening it for reading waits for a writer), a folder, a symbolic link loop, /dev/zero behind
// a link (endless bytes) and a sparse file far larger than any the program reads. Each reader
// must refuse them at once, naming the path; the Watchdog turns a reader that blocks into a
// failed test instead of a hung one.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace qz_test {

enum class Hostile { kFifo, kFolder, kLinkLoop, kDevZeroLink, kHugeSparse };

struct HostileCase {
  const char* name;
  Hostile kind;
};

inline constexpr HostileCase kHostileFiles[] = {
    {"Fifo", Hostile::kFifo},
    {"Folder", Hostile::kFolder},
    {"LinkLoop", Hostile::kLinkLoop},
    {"DevZeroBehindALink", Hostile::kDevZeroLink},
    {"HugeSparseFile", Hostile::kHugeSparse},
};

// Replaces whatever is at `path` by `kind`; kHugeSparse is a sparse file of `hugeBytes` (no
// disk space is used).
inline void MakeHostile(const std::filesystem::path& path, Hostile kind,
                        std::uint64_t hugeBytes = 3ull << 30) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  bool made = false;
  switch (kind) {
    case Hostile::kFifo:
      made = ::mkfifo(path.c_str(), 0600) == 0;
      break;
    case Hostile::kFolder:
      made = std::filesystem::create_directory(path, ignored);
      break;
    case Hostile::kLinkLoop:
      made = ::symlink(path.filename().c_str(), path.c_str()) == 0;
      break;
    case Hostile::kDevZeroLink:
      made = ::symlink("/dev/zero", path.c_str()) == 0;
      break;
    case Hostile::kHugeSparse: {
      std::ofstream{path};
      made = ::truncate(path.c_str(), static_cast<off_t>(hugeBytes)) == 0;
      break;
    }
  }
  if (!made) throw std::runtime_error("cannot make " + path.string());
}

// Ends the test process when it runs longer than `seconds`, so that a read that waits for ever
// fails the test.
class Watchdog {
 public:
  explicit Watchdog(unsigned seconds = 20) { ::alarm(seconds); }
  ~Watchdog() { ::alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
};

}  // namespace qz_test
