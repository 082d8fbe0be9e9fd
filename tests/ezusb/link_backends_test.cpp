// The cartridge link's main paths (detection and status, flash write and read-back, save RAM
// banks) on both writer backends: the C++ virtual writer and our firmware on the emulated
// controller, each driving its own copy of the same cartridge.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "qz/link/cart_link.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scripted_host.h"
#include "qz/platform/testing/temp_registry.h"
#include "qz/sim/cartridge.h"
#include "qz/sim/ezusb/emulated_writer.h"
#include "qz/sim/virtual_device_io.h"

namespace qz::sim::ezusb {
namespace {

constexpr std::uint32_t k16MB = 0x1000000, k32MB = 0x2000000, k64MB = 0x4000000;
constexpr std::uint32_t kBlock = QZ_ERASE_BLOCK_SIZE;

enum class Backend { kVirtualWriter, kEmulatedFirmware };

struct LinkOn {
  LinkOn(Backend backend, std::uint32_t capacity, CartridgeModel model)
      : cart(std::make_shared<Cartridge>(capacity, model)) {
    if (backend == Backend::kVirtualWriter) {
      devices = std::make_unique<CartridgeDeviceIo>(cart);
    } else {
      auto booted = EmulatedWriter::Boot(cart.get());
      EXPECT_TRUE(booted) << booted.message();
      if (booted) devices = std::move(booted.value());
    }
    link = std::make_unique<CartLink>(*devices, registry, system, host);
  }

  void OpenFlashJob() {
    link->BeginSession();
    link->OpenRomAccess();
    link->PrepareWrite();
    link->PrepareAccess();
    link->WaitReady();
  }
  void CloseFlashJob() {
    link->WaitReady();
    link->SetReadMode();
    link->CloseRomAccess();
    link->EndSession();
  }

  std::shared_ptr<Cartridge> cart;
  std::unique_ptr<DeviceIo> devices;
  testing::TempRegistry registry;
  testing::FakeSystem system;
  testing::ScriptedHost host;
  std::unique_ptr<CartLink> link;
};

std::vector<std::uint8_t> Pattern(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + seed + i / 251);
  return bytes;
}

class LinkBackends : public ::testing::TestWithParam<Backend> {};

TEST_P(LinkBackends, DetectsEachCartridge) {
  struct Row {
    std::uint32_t capacity;
    CartridgeModel model;
    int state;
    std::uint32_t id;
    std::uint32_t shownCapacity;
  };
  for (Row row : {Row{k16MB, CartridgeModel::kFirst, kStateCart, kCartId16MB, k16MB},
                  Row{k32MB, CartridgeModel::kFirst, kStateCart, kCartId32MB, k32MB},
                  Row{k64MB, CartridgeModel::kFirst, kStateCart, kCartId64MB, k64MB},
                  Row{k32MB, CartridgeModel::kSecond, kStateNoCart, kCartId32MB, 0}}) {
    LinkOn f(GetParam(), row.capacity, row.model);
    ASSERT_TRUE(f.link->IsOpen());
    f.link->RefreshDeviceState();
    EXPECT_EQ(f.link->CurrentState(), row.state) << row.capacity;
    EXPECT_EQ(f.link->cartId(), row.id) << row.capacity;
    EXPECT_EQ(f.link->GetCartCapacity(f.link->cartId()), row.shownCapacity) << row.capacity;
    EXPECT_EQ(f.link->cartSignature(),
              row.model == CartridgeModel::kSecond ? kDu2Signature : 0x0000FFFFu);
  }
}

TEST_P(LinkBackends, RemovedCartridgeIsNoCartridge) {
  LinkOn f(GetParam(), k16MB, CartridgeModel::kFirst);
  f.cart->Remove();
  f.link->RefreshDeviceState();
  EXPECT_EQ(f.link->CurrentState(), kStateNoCart);
  f.cart->Insert();
  f.link->RefreshDeviceState();
  EXPECT_EQ(f.link->CurrentState(), kStateCart);
}

TEST_P(LinkBackends, WritesAndReadsBackAcrossPartialBlocks) {
  LinkOn f(GetParam(), k16MB, CartridgeModel::kFirst);
  const std::uint32_t address = kBlock - 0x1000;  // partial, whole and partial block
  const auto data = Pattern(kBlock + 0x3000, 1);
  f.OpenFlashJob();
  f.link->WriteRom(data.data(), static_cast<std::uint32_t>(data.size()), address);
  f.link->FlushWriteCache();
  f.CloseFlashJob();
  EXPECT_TRUE(std::equal(data.begin(), data.end(), f.cart->flashImage().begin() + address));

  std::vector<std::uint8_t> back(data.size());
  f.link->BeginSession();
  f.link->OpenRomAccess();
  f.link->SetReadMode();
  f.link->ReadRom(back.data(), static_cast<std::uint32_t>(back.size()), address);
  f.link->CloseRomAccess();
  f.link->EndSession();
  EXPECT_EQ(back, data);
  EXPECT_TRUE(f.link->IsOpen());
}

TEST_P(LinkBackends, SaveRamBanksRoundTrip) {
  LinkOn f(GetParam(), k16MB, CartridgeModel::kFirst);
  const auto data = Pattern(2 * QZ_SRAM_BANK_SIZE, 7);
  f.link->BeginSession();
  for (std::uint8_t i = 0; i < 2; ++i) {
    std::vector<std::uint8_t> bank(data.begin() + i * QZ_SRAM_BANK_SIZE,
                                   data.begin() + (i + 1) * QZ_SRAM_BANK_SIZE);
    f.link->SelectSramBank(static_cast<std::uint8_t>(5 + i));
    f.link->SetSramWriteOffset(0);
    f.link->WriteSramData(bank.data(), QZ_SRAM_BANK_SIZE);
  }
  std::vector<std::uint8_t> back(data.size());
  for (std::uint8_t i = 0; i < 2; ++i) {
    f.link->SelectSramBank(static_cast<std::uint8_t>(5 + i));
    f.link->SetSramReadOffset(0);
    f.link->ReadData(back.data() + i * QZ_SRAM_BANK_SIZE, QZ_SRAM_BANK_SIZE);
  }
  f.link->EndSession();
  EXPECT_EQ(back, data);
  EXPECT_TRUE(std::equal(data.begin(), data.end(),
                         f.cart->sramImage().begin() + 5 * QZ_SRAM_BANK_SIZE));
  f.link->RefreshDeviceState();
  EXPECT_EQ(f.link->cartSignature(), 0x0000FFFFu) << "bank 0 still unwritten";
}

INSTANTIATE_TEST_SUITE_P(Backends, LinkBackends,
                         ::testing::Values(Backend::kVirtualWriter, Backend::kEmulatedFirmware),
                         [](const auto& info) {
                           return info.param == Backend::kVirtualWriter ? "VirtualWriter"
                                                                        : "EmulatedFirmware";
                         });

}  // namespace
}  // namespace qz::sim::ezusb
