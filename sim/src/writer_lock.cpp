#include "qz/sim/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
      return Refused(OpenStatus::kBusy, "The virtual writer \"" + dir_.string() +
                                            "\" is busy: another program (or another qz) is "
                                            "using it.");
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
