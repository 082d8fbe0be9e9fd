// The EZ-USB emulator's speed (emulated 8051 instructions per second, host time for one
// megabyte written through the emulated firmware) and the chip time the firmware takes:
// cycles per data packet, the firmware's cost per request kind (the figures the virtual
// writer's time model uses), and a 4 MB write timed on both writers beside the flash's bound.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "qz/sim/activity.h"
#include "qz/sim/cartridge.h"
#include "qz/sim/ezusb/emulated_writer.h"
#include "qz/sim/virtual_device_io.h"
#include "qz_protocol.h"

namespace qz::sim::ezusb {
namespace {

// A register-and-memory loop: MOV, ADD, XRL, INC, MOVX and DJNZ, the mix of the firmware's
// copy loops.
void BM_InstructionsAluLoop(benchmark::State& state) {
  Cpu8051 cpu;
  const std::uint8_t loop[] = {
      0x90, 0x10, 0x00,  // 0000 MOV DPTR,#0x1000
      0x7F, 0x00,        // 0003 MOV R7,#0
      0xE0,              // 0005 MOVX A,@DPTR
      0x2E,              // 0006 ADD A,R6
      0x64, 0x5A,        // 0007 XRL A,#0x5A
      0xF0,              // 0009 MOVX @DPTR,A
      0xA3,              // 000A INC DPTR
      0x0E,              // 000B INC R6
      0xDF, 0xF7,        // 000C DJNZ R7,0005
      0x80, 0xF0,        // 000E SJMP 0000
  };
  std::copy(std::begin(loop), std::end(loop), cpu.Memory().begin());
  std::uint64_t total = 0;
  for (auto _ : state) total += cpu.Run(1'000'000);
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstructionsAluLoop)->Unit(benchmark::kMillisecond);

// The writer firmware's main loop waiting for the host: register polls through the engine.
void BM_InstructionsFirmwareIdle(benchmark::State& state) {
  auto writer = EmulatedWriter::Boot(nullptr);
  if (!writer) {
    state.SkipWithError(writer.message().c_str());
    return;
  }
  Cpu8051& cpu = writer.value()->controller().cpu();
  std::uint64_t total = 0;
  for (auto _ : state) total += cpu.Run(1'000'000);
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstructionsFirmwareIdle)->Unit(benchmark::kMillisecond);

void Send(DeviceHandle& handle, CommandPacket& packet, std::uint8_t pipe,
          const std::uint8_t* bytes, std::uint32_t length) {
  packet.pipe = pipe;
  packet.length = length;
  std::copy(bytes, bytes + length, packet.payload);
  handle.Control(QZ_IOCTL_SEND, &packet, packet);
}

void Receive(DeviceHandle& handle, CommandPacket& packet, std::uint8_t pipe,
             std::uint32_t length) {
  packet.pipe = pipe;
  packet.length = length;
  handle.Control(QZ_IOCTL_RECEIVE, nullptr, packet);
}

void Command(DeviceHandle& handle, CommandPacket& packet, std::vector<std::uint8_t> bytes) {
  Send(handle, packet, QZ_EP_COMMAND_OUT, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

std::vector<std::uint8_t> Pattern(std::uint32_t bytes) {
  std::vector<std::uint8_t> data(bytes);
  for (std::uint32_t i = 0; i < bytes; ++i) data[i] = static_cast<std::uint8_t>(i * 13 + 7);
  return data;
}

// A flash write as the link does it: erase each 256 KB block, then 64 KB transfers of
// buffered writes.
void WriteFlash(DeviceHandle& handle, const std::vector<std::uint8_t>& data) {
  auto packet = std::make_unique<CommandPacket>();
  const auto bytes = static_cast<std::uint32_t>(data.size());
  Command(handle, *packet, {QZ_CMD_BEGIN_SESSION});
  Command(handle, *packet, {QZ_CMD_OPEN_ROM_ACCESS});
  Command(handle, *packet, {QZ_CMD_PREPARE_WRITE});
  Command(handle, *packet, {QZ_CMD_PREPARE_ACCESS});
  for (std::uint32_t block = 0; block < bytes / QZ_ERASE_BLOCK_SIZE; ++block) {
    Command(handle, *packet, {QZ_CMD_ERASE_BLOCK, static_cast<std::uint8_t>(2 * block), 0});
  }
  Command(handle, *packet, {QZ_CMD_SET_WRITE_ADDRESS, 0, 0, 0});
  for (std::uint32_t done = 0; done < bytes; done += QZ_PACKET_PAYLOAD_SIZE) {
    Send(handle, *packet, QZ_EP_DATA_OUT, data.data() + done, QZ_PACKET_PAYLOAD_SIZE);
  }
  Command(handle, *packet, {QZ_CMD_CLOSE_ROM_ACCESS});
  Command(handle, *packet, {QZ_CMD_END_SESSION});
}

// The flash's own time for a write: each block erase and each 64-byte buffer programmed,
// with USB and the firmware hidden under programming.
double FlashBoundSeconds(std::uint32_t bytes) {
  using T = ModelledTime;
  return (bytes / QZ_ERASE_BLOCK_SIZE) * T::kBlockEraseSeconds +
         (bytes / QZ_USB_PACKET_SIZE) * T::kBufferProgramSeconds;
}

// 1 MB through the emulated firmware: host time, and the chip time the write takes (the
// firmware's cycles, its waits for USB frames and for the flash).
void BM_WriteOneMegabyte(benchmark::State& state) {
  constexpr std::uint32_t kBytes = 0x100000;
  Cartridge cartridge(0x1000000, CartridgeModel::kFirst);
  auto writer = EmulatedWriter::Boot(&cartridge);
  if (!writer) {
    state.SkipWithError(writer.message().c_str());
    return;
  }
  auto handle = writer.value()->Open(0).handle;
  const std::vector<std::uint8_t> data = Pattern(kBytes);
  EzUsb& controller = writer.value()->controller();
  ChipTime spent;
  for (auto _ : state) {
    const ChipTime start = controller.time();
    WriteFlash(*handle, data);
    const ChipTime job = controller.time() - start;
    spent = {spent.workCycles + job.workCycles, spent.usbCycles + job.usbCycles,
             spent.flashCycles + job.flashCycles};
  }
  if (!std::equal(data.begin(), data.end(), cartridge.flashImage().begin())) {
    state.SkipWithError("the flash does not hold what was written");
  }
  const auto n = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBytes);
  state.counters["chip_s"] = spent.seconds() / n;
  state.counters["work_s"] = static_cast<double>(spent.workCycles) / kCyclesPerSecond / n;
  state.counters["usb_wait_s"] = static_cast<double>(spent.usbCycles) / kCyclesPerSecond / n;
  state.counters["flash_wait_s"] = static_cast<double>(spent.flashCycles) / kCyclesPerSecond / n;
}
BENCHMARK(BM_WriteOneMegabyte)->Unit(benchmark::kMillisecond);

// The firmware's cost per request kind, in machine cycles of its own work (USB and flash
// waits left out): the figures of kWriterFirmwareCycles. A data packet's cost and the buffer
// load within it are taken from whole 64 KB transfers; the load is what each packet adds to
// the chips' 218 us while the flash sets the pace.
void BM_FirmwareCosts(benchmark::State& state) {
  Cartridge cartridge(0x1000000, CartridgeModel::kFirst);
  auto writer = EmulatedWriter::Boot(&cartridge);
  if (!writer) {
    state.SkipWithError(writer.message().c_str());
    return;
  }
  auto handle = writer.value()->Open(0).handle;
  EzUsb& controller = writer.value()->controller();
  auto packet = std::make_unique<CommandPacket>();
  auto work = [&](auto&& request) {
    const ChipTime start = controller.time();
    request();
    return static_cast<double>((controller.time() - start).workCycles);
  };
  auto elapsed = [&](auto&& request) {
    const ChipTime start = controller.time();
    request();
    return static_cast<double>((controller.time() - start).total());
  };
  const std::vector<std::uint8_t> data = Pattern(0x10000);
  for (auto _ : state) {
    Command(*handle, *packet, {QZ_CMD_BEGIN_SESSION});
    Command(*handle, *packet, {QZ_CMD_OPEN_ROM_ACCESS});
    Command(*handle, *packet, {QZ_CMD_PREPARE_WRITE});
    Command(*handle, *packet, {QZ_CMD_PREPARE_ACCESS});
    const std::pair<const char*, std::vector<std::uint8_t>> commands[] = {
        {"cmd_set_read_address", {QZ_CMD_SET_READ_ADDRESS, 0, 0, 0}},
        {"cmd_set_sram_read_offset", {QZ_CMD_SET_SRAM_READ_OFFSET, 0, 0}},
        {"cmd_set_sram_write_offset", {QZ_CMD_SET_SRAM_WRITE_OFFSET, 0, 0}},
        {"cmd_begin_session", {QZ_CMD_BEGIN_SESSION}},
        {"cmd_end_session", {QZ_CMD_END_SESSION}},
        {"cmd_open_rom_access", {QZ_CMD_OPEN_ROM_ACCESS}},
        {"cmd_close_rom_access", {QZ_CMD_CLOSE_ROM_ACCESS}},
        {"cmd_select_sram_bank", {QZ_CMD_SELECT_SRAM_BANK, 0}},
        {"cmd_wake_bus", {QZ_CMD_WAKE_BUS}},
        {"cmd_set_read_mode", {QZ_CMD_SET_READ_MODE}},
        {"cmd_query_cart_id", {QZ_CMD_QUERY_CART_ID}},
        {"cmd_0x0D", {0x0D}},
        {"cmd_read_flash_status", {QZ_CMD_READ_FLASH_STATUS}},
        {"cmd_lock_block", {QZ_CMD_LOCK_BLOCK, 0x7E, 0}},
        {"cmd_prepare_write", {QZ_CMD_PREPARE_WRITE}},
        {"cmd_prepare_access", {QZ_CMD_PREPARE_ACCESS}},
        {"cmd_erase_block", {QZ_CMD_ERASE_BLOCK, 0, 0}},
        {"cmd_set_write_address", {QZ_CMD_SET_WRITE_ADDRESS, 0, 0, 0}},
        {"cmd_other", {0x40}},
    };
    for (const auto& [name, bytes] : commands) {
      state.counters[name] = work([&] { Command(*handle, *packet, bytes); });
      if (bytes[0] == QZ_CMD_QUERY_CART_ID || bytes[0] == QZ_CMD_READ_FLASH_STATUS) {
        Receive(*handle, *packet, QZ_EP_REPLY_IN, 64);
      }
    }
    Command(*handle, *packet, {QZ_CMD_OPEN_ROM_ACCESS});
    Command(*handle, *packet, {QZ_CMD_PREPARE_WRITE});
    Command(*handle, *packet, {QZ_CMD_SET_WRITE_ADDRESS, 0, 0, 0});
    auto send = [&](std::uint32_t bytes) {
      return [&, bytes] { Send(*handle, *packet, QZ_EP_DATA_OUT, data.data(), bytes); };
    };
    // Steady state: a first transfer leaves the chips busy, as in a long write.
    send(0x10000)();
    const double long_work = work(send(0x10000));
    const double long_time = elapsed(send(0x10000));
    const double short_work = work(send(0x8000));
    const double short_time = elapsed(send(0x8000));
    const double per_packet_work = (long_work - short_work) / 512;
    const double period = (long_time - short_time) / 512;
    state.counters["flash_packet"] = per_packet_work;
    state.counters["buffer_load"] =
        period - ModelledTime::kBufferProgramSeconds * kCyclesPerSecond;
    Command(*handle, *packet, {QZ_CMD_SET_READ_ADDRESS, 0, 0, 0});
    auto receive = [&](std::uint32_t bytes) {
      return [&, bytes] { Receive(*handle, *packet, QZ_EP_DATA_IN, bytes); };
    };
    state.counters["flash_read"] = (work(receive(0x10000)) - work(receive(0x8000))) / 512;
    Command(*handle, *packet, {QZ_CMD_SET_SRAM_WRITE_OFFSET, 0, 0});
    state.counters["sram_packet"] = (work(send(0x4000)) - work(send(0x2000))) / 128;
    Command(*handle, *packet, {QZ_CMD_SET_SRAM_READ_OFFSET, 0, 0});
    state.counters["sram_read"] = (work(receive(0x4000)) - work(receive(0x2000))) / 128;
    state.counters["info_block"] = work([&] { Receive(*handle, *packet, QZ_EP_INFO_IN, 64); });
  }
}
BENCHMARK(BM_FirmwareCosts)->Unit(benchmark::kMillisecond)->Iterations(1);

// A write of 4 MB and of a whole 32 MB cartridge timed on both writers, beside the flash's
// own time for it.
void BM_WriteBothWriters(benchmark::State& state) {
  const auto kBytes = static_cast<std::uint32_t>(state.range(0)) << 20;
  const std::vector<std::uint8_t> data = Pattern(kBytes);
  for (auto _ : state) {
    Cartridge cartridge(0x2000000, CartridgeModel::kFirst);
    auto writer = EmulatedWriter::Boot(&cartridge);
    if (!writer) {
      state.SkipWithError(writer.message().c_str());
      return;
    }
    EzUsb& controller = writer.value()->controller();
    const ChipTime start = controller.time();
    WriteFlash(*writer.value()->Open(0).handle, data);
    const ChipTime job = controller.time() - start;

    CartridgeDeviceIo model(std::make_shared<Cartridge>(0x2000000, CartridgeModel::kFirst));
    WriteFlash(*model.Open(0).handle, data);

    const double bound = FlashBoundSeconds(kBytes);
    state.counters["emulated_s"] = job.seconds();
    state.counters["model_s"] = model.activity().time().seconds();
    state.counters["bound_s"] = bound;
    state.counters["emulated_per_bound"] = job.seconds() / bound;
    state.counters["model_per_emulated"] = model.activity().time().seconds() / job.seconds();
    state.counters["cycles_per_packet"] =
        static_cast<double>(job.workCycles) / (kBytes / QZ_USB_PACKET_SIZE);
  }
}
BENCHMARK(BM_WriteBothWriters)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(4)->Arg(32);

// The same cartridge read back on both writers, beside USB's own time for it (54 frames per
// 64 KB transfer).
void BM_ReadBothWriters(benchmark::State& state) {
  const auto kBytes = static_cast<std::uint32_t>(state.range(0)) << 20;
  auto read = [&](DeviceHandle& handle) {
    auto packet = std::make_unique<CommandPacket>();
    Command(handle, *packet, {QZ_CMD_BEGIN_SESSION});
    Command(handle, *packet, {QZ_CMD_SET_READ_MODE});
    Command(handle, *packet, {QZ_CMD_SET_READ_ADDRESS, 0, 0, 0});
    for (std::uint32_t done = 0; done < kBytes; done += QZ_PACKET_PAYLOAD_SIZE) {
      Receive(handle, *packet, QZ_EP_DATA_IN, QZ_PACKET_PAYLOAD_SIZE);
    }
    Command(handle, *packet, {QZ_CMD_END_SESSION});
  };
  for (auto _ : state) {
    Cartridge cartridge(0x2000000, CartridgeModel::kFirst);
    auto writer = EmulatedWriter::Boot(&cartridge);
    if (!writer) {
      state.SkipWithError(writer.message().c_str());
      return;
    }
    EzUsb& controller = writer.value()->controller();
    const ChipTime start = controller.time();
    read(*writer.value()->Open(0).handle);
    const ChipTime job = controller.time() - start;
    CartridgeDeviceIo model(std::make_shared<Cartridge>(0x2000000, CartridgeModel::kFirst));
    read(*model.Open(0).handle);
    const double bound = (kBytes / QZ_PACKET_PAYLOAD_SIZE) * 54 * ModelledTime::kFrameSeconds;
    state.counters["emulated_s"] = job.seconds();
    state.counters["model_s"] = model.activity().time().seconds();
    state.counters["usb_bound_s"] = bound;
    state.counters["cycles_per_packet"] =
        static_cast<double>(job.workCycles) / (kBytes / QZ_USB_PACKET_SIZE);
  }
}
BENCHMARK(BM_ReadBothWriters)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(4)->Arg(32);

}  // namespace
}  // namespace qz::sim::ezusb

BENCHMARK_MAIN();
