#include "qz/sim/virtual_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "qz/sim/fault_device_io.h"
#include "qz/sim/virtual_device_io.h"
#include "qz/sim/virtual_writer.h"
#include "writer_fixture.h"

namespace qz::sim {
namespace {
namespace fs = std::filesystem;

constexpr std::uint32_t k16MB = 0x1000000;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder per test under the build's test area, removed afterwards.
class FolderTest : public testing::Test {
 protected:
  FolderTest() {
    const char* base = std::getenv("QZ_TEST_TMP");
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "sim-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                       std::to_string(getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    root = fs::path(base ? base : testing::TempDir()) / name;
    fs::remove_all(root);
    fs::create_directories(root);
    dir = root / "writer";
  }
  ~FolderTest() override { fs::remove_all(root); }

  void Create(std::uint32_t capacity = k16MB, CartridgeModel model = CartridgeModel::kFirst) {
    const Status made = CreateVirtualFolder(dir, capacity, model);
    ASSERT_TRUE(made.ok()) << made.message();
  }

  fs::path root;
  fs::path dir;
};

TEST_F(FolderTest, CreatedFolderReadsBack) {
  Create(k16MB, CartridgeModel::kSecond);
  const Result<VirtualSettings> settings = ReadVirtualFolder(dir);
  ASSERT_TRUE(settings.ok()) << settings.message();
  VirtualSettings expected;
  expected.capacity = k16MB;
  expected.model = CartridgeModel::kSecond;
  EXPECT_EQ(*settings, expected);
  const std::string sram = Slurp(dir / kSramFileName);
  ASSERT_EQ(sram.size(), QZ_SRAM_SIZE);
  EXPECT_EQ(sram.substr(0, 3), "\xBF\xD4\xFF");
  EXPECT_EQ(fs::file_size(dir / kFlashFileName), k16MB);
}

TEST_F(FolderTest, CreateRefusesBadCapacityAndUsedPlaces) {
  EXPECT_FALSE(CreateVirtualFolder(dir, 0x800000, CartridgeModel::kFirst).ok());
  EXPECT_FALSE(fs::exists(dir));
  fs::create_directories(dir);
  std::ofstream(dir / "keep.txt") << "mine";
  const Status refused = CreateVirtualFolder(dir, k16MB, CartridgeModel::kFirst);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find(dir.string()), std::string::npos);
  EXPECT_EQ(Slurp(dir / "keep.txt"), "mine");
  EXPECT_FALSE(CreateVirtualFolder(dir / "keep.txt", k16MB, CartridgeModel::kFirst).ok());
}

TEST_F(FolderTest, FaultsAndSlotStatePersist) {
  Create();
  VirtualFaults faults;
  faults.requests.unplugAfter = 3;
  faults.requests.failRequest = 5;
  faults.corruptUnits = {1, 7};
  faults.deadBattery = true;
  ASSERT_TRUE(WriteVirtualFaults(dir, faults).ok());
  ASSERT_TRUE(RemoveVirtualCartridge(dir).ok());
  const Result<VirtualSettings> settings = ReadVirtualFolder(dir);
  ASSERT_TRUE(settings.ok()) << settings.message();
  EXPECT_EQ(settings->faults, faults);
  EXPECT_FALSE(settings->inserted);
  ASSERT_TRUE(WriteVirtualFaults(dir, {}).ok());
  EXPECT_EQ(ReadVirtualFolder(dir)->faults, VirtualFaults{});
}

TEST_F(FolderTest, ContentSurvivesReopening) {
  Create();
  const std::vector<std::uint8_t> rom = Pattern(0x10000, 1);
  const std::vector<std::uint8_t> save = Pattern(QZ_SRAM_BANK_SIZE, 2);
  {
    VirtualDeviceIo io({dir});
    OpenResult opened = io.Open(0);
    ASSERT_EQ(opened.status, OpenStatus::kOpened) << opened.error;
    HostSide host(opened.handle.get());
    host.OpenFlash();
    host.Command({QZ_CMD_ERASE_BLOCK, 0, 0});
    host.WriteRom(0, rom);
    host.Command({QZ_CMD_SELECT_SRAM_BANK, 2});
    host.Command({QZ_CMD_SET_SRAM_WRITE_OFFSET, 0, 0});
    ASSERT_EQ(host.Send(QZ_EP_DATA_OUT, save), kErrorNone);
  }
  EXPECT_EQ(Slurp(dir / kFlashFileName).substr(0, rom.size()), std::string(rom.begin(), rom.end()));
  VirtualDeviceIo io({dir});
  OpenResult opened = io.Open(0);
  ASSERT_EQ(opened.status, OpenStatus::kOpened) << opened.error;
  HostSide host(opened.handle.get());
  EXPECT_EQ(host.ReadRom(0, 0x10000), rom);
  host.Command({QZ_CMD_SELECT_SRAM_BANK, 2});
  host.Command({QZ_CMD_SET_SRAM_READ_OFFSET, 0, 0});
  EXPECT_EQ(host.Read(QZ_EP_DATA_IN, QZ_SRAM_BANK_SIZE), save);
}

// --- Folders that must not open -----------------------------------------------------------

struct BadFolder {
  const char* name;
  std::function<void(const fs::path&)> spoil;
  const char* says;
};
void PrintTo(const BadFolder& c, std::ostream* os) { *os << c.name; }

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = Slurp(file);
  text.replace(text.find(from), from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

const BadFolder kBadFolders[] = {
    {"Missing", [](const fs::path& d) { fs::remove_all(d); }, "does not exist"},
    {"HalfMade", [](const fs::path& d) { fs::remove(d / kSettingsFileName); }, "settings.txt is missing"},
    {"FlashWrongSize", [](const fs::path& d) { fs::resize_file(d / kFlashFileName, 0x100000); }, "flash.bin"},
    {"SramMissing", [](const fs::path& d) { fs::remove(d / kSramFileName); }, "sram.bin"},
    {"UnknownCapacity", [](const fs::path& d) { Replace(d / kSettingsFileName, "capacity-mb=16", "capacity-mb=8"); },
     "unknown capacity"},
    {"UnknownModel", [](const fs::path& d) { Replace(d / kSettingsFileName, "model=1", "model=3"); },
     "unknown cartridge model"},
    {"UnknownSetting", [](const fs::path& d) { std::ofstream(d / kSettingsFileName, std::ios::app) << "colour=red\n"; },
     "unknown setting"},
    {"NoCapacity", [](const fs::path& d) { Replace(d / kSettingsFileName, "capacity-mb=16\n", ""); },
     "capacity-mb"},
};

class BadFolderTest : public FolderTest, public testing::WithParamInterface<BadFolder> {};

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  if (fs::is_directory(dir)) {
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename()] = Slurp(entry.path());
  }
  return files;
}

