// The EZ-USB emulator's speed: emulated 8051 instructions per second, and host time for one
// megabyte written through the emulated firmware to the cartridge model.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "qz/sim/cartridge.h"
#include "qz/sim/ezusb/emulated_writer.h"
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

void Command(DeviceHandle& handle, CommandPacket& packet, std::vector<std::uint8_t> bytes) {
  Send(handle, packet, QZ_EP_COMMAND_OUT, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// 1 MB as the link writes it: four erase blocks, then 64 KB transfers of buffered writes.
void BM_WriteOneMegabyte(benchmark::State& state) {
  constexpr std::uint32_t kBytes = 0x100000;
  Cartridge cartridge(0x1000000, CartridgeModel::kFirst);
  auto writer = EmulatedWriter::Boot(&cartridge);
  if (!writer) {
    state.SkipWithError(writer.message().c_str());
    return;
  }
  auto handle = writer.value()->Open(0).handle;
  auto packet = std::make_unique<CommandPacket>();
  std::vector<std::uint8_t> data(kBytes);
  for (std::uint32_t i = 0; i < kBytes; ++i) data[i] = static_cast<std::uint8_t>(i * 13 + 7);
  EzUsb& controller = writer.value()->controller();
  double modelled = 0;
  for (auto _ : state) {
    const double start = controller.seconds();
    Command(*handle, *packet, {QZ_CMD_BEGIN_SESSION});
    Command(*handle, *packet, {QZ_CMD_OPEN_ROM_ACCESS});
    Command(*handle, *packet, {QZ_CMD_PREPARE_WRITE});
    Command(*handle, *packet, {QZ_CMD_PREPARE_ACCESS});
    for (std::uint8_t block = 0; block < 4; ++block) {
      Command(*handle, *packet, {QZ_CMD_ERASE_BLOCK, static_cast<std::uint8_t>(2 * block), 0});
    }
    Command(*handle, *packet, {QZ_CMD_SET_WRITE_ADDRESS, 0, 0, 0});
    for (std::uint32_t done = 0; done < kBytes; done += QZ_PACKET_PAYLOAD_SIZE) {
      Send(*handle, *packet, QZ_EP_DATA_OUT, data.data() + done, QZ_PACKET_PAYLOAD_SIZE);
    }
    Command(*handle, *packet, {QZ_CMD_CLOSE_ROM_ACCESS});
    Command(*handle, *packet, {QZ_CMD_END_SESSION});
    modelled += controller.seconds() - start;
  }
  if (!std::equal(data.begin(), data.end(), cartridge.flashImage().begin())) {
    state.SkipWithError("the flash does not hold what was written");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBytes);
  state.counters["8051 s/MB"] = modelled / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WriteOneMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz::sim::ezusb

BENCHMARK_MAIN();
