#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "qz/platform/atomic_file.h"
#include "qz/platform/file_registry.h"
#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/scoped_env.h"
#include "qz/platform/testing/temp_registry.h"
#include "qz/platform/testing/test_folder.h"

namespace qz {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class RegistryTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() { return reg_.Folder(); }
  FileRegistry& Reg() { return reg_; }

  // Opens (creating) HKCU\Software\Nivrel.
  RegKey Settings() {
    RegKey key = 0;
    EXPECT_EQ(reg_.CreateKey(kHkeyCurrentUser, "Software\\Nivrel", key), kRegSuccess);
    return key;
  }

  testing::TempRegistry reg_;
  PrivateTempFolder temp_{testing::TestTempParent()};  // for files beside the registry
};

TEST_F(RegistryTest, MissingFileIsAnEmptyRoot) {
  RegKey key = 0;
  std::string name;
  EXPECT_EQ(Reg().OpenKey(kHkeyCurrentUser, "Software\\Nivrel", key), kRegNotFound);
  EXPECT_EQ(Reg().EnumKey(kHkeyLocalMachine, 0, name), kRegNoMoreItems);
  EXPECT_TRUE(Reg().Check().ok());
  EXPECT_FALSE(std::filesystem::exists(Folder())) << "reading must not create anything";
}

TEST_F(RegistryTest, ValuesSurviveANewInstance) {
  const RegKey key = Settings();
  // Separators, quotes, control bytes, UTF-8 and an inner NUL all come back as they went in.
  const std::string awkward = std::string("C:\\roms\\\"x\"\n\x01 caf\xc3\xa9") + '\0' + "tail";
  const std::uint8_t blob[] = {0x00, 0xFF, 0x10};
  ASSERT_EQ(Reg().SetDword(key, "Language", 0x12345678), kRegSuccess);
  ASSERT_EQ(Reg().SetString(key, "LastPath", awkward), kRegSuccess);
  ASSERT_EQ(Reg().SetValue(key, "Blob", kRegBinary, blob, 3), kRegSuccess);
  ASSERT_EQ(Reg().SetValue(key, "Odd", 7, blob, 2), kRegSuccess);
  ASSERT_EQ(Reg().SetValue(key, "", kRegSz, nullptr, 0), kRegSuccess);

  FileRegistry again(Folder());
  RegKey reopened = 0;
  ASSERT_EQ(again.OpenKey(kHkeyCurrentUser, "software\\NIVREL", reopened), kRegSuccess);
  std::uint32_t number = 0;
  EXPECT_EQ(again.QueryDword(reopened, "language", number), kRegSuccess);
  EXPECT_EQ(number, 0x12345678u);
  std::string text;
  EXPECT_EQ(again.QueryString(reopened, "LastPath", text), kRegSuccess);
  EXPECT_EQ(text, awkward);
  std::uint8_t bytes[8] = {};
  std::uint32_t size = sizeof bytes;
  std::uint32_t type = 0;
  EXPECT_EQ(again.QueryValue(reopened, "Blob", &type, bytes, &size), kRegSuccess);
  EXPECT_EQ(type, kRegBinary);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + size),
            std::vector<std::uint8_t>(blob, blob + 3));
  size = sizeof bytes;
  EXPECT_EQ(again.QueryValue(reopened, "Odd", &type, bytes, &size), kRegSuccess);
  EXPECT_EQ(type, 7u);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(again.QueryValue(reopened, "", &type, nullptr, &size), kRegSuccess);
  EXPECT_EQ(size, 0u);
}

TEST_F(RegistryTest, DwordIsStoredLeastSignificantFirst) {
  const RegKey key = Settings();
  ASSERT_EQ(Reg().SetDword(key, "UseBootLoader", 0x01020304), kRegSuccess);
  std::uint8_t bytes[4] = {};
  std::uint32_t size = 4;
  ASSERT_EQ(Reg().QueryValue(key, "UseBootLoader", nullptr, bytes, &size), kRegSuccess);
  EXPECT_EQ(bytes[0], 0x04);
  EXPECT_EQ(bytes[3], 0x01);
  EXPECT_NE(ReadText(Reg().FileOf(kHkeyCurrentUser)).find("\"UseBootLoader\"=dword:01020304"),
            std::string::npos);
}

