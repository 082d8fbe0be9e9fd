// qz write onto several writers at once: every writer ends with the same games, a writer that
// fails (unplugged, busy, no cartridge) is named and stops none of the others, the patch step
// runs once per game, and two duplications on the same writers keep apart (in one process, and
// a writer another process holds).
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cart_commands.h"
#include "context.h"
#include "qz/link/progress.h"
#include "writers_progress.h"
#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scoped_env.h"
#include "qz/platform/testing/test_folder.h"
#include "qz/sim/virtual_device_io.h"
#include "qz/sim/virtual_folder.h"
#include "qz_runner.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz::cli {
namespace {

namespace fs = std::filesystem;
constexpr std::uint32_t kMB = 1024 * 1024;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Writer folders of the test's own, and game files, driven through the built qz.
class Duplicate : public ::testing::Test {
 protected:
  // `count` fresh 16 MB cartridges in writer folders w0, w1 ...
  void MakeWriters(int count) {
    for (int i = 0; i < count; ++i) {
      const QzRun made = Qz("virtual create '" + Writer(i) + "' --size 16M");
      ASSERT_EQ(made.code, 0) << made.err;
    }
  }
  std::string Writer(int i) { return (dir_ / ("w" + std::to_string(i))).string(); }
  std::string Device(int i) { return "virtual:" + Writer(i); }
  std::string Devices(std::initializer_list<int> writers) {
    std::string args;
    for (const int i : writers) args += "--device '" + Device(i) + "' ";
    return args;
  }
  std::string Flash(int i) { return ReadText(fs::path(Writer(i)) / sim::kFlashFileName); }
  QzRun Qz(const std::string& args) { return RunQz(dir_.path(), args); }

  // A game file whose bytes depend on its title; `marker` (a save library name) at 0x1000.
  std::string Game(const std::string& name, std::uint32_t size, const std::string& title,
                   const std::string& marker = "") {
    qz_test::TitledGame(size, title, marker).Write(dir_ / name);
    return "'" + (dir_ / name).string() + "'";
  }

