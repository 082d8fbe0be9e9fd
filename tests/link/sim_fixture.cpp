#include "sim_fixture.h"

#include <gtest/gtest.h>

namespace qz::test {

SimLink::SimLink(std::uint32_t capacity, sim::CartridgeModel model, sim::RequestFaults faults,
                 Backend backend) {
  dir = temp.Path() / "writer";
  const Status made = sim::CreateVirtualFolder(dir, capacity, model);
  EXPECT_TRUE(made.ok()) << made.message();
  if (faults.any()) {
    sim::VirtualFaults all;
    all.requests = faults;
    EXPECT_TRUE(sim::WriteVirtualFaults(dir, all).ok());
  }
  devices = std::make_unique<sim::VirtualDeviceIo>(std::vector<std::filesystem::path>{dir});
  if (backend == Backend::kEmulatedFirmware) {
    devices->Open(0);  // loads the folder whose cartridge the firmware drives
    firmware = BootEmulatedWriter(&cart());
  }
  activity().EnableTrace(true);
  link = std::make_unique<CartLink>(firmware ? *firmware : *devices, registry, system, host);
  activity().ClearTrace();
}

void SimLink::OpenFlashJob() {
  link->BeginSession();
  link->OpenRomAccess();
  link->PrepareWrite();
  link->PrepareAccess();
  link->WaitReady();
}

void SimLink::CloseFlashJob() {
  link->WaitReady();
  link->SetReadMode();
}

std::vector<std::uint8_t> SimLink::Flash(std::uint32_t address, std::uint32_t n) {
  const auto image = cart().flashImage();
  return {image.begin() + address, image.begin() + address + n};
}

}  // namespace qz::test
