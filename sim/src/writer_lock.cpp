#include "qz/sim/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qz::sim {

// One lock on the folder: the open descriptor that holds it.
struct WriterLock::Held {
  explicit Held(int fd) : fd(fd) {}
  ~Held() { ::close(fd); }  // closing the last descriptor releases the lock
  int fd;
};

namespace {

// Forwards every request to the handle it wraps and keeps the folder locked meanwhile.
class LockedHandle final : public DeviceHandle {
 public:
  LockedHandle(std::shared_ptr<void> lock, std::unique_ptr<DeviceHandle> inner)
      : inner_(std::move(inner)), lock_(std::move(lock)) {}

  std::uint32_t Control(std::uint32_t code, const CommandPacket* input,
                        CommandPacket& packet) override {
    return inner_->Control(code, input, packet);
  }

 private:
  std::unique_ptr<DeviceHandle> inner_;  // first: the writer is gone before the lock goes
  std::shared_ptr<void> lock_;
};

OpenResult Refused(OpenStatus status, std::string error) {
  OpenResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

// Who holds the lock on the file open as `fd`: "NAME, process PID" from the kernel's list of
// locks, or empty when it cannot be told (no /proc, a holder of another namespace).
std::string LockHolder(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {};
  char key[64];
  std::snprintf(key, sizeof key, "%02x:%02x:%llu", ::major(info.st_dev), ::minor(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  std::ifstream locks("/proc/locks");
  // A line: "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; waiters' lines hold "->".
  std::string line;
  for (int lines = 0; lines < 10000 && std::getline(locks, line); ++lines) {
    if (line.find("->") != std::string::npos) continue;
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, file;
    if (!(fields >> number >> kind >> mode >> access >> pid >> file) || file != key) continue;
    std::string name;
    std::ifstream comm("/proc/" + pid + "/comm");
    if (!std::getline(comm, name) || name.empty()) return "process " + pid;
    return name + ", process " + pid;
  }
  return {};
}

}  // namespace

WriterLock::WriterLock(std::filesystem::path dir) : dir_(std::move(dir)) {}

WriterLock::~WriterLock() = default;

OpenResult WriterLock::OpenLocked(const std::function<OpenResult()>& open) {
  std::shared_ptr<Held> held = held_.lock();
  if (!held) {
    const auto cannotLock = [this](int error) {
      return Refused(OpenStatus::kCannotOpen, "Cannot lock the virtual writer \"" +
                                                  dir_.string() + "\": " + std::strerror(error));
    };
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return cannotLock(errno);
    held = std::make_shared<Held>(fd);
    int locked = 0;
    do {
      locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0 && errno == EWOULDBLOCK) {
      const std::string holder = LockHolder(fd);
      return Refused(OpenStatus::kBusy,
                     "The virtual writer \"" + dir_.string() + "\" is busy: another program (" +
                         (holder.empty() ? std::string("or another qz") : holder) +
                         ") is using it.");
    }
    if (locked != 0) return cannotLock(errno);
    held_ = held;
  }
  OpenResult result = open();
  if (result.status == OpenStatus::kOpened) {
    result.handle = std::make_unique<LockedHandle>(held, std::move(result.handle));
  }
  return result;
}

}  // namespace qz::sim
