#include "qz/sim/virtual_device_io.h"

#include "qz/sim/virtual_writer.h"

namespace qz::sim {

namespace fs = std::filesystem;

VirtualDeviceIo::VirtualDeviceIo(std::vector<std::filesystem::path> folders) {
  for (auto& given : folders) {
    fs::path dir = RealFolderPath(given);
    slots_.push_back(Slot{});
    slots_.back().lock = std::make_unique<WriterLock>(dir);
    slots_.back().dir = std::move(dir);
  }
}

std::vector<std::string> VirtualDeviceIo::List() {
  std::vector<std::string> names;
  for (const Slot& slot : slots_) names.push_back("Virtual writer " + slot.dir.string());
  return names;
}

std::optional<double> VirtualDeviceIo::ModelledSeconds() const {
  double seconds = 0;
  for (const Slot& slot : slots_) seconds += slot.activity->time().seconds();
  return seconds;
}

OpenResult VirtualDeviceIo::Open(std::size_t index) {
  OpenResult result;
  if (index >= slots_.size()) return result;
  Slot& slot = slots_[index];
  // Loaded before the lock is taken, so that a folder that is no writer says what is wrong.
  if (!slot.folder) {
    Result<std::shared_ptr<VirtualFolder>> folder = VirtualFolder::Open(slot.dir);
    if (!folder) {
      result.status = OpenStatus::kCannotOpen;
      result.error = folder.message();
      return result;
    }
    slot.folder = *folder;
    const RequestFaults& faults = slot.folder->settings().faults.requests;
    if (faults.any()) slot.faults = std::make_unique<FaultInjector>(faults);
  }
  return slot.lock->OpenLocked([&slot] {
    // The folder may have changed while another program held it.
    slot.folder->Sync();
    std::shared_ptr<VirtualFolder> folder = slot.folder;
    OpenResult opened;
    opened.handle = std::make_unique<VirtualWriter>(folder->cartridge(), slot.activity,
                                                    [folder] { folder->Sync(); });
    if (slot.faults) opened.handle = slot.faults->Wrap(std::move(opened.handle));
    opened.status = OpenStatus::kOpened;
    return opened;
  });
}

OpenResult CartridgeDeviceIo::Open(std::size_t index) {
  OpenResult result;
  if (index > 0) return result;
  result.status = OpenStatus::kOpened;
  result.handle = std::make_unique<VirtualWriter>(cartridge_, activity_);
  return result;
}

}  // namespace qz::sim
