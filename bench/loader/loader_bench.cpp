// The loader's start sequence on the emulated controller, against fxload-style loading of the
// same hex files (reset, one transfer per hex record, run; no loader program, no checks).
//
// Modelled time: full-speed USB, one synchronous control transfer per record. Each is a SETUP
// stage, one data packet (at most 64 bytes) and a status stage, well inside one 1 ms frame;
// the next is submitted once the previous has completed, so each costs one frame. The time
// until the writer is back adds the firmware's own re-enumeration, run in the emulator on the
// simulated bus's clock.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "qz/firmware/intel_hex.h"
#include "qz/loader/ezusb_driver.h"
#include "qz/loader/loader_host.h"
#include "qz/sim/ezusb/simulated_bus.h"

namespace {

using qz::sim::ezusb::EzUsb;
using qz::sim::ezusb::SimulatedBus;

constexpr double kMsPerTransfer = 1.0;

struct HexChunk {
  std::uint16_t address;
  std::vector<std::uint8_t> bytes;
};

std::vector<HexChunk> ReadHexFile(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<HexChunk> chunks;
  const qz::Status parsed = qz::firmware::ParseIntelHex(
      text.str(), path, [&](std::uint16_t address, std::span<const std::uint8_t> data) {
        chunks.push_back({address, {data.begin(), data.end()}});
      });
  if (!parsed) chunks.clear();
  return chunks;
}

bool WriterOnBus(SimulatedBus& bus) {
  std::vector<qz::UsbBusDevice> devices;
  bus.Devices(devices);
  return !devices.empty() && devices[0].vendor == qz::loader::kWriterVendor;
}

void Report(benchmark::State& state, double transfers, double enumeration_ms) {
  state.counters["transfers"] = transfers;
  state.counters["usb_ms"] = transfers * kMsPerTransfer;
  state.counters["back_on_bus_ms"] = transfers * kMsPerTransfer + enumeration_ms;
}

// qzloader's way: tables checked, reset both registers, loader program, firmware, reset, run.
void BM_QzLoader(benchmark::State& state) {
  double transfers = 0, enumeration_ms = 0;
  for (auto _ : state) {
    SimulatedBus bus;
    const qz::UsbAddress bare = bus.Plug(std::make_shared<EzUsb>(nullptr));
    qz::loader::LoaderHost host(bus);
    if (!host.Start(bare).ok()) state.SkipWithError("start failed");
    transfers = static_cast<double>(host.last_transfers().size());
    const std::uint64_t started = bus.NowMs();
    while (!WriterOnBus(bus) && bus.NowMs() - started < 5000) bus.WaitForChange(1);
    enumeration_ms = static_cast<double>(bus.NowMs() - started);
  }
  Report(state, transfers, enumeration_ms);
}
BENCHMARK(BM_QzLoader)->Unit(benchmark::kMillisecond);

// fxload-style: the firmware's hex file straight into internal memory with 0xA0.
void BM_FxloadStyle(benchmark::State& state) {
  const std::vector<HexChunk> records = ReadHexFile(QZ_WRITER_IHX);
  if (records.empty()) state.SkipWithError("cannot read " QZ_WRITER_IHX);
  double transfers = 0, enumeration_ms = 0;
  for (auto _ : state) {
    SimulatedBus bus;
    const qz::UsbAddress bare = bus.Plug(std::make_shared<EzUsb>(nullptr));
    std::unique_ptr<qz::ControlChannel> channel;
    bus.Open(bare, channel);
    std::uint8_t hold = 1, run = 0;
    int sent = 0;
    channel->ControlTransfer(0x40, 0xA0, qz::loader::CPUCS_REG_AN21XX, 0, &hold, 1, 1000);
    ++sent;
    for (const HexChunk& record : records) {
      std::vector<std::uint8_t> bytes = record.bytes;
      channel->ControlTransfer(0x40, 0xA0, record.address, 0, bytes.data(),
                               static_cast<std::uint16_t>(bytes.size()), 1000);
      ++sent;
    }
    channel->ControlTransfer(0x40, 0xA0, qz::loader::CPUCS_REG_AN21XX, 0, &run, 1, 1000);
    ++sent;
    const std::uint64_t started = bus.NowMs();
    while (!WriterOnBus(bus) && bus.NowMs() - started < 5000) bus.WaitForChange(1);
    transfers = sent;
    enumeration_ms = static_cast<double>(bus.NowMs() - started);
  }
  Report(state, transfers, enumeration_ms);
}
BENCHMARK(BM_FxloadStyle)->Unit(benchmark::kMillisecond);

// The checksum check qzloader makes before it sends anything.
void BM_VerifyTables(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qz::loader::VerifyFirmwareTables().ok());
}
BENCHMARK(BM_VerifyTables);

}  // namespace

BENCHMARK_MAIN();
