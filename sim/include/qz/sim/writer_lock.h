// Keeps two programs (two qz runs, qz and the manager, the virtual writer and the emulated one)
// from driving one virtual writer folder at the same time: every handle open on the folder
// holds an exclusive lock on it (flock on the folder itself, so no file is added and a lock
// dies with its process). Handles opened through one DeviceIo share its lock; another opener,
// in this process or another, finds the folder busy until the last of them closes. Editing
// the folder's settings (insert, remove, faults) takes no lock: that is the user at the slot,
// not a request on the writer.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "qz/platform/device_io.h"

namespace qz::sim {

class WriterLock {
 public:
  explicit WriterLock(std::filesystem::path dir);
  ~WriterLock();
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  // Runs `open` with the folder locked and ties the lock to the handle it gives. Without
  // waiting: kBusy, naming the folder, when another opener holds it; kCannotOpen when the
  // folder cannot be locked at all; in both cases `open` does not run.
  OpenResult OpenLocked(const std::function<OpenResult()>& open);

 private:
  struct Held;
  std::filesystem::path dir_;
  std::weak_ptr<Held> held_;  // alive while a handle opened here is
};

}  // namespace qz::sim