TEST_F(RegistryTest, SmallBufferGivesMoreDataWithTheNeededSize) {
  const RegKey key = Settings();
  ASSERT_EQ(Reg().SetString(key, "LastPath", "/home/user/roms/"), kRegSuccess);
  std::uint8_t bytes[4] = {9, 9, 9, 9};
  std::uint32_t size = sizeof bytes;
  EXPECT_EQ(Reg().QueryValue(key, "LastPath", nullptr, bytes, &size), kRegMoreData);
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(bytes[0], 9) << "a too small buffer is left untouched";
  size = 0;
  EXPECT_EQ(Reg().QueryValue(key, "LastPath", nullptr, nullptr, &size), kRegSuccess)
      << "no buffer: the size alone is asked for";
  EXPECT_EQ(size, 16u);
  std::uint32_t number = 0;
  EXPECT_EQ(Reg().QueryDword(key, "LastPath", number), kRegInvalidParameter);
}

TEST_F(RegistryTest, MissingThingsAndBadHandles) {
  const RegKey key = Settings();
  std::uint32_t size = 0;
  RegKey out = 0;
  EXPECT_EQ(Reg().QueryValue(key, "Nothing", nullptr, nullptr, &size), kRegNotFound);
  EXPECT_EQ(Reg().DeleteValue(key, "Nothing"), kRegNotFound);
  EXPECT_EQ(Reg().DeleteKey(kHkeyCurrentUser, "Software\\Other"), kRegNotFound);
  EXPECT_EQ(Reg().OpenKey(key, "Child", out), kRegNotFound);
  for (const char* bad : {"a\\\\b", "\\a", "a\\", "tab\there"}) {
    EXPECT_EQ(Reg().CreateKey(kHkeyCurrentUser, bad, out), kRegInvalidParameter) << bad;
  }
  EXPECT_EQ(Reg().CreateKey(kHkeyCurrentUser, std::string(256, 'k'), out), kRegInvalidParameter);
  EXPECT_EQ(Reg().CloseKey(key), kRegSuccess);
  EXPECT_EQ(Reg().CloseKey(key), kRegInvalidHandle);
  EXPECT_EQ(Reg().SetDword(key, "Language", 1), kRegInvalidHandle);
  EXPECT_EQ(Reg().SetDword(kHkeyCurrentUser + 7, "Language", 1), kRegInvalidHandle);
}

TEST_F(RegistryTest, EnumeratesSubkeysInNameOrderThenNoMoreItems) {
  for (const char* name : {"b-second", "A-first", "c-third"}) {
    RegKey key = 0;
    ASSERT_EQ(Reg().CreateKey(kHkeyLocalMachine, std::string("Enum\\USB\\") + name, key),
              kRegSuccess);
    ASSERT_EQ(Reg().CloseKey(key), kRegSuccess);
  }
  RegKey usb = 0;
  ASSERT_EQ(Reg().OpenKey(kHkeyLocalMachine, "Enum\\USB", usb), kRegSuccess);
  std::vector<std::string> names;
  std::string name;
  std::uint32_t index = 0;
  std::uint32_t status = kRegSuccess;
  while ((status = Reg().EnumKey(usb, index++, name)) == kRegSuccess) names.push_back(name);
  EXPECT_EQ(status, kRegNoMoreItems);
  EXPECT_EQ(names, (std::vector<std::string>{"A-first", "b-second", "c-third"}));
}