TEST_P(BadFolderTest, IsRefusedByNameAndLeftAlone) {
  Create();
  GetParam().spoil(dir);
  const auto before = Snapshot(dir);
  const Result<VirtualSettings> settings = ReadVirtualFolder(dir);
  ASSERT_FALSE(settings.ok());
  EXPECT_NE(settings.message().find(dir.string()), std::string::npos) << settings.message();
  EXPECT_NE(settings.message().find(GetParam().says), std::string::npos) << settings.message();

  VirtualDeviceIo io({dir});
  const OpenResult opened = io.Open(0);
  EXPECT_EQ(opened.status, OpenStatus::kCannotOpen);
  EXPECT_EQ(opened.error, settings.message());
  EXPECT_EQ(Snapshot(dir), before);
}

INSTANTIATE_TEST_SUITE_P(VirtualFolder, BadFolderTest, testing::ValuesIn(kBadFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The slot seen through an open writer -------------------------------------------------

TEST_F(FolderTest, SlotChangesReachAnOpenWriter) {
  Create();
  for (const bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "dead battery" : "good battery");
    VirtualDeviceIo io({dir});
    OpenResult opened = io.Open(0);
    ASSERT_EQ(opened.status, OpenStatus::kOpened) << opened.error;
    HostSide host(opened.handle.get());
    VirtualFaults faults;
    faults.deadBattery = dead;
    ASSERT_TRUE(WriteVirtualFaults(dir, faults).ok());
    host.Command({QZ_CMD_SET_SRAM_WRITE_OFFSET, 0, 0});
    ASSERT_EQ(host.Send(QZ_EP_DATA_OUT, {0x12, 0x34}), kErrorNone);

    ASSERT_TRUE(RemoveVirtualCartridge(dir).ok());  // as another process would
    EXPECT_EQ(host.ReadU32(QZ_EP_INFO_IN), 0xFFFFFFFFu);
    ASSERT_TRUE(InsertVirtualCartridge(dir).ok());
    EXPECT_EQ(host.ReadU32(QZ_EP_INFO_IN), 0x17178989u);
    EXPECT_EQ(host.ReadU32(QZ_EP_INFO_IN, 44), dead ? 0x0000FFFFu : 0xCBED3412u);
  }
}

TEST_F(FolderTest, InsertingAnInsertedCartridgeIsAPowerCycle) {
  Create();
  Result<std::shared_ptr<VirtualFolder>> folder = VirtualFolder::Open(dir);
  ASSERT_TRUE(folder.ok()) << folder.message();
  VirtualWriter writer((*folder)->cartridge(), std::make_shared<WriterActivity>());
  HostSide host(&writer);
  host.Command({QZ_CMD_OPEN_ROM_ACCESS});
  ASSERT_TRUE(InsertVirtualCartridge(dir).ok());
  (*folder)->Sync();
  EXPECT_EQ((*folder)->cartridge()->flashAccess(), QZ_FLASH_ACCESS_OFF);
  EXPECT_EQ((*folder)->settings().insertions, 2u);
}

// --- Device list and faults ---------------------------------------------------------------

TEST_F(FolderTest, EachFolderIsOneWriter) {
  Create();
  const fs::path second = root / "second";
  ASSERT_TRUE(CreateVirtualFolder(second, 0x2000000, CartridgeModel::kFirst).ok());
  VirtualDeviceIo io({dir, second});
  EXPECT_EQ(io.List().size(), 2u);
  OpenResult a = io.Open(0);
  OpenResult b = io.Open(1);
  ASSERT_EQ(b.status, OpenStatus::kOpened) << b.error;
  EXPECT_EQ(io.Open(2).status, OpenStatus::kNoInterface);
  io.activity(1).EnableTrace(true);
  EXPECT_EQ(HostSide(b.handle.get()).ReadU32(QZ_EP_INFO_IN), 0x18188989u);
  EXPECT_EQ(HostSide(a.handle.get()).ReadU32(QZ_EP_INFO_IN), 0x17178989u);
  EXPECT_EQ(io.activity(1).trace().size(), 1u);
  EXPECT_TRUE(io.activity(0).trace().empty());
}

// Two openers of one folder (two programs, or the virtual and the emulated writer) would
// interleave their requests on one cartridge: the second is refused as busy until the
// first's handles are all closed. Handles of one opener share its lock.
TEST_F(FolderTest, OneOpenerAtATime) {
  Create();
  VirtualDeviceIo first({dir});
  VirtualDeviceIo second({dir});
  OpenResult a = first.Open(0);
  ASSERT_EQ(a.status, OpenStatus::kOpened) << a.error;
  OpenResult again = first.Open(0);
  ASSERT_EQ(again.status, OpenStatus::kOpened) << again.error;

  const OpenResult refused = second.Open(0);
  EXPECT_EQ(refused.status, OpenStatus::kBusy);
  EXPECT_EQ(refused.handle, nullptr);
  EXPECT_NE(refused.error.find(dir.string()), std::string::npos) << refused.error;
  EXPECT_NE(refused.error.find("busy"), std::string::npos) << refused.error;

  a.handle.reset();
  EXPECT_EQ(second.Open(0).status, OpenStatus::kBusy) << "the first opener still has a handle";
  again.handle.reset();
  OpenResult b = second.Open(0);
  ASSERT_EQ(b.status, OpenStatus::kOpened) << b.error;
  EXPECT_EQ(HostSide(b.handle.get()).ReadU32(QZ_EP_INFO_IN), 0x17178989u);
  EXPECT_EQ(first.Open(0).status, OpenStatus::kBusy) << "and now the other way round";

  // Editing the slot is the user's hand, not a request: it needs no lock.
  EXPECT_TRUE(RemoveVirtualCartridge(dir).ok());
}

// Each row: the faults, then the result every request gets (requests are OpenRomAccess).
struct FaultCase {
  const char* name;
  RequestFaults faults;
  std::vector<std::uint32_t> firstHandle;
  std::vector<std::uint32_t> afterReopen;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase kFaultCases[] = {
    {"UnplugAfterTwo", {2, std::nullopt},
     {kErrorNone, kErrorNone, kErrorDeviceNotConnected, kErrorDeviceNotConnected}, {kErrorNone, kErrorNone}},
    {"FailSecond", {std::nullopt, 2}, {kErrorNone, kErrorGenFailure, kErrorNone}, {kErrorNone}},
    {"UnplugFirst", {0, std::nullopt}, {kErrorDeviceNotConnected, kErrorDeviceNotConnected}, {kErrorNone}},
};

class FaultTest : public FolderTest, public testing::WithParamInterface<FaultCase> {
 protected:
  // Runs the rows' requests on one handle; a failed request must not reach the writer.
  void Expect(DeviceIo& devices, VirtualDeviceIo& io, const std::vector<std::uint32_t>& results) {
    OpenResult opened = devices.Open(0);
    ASSERT_EQ(opened.status, OpenStatus::kOpened) << opened.error;
    HostSide host(opened.handle.get());
    for (std::size_t i = 0; i < results.size(); ++i) {
      io.activity(0).ClearTrace();
      io.activity(0).EnableTrace(true);
      EXPECT_EQ(host.Send(QZ_EP_COMMAND_OUT, {QZ_CMD_OPEN_ROM_ACCESS}), results[i]) << "request " << i;
      EXPECT_EQ(io.activity(0).trace().size(), results[i] == kErrorNone ? 1u : 0u) << "request " << i;
    }
  }
};

TEST_P(FaultTest, WrapperInjectsRepeatably) {
  Create();
  VirtualDeviceIo io({dir});
  FaultDeviceIo faulty(io, GetParam().faults);
  Expect(faulty, io, GetParam().firstHandle);
  Expect(faulty, io, GetParam().afterReopen);
}

TEST_P(FaultTest, PersistedFaultsApplyThroughTheDeviceList) {
  Create();
  VirtualFaults faults;
  faults.requests = GetParam().faults;
  ASSERT_TRUE(WriteVirtualFaults(dir, faults).ok());
  VirtualDeviceIo io({dir});
  Expect(io, io, GetParam().firstHandle);
  Expect(io, io, GetParam().afterReopen);
}

INSTANTIATE_TEST_SUITE_P(VirtualFolder, FaultTest, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderTest, PersistedCartridgeFaultsReachTheModel) {
  Create();
  VirtualFaults faults;
  faults.corruptUnits = {2};
  faults.deadBattery = true;
  ASSERT_TRUE(WriteVirtualFaults(dir, faults).ok());
  VirtualDeviceIo io({dir});
  ASSERT_EQ(io.Open(0).status, OpenStatus::kOpened);
  EXPECT_EQ(io.folder(0)->cartridge()->corruptUnits(), std::set<std::uint32_t>{2});
  EXPECT_TRUE(io.folder(0)->cartridge()->batteryDead());
}

}  // namespace
}  // namespace qz::sim
