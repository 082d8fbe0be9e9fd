#include "qz/writers/emulated_device.h"

#include "qz/sim/ezusb/emulated_writer.h"
#include "qz/sim/fault_device_io.h"
#include "qz/sim/virtual_folder.h"
#include "qz/sim/writer_lock.h"

namespace qz {
namespace {

// Reads the folder's settings again where the virtual writer does: before a command packet
// and before the information block. Holds the folder, so the cartridge outlives the handle.
class SyncedHandle final : public DeviceHandle {
 public:
  SyncedHandle(std::shared_ptr<sim::VirtualFolder> folder, std::unique_ptr<DeviceHandle> inner)
      : folder_(std::move(folder)), inner_(std::move(inner)) {}

  std::uint32_t Control(std::uint32_t code, const CommandPacket* input,
                        CommandPacket& packet) override {
    if ((code == QZ_IOCTL_SEND && packet.pipe == QZ_EP_COMMAND_OUT) ||
        (code == QZ_IOCTL_RECEIVE && packet.pipe == QZ_EP_INFO_IN)) {
      folder_->Sync();
    }
    return inner_->Control(code, input, packet);
  }

 private:
  std::shared_ptr<sim::VirtualFolder> folder_;
  std::unique_ptr<DeviceHandle> inner_;
};

class EmulatedFolderIo final : public DeviceIo {
 public:
  EmulatedFolderIo(std::shared_ptr<sim::VirtualFolder> folder,
                   std::unique_ptr<sim::ezusb::EmulatedWriter> writer)
      : folder_(std::move(folder)), writer_(std::move(writer)), lock_(folder_->dir()) {
    const sim::RequestFaults& faults = folder_->settings().faults.requests;
    if (faults.any()) faults_ = std::make_unique<sim::FaultInjector>(faults);
  }

  std::vector<std::string> List() override {
    std::vector<std::string> names = writer_->List();
    for (std::string& name : names) name += " on " + folder_->dir().string();
    return names;
  }

  std::optional<double> ModelledSeconds() const override { return writer_->ModelledSeconds(); }

  OpenResult Open(std::size_t index) override {
    // Past the end the enumeration is over, busy folder or not.
    if (index >= writer_->List().size()) return OpenResult{};
    return lock_.OpenLocked([this, index] {
      folder_->Sync();
      OpenResult result = writer_->Open(index);
      if (result.status != OpenStatus::kOpened) return result;
      result.handle = std::make_unique<SyncedHandle>(folder_, std::move(result.handle));
      if (faults_) result.handle = faults_->Wrap(std::move(result.handle));
      return result;
    });
  }

 private:
  std::shared_ptr<sim::VirtualFolder> folder_;  // first: the controller drives its cartridge
  std::unique_ptr<sim::ezusb::EmulatedWriter> writer_;
  std::unique_ptr<sim::FaultInjector> faults_;
  sim::WriterLock lock_;  // the same lock as the virtual writer's on this folder
};

}  // namespace

Result<std::unique_ptr<DeviceIo>> OpenEmulatedWriter(const std::filesystem::path& dir) {
  Result<std::shared_ptr<sim::VirtualFolder>> folder = sim::VirtualFolder::Open(dir);
  if (!folder) return Status::Fail(folder.message());
  Result<std::unique_ptr<sim::ezusb::EmulatedWriter>> writer =
      sim::ezusb::EmulatedWriter::Boot((*folder)->cartridge().get());
  if (!writer) return Status::Fail(writer.message() + " (writer folder \"" + dir.string() + "\")");
  return std::unique_ptr<DeviceIo>(
      std::make_unique<EmulatedFolderIo>(std::move(*folder), std::move(*writer)));
}

}  // namespace qz
