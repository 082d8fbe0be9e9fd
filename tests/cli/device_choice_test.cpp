// Which writer qz works on, and what it says when the writer cannot be used: qz's commands run
// in this process on real writers the test attaches (a fake USB bus, or a virtual writer in
// memory standing in for real hardware).
#include <algorithm>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cart_commands.h"
#include "commands.h"
#include "context.h"
#include "job_commands.h"
#include "qz/jobs/sram_jobs.h"
#include "qz/link/commands.h"
#include "qz/resources/strings.h"
#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scoped_env.h"
#include "qz/platform/testing/test_folder.h"
#include "qz/sim/virtual_device_io.h"
#include "qz/sim/virtual_folder.h"
#include "qz/usb/testing/fake_usb_bus.h"
#include "qz/usb/usb_device_io.h"
#include "qz_runner.h"
#include "qz_test/gba_image.h"

namespace qz::cli {
namespace {

namespace fs = std::filesystem;

const std::string kFresh16 =
    "Found QZ cart (Size : 128.00MB), RomSize remain: 128.00MB, SaverSize remain: 2048KB\n";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real writer on USB port 1-2 whose opening answers `openResult`; none for kUsbErrorNotFound.
RealWriterSource UsbWriter(int openResult) {
  return [openResult]() -> Result<std::unique_ptr<DeviceIo>> {
    auto bus = std::make_unique<testing::FakeBus>();
    if (openResult != kUsbErrorNotFound) {
      bus->Attach({1, {2}, QZ_WRITER_VENDOR_ID, QZ_WRITER_PRODUCT_ID}, openResult);
    }
    return std::unique_ptr<DeviceIo>(std::make_unique<UsbDeviceIo>(std::move(bus)));
  };
}

// One place on a USB bus: a device with these ids whose opening answers `openResult`.
struct Plugged {
  UsbDeviceId id;
  int openResult = kUsbSuccess;
};

// Several devices on one fake bus, attached in the order given (not bus order).
RealWriterSource UsbBusWith(std::vector<Plugged> devices) {
  return [devices]() -> Result<std::unique_ptr<DeviceIo>> {
    auto bus = std::make_unique<testing::FakeBus>();
    for (const Plugged& device : devices) bus->Attach(device.id, device.openResult);
    return std::unique_ptr<DeviceIo>(std::make_unique<UsbDeviceIo>(std::move(bus)));
  };
}

UsbDeviceId WriterAt(std::uint8_t bus, std::vector<std::uint8_t> ports) {
  return {bus, std::move(ports), QZ_WRITER_VENDOR_ID, QZ_WRITER_PRODUCT_ID};
}

// The user's folders are the test's own; the default virtual writer is made in them.
class DeviceChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim::CreateVirtualFolder(DefaultWriter(), 0x1000000, sim::CartridgeModel::kFirst).ok());
  }

  fs::path DefaultWriter() { return temp_.Path() / "data" / "QZClient" / "virtual-writer"; }

  // Runs `qz ARGS` with standard input `input`, as main does, with these real writers, on
  // `system` (by default one whose clock moves only when qz sleeps, with this program folder).
  QzRun Run(RealWriterSource realWriters, const std::string& args, const std::string& input = "",
            std::unique_ptr<testing::FakeSystem> system = nullptr) {
    if (!system) system = std::make_unique<testing::FakeSystem>();
    system->SetProgramFolder(temp_.Path());
    CliContext context(std::move(realWriters), std::move(system));
    CLI::App app;
    context.AddGlobalOptions(app);
    AddStatusCommands(app, context);
    AddDeviceCommands(app, context);
    AddCartCommands(app, context);
    AddSramCommands(app, context);
    AddRomCommands(app, context);
    AddVirtualCommands(app, context);
    std::istringstream in(input);
    std::streambuf* const stdinBuffer = std::cin.rdbuf(in.rdbuf());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    QzRun run;
    app.parse(args, false);
    run.code = context.RunAction();
    waitedMs_ = context.system().TickCount();
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    std::cin.rdbuf(stdinBuffer);
    std::cin.clear();
    return run;
  }

  PrivateTempFolder temp_{qz::testing::TestTempParent()};
  std::uint32_t waitedMs_ = 0;  // how long the last Run slept, on its fake clock
  qz::testing::ScopedEnv data_{"XDG_DATA_HOME", (temp_.Path() / "data").c_str()};
  qz::testing::ScopedEnv config_{"XDG_CONFIG_HOME", (temp_.Path() / "config").c_str()};
  qz::testing::ScopedEnv program_{"QZ_PROGRAM_DIR", temp_.Path().c_str()};
};

