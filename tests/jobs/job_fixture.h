// A DeviceSession, its status and a job on a heap cartridge, driven by the virtual writer or by
// our firmware on the emulated controller; a scripted host that can act on the cartridge when a
// box shows and receives the job's progress; a repeatable pattern; and the virtual writer's
// trace folded into words (empty on the firmware).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "qz/jobs/command.h"
#include "qz/link/device_session.h"
#include "qz/link/device_status.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scripted_host.h"
#include "qz/platform/testing/temp_registry.h"
#include "qz/sim/activity.h"
#include "qz/sim/cartridge.h"

namespace qz::test {

// One writer interface on `cartridge`: a virtual writer, or the handles of `firmware` when
// set; `wrap` may put a test double around each handle.
class SimDeviceIo : public DeviceIo {
 public:
  SimDeviceIo(std::shared_ptr<sim::Cartridge> cartridge,
              std::shared_ptr<sim::WriterActivity> activity,
              std::unique_ptr<DeviceIo> firmware = nullptr)
      : cartridge_(std::move(cartridge)), activity_(std::move(activity)),
        firmware_(std::move(firmware)) {}

  std::vector<std::string> List() override { return {"sim"}; }
  OpenResult Open(std::size_t index) override;

  std::function<std::unique_ptr<DeviceHandle>(std::unique_ptr<DeviceHandle>)> wrap;

 private:
  std::shared_ptr<sim::Cartridge> cartridge_;
  std::shared_ptr<sim::WriterActivity> activity_;
  std::unique_ptr<DeviceIo> firmware_;
};

// Calls `onBox` with each box's text, and `onQuestion` with each question's id, before
// answering it from the script.
class CartHost : public testing::ScriptedHost {
 public:
  Answer Ask(const Question& question) override {
    if (onQuestion) onQuestion(question.id);
    return ScriptedHost::Ask(question);
  }
  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override {
    if (onBox) onBox(text);
    return ScriptedHost::MessageBox(text, caption, buttons, icon);
  }
  std::function<void(const std::string&)> onBox;
  std::function<void(QuestionId)> onQuestion;
};

// The same bytes for the same seed.
std::vector<std::uint8_t> TestPattern(std::size_t n, std::uint32_t seed);

struct JobFixture {
  explicit JobFixture(std::uint32_t capacity = 0x1000000, Backend backend = Backend::kVirtualWriter);
  explicit JobFixture(Backend backend) : JobFixture(0x1000000, backend) {}

  // Detects the cartridge (so cartId is known), then starts a fresh trace.
  void Detect();
  // Whether the requests are traced: on the virtual writer only.
  bool traced() const { return backend == Backend::kVirtualWriter; }
  // The trace since the last Detect or ClearTrace, one word per step:
  //   begin end open close readmode pwrite paccess rofs wofs bank:B
  //   raddr:X waddr:X (byte address, hex)  erase:K (block)  status id (with their reply)
  //   out:N in:N (data)  info
  std::vector<std::string> Words() const;
  std::string Trace() const;  // Words() joined by spaces
  std::size_t Count(const std::string& word) const;
  void ClearTrace() { activity->ClearTrace(); }
  std::vector<std::uint8_t> Sram(std::uint32_t from, std::uint32_t n) const;

  Backend backend;
  std::shared_ptr<sim::Cartridge> cart;
  std::shared_ptr<sim::WriterActivity> activity = std::make_shared<sim::WriterActivity>();
  SimDeviceIo io{cart, activity,
                 backend == Backend::kEmulatedFirmware ? BootEmulatedWriter(cart.get()) : nullptr};
  testing::TempRegistry registry;
  testing::FakeSystem system;
  CartHost host;
  DeviceSession session{io, registry, system, host};
  DeviceStatus status{session, system};
  CartJob job{session, status, host};
};

}  // namespace qz::test
