#include "job_fixture.h"

#include <algorithm>
#include <cstdio>

#include "qz/sim/virtual_writer.h"

namespace qz::test {

OpenResult SimDeviceIo::Open(std::size_t index) {
  if (index != 0) return {};
  std::unique_ptr<DeviceHandle> handle;
  if (firmware_) {
    OpenResult opened = firmware_->Open(0);
    if (!opened.handle) return opened;
    handle = std::move(opened.handle);
  } else {
    handle = std::make_unique<sim::VirtualWriter>(cartridge_, activity_);
  }
  if (wrap) handle = wrap(std::move(handle));
  return {OpenStatus::kOpened, std::move(handle), {}};
}

std::vector<std::uint8_t> TestPattern(std::size_t n, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(n);
  std::uint32_t x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(x >> 16);
  }
  return bytes;
}

JobFixture::JobFixture(std::uint32_t capacity, Backend backend)
    : backend(backend), cart(std::make_shared<sim::Cartridge>(capacity, sim::CartridgeModel::kFirst)) {
  system.SetProgramFolder(system.TempFolder());
  std::uint32_t seed = 1;
  job.SetPatternSource([seed](std::span<std::uint8_t> bytes) mutable {
    const std::vector<std::uint8_t> p = TestPattern(bytes.size(), seed++);
    std::copy(p.begin(), p.end(), bytes.begin());
  });
  activity->EnableTrace(true);
  Detect();
}

void JobFixture::Detect() {
  status.Refresh();
  activity->ClearTrace();
}

std::vector<std::string> JobFixture::Words() const {
  std::vector<std::string> words;
  const auto& trace = activity->trace();
  const auto hex = [](std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", v);
    return std::string(text);
  };
  for (std::size_t i = 0; i < trace.size(); ++i) {
    const sim::TraceEntry& e = trace[i];
    const auto arg = [&](std::size_t k) -> std::uint32_t { return k < e.head.size() ? e.head[k] : 0; };
    if (e.pipe == QZ_EP_DATA_OUT) {
      words.push_back("out:" + std::to_string(e.length));
    } else if (e.pipe == QZ_EP_DATA_IN) {
      words.push_back("in:" + std::to_string(e.length));
    } else if (e.pipe == QZ_EP_INFO_IN) {
      words.push_back("info");
    } else if (e.pipe == QZ_EP_REPLY_IN) {
      words.push_back("reply");
    } else {
      const std::uint32_t a = arg(1) | arg(2) << 8 | arg(3) << 16;
      switch (arg(0)) {
        case QZ_CMD_SET_READ_ADDRESS: words.push_back("raddr:" + hex(a * 2)); break;
        case QZ_CMD_SET_WRITE_ADDRESS: words.push_back("waddr:" + hex(a * 2)); break;
        case QZ_CMD_SET_SRAM_READ_OFFSET: words.push_back("rofs"); break;
        case QZ_CMD_SET_SRAM_WRITE_OFFSET: words.push_back("wofs"); break;
        case QZ_CMD_BEGIN_SESSION: words.push_back("begin"); break;
        case QZ_CMD_END_SESSION: words.push_back("end"); break;
        case QZ_CMD_OPEN_ROM_ACCESS: words.push_back("open"); break;
        case QZ_CMD_CLOSE_ROM_ACCESS: words.push_back("close"); break;
        case QZ_CMD_SELECT_SRAM_BANK: words.push_back("bank:" + std::to_string(arg(1))); break;
        case QZ_CMD_SET_READ_MODE: words.push_back("readmode"); break;
        case QZ_CMD_QUERY_CART_ID: words.push_back("id"); break;
        case QZ_CMD_READ_FLASH_STATUS: words.push_back("status"); break;
        case QZ_CMD_ERASE_BLOCK: words.push_back("erase:" + std::to_string((arg(1) | arg(2) << 8) / 2)); break;
        case QZ_CMD_PREPARE_WRITE: words.push_back("pwrite"); break;
        case QZ_CMD_PREPARE_ACCESS: words.push_back("paccess"); break;
        default: words.push_back("cmd:" + hex(arg(0)));
      }
      // A query and its reply are one step.
      if ((arg(0) == QZ_CMD_QUERY_CART_ID || arg(0) == QZ_CMD_READ_FLASH_STATUS) &&
          i + 1 < trace.size() && trace[i + 1].pipe == QZ_EP_REPLY_IN) {
        ++i;
      }
    }
  }
  return words;
}

std::string JobFixture::Trace() const {
  std::string out;
  for (const std::string& w : Words()) out += (out.empty() ? "" : " ") + w;
  return out;
}

std::size_t JobFixture::Count(const std::string& word) const {
  const std::vector<std::string> words = Words();
  return static_cast<std::size_t>(std::count(words.begin(), words.end(), word));
}

std::vector<std::uint8_t> JobFixture::Sram(std::uint32_t from, std::uint32_t n) const {
  const auto image = cart->sramImage();
  return {image.begin() + from, image.begin() + from + n};
}

}  // namespace qz::test