  qz_test::ScratchDir dir_;
};

// One of four writers is unplugged in the middle of the write: the three others end with the
// same flash, the lost one is named, and the exit code is the lost writer's.
TEST_F(Duplicate, AWriterLostMidWriteStopsNoneOfTheOthers) {
  MakeWriters(4);
  ASSERT_EQ(Qz("virtual fault '" + Writer(2) + "' --unplug-after 60").code, 0);
  const std::string games = Game("a.gba", kMB, "ALPHA", "SRAM_V113") + " " + Game("b.gba", kMB / 2, "BRAVO");
  const QzRun run = Qz(Devices({0, 1, 2, 3}) + "write " + games);
  EXPECT_EQ(run.code, 3) << run.err;
  for (const int i : {0, 1, 3}) {
    EXPECT_NE(run.out.find(Device(i) + ": Wrote"), std::string::npos) << i << "\n" << run.out;
  }
  EXPECT_EQ(run.out.find(Device(2) + ":"), std::string::npos) << run.out;
  // The summary, after everything else, names the lost writer and the game it was writing.
  const std::string summary = "qz: " + Device(2) + ": writer lost during ";
  ASSERT_NE(run.err.rfind(summary), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(Device(0) + ": writer lost"), std::string::npos) << run.err;
  EXPECT_EQ(Flash(0), Flash(1));
  EXPECT_EQ(Flash(0), Flash(3));
  EXPECT_NE(Flash(0), Flash(2));

  // One line in the job log per writer, naming it.
  const QzRun log = Qz("log --json");
  ASSERT_EQ(log.code, 0) << log.err;
  std::map<std::string, std::string> outcomes;  // by the writer's folder
  for (const auto& record : nlohmann::json::parse(log.out)) {
    const std::string writer = record["writer"];
    for (const int i : {0, 1, 2, 3}) {
      if (writer.ends_with(Writer(i))) outcomes[Writer(i)] = record["outcome"];
    }
  }
  EXPECT_EQ(outcomes, (std::map<std::string, std::string>{{Writer(0), "done"},
                                                          {Writer(1), "done"},
                                                          {Writer(2), "writer-lost"},
                                                          {Writer(3), "done"}}))
      << log.out;
}

// A writer another process holds (this test's, through the folder's lock) is waited for, then
// named busy and left alone; the other writer is written all the same.
TEST_F(Duplicate, AWriterHeldByAnotherProcessIsNamedBusyAndLeftAlone) {
  MakeWriters(2);
  const std::string before = Flash(0);
  sim::VirtualDeviceIo other({fs::path(Writer(0))});
  const OpenResult held = other.Open(0);
  ASSERT_EQ(held.status, OpenStatus::kOpened) << held.error;
  const QzRun run = Qz(Devices({0, 1}) + "write " + Game("a.gba", kMB, "ALPHA"));
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(run.err.find("qz: " + Device(0) + ": The virtual writer \"" + Writer(0) + "\" is busy"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find(Device(1) + ": Wrote"), std::string::npos) << run.out;
  EXPECT_EQ(Flash(0), before);
}

// One --device is the write onto one writer as it always was: its lines and its JSON carry no
// writer's name and no list of writers.
TEST_F(Duplicate, OneWriterIsTheWriteOfItsOwn) {
  MakeWriters(2);
  const std::string game = Game("a.gba", kMB, "ALPHA");
  const QzRun text = Qz(Devices({0}) + "write " + game);
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.out, "Wrote ALPHA at 0x008000 (1048576 bytes, slot 1)\n");
  EXPECT_EQ(text.err.find(Device(0)), std::string::npos) << text.err;
  const QzRun json = Qz(Devices({1}) + "write --json " + game);
  ASSERT_EQ(json.code, 0) << json.err;
  const nlohmann::json out = nlohmann::json::parse(json.out);
  EXPECT_FALSE(out.contains("writers")) << json.out;
  EXPECT_EQ(out["written"].size(), 1u) << json.out;
  EXPECT_EQ(Flash(0), Flash(1));
}

// --json: one object with the writers' outcomes, each with what a write onto it alone says.
TEST_F(Duplicate, JsonNamesEachWritersOutcome) {
  MakeWriters(2);
  ASSERT_EQ(Qz("virtual remove '" + Writer(1) + "'").code, 0);
  const QzRun run = Qz(Devices({0, 1}) + "write --json " + Game("a.gba", kMB, "ALPHA"));
  EXPECT_EQ(run.code, 3) << run.err;
  const nlohmann::json out = nlohmann::json::parse(run.out);
  EXPECT_EQ(out["command"], "write");
  EXPECT_EQ(out["ok"], false);
  ASSERT_EQ(out["writers"].size(), 2u) << run.out;
  const nlohmann::json& done = out["writers"][0];
  EXPECT_EQ(done["name"], Device(0));
  EXPECT_EQ(done["outcome"], "done");
  ASSERT_EQ(done["written"].size(), 1u);
  EXPECT_EQ(done["written"][0]["title"], "ALPHA");
  EXPECT_EQ(done["verification"], "passed");
  EXPECT_TRUE(done["hardware_seconds"].is_number()) << done;
  const nlohmann::json& refused = out["writers"][1];
  EXPECT_EQ(refused["name"], Device(1));
  EXPECT_EQ(refused["outcome"], "refused");
  EXPECT_FALSE(refused["error"].get<std::string>().empty());
  EXPECT_FALSE(refused.contains("written"));
}

// The patch step (its summary line with --verbose) runs once per game for four writers.
TEST_F(Duplicate, EachGameIsPatchedOnceForAllWriters) {
  MakeWriters(4);
  const std::string a = Game("a.gba", kMB, "ALPHA", "SRAM_V113");
  const std::string b = Game("b.gba", kMB, "BRAVO", "SRAM_V113");
  const QzRun run = Qz(Devices({0, 1, 2, 3}) + "write --verbose " + a + " " + b);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Count(run.err, (dir_ / "a.gba").string() + ": "), 1u) << run.err;
  EXPECT_EQ(Count(run.err, (dir_ / "b.gba").string() + ": "), 1u) << run.err;
  for (const int i : {1, 2, 3}) EXPECT_EQ(Flash(0), Flash(i)) << i;
}