TEST_F(RegistryTest, DeletingKeys) {
  RegKey key = 0;
  ASSERT_EQ(Reg().CreateKey(kHkeyLocalMachine, "Enum\\USB\\VID_0548&PID_1005\\1\\Control", key),
            kRegSuccess);
  ASSERT_EQ(Reg().SetDword(key, "DeviceReference", 1), kRegSuccess);

  EXPECT_EQ(Reg().DeleteKey(kHkeyLocalMachine, "Enum\\USB\\VID_0548&PID_1005"), kRegAccessDenied)
      << "a key with subkeys needs DeleteTree";
  EXPECT_EQ(Reg().DeleteTree(kHkeyLocalMachine, "enum\\usb\\vid_0548&pid_1005"), kRegSuccess);
  EXPECT_EQ(Reg().SetDword(key, "DeviceReference", 2), kRegKeyDeleted);
  RegKey gone = 0;
  EXPECT_EQ(Reg().OpenKey(kHkeyLocalMachine, "Enum\\USB\\VID_0548&PID_1005", gone), kRegNotFound);
  EXPECT_EQ(Reg().OpenKey(kHkeyLocalMachine, "Enum\\USB", gone), kRegSuccess) << "parents stay";
  EXPECT_EQ(Reg().DeleteKey(kHkeyLocalMachine, "Enum\\USB"), kRegSuccess);
  EXPECT_EQ(Reg().DeleteTree(kHkeyLocalMachine, ""), kRegAccessDenied) << "a root stays";
}

TEST_F(RegistryTest, EmptyKeysAndRootValuesPersist) {
  RegKey key = 0;
  ASSERT_EQ(Reg().CreateKey(kHkeyCurrentUser, "Empty\\Leaf", key), kRegSuccess);
  ASSERT_EQ(Reg().SetDword(kHkeyCurrentUser, "AtRoot", 5), kRegSuccess);
  FileRegistry again(Folder());
  EXPECT_EQ(again.OpenKey(kHkeyCurrentUser, "Empty\\Leaf", key), kRegSuccess);
  std::uint32_t value = 0;
  EXPECT_EQ(again.QueryDword(kHkeyCurrentUser, "AtRoot", value), kRegSuccess);
  EXPECT_EQ(value, 5u);
}

TEST(RegistryFolder, FollowsXdgConfigHomeWhenAbsolute) {
  testing::ScopedEnv home("HOME", "/home/someone");
  {
    testing::ScopedEnv config("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(FileRegistry::DefaultFolder(), "/somewhere/config/QZClient");
  }
  testing::ScopedEnv config("XDG_CONFIG_HOME", "relative");
  EXPECT_EQ(FileRegistry::DefaultFolder(), "/home/someone/.config/QZClient");
}

// Damaged files: every operation on that root refuses, the file keeps its bytes, and the
// message names the file and the line.
struct CorruptCase {
  const char* name;
  const char* text;
  const char* reason;
};
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class CorruptFileTest : public RegistryTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsReportedAndNeverOverwritten) {
  const std::filesystem::path file = Reg().FileOf(kHkeyCurrentUser);
  WriteText(file, GetParam().text);
  RegKey key = 0;
  EXPECT_EQ(Reg().CreateKey(kHkeyCurrentUser, "Software\\Nivrel", key), kRegCorrupt);
  EXPECT_EQ(Reg().SetDword(kHkeyCurrentUser, "Language", 1), kRegCorrupt);
  EXPECT_EQ(Reg().DeleteTree(kHkeyCurrentUser, "Software"), kRegCorrupt);
  EXPECT_EQ(ReadText(file), GetParam().text);
  const Status check = Reg().Check();
  EXPECT_FALSE(check.ok());
  EXPECT_NE(check.message().find(file.string()), std::string::npos) << check.message();
  EXPECT_NE(check.message().find(GetParam().reason), std::string::npos) << check.message();
  EXPECT_EQ(Reg().SetDword(kHkeyLocalMachine, "Other", 1), kRegSuccess) << "other root unharmed";
}