struct RefusalCase {
  const char* name;
  int openResult;
  const char* says;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusingRealWriter : public DeviceChoice, public ::testing::WithParamInterface<RefusalCase> {};

// Work meant for the cartridge in the real writer must not land on the simulated one.
TEST_P(RefusingRealWriter, IsReportedAndNotReplacedByTheVirtualWriter) {
  const std::string saveRam = ReadText(DefaultWriter() / sim::kSramFileName);
  for (const std::string args : {"status", "sram-check --yes"}) {
    const QzRun run = Run(UsbWriter(GetParam().openResult), args);
    EXPECT_EQ(run.code, kExitNoWriter) << args << ": " << run.err;
    // status says it in its one line, not as "No QZWriter found" and a second line.
    const std::string& said = args == "status" ? run.out : run.err;
    EXPECT_NE(said.find("usb:1-2"), std::string::npos) << args << ": " << said;
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << args << ": " << said;
    EXPECT_EQ(said.find("virtual"), std::string::npos) << args << ": " << said;
    EXPECT_EQ(said.find("No QZWriter found"), std::string::npos) << args << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << args << ": " << said;
    if (args == "status") {
      EXPECT_EQ(run.err, "");
    }
    // Only a writer held elsewhere is waited for, the whole wait once per run.
    EXPECT_EQ(waitedMs_ >= kWriterBusyWaitMs, GetParam().openResult == kUsbErrorBusy) << args;
  }
  EXPECT_FALSE(fs::exists(temp_.Path() / kSramPatternFileName)) << "sram-check never ran";
  EXPECT_EQ(ReadText(DefaultWriter() / sim::kSramFileName), saveRam);

  // Asked for by name, the virtual writer is used all the same.
  const QzRun named =
      Run(UsbWriter(GetParam().openResult), "--device virtual:" + DefaultWriter().string() + " status");
  EXPECT_EQ(named.code, kExitOk) << named.err;
  EXPECT_EQ(named.out, kFresh16);
}

INSTANTIATE_TEST_SUITE_P(
    Usb, RefusingRealWriter,
    ::testing::Values(
        // The udev rule (see the USB tests) and where the README explains it.
        RefusalCase{"NoPermission", kUsbErrorAccess, "(README, \"The real writer\")"},
        // Held by another program: waited for, then given up.
        RefusalCase{"HeldElsewhere", kUsbErrorBusy, "another program (or another qz) is using it. "
                                                    "Still busy after 3.0 s."},
        RefusalCase{"Broken", kUsbErrorIo, "input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceChoice, WithoutARealWriterTheDefaultVirtualWriterIsUsed) {
  const QzRun run = Run(UsbWriter(kUsbErrorNotFound), "status");
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.out, kFresh16);
  const QzRun noUsb = Run([]() -> Result<std::unique_ptr<DeviceIo>> { return Status::Fail("no USB"); },
                          "status");
  EXPECT_EQ(noUsb.code, kExitOk) << noUsb.err;
  EXPECT_EQ(noUsb.out, kFresh16);
}

// The name and process of this test's program, as qz names the program holding a writer.
std::string Holder() {
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name + ", process " + std::to_string(::getpid());
}

// A system whose clock moves only when qz sleeps; once it has slept `letGoAfterMs`, the other
// program lets go of the writer it holds.
class HeldWriterSystem : public testing::FakeSystem {
 public:
  HeldWriterSystem(OpenResult& held, std::uint32_t letGoAfterMs)
      : held_(held), letGoAfterMs_(letGoAfterMs) {}
  void Sleep(std::uint32_t milliseconds) override {
    FakeSystem::Sleep(milliseconds);
    if (TotalSlept() >= letGoAfterMs_) held_.handle.reset();
  }

 private:
  OpenResult& held_;
  std::uint32_t letGoAfterMs_;
};

// Two programs on one writer folder would interleave their requests on one cartridge: while
// another program holds the folder, qz waits a little, then says the writer is busy; when the
// other lets go in time, qz goes on. The virtual and the emulated writer share the lock.
TEST_F(DeviceChoice, WriterHeldByAnotherProgramIsWaitedForThenGivenUp) {
  const std::string dir = DefaultWriter().string();
  for (const std::string device : {"virtual", "emulated"}) {
    sim::VirtualDeviceIo other({DefaultWriter()});
    OpenResult held = other.Open(0);
    ASSERT_EQ(held.status, OpenStatus::kOpened) << held.error;

    QzRun run = Run(UsbWriter(kUsbErrorNotFound), "--device " + device + ":" + dir + " status", "",
                    std::make_unique<HeldWriterSystem>(held, ~0u));
    EXPECT_EQ(run.code, kExitNoWriter) << device;
    // One line: busy, and who holds it (this test's program).
    EXPECT_EQ(run.out, "The virtual writer \"" + dir + "\" is busy: another program (" + Holder() +
                           ") is using it. Still busy after 3.0 s.\n")
        << device;
    EXPECT_EQ(run.err, "") << device;
    EXPECT_GE(waitedMs_, kWriterBusyWaitMs) << device;

    run = Run(UsbWriter(kUsbErrorNotFound), "--device " + device + ":" + dir + " status", "",
              std::make_unique<HeldWriterSystem>(held, 1000));
    EXPECT_EQ(run.code, kExitOk) << device << ": " << run.err;
    EXPECT_EQ(run.out, kFresh16) << device;
    EXPECT_GE(waitedMs_, 1000u) << device;
    EXPECT_LT(waitedMs_, kWriterBusyWaitMs) << device;
  }
}

// On a real writer nobody but the user can take the cartridge out and put it back: with the
// input at its end, the check is declined instead of passing untested.
TEST_F(DeviceChoice, BatteryCheckOnARealWriterNeedsTheUsersEnter) {
  auto cartridge = std::make_shared<sim::Cartridge>(0x1000000, sim::CartridgeModel::kFirst);
  const RealWriterSource inMemory = [cartridge]() -> Result<std::unique_ptr<DeviceIo>> {
    return std::unique_ptr<DeviceIo>(std::make_unique<sim::CartridgeDeviceIo>(cartridge));
  };
  QzRun run = Run(inMemory, "battery-check --yes");
  EXPECT_EQ(run.code, kExitUsage) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("press Enter"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(kBatteryNotCheckedText), std::string::npos) << run.err;

  run = Run(inMemory, "battery-check --yes --json");
  EXPECT_EQ(run.code, kExitUsage) << run.err;
  EXPECT_NE(run.out.find("\"result\":\"declined\""), std::string::npos) << run.out;

  run = Run(inMemory, "battery-check --yes", "\n");
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.out, "Battery checked successful.\n");
}

struct NeverReadyCase {
  const char* args;
  const char* out;     // standard output
  bool keepsTheGames;  // the job would change no game that is there
};

// Flash chips that never report ready: each job that erases or programs waits the limit once
// on qz's clock, then stops and says why in one line. It exits 3, prints no success and no
// time a real writer would take for work that did not happen, and a write leaves the games
// that were there as they were.
TEST_F(DeviceChoice, FlashThatNeverBecomesReadyFailsTheJob) {
  const fs::path game = temp_.Path() / "game.gba";
  qz_test::GbaImage(0x40000, 0x5A).Title("GAME").Write(game);
  ASSERT_EQ(Run(UsbWriter(kUsbErrorNotFound), "write " + game.string()).code, kExitOk);
  sim::VirtualFaults faults;
  faults.flashNeverReady = true;
  ASSERT_TRUE(sim::WriteVirtualFaults(DefaultWriter(), faults));
  const std::string flash = ReadText(DefaultWriter() / sim::kFlashFileName);
  const std::string neverReady = resources::Text(resources::kStrFlashNeverReady);

  // A check fails on what it could not test, as with a writer that stopped answering.
  for (const NeverReadyCase& c :
       {NeverReadyCase{"write {GAME}", "", true}, NeverReadyCase{"--yes format", "", false},
        NeverReadyCase{"--yes rom-check --quick", "ROM verify failed. Failed block is 0.\n", false}}) {
    std::string args = c.args;
    if (const std::size_t at = args.find("{GAME}"); at != std::string::npos) args.replace(at, 6, game.string());
    const QzRun run = Run(UsbWriter(kUsbErrorNotFound), args);
    EXPECT_EQ(run.code, kExitNoWriter) << args << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << args;
    std::size_t said = 0;
    for (std::size_t at = run.err.find(neverReady); at != std::string::npos;
         at = run.err.find(neverReady, at + 1)) {
      ++said;
    }
    EXPECT_EQ(said, 1u) << args << ": " << run.err;
    EXPECT_EQ(run.err.find("writer was lost"), std::string::npos) << args << ": " << run.err;
    EXPECT_EQ(run.err.find("stopped answering"), std::string::npos) << args << ": " << run.err;
    EXPECT_EQ(run.err.find("On a writer"), std::string::npos) << args << ": " << run.err;
    // The wait ran to its limit once and went no further.
    EXPECT_GE(waitedMs_, kReadyTimeoutMs) << args;
    EXPECT_LT(waitedMs_, 2 * kReadyTimeoutMs) << args;
    if (c.keepsTheGames) {
      EXPECT_TRUE(ReadText(DefaultWriter() / sim::kFlashFileName) == flash) << args;
    }
  }
}

}  // namespace
}  // namespace qz::cli