// The text of what `draw` printed to a FILE.
std::string Printed(const std::function<void(std::FILE*)>& draw) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* file = ::open_memstream(&data, &size);
  draw(file);
  std::fclose(file);
  std::string text(data, size);
  std::free(data);
  return text;
}

ProgressReport Writing(double fraction, const std::string& game) {
  ProgressReport report;
  report.kind = ProgressWrite;
  report.fraction = fraction;
  report.totalBytes = kMB;
  report.text = game;
  return report;
}

// Without a terminal each writer gets a plain line at most once a second (its own second, not
// the others', whatever step it is in), and always one for its outcome.
TEST(WritersProgressLines, PlainLinesAtMostOnceASecondPerWriter) {
  std::uint32_t now = 0;
  const std::string text = Printed([&](std::FILE* err) {
    WritersProgress progress(err, false, {"usb:1-1", "usb:1-2"}, [&] { return now; });
    progress.Report(0, Writing(0.1, "ALPHA"));
    now = 500;
    progress.Report(0, Writing(0.2, "ALPHA"));
    now = 600;
    progress.Report(1, Writing(0.1, "BRAVO"));
    now = 999;
    progress.Report(0, Writing(0.3, "ALPHA"));
    now = 1000;
    progress.Report(0, Writing(0.4, "ALPHA"));
    progress.Report(1, Writing(0.2, "BRAVO"));
    // A new step (the read-back) within the second waits too.
    now = 1200;
    ProgressReport reading = Writing(0.1, "ALPHA");
    reading.kind = ProgressRead;
    progress.Report(0, reading);
    progress.Finish(1, "writer-lost: writer lost during BRAVO");
  });
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << text;
  EXPECT_TRUE(lines[0].starts_with("usb:1-1: ") && lines[0].find("ALPHA") != std::string::npos) << text;
  EXPECT_TRUE(lines[1].starts_with("usb:1-2: ") && lines[1].find("BRAVO") != std::string::npos) << text;
  EXPECT_TRUE(lines[2].starts_with("usb:1-1: ") && lines[2].find("40.00%") != std::string::npos) << text;
  EXPECT_EQ(lines[3], "usb:1-2: writer-lost: writer lost during BRAVO");
}

// On a terminal every report redraws all rows in place: the cursor goes back up over them.
TEST(WritersProgressLines, RowsAreRedrawnInPlaceOnATerminal) {
  std::uint32_t now = 0;
  const std::string text = Printed([&](std::FILE* err) {
    WritersProgress progress(err, true, {"virtual", "usb:1-2"}, [&] { return now; });
    progress.Report(0, Writing(0.5, "ALPHA"));
    now = 2000;
    progress.Report(1, Writing(0.25, "BRAVO"));
    progress.Finish(0, "done");
  });
  EXPECT_EQ(Count(text, "\x1b[2A"), 2u) << text;
  const std::string last = text.substr(text.rfind("\x1b[2A"));
  EXPECT_NE(last.find("\rvirtual  done\x1b[K\n"), std::string::npos) << last;
  EXPECT_NE(last.find("\rusb:1-2  "), std::string::npos) << last;
  EXPECT_NE(last.find("BRAVO"), std::string::npos) << last;
}

