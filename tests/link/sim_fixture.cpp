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
  session = std::make_unique<DeviceSession>(firmware ? *firmware : *devices, registry, system, host);
  status = std::make_unique<DeviceStatus>(*session, system);
  activity().ClearTrace();
}

void SimLink::OpenFlashJob() {
  session->BeginSession();
  session->OpenRomAccess();
  session->PrepareWrite();
  session->PrepareAccess();
  session->WaitReady();
}

void SimLink::CloseFlashJob() {
  session->WaitReady();
  session->SetReadMode();
}

std::vector<std::uint8_t> SimLink::Flash(std::uint32_t address, std::uint32_t n) {
  const auto image = cart().flashImage();
  return {image.begin() + address, image.begin() + address + n};
}

}  // namespace qz::test
