#include "qz/sim/virtual_device_io.h"

#include "qz/sim/virtual_writer.h"

namespace qz::sim {

VirtualDeviceIo::VirtualDeviceIo(std::vector<std::filesystem::path> folders) {
  for (auto& dir : folders) {
    slots_.push_back(Slot{});
    slots_.back().dir = std::move(dir);
  }
}

std::vector<std::string> VirtualDeviceIo::List() {
  std::vector<std::string> names;
  for (const Slot& slot : slots_) names.push_back("Virtual writer " + slot.dir.string());
  return names;
}

OpenResult VirtualDeviceIo::Open(std::size_t index) {
  OpenResult result;
  if (index >= slots_.size()) return result;
  Slot& slot = slots_[index];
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
  } else {
    slot.folder->Sync();
  }
  std::shared_ptr<VirtualFolder> folder = slot.folder;
  result.handle = std::make_unique<VirtualWriter>(folder->cartridge(), slot.activity,
                                                  [folder] { folder->Sync(); });
  if (slot.faults) result.handle = slot.faults->Wrap(std::move(result.handle));
  result.status = OpenStatus::kOpened;
  return result;
}

OpenResult CartridgeDeviceIo::Open(std::size_t index) {
  OpenResult result;
  if (index > 0) return result;
  result.status = OpenStatus::kOpened;
  result.handle = std::make_unique<VirtualWriter>(cartridge_, activity_);
  return result;
}

}  // namespace qz::sim
