// qz info and qz patch, run as the user runs them.
#include <gtest/gtest.h>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "qz/rom/patch_strings.h"
#include "qz_test/gba_image.h"
#include "qz_test/patch_db.h"
#include "qz_test/scratch_dir.h"
#include "qz_test/zip_builder.h"
#include "qz_runner.h"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using qz_test::GbaImage;

class RomCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "QZ_GH");
    GbaImage image(65536 + 100, 0x11);
    image.Title("MY GAME").GameCode("AMGE").MakerCode("01").Put(0x100, "EEPROM_V122");
    image.Put(0x1000, patch_strings::kStrings[5]).Put(0x2000, patch_strings::kStrings[6]);
    image.Fill(65536, 100, 0xFF);
    original_ = image.bytes();
    image.Write(game_);
    qz_test::WriteText(dir_ / "QZ_GH" / "Roms.Txt",
                       "[5]\nGameTitle = 'MY GAME'\nGameCode = 'AMGE'\nMakerCode = '01'\n");
    qz_test::WriteText(dir_ / "QZ_GH" / "0005.txt", "[Speed]\na=10,01\nb=20,02\n");
  }

  cli::QzRun Qz(const std::string& arguments) { return cli::RunQz(dir_.path(), arguments); }

  std::string Path(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

  qz_test::ScratchDir dir_;
  std::filesystem::path game_ = dir_ / "game.gba";
  Bytes original_;
};

TEST_F(RomCommandsTest, InfoDescribesImagesAndArchives) {
  const Bytes zip = qz_test::ZipBuilder().Add("readme.txt", {1}).Add("roms/game.gba", original_).Build();
  qz_test::WriteText(dir_ / "game.zip", std::string(zip.begin(), zip.end()));
  const cli::QzRun run = Qz("info --json " + Path(game_) + " " + Path(dir_ / "game.zip"));
  ASSERT_EQ(run.code, 0) << run.out;
  const auto all = nlohmann::json::parse(run.out);
  ASSERT_EQ(all.size(), 2u);
  for (const auto& j : all) {
    EXPECT_EQ(j["title"], "MY GAME");
    EXPECT_EQ(j["game_code"], "AMGE");
    EXPECT_EQ(j["maker_code"], "01");
    EXPECT_EQ(j["file_size"], 65636);
    EXPECT_EQ(j["size"], 65536);  // the 0xFF tail block is trimmed
    EXPECT_EQ(j["save_library"], 1);
    EXPECT_EQ(j["save_version"], 122);
    EXPECT_EQ(j["save_units"], 1);
    EXPECT_EQ(j["complement_ok"], true);
    EXPECT_EQ(j["cheat_file"], (dir_ / "QZ_GH" / "0005.txt").string());
    EXPECT_EQ(j["cheat_codes"], 2);
  }
  EXPECT_EQ(all[0]["file"], game_.string());
  EXPECT_EQ(all[1]["file"], (dir_ / "game.zip").string());
}

TEST_F(RomCommandsTest, InfoReadableLinesAndFailures) {
  GbaImage plain(32768);
  plain.Fill(0xBD, 1, static_cast<std::uint8_t>(plain[0xBD] + 1));  // a wrong complement
  plain.Write(dir_ / "plain.gba");
  cli::QzRun run = Qz("info " + Path(dir_ / "plain.gba"));
  ASSERT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("title:        plain"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("save library: none;"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("header check: invalid"), std::string::npos) << run.out;

  run = Qz("info --json " + Path(dir_ / "plain.gba") + " " + Path(dir_ / "missing.gba"));
  EXPECT_EQ(run.code, 4);
  const auto all = nlohmann::json::parse(run.out);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0]["save_version"].is_null());

  const Bytes empty = qz_test::ZipBuilder().Add("readme.txt", {1}).Build();
  qz_test::WriteText(dir_ / "none.zip", std::string(empty.begin(), empty.end()));
  EXPECT_EQ(Qz("info " + Path(dir_ / "none.zip")).code, 4);
  qz_test::WriteText(dir_ / "empty.gba", "");
  EXPECT_EQ(Qz("info " + Path(dir_ / "empty.gba")).code, 4);
  // A method that is not supported is named, not only numbered.
  const Bytes bzip2 = qz_test::ZipBuilder().Add("game.gba", original_, 12).Build();
  qz_test::WriteText(dir_ / "bzip2.zip", std::string(bzip2.begin(), bzip2.end()));
  run = Qz("info " + Path(dir_ / "bzip2.zip"));
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("(BZip2, method 12): game.gba"), std::string::npos) << run.err;
  EXPECT_EQ(Qz("info").code, 2);
}

