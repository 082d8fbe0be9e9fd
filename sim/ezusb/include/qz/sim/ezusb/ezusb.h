// The EZ-USB controller of the AN21xx family as a host sees it: an 8051 core, the USB engine
// (endpoint 0 with its setup, data and status stages, bulk endpoints 1-7 with 64-byte buffers,
// byte counts and busy bits, the interrupt requests, CPUCS, USBCS with DISCON and RENUM, and
// the built-in 0xA0 memory load that works while the 8051 is held in reset) and the I/O ports
// wired to a cartridge.
//
// Nothing runs on its own: every host call runs the 8051 until the firmware has answered,
// within an instruction budget, so a silent firmware gives kTimeout instead of a hang.
//
// Time is the chip's (chip_clock.h). Each host call starts on the next 1 ms USB frame (the
// 8051 runs until then) and moves at most 19 packets of 64 bytes per frame: a packet the
// firmware is ready for before its frame waits for it, with the 8051 running meanwhile.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz/sim/ezusb/cartridge_port.h"
#include "qz/sim/ezusb/chip_clock.h"
#include "qz/sim/ezusb/cpu8051.h"

namespace qz::sim::ezusb {

struct SetupPacket {
  std::uint8_t requestType = 0;  // bit 7: device to host
  std::uint8_t request = 0;
  std::uint16_t value = 0;
  std::uint16_t index = 0;
  std::uint16_t length = 0;
};

enum class UsbStatus {
  kOk,
  kStall,     // the device refused the request
  kTimeout,   // the firmware did not answer within the budget
  kDetached,  // the device is not on the bus
};

class EzUsb {
 public:
  static constexpr std::uint16_t kBareVendor = 0x0547;
  static constexpr std::uint16_t kBareProduct = 0x2131;
  static constexpr std::uint8_t kRequestLoad = 0xA0;   // served by the controller itself
  static constexpr std::uint16_t kCpucs = 0x7F92;
  static constexpr std::uint16_t kLastInternal = 0x1B3F;

  // `cartridge` may be null (an empty slot); it must outlive the controller.
  explicit EzUsb(Cartridge* cartridge);

  // --- The bus ---------------------------------------------------------------------------
  // On the bus unless the firmware has set DISCON.
  bool attached() const { return (usbcs_ & kDiscon) == 0; }
  // The firmware answers endpoint 0 (RENUM set); otherwise the core answers the standard
  // requests under the bare identity.
  bool renumerated() const { return (usbcs_ & kRenum) != 0; }
  // Times the device has left the bus since power-up.
  unsigned disconnects() const { return disconnects_; }

  // One control transfer. For device-to-host requests `in` receives the data stage (at most
  // setup.length bytes); for host-to-device requests `out` is the data stage.
  UsbStatus Control(const SetupPacket& setup, std::span<const std::uint8_t> out,
                    std::vector<std::uint8_t>* in);
  // Bulk transfers on endpoints 1-7 (`endpoint` without the direction bit). BulkOut returns
  // once the firmware has taken the last packet; BulkIn ends at `length` bytes or a short
  // packet and reports the count in `received`.
  UsbStatus BulkOut(int endpoint, std::span<const std::uint8_t> data);
  UsbStatus BulkIn(int endpoint, std::span<std::uint8_t> buffer, std::size_t* received);

  // Runs the 8051 (if it is not held in reset) for `cycles` machine cycles.
  void RunFor(std::uint64_t cycles);

  // Budget of 8051 instructions for one wait on the firmware.
  void set_budget(std::uint64_t instructions) { budget_ = instructions; }

  Cpu8051& cpu() { return cpu_; }
  // Elapsed chip time since power-up, split into the firmware's work, its waits for the host
  // and its waits for the flash; differences of two readings time one job.
  ChipTime time() const { return clock_.time(); }
  double seconds() const { return clock_.time().seconds(); }

 private:
  class Io;
  friend class Io;
  static constexpr std::uint8_t kRenum = 0x02, kDiscon = 0x08;

  std::uint8_t ReadRegister(std::uint16_t address);
  void WriteRegister(std::uint16_t address, std::uint8_t value);
  void SetReset(bool reset);
  void ResetEngine();
  void RaiseUsb(std::uint8_t usbirq_bits);
  void RaiseEndpoint(std::uint8_t& irq, std::uint8_t enable, int endpoint);
  template <typename Done>
  bool RunUntilDone(Done done);
  void RunUntil(std::uint64_t cycle);
  // Waits for the next frame; returns its start.
  std::uint64_t StartTransfer();
  void WaitForHost(std::uint64_t cycle);
  void WaitForPacketSlot(std::uint64_t frame, std::size_t packet);
  UsbStatus CoreRequest(const SetupPacket& setup, std::span<const std::uint8_t> out,
                        std::vector<std::uint8_t>* in, bool* handled);
  UsbStatus FirmwareRequest(const SetupPacket& setup, std::span<const std::uint8_t> out,
                            std::vector<std::uint8_t>* in);
  std::uint8_t* Buffer(bool in, int endpoint);

  struct Endpoint {
    bool busy = false;
    bool stall = false;
    std::uint8_t count = 0;
  };

  class Io : public XdataHook {
   public:
    explicit Io(EzUsb& owner) : owner_(owner) {}
    std::uint8_t ReadIo(std::uint16_t address) override { return owner_.ReadRegister(address); }
    void WriteIo(std::uint16_t address, std::uint8_t value) override {
      owner_.WriteRegister(address, value);
    }

   private:
    EzUsb& owner_;
  };

  Io io_;
  Cpu8051 cpu_;
  ChipClock clock_;
  CartridgePort port_;
  bool reset_ = true;
  std::uint8_t usbcs_ = 0;
  unsigned disconnects_ = 0;
  std::uint64_t budget_ = 20'000'000;
  std::uint8_t setup_[8] = {};
  bool handshake_pending_ = false;  // the 8051 has not ended the status stage (HSNAK)
  bool ep0_stall_ = false;
  Endpoint in_[8];
  Endpoint out_[8];
  std::uint8_t usbirq_ = 0, usbien_ = 0, in_irq_ = 0, in_ien_ = 0, out_irq_ = 0, out_ien_ = 0;
  std::uint8_t ibn_irq_ = 0, ibn_ien_ = 0;
  std::uint8_t registers_[0x80] = {};  // the rest of 0x7F80-0x7FFF, kept as written
};

}  // namespace qz::sim::ezusb