namespace qz::cli {
namespace {

struct ListedWriter {
  const char* name;
  const char* kind;
  const char* state;
  bool isDefault;
  const char* detailHas;  // a part of the detail that tells the state apart
};

// Every state a writer can be in, on one bus in no particular order: listed by bus and port,
// real writers first, each by the name --device takes, and the listing waits for nobody.
TEST_F(DeviceChoice, DevicesListsEveryWriterWithItsState) {
  const RealWriterSource bus = UsbBusWith({
      {WriterAt(2, {1}), kUsbErrorAccess},
      {WriterAt(1, {5}), kUsbErrorIo},
      {{1, {6}, QZ_BARE_VENDOR_ID, QZ_BARE_PRODUCT_ID}},
      {WriterAt(1, {4, 2})},
      {{1, {7}, 0x046D, 0xC077}},  // a mouse: no writer at all
      {WriterAt(1, {3}), kUsbErrorBusy},
  });
  const std::string folder = DefaultWriter().string();
  const std::vector<ListedWriter> expected = {
      {"usb:1-3", "usb", "busy", false, "another program"},
      {"usb:1-4.2", "usb", "ready", true, "firmware"},
      {"usb:1-5", "usb", "cannot-open", false, "input/output error"},
      {"usb:2-1", "usb", "no-permission", false, "udev"},
      {"usb:1-6", "usb", "waits-for-loader", false, "loader"},
      {"virtual", "virtual", "ready", false, folder.c_str()},
      {"emulated", "emulated", "ready", false, folder.c_str()},
  };

  const QzRun json = Run(bus, "devices --json");
  ASSERT_EQ(json.code, kExitOk) << json.err;
  EXPECT_EQ(waitedMs_, 0u);
  const nlohmann::json listed = nlohmann::json::parse(json.out);
  ASSERT_EQ(listed.size(), expected.size()) << json.out;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(listed[i]["name"], expected[i].name);
    EXPECT_EQ(listed[i]["kind"], expected[i].kind);
    EXPECT_EQ(listed[i]["state"], expected[i].state);
    EXPECT_EQ(listed[i]["default"], expected[i].isDefault);
    EXPECT_NE(listed[i]["detail"].get<std::string>().find(expected[i].detailHas), std::string::npos)
        << listed[i]["detail"];
  }