// qz cheats lists the options of the game's cheat file as the manager's cheat list does.
TEST_F(RomCommandsTest, CheatsListsTheOptionsOfTheDatabase) {
  qz_test::WriteText(dir_ / "QZ_GH" / "0005.txt",
                     "\r\n[Speed]\r\nFire Ball=12EA0,FF,14\r\nSlow=20\r\n\r\n[Life]\r\nMax=100,63\r\n"
                     "\r\n[GameInfo]\r\nAuthor='Someone'\r\n");
  cli::QzRun run = Qz("cheats --json " + Path(game_));
  ASSERT_EQ(run.code, 0) << run.err;
  const auto j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["file"], game_.string());
  EXPECT_EQ(j["title"], "MY GAME");
  EXPECT_EQ(j["game_code"], "AMGE");
  EXPECT_EQ(j["cheat_file"], (dir_ / "QZ_GH" / "0005.txt").string());
  EXPECT_EQ(j["author"], "Someone");
  const auto option = [](const char* group, const char* name, const char* address, const char* data) {
    return nlohmann::json{{"group", group}, {"option", name}, {"address", address}, {"data", data},
                          {"enabled", false}};
  };
  EXPECT_EQ(j["options"], nlohmann::json::array({option("Speed", "Fire Ball", "12EA0", "FF,14"),
                                                 option("Speed", "Slow", "20", ""),
                                                 option("Life", "Max", "100", "63")}));

  run = Qz("cheats " + Path(game_));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, game_.string() + "\n"
                     "  title:        MY GAME\n"
                     "  cheat file:   " + (dir_ / "QZ_GH" / "0005.txt").string() + "\n"
                     "  author:       Someone\n"
                     "  Description  Option     Address  Data   Enable\n"
                     "  Speed        Fire Ball  12EA0    FF,14  Disable\n"
                     "  Speed        Slow       20              Disable\n"
                     "  Life         Max        100      63     Disable\n");

  // A game the index does not know has its fallback file, here missing in both folders: no
  // codes, and the file named is the user's, where the manager would save its cheats.
  GbaImage other(32768);
  other.Title("OTHER").GameCode("AOTE").MakerCode("02").Write(dir_ / "other.gba");
  run = Qz("cheats --json " + Path(dir_ / "other.gba"));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["cheat_file"],
            (dir_ / "data" / "QZClient" / "QZ_GH" / "OTHER~AOTE~02.txt").string());
  EXPECT_EQ(nlohmann::json::parse(run.out)["options"], nlohmann::json::array());
  run = Qz("cheats " + Path(dir_ / "other.gba"));
  EXPECT_NE(run.out.find("  no cheat codes\n"), std::string::npos) << run.out;

  // The user's own cheat file (where the manager saves edits) comes before the shipped one,
  // for qz as for the manager.
  const std::filesystem::path own = dir_ / "data" / "QZClient" / "QZ_GH";
  std::filesystem::create_directories(own);
  qz_test::WriteText(own / "0005.txt", "[Mine]\nz=30,03\n");
  for (const char* command : {"cheats --json ", "info --json "}) {
    run = Qz(command + Path(game_));
    ASSERT_EQ(run.code, 0) << run.err;
    auto described = nlohmann::json::parse(run.out);
    if (described.is_array()) described = described[0];
    EXPECT_EQ(described["cheat_file"], (own / "0005.txt").string()) << command;
  }
  EXPECT_EQ(nlohmann::json::parse(Qz("cheats --json " + Path(game_)).out)["options"][0]["group"], "Mine");

  // Files that cannot be looked up, and a bad command line.
  GbaImage::Raw(32768, 0x00).Write(dir_ / "raw.gba");
  run = Qz("cheats " + Path(dir_ / "raw.gba"));
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("qz: The file " + dir_.path().string() + "/raw.gba"), std::string::npos) << run.err;
  EXPECT_EQ(Qz("cheats " + Path(dir_ / "missing.gba")).code, 4);
  EXPECT_EQ(Qz("cheats").code, 2);
  EXPECT_EQ(Qz("cheats " + Path(game_) + " " + Path(game_)).code, 2);
}

