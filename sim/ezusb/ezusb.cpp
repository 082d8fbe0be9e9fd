#include "qz/sim/ezusb/ezusb.h"

#include <algorithm>
#include <cstring>

namespace qz::sim::ezusb {
namespace {

constexpr std::uint16_t kIoBase = 0x7F80;
constexpr std::uint64_t kSlice = 20'000;  // instructions between two IN-NAK reports
// USB full speed: 1 ms frames, at most 19 bulk packets of 64 bytes in each.
constexpr auto kFrameCycles = static_cast<std::uint64_t>(kCyclesPerSecond / 1000);
constexpr std::uint64_t kPacketsPerFrame = 19;

// Engine registers.
constexpr std::uint16_t kOuta = 0x7F96, kPinsa = 0x7F99, kOea = 0x7F9C;
constexpr std::uint16_t kIn07Irq = 0x7FA9, kOut07Irq = 0x7FAA, kUsbIrq = 0x7FAB;
constexpr std::uint16_t kIn07Ien = 0x7FAC, kOut07Ien = 0x7FAD, kUsbIen = 0x7FAE;
constexpr std::uint16_t kIbnIrq = 0x7FB0, kIbnIen = 0x7FB1;
constexpr std::uint16_t kEp0Cs = 0x7FB4, kIn0Bc = 0x7FB5, kOut0Bc = 0x7FC5;
constexpr std::uint16_t kUsbCs = 0x7FD6, kSetupDat = 0x7FE8;
constexpr std::uint8_t kSudav = 0x01, kIbn = 0x20;

// Standard requests.
constexpr std::uint8_t kGetStatus = 0x00, kClearFeature = 0x01, kSetFeature = 0x03,
                       kSetAddress = 0x05, kGetDescriptor = 0x06, kGetConfiguration = 0x08,
                       kSetConfiguration = 0x09, kGetInterface = 0x0A, kSetInterface = 0x0B;

// What the core answers before any firmware takes over: a vendor-specific device with one
// configuration and no endpoints of interest.
constexpr std::uint8_t kBareDevice[18] = {
    18, 0x01, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 64, EzUsb::kBareVendor & 0xFF,
    EzUsb::kBareVendor >> 8, EzUsb::kBareProduct & 0xFF, EzUsb::kBareProduct >> 8,
    0x01, 0x00, 0, 0, 0, 1};
constexpr std::uint8_t kBareConfig[18] = {9, 0x02, 18, 0, 1, 1, 0, 0x80, 0x32,
                                          9, 0x04, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};

void Reply(std::vector<std::uint8_t>* in, std::span<const std::uint8_t> bytes,
           std::uint16_t length) {
  if (!in) return;
  in->assign(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), length));
}

}  // namespace

EzUsb::EzUsb(Cartridge* cartridge)
    : io_(*this), cpu_(&io_, kIoBase), clock_(cpu_), port_(cartridge, &clock_) {}

std::uint8_t* EzUsb::Buffer(bool in, int endpoint) {
  const unsigned base = in ? 0x7F00u : 0x7EC0u;
  return cpu_.Memory().data() + base - 0x80u * static_cast<unsigned>(endpoint);
}

void EzUsb::RaiseUsb(std::uint8_t bits) {
  usbirq_ |= bits;
  if (bits & usbien_) cpu_.RaiseUsbInterrupt();
}

void EzUsb::RaiseEndpoint(std::uint8_t& irq, std::uint8_t enable, int endpoint) {
  const auto bit = static_cast<std::uint8_t>(1u << endpoint);
  irq |= bit;
  if (enable & bit) cpu_.RaiseUsbInterrupt();
}

void EzUsb::ResetEngine() {
  for (int i = 0; i < 8; ++i) {
    in_[i] = Endpoint{};
    out_[i] = Endpoint{};
  }
  usbirq_ = usbien_ = in_irq_ = in_ien_ = out_irq_ = out_ien_ = ibn_irq_ = ibn_ien_ = 0;
  handshake_pending_ = false;
  ep0_stall_ = false;
  std::memset(registers_, 0, sizeof registers_);
  port_.Reset();
}

void EzUsb::SetReset(bool reset) {
  if (reset_ && !reset) {
    cpu_.Reset();
    ResetEngine();
  }
  reset_ = reset;
}

