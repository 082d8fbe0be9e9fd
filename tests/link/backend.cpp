#include "backend.h"

#include "qz/sim/ezusb/emulated_writer.h"

namespace qz::test {

std::unique_ptr<DeviceIo> BootEmulatedWriter(sim::Cartridge* cartridge) {
  auto booted = sim::ezusb::EmulatedWriter::Boot(cartridge);
  EXPECT_TRUE(booted) << booted.message();
  if (!booted) return nullptr;
  return std::move(booted.value());
}

}  // namespace qz::test
