#include "qz/sim/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "qz/platform/file_reader.h"
#include "qz/resources/strings.h"

namespace qz::sim {

using namespace resources;

// One lock on the folder: the open descriptor that holds it.
struct WriterLock::Held {
  explicit Held(int fd) : fd(fd) {}
  ~Held() { ::close(fd); }  // closing the last descriptor releases the lock
  int fd;
};

namespace {

// The kernel's list of locks is read this far: far more lines than a machine holds locks.
constexpr std::size_t kMaxLocksBytes = 1024 * 1024;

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

// The start of a file of the system (/proc), as text; empty when it cannot be read.
std::string ReadStart(const std::filesystem::path& file, std::size_t most) {
  std::string text(most, '\0');
  const FileResult<std::size_t> read =
      ReadFileStart(file, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  text.resize(read ? *read : 0);
  return text;
}

// Who holds the lock on the file open as `fd`, from the kernel's list of locks: its process
// number and name; nothing when it cannot be told (no /proc, a holder of another namespace, a
// process that ended meanwhile).
struct Holder {
  std::string pid;
  std::string name;
};
std::optional<Holder> LockHolder(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  char key[64];
  std::snprintf(key, sizeof key, "%02x:%02x:%llu", ::major(info.st_dev), ::minor(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  std::istringstream locks(ReadStart("/proc/locks", kMaxLocksBytes));
  // A line: "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; waiters' lines hold "->".
  std::string line;
  while (std::getline(locks, line)) {
    if (line.find("->") != std::string::npos) continue;
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, file;
    if (!(fields >> number >> kind >> mode >> access >> pid >> file) || file != key) continue;
    const std::string comm = ReadStart("/proc/" + pid + "/comm", 64);
    const std::string name = comm.substr(0, comm.find('\n'));
    if (name.empty()) return std::nullopt;
    return Holder{pid, name};
  }
  return std::nullopt;
}

}  // namespace

WriterLock::WriterLock(std::filesystem::path dir) : dir_(std::move(dir)) {}

WriterLock::~WriterLock() = default;

OpenResult WriterLock::OpenLocked(const std::function<OpenResult()>& open) {
  std::shared_ptr<Held> held = held_.lock();
  if (!held) {
    const auto cannotLock = [this](int error) {
      return Refused(OpenStatus::kCannotOpen, Format(kStrVirtualNotLocked, dir_.c_str(), std::strerror(error)));
    };
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return cannotLock(errno);
    held = std::make_shared<Held>(fd);
    int locked = 0;
    do {
      locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0 && errno == EWOULDBLOCK) {
      const std::optional<Holder> holder = LockHolder(fd);
      return Refused(OpenStatus::kBusy,
                     holder ? Format(kStrVirtualBusyBy, dir_.c_str(), holder->name, holder->pid)
                            : Format(kStrVirtualBusy, dir_.c_str()));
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