  // The table: a heading, then one line a writer in the same order, the default one starred.
  const QzRun table = Run(bus, "devices");
  ASSERT_EQ(table.code, kExitOk) << table.err;
  std::istringstream lines(table.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_NE(line.find("NAME"), std::string::npos) << line;
  for (const ListedWriter& writer : expected) {
    ASSERT_TRUE(std::getline(lines, line)) << table.out;
    const std::string starts = std::string(writer.isDefault ? "* " : "  ") + writer.name + " ";
    EXPECT_EQ(line.substr(0, starts.size()), starts) << line;
    EXPECT_NE(line.find(writer.state), std::string::npos) << line;
  }
}

// Without a real writer the default device is the virtual writer, when its folder exists.
TEST_F(DeviceChoice, DevicesMarksTheVirtualWriterAsTheDefaultWithoutARealWriter) {
  for (const bool made : {true, false}) {
    SCOPED_TRACE(made);
    if (!made) fs::remove_all(DefaultWriter());
    const QzRun run = Run(UsbBusWith({}), "devices --json");
    ASSERT_EQ(run.code, kExitOk) << run.err;
    const nlohmann::json listed = nlohmann::json::parse(run.out);
    ASSERT_EQ(listed.size(), 2u) << run.out;
    EXPECT_EQ(listed[0]["name"], "virtual");
    EXPECT_EQ(listed[0]["state"], made ? "ready" : "not-made");
    EXPECT_EQ(listed[0]["default"], made);
    EXPECT_EQ(listed[1]["name"], "emulated");
    EXPECT_EQ(listed[1]["default"], false);
  }
}

// The virtual writers made with qz virtual create or used with --device virtual:DIR or
// emulated:DIR come after the default ones, by the name that picks them: ready, or busy while
// another opener holds one (which the listing leaves holding it).
TEST_F(DeviceChoice, DevicesListsTheVirtualWritersMadeOrUsed) {
  const RealWriterSource none = UsbBusWith({});
  const fs::path made = temp_.Path() / "made";
  ASSERT_EQ(Run(none, "virtual create " + made.string()).code, kExitOk);
  std::vector<fs::path> used;
  for (const char* device : {"virtual", "emulated"}) {
    const fs::path dir = temp_.Path() / device;
    ASSERT_TRUE(sim::CreateVirtualFolder(dir, 0x1000000, sim::CartridgeModel::kFirst).ok());
    const QzRun status = Run(none, "--device " + std::string(device) + ":" + dir.string() + " status");
    ASSERT_EQ(status.code, kExitOk) << status.err;
    used.push_back(dir);
  }
  // Named once more, in another spelling: still one entry.
  ASSERT_EQ(Run(none, "--device virtual:" + made.string() + "/. status").code, kExitOk);
  sim::VirtualDeviceIo other({used[0]});
  const OpenResult held = other.Open(0);
  ASSERT_EQ(held.status, OpenStatus::kOpened);

  const QzRun run = Run(none, "devices --json");
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const nlohmann::json listed = nlohmann::json::parse(run.out);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"virtual", "ready"},
      {"emulated", "ready"},
      {"virtual:" + fs::canonical(made).string(), "ready"},
      {"virtual:" + fs::canonical(used[0]).string(), "busy"},
      {"virtual:" + fs::canonical(used[1]).string(), "ready"},
  };
  ASSERT_EQ(listed.size(), expected.size()) << run.out;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(listed[i]["name"], expected[i].first) << run.out;
    EXPECT_EQ(listed[i]["state"], expected[i].second) << run.out;
  }
  // The folder of another opener stays held: the listing only tried its lock.
  sim::VirtualDeviceIo third({used[0]});
  EXPECT_EQ(third.Open(0).status, OpenStatus::kBusy);
}

