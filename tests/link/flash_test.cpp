#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link_fixture.h"

namespace qz::test {
namespace {

// Folds the fake writer's log into one word per step: "wait" for a status poll,
// "erase:B" (block), "prog:ADDR:N" and "read:ADDR:N" (byte address in hex, length),
// "readmode", "access", "lock:UNIT"; anything else is kept as logged.
std::string Summary(const std::vector<std::string>& log) {
  std::string out;
  const auto word = [&](const std::string& w) { out += (out.empty() ? "" : " ") + w; };
  const auto address = [](const std::string& line) {
    unsigned a = 0, b = 0, c = 0;
    std::sscanf(line.c_str() + 6, "%x %x %x", &a, &b, &c);
    char text[16];
    std::snprintf(text, sizeof text, "%X", (a | b << 8 | c << 16) * 2);
    return std::string(text);
  };
  for (std::size_t i = 0; i < log.size(); ++i) {
    const std::string& line = log[i];
    const std::string next = i + 1 < log.size() ? log[i + 1] : "";
    if (line == "04 0E" && next == "84 64") {
      word("wait");
      ++i;
    } else if (line.starts_with("04 01 ") && next.starts_with("82 ")) {
      word("read:" + address(line) + ":" + next.substr(3));
      ++i;
    } else if (line.starts_with("04 02 ") && next.starts_with("02 ")) {
      word("prog:" + address(line) + ":" + next.substr(3));
      ++i;
    } else if (line.starts_with("04 0F ")) {
      word("erase:" + std::to_string(std::stoi(line.substr(6, 2), nullptr, 16) / 2 +
                                     std::stoi(line.substr(9, 2), nullptr, 16) * 128));
    } else if (line == "04 0B") {
      word("readmode");
    } else if (line == "04 12") {
      word("access");
    } else if (line.starts_with("04 10 ")) {
      word("lock:" + line.substr(9, 2) + line.substr(6, 2));
    } else {
      word(line);
    }
  }
  return out;
}

const std::string kLoad0 = "readmode read:0:65536 read:10000:65536 read:20000:65536 read:30000:65536";
const std::string kLoad1 = "readmode read:40000:65536 read:50000:65536 read:60000:65536 read:70000:65536";
const std::string kProgram0 = "wait erase:0 wait prog:0:65536 prog:10000:65536 prog:20000:65536 prog:30000:65536";
const std::string kProgram1 = "wait erase:1 wait prog:40000:65536 prog:50000:65536 prog:60000:65536 prog:70000:65536";
const std::string kProgram2 = "wait erase:2 wait prog:80000:65536 prog:90000:65536 prog:A0000:65536 prog:B0000:65536";

struct FlashCase {
  const char* name;
  std::function<void(CartLink&, const std::uint8_t*)> run;
  std::string steps;
  std::int32_t cacheBlock;
  std::uint32_t cacheFill;
  std::vector<double> fractions;  // of the reports, in order
};

void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }

class FlashSequence : public ::testing::TestWithParam<FlashCase> {};

TEST_P(FlashSequence, SendsTheStepsInOrder) {
  const FlashCase& c = GetParam();
  LinkFixture f;
  f.link.SetProgressTarget(&f.host);
  std::vector<std::uint8_t> data(0x100000, 0x42);
  c.run(f.link, data.data());
  EXPECT_EQ(Summary(f.log()), c.steps);
  EXPECT_EQ(f.link.cacheBlock(), c.cacheBlock);
  EXPECT_EQ(f.link.cacheFill(), c.cacheFill);
  std::vector<double> fractions;
  for (const ProgressReport& r : f.host.Reports()) fractions.push_back(r.fraction);
  EXPECT_EQ(fractions, c.fractions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlashSequence,
    ::testing::Values(
        FlashCase{"Write32KAtZeroStaysCached",
                  [](CartLink& l, const std::uint8_t* d) { l.WriteRom(d, 0x8000, 0); },
                  kLoad0, 0, 0x8000, {1.0}},
        FlashCase{"FlushProgramsOnlyTheFill",
                  [](CartLink& l, const std::uint8_t* d) {
                    l.WriteRom(d, 0x8000, 0);
                    l.FlushWriteCache();
                    l.FlushWriteCache();
                  },
                  kLoad0 + " wait erase:0 wait prog:0:32768", -1, 0, {1.0}},
        FlashCase{"NoDataMeansFlush",
                  [](CartLink& l, const std::uint8_t* d) {
                    l.WriteCached(d, 0x100, 0x10);
                    l.WriteCached(nullptr, 0, 0);
                  },
                  kLoad0 + " wait erase:0 wait prog:0:272", -1, 0, {}},
        FlashCase{"CompletingABlockProgramsItAtOnce",
                  [](CartLink& l, const std::uint8_t* d) { l.WriteRom(d, 0x10000, 0x38000); },
                  kLoad0 + " " + kProgram0 + " " + kLoad1, 1, 0x8000, {0.5, 1.0}},
        FlashCase{"WholeBlocksGoStraightToFlash",
                  [](CartLink& l, const std::uint8_t* d) { l.WriteRom(d, 0x80000, 0x40000); },
                  kProgram1 + " " + kProgram2, -1, 0, {0.5, 1.0}},
        FlashCase{"HeadMiddleAndTail",
                  [](CartLink& l, const std::uint8_t* d) { l.WriteRom(d, 0x60000, 0x30000); },
                  kLoad0 + " " + kProgram0 + " " + kProgram1 +
                      " readmode read:80000:65536 read:90000:65536 read:A0000:65536 read:B0000:65536",
                  2, 0x10000, {1.0 / 6, 5.0 / 6, 1.0}},
        FlashCase{"CachedSpanPastTheBlockLoadsEachBlock",
                  [](CartLink& l, const std::uint8_t* d) { l.WriteCached(d, 0x50000, 0x30000); },
                  kLoad0 + " " + kProgram0 + " " + kLoad1 + " " + kProgram1, -1, 0, {}},
        FlashCase{"NextBlockFlushesTheCachedOne",
                  [](CartLink& l, const std::uint8_t* d) {
                    l.WriteRom(d, 0x8000, 0);
                    l.WriteRom(d, 0x8000, 0x40000);
                  },
                  kLoad0 + " wait erase:0 wait prog:0:32768 " + kLoad1, 1, 0x8000, {1.0, 1.0}},
        FlashCase{"ZeroBytesDoNothing",
                  [](CartLink& l, const std::uint8_t* d) { l.WriteRom(d, 0, 0x1234); }, "", -1, 0, {}},
        // The newer whole-block write must not be overwritten by the older cached bytes.
        FlashCase{"WholeBlockWriteSupersedesTheCachedBlock",
                  [](CartLink& l, const std::uint8_t* d) {
                    l.WriteRom(d, 0x8000, 0x40000);
                    l.WriteRom(d, 0x40000, 0x40000);
                    l.FlushWriteCache();
                  },
                  kLoad1 + " " + kProgram1, -1, 0, {1.0, 1.0}},
        FlashCase{"EraseOneByte",
                  [](CartLink& l, const std::uint8_t*) { l.EraseRange(0, 1); }, "erase:0 wait", -1, 0, {1.0}},
        FlashCase{"EraseRoundsUpToBlocks",
                  [](CartLink& l, const std::uint8_t*) { l.EraseRange(0x40000, 0x40001); },
                  "erase:1 wait erase:2 wait", -1, 0, {0.5, 1.0}},
        FlashCase{"EraseNothing",
                  [](CartLink& l, const std::uint8_t*) { l.EraseRange(0x40000, 0); }, "", -1, 0, {}},
        FlashCase{"EraseScalesByTheRange",
                  [](CartLink& l, const std::uint8_t*) {
                    l.SetProgressRange(0.0, 0.5);
                    l.EraseRange(0, 0x80000);
                  },
                  "erase:0 wait erase:1 wait", -1, 0, {0.25, 0.5}},
        FlashCase{"ReadSmallHeadIsOneSpan",
                  [](CartLink& l, const std::uint8_t*) {
                    std::uint8_t buffer[256];
                    l.ReadRom(buffer, 256, 0);
                  },
                  "access read:0:256", -1, 0, {1.0}},
        FlashCase{"ReadTwoTransfers",
                  [](CartLink& l, const std::uint8_t*) {
                    std::vector<std::uint8_t> buffer(0x20000);
                    l.ReadRom(buffer.data(), 0x20000, 0);
                  },
                  "access read:0:65536 read:10000:65536", -1, 0, {0.5, 1.0}},
        FlashCase{"ReadUnalignedHeadMiddleTail",
                  [](CartLink& l, const std::uint8_t*) {
                    std::vector<std::uint8_t> buffer(0x20010);
                    l.ReadRom(buffer.data(), 0x20010, 0xFFF8);
                  },
                  "access read:FFC0:64 read:10000:65536 read:20000:65536 read:30000:8", -1, 0,
                  {8.0 / 0x20010, (8.0 + 0x10000) / 0x20010, (8.0 + 0x20000) / 0x20010, 1.0}},
        FlashCase{"LockWholeUnitsOnly",
                  [](CartLink& l, const std::uint8_t*) { l.LockRange(0, 0x28000); },
                  "lock:0000 lock:0001", -1, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadRom, PutsEveryByteWhereItBelongs) {
  LinkFixture f;
  std::vector<std::uint8_t> buffer(0x20010);
  const std::uint32_t address = 0xFFF8;
  f.link.ReadRom(buffer.data(), buffer.size(), address);
  for (std::size_t i = 0; i < buffer.size(); i += 0x7FF) {
    // The fake answers each byte with its own byte address plus one.
    ASSERT_EQ(buffer[i], static_cast<std::uint8_t>(address + i + 1)) << i;
  }
  EXPECT_EQ(buffer.back(), static_cast<std::uint8_t>(address + buffer.size()));
}

TEST(ReadRom, SpanCopiesFromInsideTheUnits) {
  LinkFixture f;
  std::uint8_t buffer[3];
  f.link.ReadRomSpan(buffer, 3, 0x100000, 0x7E);  // crosses a 64-byte unit
  EXPECT_EQ(f.log(), (std::vector<std::string>{"04 01 20 00 08", "82 128"}));
  EXPECT_EQ(buffer[0], 0x7F);
  EXPECT_EQ(buffer[2], 0x81);
}

TEST(Reports, CarryTheProgressTextsAndTotal) {
  LinkFixture f;
  std::string events;  // "P" per pump, "R" per report seen by then
  f.host.OnPump([&] {
    events += std::string(f.host.Reports().size() - std::count(events.begin(), events.end(), 'R'), 'R');
    events += 'P';
  });
  f.link.SetProgressTarget(&f.host);
  f.link.SetProgressText("Game.gba");
  f.link.SetProgressSubText("sub");
  std::vector<std::uint8_t> data(0x40000);
  f.link.WriteRom(data.data(), 0x40000, 0);
  ASSERT_EQ(f.host.Reports().size(), 1u);
  EXPECT_EQ(f.host.Reports()[0].kind, ProgressWrite);
  EXPECT_EQ(f.host.Reports()[0].totalBytes, 0x40000u);
  EXPECT_EQ(f.host.Reports()[0].text, "Game.gba");
  EXPECT_EQ(f.host.Reports()[0].subText, "sub");

  EXPECT_EQ(events, "PPRP");  // two status polls, then the report and its pump

  f.link.SetProgressTarget(nullptr);
  f.link.WriteRom(data.data(), 0x40000, 0);
  EXPECT_EQ(f.host.Reports().size(), 1u);
}

}  // namespace
}  // namespace qz::test