// A row longer than the terminal would wrap, and going back up one line per row would then
// leave the wrapped parts behind: every row fits the width, tabs and all. Until its writer
// reports, a row says it is starting.
TEST(WritersProgressLines, RowsFitTheTerminalsWidth) {
  const std::string text = Printed([&](std::FILE* err) {
    WritersProgress progress(err, true, {"virtual:/tmp/a-long-folder-name", "usb:1-2"}, [] { return 0u; });
    progress.SetColumns([] { return std::size_t{50}; });
    progress.Report(0, Writing(0.5, "A GAME WITH A RATHER LONG TITLE"));
  });
  std::istringstream in(text);
  std::size_t rows = 0;
  for (std::string line; std::getline(in, line); ++rows) {
    const std::size_t start = line.rfind('\r');
    std::string shown = line.substr(start == std::string::npos ? 0 : start + 1);
    shown = shown.substr(0, shown.find("\x1b[K"));
    EXPECT_LE(shown.size(), 49u) << shown;
    EXPECT_EQ(shown.find('\t'), std::string::npos) << shown;
    if (shown.starts_with("usb:1-2")) {
      EXPECT_NE(shown.find("starting"), std::string::npos) << shown;
    }
  }
  EXPECT_EQ(rows, 2u) << text;
}

struct UsageCase {
  const char* name;
  const char* args;  // after the writers
  const char* says;
};
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class DuplicateUsage : public Duplicate, public ::testing::WithParamInterface<UsageCase> {};

// Only write takes several writers; a write that edits in place, or names its writers twice
// over, is refused before any writer is touched.
TEST_P(DuplicateUsage, IsRefused) {
  MakeWriters(2);
  const std::string before = Flash(0);
  const QzRun run = Qz(Devices({0, 1}) + GetParam().args + " " + Game("a.gba", kMB, "ALPHA"));
  EXPECT_EQ(run.code, 2) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_EQ(Flash(0), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, DuplicateUsage,
    ::testing::Values(UsageCase{"ReadGame", "read-game 1", "only write takes several writers"},
                      UsageCase{"BackupSave", "backup-save 1", "only write takes several writers"},
                      UsageCase{"InsertAt", "write --at 1", "works on one writer"},
                      UsageCase{"AllWritersAndDevices", "write --all-writers", "takes no --device"}),
    [](const auto& info) { return std::string(info.param.name); });

// A system whose clock moves only when qz sleeps, safe for the writers' threads.
class ThreadSafeSystem : public testing::FakeSystem {
 public:
  std::uint32_t TickCount() override {
    std::lock_guard lock(mutex_);
    return FakeSystem::TickCount();
  }
  std::int64_t UnixTime() override {
    std::lock_guard lock(mutex_);
    return FakeSystem::UnixTime();
  }
  void Sleep(std::uint32_t milliseconds) override {
    std::lock_guard lock(mutex_);
    FakeSystem::Sleep(milliseconds);
  }

 private:
  std::mutex mutex_;
};

// Holds every request of the writers it wraps until it opens: a duplication stopped there keeps
// its writers while another runs.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  int waiting = 0;
  bool open = false;

  void Pass() {
    std::unique_lock lock(mutex);
    ++waiting;
    changed.notify_all();
    changed.wait(lock, [this] { return open; });
  }
  void WaitFor(int handles) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return waiting >= handles; });
  }
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

class GatedHandle : public DeviceHandle {
 public:
  GatedHandle(std::unique_ptr<DeviceHandle> inner, Gate& gate) : inner_(std::move(inner)), gate_(gate) {}
  std::uint32_t Control(std::uint32_t code, const CommandPacket* input, CommandPacket& packet) override {
    if (!passed_) {
      gate_.Pass();
      passed_ = true;
    }
    return inner_->Control(code, input, packet);
  }

 private:
  std::unique_ptr<DeviceHandle> inner_;
  Gate& gate_;
  bool passed_ = false;
};

