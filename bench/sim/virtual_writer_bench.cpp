// 32 MB written and read back through a virtual writer folder with the request pattern of the
// link layer (64 KB transfers, an erase and status polls per 256 KB block). Reports host
// throughput, the modelled hardware time and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "qz/sim/virtual_device_io.h"

namespace qz::sim {
namespace {

constexpr std::uint32_t kImage = 0x2000000;
constexpr std::uint32_t kTransfer = 0x10000;

class Link {
 public:
  explicit Link(DeviceHandle& handle) : handle_(handle) {}

  void Command(std::initializer_list<std::uint8_t> bytes) {
    packet_->pipe = QZ_EP_COMMAND_OUT;
    packet_->length = static_cast<std::uint32_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), packet_->payload);
    handle_.Control(QZ_IOCTL_SEND, packet_.get(), *packet_);
  }
  void Status() {
    Command({QZ_CMD_READ_FLASH_STATUS});
    packet_->pipe = QZ_EP_REPLY_IN;
    packet_->length = 64;
    handle_.Control(QZ_IOCTL_RECEIVE, nullptr, *packet_);
  }
  void Address(std::uint8_t code, std::uint32_t word) {
    Command({code, std::uint8_t(word), std::uint8_t(word >> 8), std::uint8_t(word >> 16)});
  }
  void Send(const std::uint8_t* data) {
    packet_->pipe = QZ_EP_DATA_OUT;
    packet_->length = kTransfer;
    std::memcpy(packet_->payload, data, kTransfer);
    handle_.Control(QZ_IOCTL_SEND, packet_.get(), *packet_);
  }
  void Receive(std::uint8_t* data) {
    packet_->pipe = QZ_EP_DATA_IN;
    packet_->length = kTransfer;
    handle_.Control(QZ_IOCTL_RECEIVE, nullptr, *packet_);
    std::memcpy(data, packet_->payload, kTransfer);
  }

 private:
  DeviceHandle& handle_;
  std::unique_ptr<CommandPacket> packet_ = std::make_unique<CommandPacket>();
};

std::filesystem::path MakeFolder() {
  const auto dir = std::filesystem::temp_directory_path() / ("qz-sim-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  if (!CreateVirtualFolder(dir, kImage, CartridgeModel::kFirst).ok()) std::abort();
  return dir;
}

void Report(benchmark::State& state, VirtualDeviceIo& io) {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["modelled_s"] = io.activity(0).time().seconds() / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kImage);
}

void BM_Write32MB(benchmark::State& state) {
  const auto dir = MakeFolder();
  VirtualDeviceIo io({dir});
  OpenResult opened = io.Open(0);
  Link link(*opened.handle);
  std::vector<std::uint8_t> image(kImage);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + (i >> 12));
  for (auto _ : state) {
    link.Command({QZ_CMD_BEGIN_SESSION});
    link.Command({QZ_CMD_OPEN_ROM_ACCESS});
    link.Command({QZ_CMD_PREPARE_WRITE});
    link.Command({QZ_CMD_PREPARE_ACCESS});
    for (std::uint32_t block = 0; block < kImage / QZ_ERASE_BLOCK_SIZE; ++block) {
      link.Status();
      link.Command({QZ_CMD_ERASE_BLOCK, std::uint8_t(block * 2), std::uint8_t(block * 2 >> 8)});
      link.Status();
      for (std::uint32_t part = 0; part < QZ_ERASE_BLOCK_SIZE; part += kTransfer) {
        const std::uint32_t address = block * QZ_ERASE_BLOCK_SIZE + part;
        link.Address(QZ_CMD_SET_WRITE_ADDRESS, address / 2);
        link.Send(image.data() + address);
      }
    }
    link.Command({QZ_CMD_CLOSE_ROM_ACCESS});
    link.Command({QZ_CMD_END_SESSION});
  }
  Report(state, io);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Write32MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Read32MB(benchmark::State& state) {
  const auto dir = MakeFolder();
  VirtualDeviceIo io({dir});
  OpenResult opened = io.Open(0);
  Link link(*opened.handle);
  std::vector<std::uint8_t> image(kImage);
  for (auto _ : state) {
    link.Command({QZ_CMD_BEGIN_SESSION});
    link.Command({QZ_CMD_OPEN_ROM_ACCESS});
    link.Command({QZ_CMD_SET_READ_MODE});
    for (std::uint32_t address = 0; address < kImage; address += kTransfer) {
      link.Command({QZ_CMD_PREPARE_ACCESS});
      link.Address(QZ_CMD_SET_READ_ADDRESS, address / 2);
      link.Receive(image.data() + address);
    }
    link.Command({QZ_CMD_CLOSE_ROM_ACCESS});
    link.Command({QZ_CMD_END_SESSION});
    benchmark::DoNotOptimize(image.data());
  }
  Report(state, io);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Read32MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qz::sim

BENCHMARK_MAIN();
