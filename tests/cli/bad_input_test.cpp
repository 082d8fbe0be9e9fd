// Bad input of every kind, given to qz as a user would: qz ends at once with the documented
// exit code and a line naming the problem. Never a hang, an abort, a wrapped number, or a
// temporary folder left behind.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qz_runner.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz::cli {
namespace {

constexpr std::size_t kGameSaveBytes = 2 * 16384;  // an SRAM game's save area

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Qz("virtual create " + Writer()).code, 0);
    qz_test::GbaImage game(65536, 0x11);
    game.Title("ALPHA").Put(0x1000, "SRAM_V113").Write(dir_ / "a.gba");
    const QzRun written = Qz(Cart() + " write " + Quoted("a.gba"));
    ASSERT_EQ(written.code, 0) << written.err;

    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir_ / "fifo.zip").c_str(), 0644), 0);
    std::ofstream(dir_ / "empty.gba");
    std::ofstream(dir_ / "empty.sav");
    save_.resize(kGameSaveBytes + 100);
    for (std::size_t i = 0; i < save_.size(); ++i) save_[i] = static_cast<std::uint8_t>(i * 7 + 3);
    qz_test::WriteText(dir_ / "long.sav", std::string(save_.begin(), save_.end()));
    // The pattern file of the save RAM tests, in the program's folder, is a link to itself.
    std::filesystem::create_symlink("Sram.chk", dir_ / "Sram.chk");
    std::filesystem::create_directory(dir_ / "tmp");
  }

  std::string Quoted(const std::string& name) { return "'" + (dir_ / name).string() + "'"; }
  std::string Writer() { return Quoted("writer"); }
  std::string Cart() { return "--device virtual:" + Writer(); }
  std::string Settings() {
    const std::vector<std::uint8_t> text = qz_test::ReadBytes(dir_ / "writer" / "settings.txt");
    return std::string(text.begin(), text.end());
  }

  QzRun Qz(const std::string& args, const std::string& input = "", const std::string& prefix = "") {
    return RunQz(dir_.path(), args, input, prefix);
  }

  qz_test::ScratchDir dir_;
  std::vector<std::uint8_t> save_;
};

struct BadCase {
  const char* name;
  std::string args;  // {D} stands for the test's folder, {CART} for --device on its writer
  int code;
  std::string text;  // a part of standard error
  std::string prefix = "TMPDIR={D}/tmp";
};

std::string Expand(std::string text, const std::string& dir, const std::string& cart) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{D}", dir}, {"{CART}", cart}}) {
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  }
  return text;
}

TEST_F(BadInput, EndsAtOnceWithTheDocumentedCode) {
  const std::vector<BadCase> cases = {
      {"InfoOfAFifo", "info {D}/fifo", 4, "{D}/fifo cannot be used: it is not a regular file"},
      {"PatchOfAFifo", "patch {D}/fifo {D}/out.gba", 4, "not a regular file"},
      {"PatchOfAnEmptyFile", "patch {D}/empty.gba {D}/out.gba", 4, "{D}/empty.gba is empty"},
      {"WriteOfAFifo", "{CART} write {D}/fifo", 4, "{D}/fifo cannot be used: it is not a regular file"},
      {"WriteOfAFifoNamedAsAnArchive", "{CART} write {D}/fifo.zip", 4, "not a regular file"},
      {"RestoreFromAFifo", "{CART} restore-save 1 {D}/fifo", 4,
       "{D}/fifo cannot be used: it is not a regular file"},
      {"RestoreFromAnEmptyFile", "{CART} restore-save 1 {D}/empty.sav", 4, "{D}/empty.sav is empty"},
      {"RestoreDroppingBytesUnconfirmed", "{CART} restore-save 1 {D}/long.sav", 2,
       "holds 32868 bytes, but the game's save area holds 32768: the last 100 bytes would be dropped"},
      {"PatternFileInALinkLoop", "{CART} --yes write-sram-chk", 4,
       "{D}/Sram.chk cannot be used: it cannot be read (Too many levels of symbolic links)"},
      {"InfoWithoutATemporaryFolder", "info {D}/a.gba", 4, "temporary folder in {D}/none",
       "TMPDIR={D}/none"},
      {"WriteWithoutATemporaryFolder", "{CART} write {D}/a.gba", 4, "temporary folder in {D}/none",
       "TMPDIR={D}/none"},
      {"NegativeRequestCount", "virtual fault {D}/writer --unplug-after -5", 2,
       "qz: --unplug-after: '-5' is not a number"},
      {"RequestNumberTooLarge", "virtual fault {D}/writer --fail-request 18446744073709551616", 2,
       "is not a number"},
      {"HexadecimalUnit", "virtual fault {D}/writer --corrupt-unit 0x10", 2, "is not a number"},
      {"SlotWithASign", "{CART} read-game +1 {D}/back.gba", 2, "is not a number"},
      {"ModelInOctal", "virtual create {D}/other --model 02", 2, "is not a number"},
  };
  const std::string dir = dir_.path().string();
  for (const BadCase& c : cases) {
    const QzRun run =
        Qz(Expand(c.args, dir, "--device virtual:" + dir + "/writer"), "", Expand(c.prefix, dir, ""));
    EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(Expand(c.text, dir, "")), std::string::npos) << c.name << ": " << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp")) << c.name << ": temporary files left";
  }
  EXPECT_EQ(Settings().find("unplug-after"), std::string::npos) << Settings();
  EXPECT_EQ(Settings().find("corrupt-units"), std::string::npos) << Settings();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "back.gba"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "other"));
}