class GatedIo : public DeviceIo {
 public:
  GatedIo(std::unique_ptr<DeviceIo> inner, Gate& gate) : inner_(std::move(inner)), gate_(gate) {}
  std::vector<std::string> List() override { return inner_->List(); }
  OpenResult Open(std::size_t index) override {
    OpenResult opened = inner_->Open(index);
    if (opened.handle) opened.handle = std::make_unique<GatedHandle>(std::move(opened.handle), gate_);
    return opened;
  }
  std::optional<double> ModelledSeconds() const override { return inner_->ModelledSeconds(); }

 private:
  std::unique_ptr<DeviceIo> inner_;
  Gate& gate_;
};

// Two duplications in one process on writers they share: the first holds w0 and w1 (stopped
// at its first request), the second, on w1 and w2, finds w1 busy after the usual wait, leaves
// it alone, and writes w2. Each writer is written by exactly one of them.
TEST_F(Duplicate, TwoDuplicationsOnSharedWritersKeepApart) {
  MakeWriters(3);
  const std::string game = Game("a.gba", kMB, "ALPHA");
  PrivateTempFolder home(qz::testing::TestTempParent());
  qz::testing::ScopedEnv data("XDG_DATA_HOME", (home.Path() / "data").c_str());
  qz::testing::ScopedEnv config("XDG_CONFIG_HOME", (home.Path() / "config").c_str());
  qz::testing::ScopedEnv state("XDG_STATE_HOME", (home.Path() / "state").c_str());
  qz::testing::ScopedEnv program("QZ_PROGRAM_DIR", home.Path().c_str());
  const auto noUsb = []() -> Result<std::unique_ptr<DeviceIo>> { return Status::Fail("no USB"); };
  const auto args = [&](std::initializer_list<int> writers) {
    std::string line = "--yes " + Devices(writers) + "write --json " + game;
    // CLI11 takes the words without the shell's quotes.
    line.erase(std::remove(line.begin(), line.end(), '\''), line.end());
    return line;
  };
  struct Run {
    Run(RealWriterSource usb, const std::string& line) : context(std::move(usb), std::make_unique<ThreadSafeSystem>()) {
      context.AddGlobalOptions(app);
      AddCartCommands(app, context);
      app.parse(line, false);
    }
    CliContext context;
    CLI::App app;
  };
  Gate gate;
  Run first(noUsb, args({0, 1}));
  first.context.SetWriterWrap([&](std::unique_ptr<DeviceIo> port, const std::string&) {
    return std::unique_ptr<DeviceIo>(std::make_unique<GatedIo>(std::move(port), gate));
  });
  Run second(noUsb, args({1, 2}));

  ::testing::internal::CaptureStdout();
  int firstCode = -1;
  std::jthread firstThread([&] { firstCode = first.context.RunAction(); });
  gate.WaitFor(2);
  const int secondCode = second.context.RunAction();
  const std::uint32_t waited = second.context.system().TickCount();
  gate.Open();
  firstThread.join();
  const std::string out = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(firstCode, 0);
  EXPECT_EQ(secondCode, 3);
  EXPECT_GE(waited, kWriterBusyWaitMs);
  std::istringstream lines(out);
  std::string secondLine, firstLine;
  ASSERT_TRUE(std::getline(lines, secondLine) && std::getline(lines, firstLine)) << out;
  const nlohmann::json secondJson = nlohmann::json::parse(secondLine);
  const nlohmann::json firstJson = nlohmann::json::parse(firstLine);
  EXPECT_EQ(firstJson["ok"], true) << firstLine;
  EXPECT_EQ(secondJson["writers"][0]["name"], Device(1));
  EXPECT_EQ(secondJson["writers"][0]["outcome"], "refused");
  EXPECT_NE(secondJson["writers"][0]["error"].get<std::string>().find("busy"), std::string::npos)
      << secondLine;
  EXPECT_EQ(secondJson["writers"][1]["outcome"], "done") << secondLine;
  EXPECT_EQ(Flash(0), Flash(1));
  EXPECT_EQ(Flash(1), Flash(2));
}

}  // namespace
}  // namespace qz::cli