struct PortCase {
  const char* port;
  const char* says;
};

// --device usb:PORT opens that writer and no other, and never falls back on the virtual one; a
// port with no writer is "no writer", naming the port and the writers there are.
TEST_F(DeviceChoice, DeviceUsbPortPicksThatWriter) {
  const RealWriterSource bus =
      UsbBusWith({{WriterAt(1, {2}), kUsbErrorIo}, {WriterAt(1, {3}), kUsbErrorAccess}});
  for (const PortCase& c : {
           PortCase{"usb:1-3", "Cannot open the writer usb:1-3: permission denied."},
           PortCase{"usb:1-2", "Cannot open the writer usb:1-2: input/output error."},
           PortCase{"usb:1-9", "No writer at usb:1-9. Writers attached: usb:1-2, usb:1-3."},
       }) {
    for (const std::string command : {"status", "sram-check --yes"}) {
      SCOPED_TRACE(std::string(c.port) + " " + command);
      const QzRun run = Run(bus, "--device " + std::string(c.port) + " " + command);
      EXPECT_EQ(run.code, kExitNoWriter) << run.err;
      const std::string& said = command == "status" ? run.out : run.err;
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_EQ(said.find("virtual"), std::string::npos) << said;
    }
  }
  const QzRun none = Run(UsbBusWith({}), "--device usb:1-2 status");
  EXPECT_EQ(none.code, kExitNoWriter);
  EXPECT_EQ(none.out, "No writer at usb:1-2, and no other writer is attached.\n");
}

}  // namespace
}  // namespace qz::cli
