// Both writers tell the same hardware time for the same job: the virtual writer's firmware
// costs per request kind are calibrated on our firmware in the emulated controller, and both
// let USB and the firmware's work run while the flash chips program.
#include <gtest/gtest.h>

#include "qz/link/session_scope.h"
#include "qz/sim/activity.h"
#include "qz/sim/ezusb/emulated_writer.h"
#include "sim_fixture.h"

namespace qz::test {
namespace {

constexpr std::uint32_t k4MB = 0x400000;

double HardwareSeconds(SimLink& sim) {
  if (sim.firmware) {
    return static_cast<sim::ezusb::EmulatedWriter&>(*sim.firmware).controller().seconds();
  }
  return sim.activity().time().seconds();
}

double WriteSeconds(Backend backend, const std::vector<std::uint8_t>& data) {
  SimLink sim(backend);
  const double before = HardwareSeconds(sim);
  {
    const qz::FlashJobScope flash = qz::FlashJobScope::ForWrite(*sim.session);
    sim.session->WriteRom(data.data(), static_cast<std::uint32_t>(data.size()), 0, sim.progress);
    sim.session->FlushWriteCache();
    sim.session->WaitReady();
  }
  EXPECT_EQ(sim.Flash(0, k4MB), data);
  return HardwareSeconds(sim) - before;
}

TEST(HardwareTime, BothWritersAgreeOnAFourMegabyteWrite) {
  std::vector<std::uint8_t> data(k4MB);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + (i >> 11));
  const double model = WriteSeconds(Backend::kVirtualWriter, data);
  const double firmware = WriteSeconds(Backend::kEmulatedFirmware, data);
  EXPECT_NEAR(firmware / model, 1.0, 0.05) << "model " << model << " s, firmware " << firmware << " s";

  // Neither can beat the flash: 16 block erases and 65,536 buffered writes.
  using T = sim::ModelledTime;
  const double flash = 16 * T::kBlockEraseSeconds + (k4MB / 64) * T::kBufferProgramSeconds;
  EXPECT_GT(model, flash);
  EXPECT_GT(firmware, flash);
}

}  // namespace
}  // namespace qz::test
