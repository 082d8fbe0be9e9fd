#include <gtest/gtest.h>

#include <sstream>

#include "qz/rom/list_row.h"
#include "qz/rom/patch_strings.h"
#include "qz/rom/prepare.h"
#include "qz_test/gba_image.h"
#include "qz_test/patch_db.h"
#include "qz_test/scratch_dir.h"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using qz_test::GbaImage;
using qz_test::PatchDbBuilder;

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
  return files;
}

class PrepareImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(temp_);
    GbaImage image(65536, 0x11);
    image.Title("PATCHME").Put(0x100, "EEPROM_V122").Put(0x1000, patch_strings::kStrings[5])
        .Put(0x2000, patch_strings::kStrings[6]).Put(0x3000, "abcd");
    original_ = image.bytes();
    image.Write(game_);
  }

  PreparedImage Prepare(const PatchTable& table, std::uint32_t signature) {
    return PrepareImageFile(table, signature, game_, temp_, diagnostics_);
  }

  qz_test::ScratchDir dir_;
  std::filesystem::path game_ = dir_ / "game.gba";
  std::filesystem::path temp_ = dir_ / "tmp";
  Bytes original_;
  std::ostringstream diagnostics_;
};

TEST_F(PrepareImageFileTest, DatabaseRecordWhoseSecondSectionNeedsTheFirst) {
  PatchDbBuilder db;
  db.Record("PATCHME").Section(0x3000, {'a', 'b'}, {'x', 'y'}).Section(0x3001, {'y', 'c'}, {'z', 'z'});
  const PreparedImage prepared = Prepare(ParsePatchDatabase(db.bytes()), 0);
  ASSERT_EQ(prepared.method, PatchMethod::kDatabase);
  EXPECT_EQ(prepared.path.parent_path(), temp_);
  const std::string name = prepared.path.filename().string();
  EXPECT_EQ(name.substr(0, 2), "QZ");
  EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
  Bytes expected = original_;
  expected[0x3000] = 'x';
  expected[0x3001] = 'z';
  expected[0x3002] = 'z';
  EXPECT_EQ(qz_test::ReadBytes(prepared.path), expected);
  EXPECT_EQ(qz_test::ReadBytes(game_), original_);
  EXPECT_TRUE(diagnostics_.str().empty());  // the library patch was not tried
}

TEST_F(PrepareImageFileTest, FailedRecordLeavesNoTraceAndALaterRecordMayApply) {
  PatchDbBuilder db;
  db.Record("OTHER").Section(0x3000, {'a'}, {'Q'});
  db.Record("PATCHME").Section(0x3000, {'a'}, {'1'}).Section(0x3001, {'X'}, {'2'});
  db.Record("PATCHME").Section(0x3002, {'c'}, {'3'});
  const PreparedImage prepared = Prepare(ParsePatchDatabase(db.bytes()), 0);
  ASSERT_EQ(prepared.method, PatchMethod::kDatabase);
  Bytes expected = original_;
  expected[0x3002] = '3';
  EXPECT_EQ(qz_test::ReadBytes(prepared.path), expected);
}

TEST_F(PrepareImageFileTest, SectionsOutsideTheImageFail) {
  PatchDbBuilder db;
  db.Record("PATCHME").Section(65535, {0x11, 0x11}, {0, 0});
  db.Record("PATCHME").Section(0xFFFFFFFF, {0x11}, {0});
  PatchTable table = ParsePatchDatabase(db.bytes());
  EXPECT_EQ(Prepare(table, kSecondModelSignature).method, PatchMethod::kNone);
}

TEST_F(PrepareImageFileTest, LibraryPatchOnTheFirstModelOnly) {
  const PreparedImage first = Prepare({}, 0);
  ASSERT_EQ(first.method, PatchMethod::kLibrary);
  EXPECT_EQ(diagnostics_.str(), "Type de Backup: Eeprom, Version: 122\n");
  const Bytes patched = qz_test::ReadBytes(first.path);
  EXPECT_TRUE(std::equal(patch_strings::kStrings[7].begin(), patch_strings::kStrings[7].end(),
                         patched.begin() + 0x1000));

  std::filesystem::remove(first.path);
  const PreparedImage second = Prepare({}, kSecondModelSignature);
  EXPECT_EQ(second.method, PatchMethod::kNone);
  EXPECT_FALSE(second.patched());
  EXPECT_EQ(second.path, game_);
  EXPECT_TRUE(FilesIn(temp_).empty());  // the unused copy is not left behind
}

TEST_F(PrepareImageFileTest, TempFolderMissingWritesTheGameUnpatched) {
  std::filesystem::remove(temp_);
  const PreparedImage prepared = Prepare({}, 0);
  EXPECT_EQ(prepared.method, PatchMethod::kNone);
  EXPECT_EQ(prepared.path, game_);
  EXPECT_NE(diagnostics_.str().find("Prob with the file : "), std::string::npos);
}

TEST_F(PrepareImageFileTest, EachCallMakesItsOwnCopy) {
  const PreparedImage a = Prepare({}, 0);
  const PreparedImage b = Prepare({}, 0);
  EXPECT_NE(a.path, b.path);
  EXPECT_EQ(FilesIn(temp_).size(), 2u);
}

}  // namespace
}  // namespace qz