INSTANTIATE_TEST_SUITE_P(
    Registry, CorruptFileTest,
    ::testing::Values(CorruptCase{"Empty", "", "empty"},
                      CorruptCase{"CutBeforeEnd", "QZREG 1\n[Software]\n", "ends early"},
                      CorruptCase{"CutMidLine", "QZREG 1\n[Software]\n\"Lang", "line 3"},
                      CorruptCase{"WrongFormat", "REGEDIT4\nend\n", "line 1"},
                      CorruptCase{"ValueOutsideKey", "QZREG 1\n\"A\"=dword:00000001\nend\n",
                                  "line 2"},
                      CorruptCase{"ShortDword", "QZREG 1\n[K]\n\"A\"=dword:001\nend\n", "line 3"},
                      CorruptCase{"UnclosedText", "QZREG 1\n[K]\n\"A\"=sz:\"abc\nend\n", "line 3"},
                      CorruptCase{"BadHex", "QZREG 1\n[K]\n\"A\"=hex:0g\nend\n", "line 3"},
                      CorruptCase{"TextAfterEnd", "QZREG 1\nend\n[K]\n", "line 3"},
                      CorruptCase{"UnknownLine", "QZREG 1\nLanguage=1\nend\n", "line 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that are no settings file at all: each is refused at once as damaged, naming it and
// why (a huge file is never read: its size alone refuses it), and SetAsideDamaged moves it
// aside with its contents so that the next change starts a fresh file.
TEST_F(RegistryTest, DamagedFilesAreRefusedAtOnceAndSetAside) {
  testing::ScopedEnv utc("TZ", "UTC");
  ::tzset();
  const std::filesystem::path file = Reg().FileOf(kHkeyCurrentUser);
  const struct {
    const char* name;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"unparsable", [&] { WriteText(file, "QZREG 1\n[Software]\n\"Lang"); }, "line 3"},
      {"1 GB",
       [&] {
         WriteText(file, "QZREG 1\n");
         std::filesystem::resize_file(file, std::uintmax_t{1} << 30);  // sparse: no disk used
       },
       "larger than 1048576 bytes"},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
      {"folder", [&] { std::filesystem::create_directories(file / "inside"); }, "a folder"},
  };
  for (const auto& c : cases) {
    std::filesystem::create_directories(Folder());
    c.make();
    const Status check = Reg().Check();
    ASSERT_FALSE(check.ok()) << c.name;
    EXPECT_NE(check.message().find(file.string()), std::string::npos) << check.message();
    EXPECT_NE(check.message().find(c.reason), std::string::npos) << check.message();
    std::uint32_t value = 0;
    EXPECT_EQ(Reg().QueryDword(kHkeyCurrentUser, "Language", value), kRegCorrupt) << c.name;
    const auto type = std::filesystem::symlink_status(file).type();

    // Two runs in the same second keep both files.
    for (const char* suffix : {"", "-2"}) {
      const std::vector<FileRegistry::SetAside> aside = Reg().SetAsideDamaged(0);
      ASSERT_EQ(aside.size(), 1u) << c.name;
      EXPECT_EQ(aside[0].file, file);
      EXPECT_NE(aside[0].reason.find(c.reason), std::string::npos) << aside[0].reason;
      const std::filesystem::path kept = file.string() + ".damaged-19700101-000000" + suffix;
      EXPECT_EQ(aside[0].keptAs, kept) << c.name;
      EXPECT_EQ(std::filesystem::symlink_status(kept).type(), type) << c.name;
      EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
      EXPECT_TRUE(Reg().Check().ok()) << c.name;
      EXPECT_EQ(Reg().SetDword(kHkeyCurrentUser, "Language", 3), kRegSuccess) << c.name;
      EXPECT_TRUE(Reg().SetAsideDamaged(0).empty()) << "a sound file stays: " << c.name;
      if (*suffix == '\0') {
        std::filesystem::remove(file);
        c.make();
      }
    }
    std::filesystem::remove_all(Folder());
  }
}

TEST_F(RegistryTest, HandEditedFileIsRead) {
  WriteText(
      Reg().FileOf(kHkeyCurrentUser),
      "QZREG 1\r\n# edited by hand\r\n\r\n[Software\\Nivrel]\r\n"
      "\"LastPath\"=sz:\"/a\\\\b \\\"q\\\" \\x0a\"\r\n\"Language\"=dword:0000000A\r\nend\r\n");
  RegKey key = 0;
  ASSERT_EQ(Reg().OpenKey(kHkeyCurrentUser, "Software\\Nivrel", key), kRegSuccess);
  std::string text;
  EXPECT_EQ(Reg().QueryString(key, "LastPath", text), kRegSuccess);
  EXPECT_EQ(text, "/a\\b \"q\" \n");
  std::uint32_t value = 0;
  EXPECT_EQ(Reg().QueryDword(key, "Language", value), kRegSuccess);
  EXPECT_EQ(value, 10u);
}

TEST_F(RegistryTest, UnreadableFileIsAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  ASSERT_EQ(Reg().SetDword(kHkeyCurrentUser, "Language", 1), kRegSuccess);
  std::filesystem::permissions(Reg().FileOf(kHkeyCurrentUser), std::filesystem::perms::none);
  std::uint32_t value = 0;
  EXPECT_EQ(Reg().QueryDword(kHkeyCurrentUser, "Language", value), kRegAccessDenied);
  EXPECT_NE(Reg().LastProblem().find("current-user.reg"), std::string::npos);
}

TEST_F(RegistryTest, UnwritableFolderFailsTheChangeAndNamesIt) {
  WriteText(Folder(), "a file where the folder should be");
  std::uint32_t value = 0;
  EXPECT_EQ(Reg().QueryDword(kHkeyCurrentUser, "Language", value), kRegNotFound);
  EXPECT_EQ(Reg().SetDword(kHkeyCurrentUser, "Language", 1), kRegIoFailed);
  EXPECT_NE(Reg().LastProblem().find(Folder().string()), std::string::npos) << Reg().LastProblem();
  EXPECT_EQ(ReadText(Folder()), "a file where the folder should be");
}

// The process dies after the temporary file is complete but before the rename: the old file
// must be intact and readable.
TEST_F(RegistryTest, CrashBeforeRenameKeepsTheOldFile) {
  ASSERT_EQ(Reg().SetDword(kHkeyCurrentUser, "Language", 1), kRegSuccess);
  const std::filesystem::path file = Reg().FileOf(kHkeyCurrentUser);
  const std::string before = ReadText(file);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const Status ignored = detail::WriteFileAtomically(
        file, "QZREG 1\n[New]\nend\n", nullptr, [](const std::filesystem::path&) { ::_exit(3); });
    ::_exit(ignored.ok() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3) << "the child must stop inside the hook";

  EXPECT_EQ(ReadText(file), before);
  std::uint32_t value = 0;
  EXPECT_EQ(FileRegistry(Folder()).QueryDword(kHkeyCurrentUser, "Language", value), kRegSuccess);
  EXPECT_EQ(value, 1u);
}

TEST_F(RegistryTest, FailedWriteLeavesNoTemporaryFile) {
  const std::filesystem::path missing = temp_.Path() / "no-such-folder" / "file";
  const Status written = WriteFileAtomically(missing, "x");
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.message().find("no-such-folder"), std::string::npos);

  const std::filesystem::path file = temp_.Path() / "kept";
  WriteText(file, "old");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  ASSERT_TRUE(WriteFileAtomically(file, "new").ok());
  EXPECT_EQ(ReadText(file), "new");
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read)
      << "a replaced file keeps its permissions";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.Path()),
                          std::filesystem::directory_iterator()),
            1)
      << "only the file itself, no temporary leftovers";
}

}  // namespace
}  // namespace qz