std::uint8_t EzUsb::ReadRegister(std::uint16_t address) {
  if (address >= 0x8000) return 0xFF;  // nothing is connected above the registers
  if (address >= kOuta && address < kOuta + 3) return port_.ReadOut(address - kOuta);
  if (address >= kPinsa && address < kPinsa + 3) return port_.ReadPins(address - kPinsa);
  if (address >= kOea && address < kOea + 3) return port_.ReadEnable(address - kOea);
  if (address >= kSetupDat && address < kSetupDat + 8) return setup_[address - kSetupDat];
  if (address > kEp0Cs + 1 && address <= kEp0Cs + 15) {  // IN1CS-IN7BC
    const Endpoint& ep = in_[(address - kEp0Cs) / 2];
    return (address & 1) ? ep.count : static_cast<std::uint8_t>(ep.stall | ep.busy << 1);
  }
  if (address > kOut0Bc && address <= kOut0Bc + 14) {  // OUT1CS-OUT7BC
    const Endpoint& ep = out_[(address - kOut0Bc + 1) / 2];
    return (address & 1) ? ep.count : static_cast<std::uint8_t>(ep.stall | ep.busy << 1);
  }
  switch (address) {
    case kCpucs: return 0;
    case kIn07Irq: return in_irq_;
    case kOut07Irq: return out_irq_;
    case kUsbIrq: return usbirq_;
    case kIn07Ien: return in_ien_;
    case kOut07Ien: return out_ien_;
    case kUsbIen: return usbien_;
    case kIbnIrq: return ibn_irq_;
    case kIbnIen: return ibn_ien_;
    case kEp0Cs:
      return static_cast<std::uint8_t>(ep0_stall_ | handshake_pending_ << 1 |
                                       in_[0].busy << 2 | out_[0].busy << 3);
    case kIn0Bc: return in_[0].count;
    case kOut0Bc: return out_[0].count;
    case kUsbCs: return usbcs_;
    default: return registers_[address - kIoBase];
  }
}

void EzUsb::WriteRegister(std::uint16_t address, std::uint8_t value) {
  if (address >= 0x8000) return;
  if (address >= kOuta && address < kOuta + 3) return port_.WriteOut(address - kOuta, value);
  if (address >= kOea && address < kOea + 3) return port_.WriteEnable(address - kOea, value);
  if (address > kEp0Cs + 1 && address <= kEp0Cs + 15) {
    Endpoint& ep = in_[(address - kEp0Cs) / 2];
    if (address & 1) {  // INnBC: the packet is the host's
      ep.count = value;
      ep.busy = true;
      cpu_.RequestStop();
    } else {
      ep.stall = value & 1;
    }
    return;
  }
  if (address > kOut0Bc && address <= kOut0Bc + 14) {
    Endpoint& ep = out_[(address - kOut0Bc + 1) / 2];
    if (address & 1) {  // OUTnBC: the buffer is free for the host's next packet
      ep.busy = true;
      cpu_.RequestStop();
    } else {
      ep.stall = value & 1;
    }
    return;
  }
  switch (address) {
    case kIn07Irq: in_irq_ &= static_cast<std::uint8_t>(~value); break;
    case kOut07Irq: out_irq_ &= static_cast<std::uint8_t>(~value); break;
    case kUsbIrq: usbirq_ &= static_cast<std::uint8_t>(~value); break;
    case kIbnIrq: ibn_irq_ &= static_cast<std::uint8_t>(~value); break;
    case kIn07Ien: in_ien_ = value; break;
    case kOut07Ien: out_ien_ = value; break;
    case kUsbIen: usbien_ = value; break;
    case kIbnIen: ibn_ien_ = value; break;
    case kEp0Cs:
      ep0_stall_ = value & 1;
      if (value & 0x02) handshake_pending_ = false;
      cpu_.RequestStop();
      break;
    case kIn0Bc:
      in_[0].count = value;
      in_[0].busy = true;
      cpu_.RequestStop();
      break;
    case kOut0Bc:
      out_[0].busy = true;
      cpu_.RequestStop();
      break;
    case kUsbCs:
      if ((value & kDiscon) && !(usbcs_ & kDiscon)) ++disconnects_;
      usbcs_ = value;
      cpu_.RequestStop();
      break;
    case kCpucs:
      break;  // the 8051 cannot hold itself in reset
    default:
      registers_[address - kIoBase] = value;
      break;
  }
}

template <typename Done>
bool EzUsb::RunUntilDone(Done done) {
  std::uint64_t spent = 0;
  while (!done()) {
    if (reset_ || spent >= budget_) return false;
    spent += cpu_.Run(std::min(kSlice, budget_ - spent)) + 1;
  }
  return true;
}

