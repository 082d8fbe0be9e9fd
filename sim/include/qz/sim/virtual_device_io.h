// The device port over virtual writer folders: one interface per folder (two folders are two
// writers). Open(i) loads the folder on first use and gives a fresh VirtualWriter (firmware
// state reset, the cartridge kept) on the folder's cartridge; the folder's persisted request
// faults wrap the handles, counted from the first Open. A folder that fails its checks gives
// kCannotOpen with the reason. The handles hold the folder's WriterLock: while another opener
// holds the folder, Open gives kBusy.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "qz/platform/device_io.h"
#include "qz/sim/activity.h"
#include "qz/sim/fault_device_io.h"
#include "qz/sim/virtual_folder.h"
#include "qz/sim/writer_lock.h"

namespace qz::sim {

class VirtualDeviceIo final : public DeviceIo {
 public:
  explicit VirtualDeviceIo(std::vector<std::filesystem::path> folders);

  std::vector<std::string> List() override;  // "Virtual writer <RealFolderPath of the folder>"
  OpenResult Open(std::size_t index) override;
  // The modelled time of every writer (folder) together.
  std::optional<double> ModelledSeconds() const override;

  // Trace and modelled time of writer `index`, shared by all its handles.
  WriterActivity& activity(std::size_t index) { return *slots_.at(index).activity; }
  // The loaded folder of writer `index`; null before its first successful Open.
  std::shared_ptr<VirtualFolder> folder(std::size_t index) const { return slots_.at(index).folder; }

 private:
  struct Slot {
    std::filesystem::path dir;
    std::shared_ptr<VirtualFolder> folder;
    std::shared_ptr<WriterActivity> activity = std::make_shared<WriterActivity>();
    std::unique_ptr<FaultInjector> faults;
    std::unique_ptr<WriterLock> lock;
  };
  std::vector<Slot> slots_;
};

// One writer on a cartridge held in memory, for tests that need no folder. Every Open gives a
// new VirtualWriter on the same cartridge and activity.
class CartridgeDeviceIo final : public DeviceIo {
 public:
  explicit CartridgeDeviceIo(std::shared_ptr<Cartridge> cartridge)
      : cartridge_(std::move(cartridge)) {}

  std::vector<std::string> List() override { return {"Virtual writer (in memory)"}; }
  OpenResult Open(std::size_t index) override;
  std::optional<double> ModelledSeconds() const override { return activity_->time().seconds(); }

  Cartridge& cartridge() { return *cartridge_; }
  WriterActivity& activity() { return *activity_; }

 private:
  std::shared_ptr<Cartridge> cartridge_;
  std::shared_ptr<WriterActivity> activity_ = std::make_shared<WriterActivity>();
};

}  // namespace qz::sim