// A save file longer than the game's save area loses its end only when the user says so.
TEST_F(BadInput, LongSaveFileIsCutOnlyWhenConfirmed) {
  const auto sram = [&] { return qz_test::ReadBytes(dir_ / "writer" / "sram.bin"); };
  const std::vector<std::uint8_t> before = sram();
  QzRun run = Qz(Cart() + " restore-save 1 " + Quoted("long.sav"), "n\n");
  EXPECT_EQ(run.code, 2) << run.err;
  EXPECT_EQ(sram(), before);

  run = Qz(Cart() + " restore-save 1 " + Quoted("long.sav"), "y\n");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::uint8_t> after = sram();
  EXPECT_TRUE(std::equal(save_.begin(), save_.begin() + kGameSaveBytes, after.begin()));
  EXPECT_TRUE(std::equal(after.begin() + kGameSaveBytes, after.end(), before.begin() + kGameSaveBytes));
}

// A header that claims more than the cartridge holds is not followed: no read of 2 GB, no save
// area beyond the save RAM (whose bank number would wrap onto other games' saves).
TEST_F(BadInput, DamagedHeaderIsNotFollowed) {
  {
    std::fstream flash(dir_ / "writer" / "flash.bin", std::ios::in | std::ios::out | std::ios::binary);
    flash.seekp(0x8000 + 0xB8);
    const char claims[] = {'\xFF', '\xFF', '\x00', '\x01'};  // 65535 blocks, 256 save units
    flash.write(claims, sizeof claims);
  }
  QzRun run = Qz(Cart() + " read-game 1 " + Quoted("back.gba"));
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(run.err.find("past the end of the 33554432-byte flash"), std::string::npos) << run.err;
  run = Qz(Cart() + " backup-save 1 " + Quoted("back.sav"));
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(run.err.find("past the end of the 262144-byte save RAM"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "back.gba"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "back.sav"));
}

// A writer folder whose files cannot be written is a file error, not a missing writer.
TEST_F(BadInput, ReadOnlyWriterFolderIsAFileError) {
  namespace fs = std::filesystem;
  const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms searchable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  fs::permissions(dir_.path(), readable | searchable | fs::perms::owner_write);
  for (const char* name : {"flash.bin", "sram.bin", "settings.txt"}) {
    fs::permissions(dir_ / "writer" / name, readable);
  }
  fs::permissions(dir_ / "writer", readable | searchable);
  // Permissions do not hold back root: run qz as nobody then.
  const std::string prefix = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  const QzRun run = Qz(Cart() + " list", "", prefix);
  fs::permissions(dir_ / "writer", fs::perms::owner_all);
  EXPECT_EQ(run.code, 4) << run.err;
  EXPECT_NE(run.err.find((dir_ / "writer" / "flash.bin").string() + " cannot be written: Permission denied"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace qz::cli