TEST_F(RomCommandsTest, PatchWritesWhatTheWriteWouldUse) {
  const auto out = dir_ / "out.gba";
  cli::QzRun run = Qz("patch --json " + Path(game_) + " " + Path(out));
  ASSERT_EQ(run.code, 0);
  auto j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["method"], "library");
  EXPECT_EQ(j["patched"], true);
  EXPECT_EQ(j["diagnostics"], nlohmann::json::array({"Type de Backup: Eeprom, Version: 122"}));
  const Bytes patched = qz_test::ReadBytes(out);
  EXPECT_TRUE(std::equal(patch_strings::kStrings[7].begin(), patch_strings::kStrings[7].end(),
                         patched.begin() + 0x1000));

  qz_test::PatchDbBuilder db;
  db.Record("MY GAME").Section(0x3000, {0x11}, {0x99});
  qz_test::WriteText(dir_ / "db.bin", std::string(db.bytes().begin(), db.bytes().end()));
  run = Qz("patch --json --database " + Path(dir_ / "db.bin") + " " + Path(game_) + " " + Path(out));
  ASSERT_EQ(run.code, 0);
  j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["method"], "database");
  EXPECT_EQ(qz_test::ReadBytes(out)[0x3000], 0x99);

  GbaImage sram(32768);
  sram.Put(0x100, "SRAM_V113").Write(dir_ / "sram.gba");
  run = Qz("patch " + Path(dir_ / "sram.gba") + " " + Path(out));
  ASSERT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("Type de Backup: Sram, Version: 113\n"), std::string::npos) << run.out;
  EXPECT_EQ(qz_test::ReadBytes(out), sram.bytes());
}

// The image a write would use: a header without the logo gets it; a file that is no GBA image
// is refused before anything is written.
TEST_F(RomCommandsTest, PatchPutsTheLogoInPlaceAndRefusesWhatIsNoImage) {
  GbaImage homebrew(32768, 0x22);
  homebrew.Fill(0x04, 156, 0).Title("HOMEBREW");
  homebrew.Write(dir_ / "homebrew.gba");
  const auto out = dir_ / "out.gba";
  cli::QzRun run = Qz("patch " + Path(dir_ / "homebrew.gba") + " " + Path(out));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("lacked the GBA logo, which was put in place"), std::string::npos) << run.out;
  // The logo lies outside the bytes the complement sums: only the logo changes.
  GbaImage expected(32768, 0x22);
  expected.Title("HOMEBREW");
  EXPECT_EQ(qz_test::ReadBytes(out), expected.bytes());

  run = Qz("patch --json " + Path(dir_ / "homebrew.gba") + " " + Path(out));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["logo_put"], true);
  run = Qz("patch --json " + Path(game_) + " " + Path(out));
  EXPECT_EQ(nlohmann::json::parse(run.out)["logo_put"], false);

  GbaImage::Raw(300 * 1024, 0x5A).Write(dir_ / "rnd.bin");
  run = Qz("patch " + Path(dir_ / "rnd.bin") + " " + Path(dir_ / "rnd.out"));
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("rnd.bin is not a GBA image"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "rnd.out"));
}

TEST_F(RomCommandsTest, PatchFailures) {
  EXPECT_EQ(Qz("patch " + Path(dir_ / "missing.gba") + " " + Path(dir_ / "o.gba")).code, 4);
  EXPECT_EQ(Qz("patch " + Path(game_) + " " + Path(dir_ / "no" / "o.gba")).code, 4);
  EXPECT_EQ(Qz("patch --database " + Path(dir_ / "none.bin") + " " + Path(game_) + " " +
               Path(dir_ / "o.gba")).code, 4);
  EXPECT_EQ(Qz("patch " + Path(game_)).code, 2);
}

}  // namespace
}  // namespace qz
