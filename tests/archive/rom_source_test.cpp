#include <gtest/gtest.h>

#include "qz/archive/rom_source.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"
#include "qz_test/zip_builder.h"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using qz_test::ZipBuilder;

constexpr std::uint64_t kMax = 64ull << 20;

class ResolveRomSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(temp_); }
  std::filesystem::path Zip(const ZipBuilder& zip, const char* name = "game.zip") {
    const Bytes bytes = zip.Build();
    qz_test::WriteText(dir_ / name, std::string(bytes.begin(), bytes.end()));
    return dir_ / name;
  }
  qz_test::ScratchDir dir_;
  std::filesystem::path temp_ = dir_ / "tmp";
};

TEST_F(ResolveRomSourceTest, Layouts) {
  struct Case {
    const char* name;
    ZipBuilder zip;
    std::string chosen;  // empty: nothing added
    const char* archiveName = "game.zip";
  };
  const Case cases[] = {
      {"SecondMemberAfterReadme", ZipBuilder().Add("readme.txt", {1}).Add("game.gba", {2}), "game.gba"},
      {"FirstOfTwo", ZipBuilder().Add("one.gba", {1}).Add("two.gba", {2}), "one.gba"},
      {"InAFolder", ZipBuilder().Add("roms/game.gba", {3}), "roms/game.gba"},
      {"UpperCaseNotChosen", ZipBuilder().Add("GAME.GBA", {1}), ""},
      {"NameWithoutDot", ZipBuilder().Add("gba", {1}), ""},
      {"Empty", ZipBuilder(), ""},
      // An archive is known by its first bytes as well as by its name.
      {"UpperCaseArchiveName", ZipBuilder().Add("game.gba", {4}), "game.gba", "GAME.ZIP"},
      {"ArchiveNamedAsAnImage", ZipBuilder().Add("game.gba", {5}), "game.gba", "game.gba"},
  };
  for (const auto& c : cases) {
    const auto path = Zip(c.zip, c.archiveName);
    auto source = ResolveRomSource(path, temp_, kMax);
    ASSERT_TRUE(source.ok()) << c.name << ": " << source.message();
    EXPECT_EQ(source->sourcePath, path) << c.name;
    if (c.chosen.empty()) {
      EXPECT_FALSE(source->hasImage()) << c.name;
      continue;
    }
    ASSERT_TRUE(source->hasImage()) << c.name;
    const auto image = source->imageFile;
    // temp/zipXXXXXX/<member name>
    const std::string relative = image.lexically_relative(temp_).string();
    EXPECT_EQ(relative.substr(0, 3), "zip") << c.name;
    EXPECT_EQ(relative.substr(10), c.chosen) << c.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(image)) << c.name;
  }
}

TEST_F(ResolveRomSourceTest, ArchiveWithoutAnImageSaysHowNamesAreMatchedAndWhatItHolds) {
  struct Case {
    const char* name;
    ZipBuilder zip;
    std::string said;
  };
  const Case cases[] = {
      {"UpperCaseMember", ZipBuilder().Add("GAME.GBA", {1}).Add("readme.txt", {2}),
       "holds no image: member names are matched with a lower-case \".gba\"; it holds GAME.GBA, "
       "readme.txt."},
      {"NoMembers", ZipBuilder(), "lower-case \".gba\", and it holds no members."},
      {"ManyMembers",
       [] {
         ZipBuilder zip;
         for (int i = 0; i < 12; ++i) zip.Add("file" + std::to_string(i) + ".txt", {1});
         return zip;
       }(),
       "file8.txt, file9.txt and 2 more."},
  };
  for (const auto& c : cases) {
    auto source = ResolveRomSource(Zip(c.zip, "GAME.ZIP"), temp_, kMax);
    ASSERT_TRUE(source.ok()) << c.name << ": " << source.message();
    ASSERT_FALSE(source->hasImage()) << c.name;
    const std::string message = NoImageInArchiveMessage(*source);
    EXPECT_NE(message.find("GAME.ZIP"), std::string::npos) << c.name << ": " << message;
    EXPECT_NE(message.find(c.said), std::string::npos) << c.name << ": " << message;
  }
}

TEST_F(ResolveRomSourceTest, SameMemberNameInTwoArchivesKeepsTwoCopies) {
  const auto a = ResolveRomSource(Zip(ZipBuilder().Add("game.gba", {1}), "a.zip"), temp_, kMax);
  const auto b = ResolveRomSource(Zip(ZipBuilder().Add("game.gba", {2}), "b.zip"), temp_, kMax);
  ASSERT_TRUE(a.ok() && a->hasImage() && b.ok() && b->hasImage());
  EXPECT_NE(a->imageFile, b->imageFile);
  EXPECT_EQ(qz_test::ReadBytes(a->imageFile), Bytes{1});
  EXPECT_EQ(qz_test::ReadBytes(b->imageFile), Bytes{2});
}

TEST_F(ResolveRomSourceTest, PlainFilesAreTheirOwnImage) {
  qz_test::GbaImage(0x8000).Write(dir_ / "GAME.ZIP");  // an image, whatever its name says
  qz_test::WriteText(dir_ / "short.bin", "PK");
  for (const char* name : {"game.zip.gba", "GAME.ZIP", "game.bin", "short.bin"}) {
    auto source = ResolveRomSource(dir_ / name, temp_, kMax);
    ASSERT_TRUE(source.ok()) << name;
    ASSERT_TRUE(source->hasImage()) << name;
    EXPECT_EQ(source->imageFile, dir_ / name);
    EXPECT_TRUE(source->sourcePath.empty());
  }
}

TEST_F(ResolveRomSourceTest, ErrorsNameTheArchive) {
  qz_test::WriteText(dir_ / "junk.zip", "not an archive");
  auto junk = ResolveRomSource(dir_ / "junk.zip", temp_, kMax);
  ASSERT_FALSE(junk.ok());
  EXPECT_NE(junk.message().find("junk.zip"), std::string::npos);

  auto big = ResolveRomSource(Zip(ZipBuilder().Add("big.gba", Bytes(5000, 1))), temp_, 4096);
  ASSERT_FALSE(big.ok());
  EXPECT_NE(big.message().find("game.zip"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(temp_));
}

}  // namespace
}  // namespace qz