void EzUsb::RunUntil(std::uint64_t cycle) {
  while (!reset_ && clock_.now() < cycle) {
    cpu_.Run(kSlice, cpu_.cycles() + (cycle - clock_.now()));
  }
}

void EzUsb::RunFor(std::uint64_t cycles) { RunUntil(clock_.now() + cycles); }

std::uint64_t EzUsb::StartTransfer() {
  const std::uint64_t frame = (clock_.now() / kFrameCycles + 1) * kFrameCycles;
  WaitForHost(frame);
  return frame;
}

void EzUsb::WaitForHost(std::uint64_t cycle) {
  const std::uint64_t before = cpu_.cycles();
  RunUntil(cycle);
  clock_.CountUsbWait(cpu_.cycles() - before);
}

void EzUsb::WaitForPacketSlot(std::uint64_t frame, std::size_t packet) {
  WaitForHost(frame + packet / kPacketsPerFrame * kFrameCycles);
}

UsbStatus EzUsb::Control(const SetupPacket& setup, std::span<const std::uint8_t> out,
                         std::vector<std::uint8_t>* in) {
  StartTransfer();
  if (!attached()) return UsbStatus::kDetached;
  if (in) in->clear();
  bool handled = false;
  UsbStatus status = CoreRequest(setup, out, in, &handled);
  return handled ? status : FirmwareRequest(setup, out, in);
}

UsbStatus EzUsb::CoreRequest(const SetupPacket& setup, std::span<const std::uint8_t> out,
                             std::vector<std::uint8_t>* in, bool* handled) {
  const bool to_host = setup.requestType & 0x80;
  const unsigned type = setup.requestType & 0x60;
  *handled = true;
  if (type == 0x40 && setup.request == kRequestLoad) {
    // The controller's own memory load: internal RAM and CPUCS, also during reset.
    const unsigned first = setup.value, last = first + setup.length - 1u;
    const bool cpucs = first == kCpucs && setup.length == 1;
    if (setup.length == 0 || (!cpucs && last > kLastInternal)) return UsbStatus::kStall;
    if (to_host) {
      if (cpucs) {
        Reply(in, std::array<std::uint8_t, 1>{static_cast<std::uint8_t>(reset_)}, 1);
      } else {
        Reply(in, cpu_.Memory().subspan(first, setup.length), setup.length);
      }
      return UsbStatus::kOk;
    }
    if (out.size() != setup.length) return UsbStatus::kStall;
    if (cpucs) {
      SetReset(out[0] & 1);
    } else {
      std::copy(out.begin(), out.end(), cpu_.Memory().begin() + first);
    }
    return UsbStatus::kOk;
  }
  if (type == 0 && setup.request == kSetAddress) return UsbStatus::kOk;
  if (renumerated() || type != 0) {
    *handled = false;
    return UsbStatus::kOk;
  }
  switch (setup.request) {
    case kGetDescriptor:
      if ((setup.value >> 8) == 1) {
        Reply(in, kBareDevice, setup.length);
      } else if ((setup.value >> 8) == 2) {
        Reply(in, kBareConfig, setup.length);
      } else {
        return UsbStatus::kStall;
      }
      return UsbStatus::kOk;
    case kGetStatus:
      Reply(in, std::array<std::uint8_t, 2>{0, 0}, setup.length);
      return UsbStatus::kOk;
    case kGetConfiguration:
    case kGetInterface:
      Reply(in, std::array<std::uint8_t, 1>{setup.request == kGetConfiguration}, setup.length);
      return UsbStatus::kOk;
    case kSetConfiguration:
    case kSetInterface:
    case kClearFeature:
    case kSetFeature:
      return UsbStatus::kOk;
    default:
      return UsbStatus::kStall;
  }
}

