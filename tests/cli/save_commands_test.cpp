// qz backup-saves, restore-saves, read-games and snapshots on a temporary virtual writer: the
// saves survive a format and a write in another order, and every destructive job says which
// snapshot it kept.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/test_folder.h"
#include "qz_runner.h"
#include "qz_test/gba_image.h"

namespace qz::cli {
namespace {

namespace fs = std::filesystem;

class QzSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Qz("virtual create '" + Dir() + "' --size 16M").code, 0);
    for (const char* title : {"ALPHA", "BRAVO"}) {
      qz_test::GbaImage image(0x40000, 0);
      image.Title(title).GameCode(std::string(title).substr(0, 3) + "E");
      image.Put(0x1000, "SRAM_V113");
      image.Put(0x2000, title);
      image.Write(temp_.Path() / (std::string(title) + ".gba"));
    }
  }

  std::string Dir() { return (temp_.Path() / "writer").string(); }
  std::string On() { return "--device virtual:'" + Dir() + "' "; }
  std::string Game(const char* title) { return "'" + (temp_.Path() / (std::string(title) + ".gba")).string() + "' "; }
  fs::path Sram() { return fs::path(Dir()) / "sram.bin"; }
  QzRun Qz(const std::string& args) { return RunQz(temp_.Path(), args, ""); }

  // The 32 KB save area of the game in `slot` (each game has two 16 KB units).
  std::string SaveOf(std::uint32_t slot) { return qz_test::ReadText(Sram()).substr((slot - 1) * 0x8000, 0x8000); }

  PrivateTempFolder temp_{testing::TestTempParent()};
};

TEST_F(QzSaves, SavesSurviveAFormatAndAWriteInAnotherOrder) {
  ASSERT_EQ(Qz(On() + "write --yes " + Game("ALPHA") + Game("BRAVO")).code, 0);
  std::string ram = qz_test::ReadText(Sram());
  for (std::size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<char>(i * 7 + i / 0x8000);
  std::ofstream(Sram(), std::ios::binary | std::ios::trunc) << ram;
  const std::string alpha = SaveOf(1), bravo = SaveOf(2);

  const std::string folder = (temp_.Path() / "saves").string();
  QzRun run = Qz(On() + "backup-saves '" + folder + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "Slot 1, ALPHA: save kept in 1-ALPHA.sav\nSlot 2, BRAVO: save kept in 2-BRAVO.sav\n");

  run = Qz(On() + "format --yes");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.err.find("The saves were kept first in snapshot "), std::string::npos) << run.err;
  ASSERT_EQ(Qz(On() + "write --yes " + Game("BRAVO") + Game("ALPHA")).code, 0);

  run = Qz(On() + "restore-saves '" + folder + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "Slot 2, ALPHA: save put back (kept from slot 1)\nSlot 1, BRAVO: save put back (kept from slot 2)\n");
  EXPECT_EQ(SaveOf(2), alpha);
  EXPECT_EQ(SaveOf(1), bravo);

  run = Qz("snapshots --json");
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json list = nlohmann::json::parse(run.out);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["job"], "restore-saves");
  EXPECT_EQ(list[1]["job"], "format");
  EXPECT_EQ(list[1]["games"][0]["title"], "ALPHA");

  // The snapshot before the format, exported, holds the saves as they were.
  const std::string exported = (temp_.Path() / "exported").string();
  run = Qz("snapshots export " + list[1]["id"].get<std::string>() + " '" + exported + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(qz_test::ReadText(fs::path(exported) / "1-ALPHA.sav"), alpha);

  // Turned off, a format keeps none.
  run = Qz(On() + "format --yes --no-snapshot");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.find("snapshot"), std::string::npos) << run.err;
  EXPECT_EQ(nlohmann::json::parse(Qz("snapshots --json").out).size(), 2u);
}

TEST_F(QzSaves, ReadGamesAndBadFolders) {
  ASSERT_EQ(Qz(On() + "write --yes " + Game("ALPHA")).code, 0);
  const std::string games = (temp_.Path() / "games").string();
  QzRun run = Qz(On() + "read-games '" + games + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "Slot 1, ALPHA: game read into 1-ALPHA.gba\n");
  EXPECT_TRUE(fs::exists(fs::path(games) / "manifest.json"));

  // A folder of games is no folder of saves; a missing one is said by name; an unknown
  // snapshot too.
  run = Qz(On() + "restore-saves '" + games + "'");
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("it lists read-back games, not saves"), std::string::npos) << run.err;
  run = Qz(On() + "restore-saves '" + (temp_.Path() / "none").string() + "'");
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("none/manifest.json"), std::string::npos) << run.err;
  run = Qz(On() + "snapshots restore 20000101-000000");
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("There is no snapshot 20000101-000000."), std::string::npos) << run.err;
  EXPECT_EQ(Qz("snapshots").out, "No snapshots have been kept yet.\n");
}

}  // namespace
}  // namespace qz::cli
