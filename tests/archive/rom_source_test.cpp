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
  };
  const Case cases[] = {
      {"SecondMemberAfterReadme", ZipBuilder().Add("readme.txt", {1}).Add("game.gba", {2}), "game.gba"},
      {"FirstOfTwo", ZipBuilder().Add("one.gba", {1}).Add("two.gba", {2}), "one.gba"},
      {"InAFolder", ZipBuilder().Add("roms/game.gba", {3}), "roms/game.gba"},
      {"UpperCaseNotChosen", ZipBuilder().Add("GAME.GBA", {1}), ""},
      {"NameWithoutDot", ZipBuilder().Add("gba", {1}), ""},
      {"Empty", ZipBuilder(), ""},
  };
  for (const auto& c : cases) {
    const auto path = Zip(c.zip);
    auto source = ResolveRomSource(path, temp_, kMax);
    ASSERT_TRUE(source.ok()) << c.name << ": " << source.message();
    if (c.chosen.empty()) {
      EXPECT_FALSE(source->has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(source->has_value()) << c.name;
    const auto image = (*source)->imageFile;
    // temp/zipXXXXXX/<member name>
    const std::string relative = image.lexically_relative(temp_).string();
    EXPECT_EQ(relative.substr(0, 3), "zip") << c.name;
    EXPECT_EQ(relative.substr(10), c.chosen) << c.name;
    EXPECT_EQ((*source)->sourcePath, path) << c.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(image)) << c.name;
  }
}

TEST_F(ResolveRomSourceTest, SameMemberNameInTwoArchivesKeepsTwoCopies) {
  const auto a = ResolveRomSource(Zip(ZipBuilder().Add("game.gba", {1}), "a.zip"), temp_, kMax);
  const auto b = ResolveRomSource(Zip(ZipBuilder().Add("game.gba", {2}), "b.zip"), temp_, kMax);
  ASSERT_TRUE(a.ok() && a->has_value() && b.ok() && b->has_value());
  EXPECT_NE((*a)->imageFile, (*b)->imageFile);
  EXPECT_EQ(qz_test::ReadBytes((*a)->imageFile), Bytes{1});
  EXPECT_EQ(qz_test::ReadBytes((*b)->imageFile), Bytes{2});
}

TEST_F(ResolveRomSourceTest, PlainFilesAreTheirOwnImage) {
  for (const char* name : {"game.zip.gba", "GAME.ZIP", "game.bin"}) {
    auto source = ResolveRomSource(dir_ / name, temp_, kMax);
    ASSERT_TRUE(source.ok());
    ASSERT_TRUE(source->has_value());
    EXPECT_EQ((*source)->imageFile, dir_ / name);
    EXPECT_TRUE((*source)->sourcePath.empty());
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