UsbStatus EzUsb::FirmwareRequest(const SetupPacket& setup, std::span<const std::uint8_t> out,
                                 std::vector<std::uint8_t>* in) {
  if (reset_) return UsbStatus::kTimeout;
  setup_[0] = setup.requestType;
  setup_[1] = setup.request;
  setup_[2] = static_cast<std::uint8_t>(setup.value);
  setup_[3] = static_cast<std::uint8_t>(setup.value >> 8);
  setup_[4] = static_cast<std::uint8_t>(setup.index);
  setup_[5] = static_cast<std::uint8_t>(setup.index >> 8);
  setup_[6] = static_cast<std::uint8_t>(setup.length);
  setup_[7] = static_cast<std::uint8_t>(setup.length >> 8);
  handshake_pending_ = true;
  ep0_stall_ = false;
  in_[0].busy = false;
  out_[0].busy = false;
  RaiseUsb(kSudav);

  auto answered = [&] { return ep0_stall_ || !handshake_pending_; };
  if (setup.requestType & 0x80) {
    std::vector<std::uint8_t> ignored;
    std::vector<std::uint8_t>& data = in ? *in : ignored;
    while (data.size() < setup.length) {
      if (!RunUntilDone([&] { return in_[0].busy || answered(); })) return UsbStatus::kTimeout;
      if (ep0_stall_) return UsbStatus::kStall;
      if (!in_[0].busy) break;  // the firmware ended the transfer early
      const std::uint8_t count = std::min<std::uint8_t>(in_[0].count, 64);
      const std::uint8_t* packet = Buffer(true, 0);
      data.insert(data.end(), packet,
                  packet + std::min<std::size_t>(count, setup.length - data.size()));
      in_[0].busy = false;
      RaiseEndpoint(in_irq_, in_ien_, 0);
      if (count < 64) break;
    }
  } else {
    for (std::size_t sent = 0; sent < out.size();) {
      if (!RunUntilDone([&] { return out_[0].busy || answered(); })) return UsbStatus::kTimeout;
      if (ep0_stall_) return UsbStatus::kStall;
      if (!out_[0].busy) break;
      const std::size_t count = std::min<std::size_t>(64, out.size() - sent);
      std::copy_n(out.begin() + sent, count, Buffer(false, 0));
      out_[0].count = static_cast<std::uint8_t>(count);
      out_[0].busy = false;
      RaiseEndpoint(out_irq_, out_ien_, 0);
      sent += count;
    }
  }
  if (!RunUntilDone(answered)) return UsbStatus::kTimeout;
  return ep0_stall_ ? UsbStatus::kStall : UsbStatus::kOk;
}

UsbStatus EzUsb::BulkOut(int endpoint, std::span<const std::uint8_t> data) {
  if (endpoint < 1 || endpoint > 7) return UsbStatus::kStall;
  Endpoint& ep = out_[endpoint];
  const std::uint64_t frame = StartTransfer();
  for (std::size_t sent = 0; sent < data.size() || sent == 0;) {
    if (!attached()) return UsbStatus::kDetached;
    if (!RunUntilDone([&] { return ep.busy || ep.stall; })) return UsbStatus::kTimeout;
    if (ep.stall) return UsbStatus::kStall;
    WaitForPacketSlot(frame, sent / 64);
    const std::size_t count = std::min<std::size_t>(64, data.size() - sent);
    std::copy_n(data.begin() + sent, count, Buffer(false, endpoint));
    ep.count = static_cast<std::uint8_t>(count);
    ep.busy = false;
    RaiseEndpoint(out_irq_, out_ien_, endpoint);
    sent += count;
    if (count == 0) break;
  }
  // The transfer is over once the firmware has taken the last packet.
  return RunUntilDone([&] { return ep.busy || ep.stall; }) ? UsbStatus::kOk : UsbStatus::kTimeout;
}

UsbStatus EzUsb::BulkIn(int endpoint, std::span<std::uint8_t> buffer, std::size_t* received) {
  *received = 0;
  if (endpoint < 1 || endpoint > 7) return UsbStatus::kStall;
  Endpoint& ep = in_[endpoint];
  const std::uint64_t frame = StartTransfer();
  const auto bit = static_cast<std::uint8_t>(1u << endpoint);
  while (*received < buffer.size()) {
    if (!attached()) return UsbStatus::kDetached;
    // Each IN token the endpoint cannot answer is refused with NAK and reported to the
    // firmware, which may then fill the buffer.
    std::uint64_t spent = 0;
    while (!ep.busy && !ep.stall) {
      if (reset_ || spent >= budget_) return UsbStatus::kTimeout;
      ibn_irq_ |= bit;
      if (ibn_ien_ & bit) RaiseUsb(kIbn);
      spent += cpu_.Run(kSlice) + 1;
    }
    if (ep.stall) return UsbStatus::kStall;
    WaitForPacketSlot(frame, *received / 64);
    const std::uint8_t count = std::min<std::uint8_t>(ep.count, 64);
    const std::size_t take = std::min<std::size_t>(count, buffer.size() - *received);
    std::copy_n(Buffer(true, endpoint), take, buffer.begin() + *received);
    *received += take;
    ep.busy = false;
    RaiseEndpoint(in_irq_, in_ien_, endpoint);
    if (count < 64) break;
  }
  return UsbStatus::kOk;
}

}  // namespace qz::sim::ezusb
