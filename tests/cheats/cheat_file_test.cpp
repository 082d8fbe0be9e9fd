#include <gtest/gtest.h>

#include "qz/cheats/gold_finger.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct CodeView {
  std::string group;
  std::string name;
  std::uint32_t address;
  Bytes data;
  bool operator==(const CodeView&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const CodeView& c) {
    os << c.group << "/" << c.name << "@" << std::hex << c.address << ":";
    for (auto b : c.data) os << " " << int(b);
    return os;
  }
};

std::vector<CodeView> Codes(const GoldFingerSet& set) {
  std::vector<CodeView> out;
  if (!set.game) return out;
  for (const auto& g : set.game->groups) {
    if (!g) continue;
    for (const auto& c : g->codes) {
      if (c) out.push_back({g->name, c->name, c->address, c->data});
    }
  }
  return out;
}

GoldFingerSet WithGame() {
  GoldFingerSet set;
  set.game = std::make_unique<GoldFingerGame>();
  return set;
}

class CheatFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File(std::string_view text) {
    const auto path = dir_ / ("c" + std::to_string(count_++) + ".txt");
    qz_test::WriteText(path, text);
    return path;
  }
  qz_test::ScratchDir dir_;
  int count_ = 0;
};

TEST_F(CheatFileTest, ReadsGroupsOptionsAndAuthor) {
  GoldFingerSet set = WithGame();
  set.LoadCheatFile(File("\r\n[Speed]\r\nFire Ball=12EA0,FF,14\r\n  Speed = 12ea0 ff 14\n"
                         "Big=1FF,1FF,G1\r\nNoData=20\r\n\r\n[Other]\nx=1\n\n"
                         "[GameInfo]\r\nAuthor='Someone'\r\n"),
                    true);
  const std::vector<CodeView> expected = {
      {"Speed", "Fire Ball", 0x12EA0, {0xFF, 0x14}},
      {"Speed", "Speed ", 0x12EA0, {0xFF, 0x14}},
      {"Speed", "Big", 0x1FF, {0xFF, 0x00}},
      {"Speed", "NoData", 0x20, {}},
      {"Other", "x", 1, {}},
  };
  EXPECT_EQ(Codes(set), expected);
  EXPECT_EQ(set.game->author, "Someone");
  EXPECT_EQ(set.game->groups[0]->liveCount, 4);
  EXPECT_EQ(set.state, GoldFingerState::kAllDisabled);
  EXPECT_EQ(set.game->filePath, dir_ / "c0.txt");
}

TEST_F(CheatFileTest, QuirksOfTheLayout) {
  GoldFingerSet set = WithGame();
  // A header right behind an option line ends the group and is swallowed; its options hold no
  // brackets and are skipped. After [GameInfo] quoted text starts a group.
  set.LoadCheatFile(File("[A]\na=1,01\n[B]\nb=2,02\n\n[GameInfo]\nAuthor='X'\n'Quoted'\nq=3\n"),
                    false);
  const std::vector<CodeView> expected = {{"A", "a", 1, {1}}, {"Quoted", "q", 3, {}}};
  EXPECT_EQ(Codes(set), expected);
  EXPECT_TRUE(set.game->filePath.empty());
}

TEST_F(CheatFileTest, LoadAppendsAndNeedsAGame) {
  const auto file = File("[G]\nx=1,AA\n");
  GoldFingerSet none;
  none.LoadCheatFile(file, true);
  EXPECT_EQ(none.game, nullptr);

  GoldFingerSet set = WithGame();
  set.LoadCheatFile(file, false);
  set.LoadCheatFile(file, false);
  EXPECT_EQ(Codes(set).size(), 2u);

  GoldFingerSet missing = WithGame();
  missing.LoadCheatFile(dir_ / "none.txt", true);
  EXPECT_EQ(missing.game->filePath, dir_ / "none.txt");
  EXPECT_TRUE(missing.game->groups.empty());
  EXPECT_EQ(missing.state, GoldFingerState::kNoGoldenFinger);
}

TEST_F(CheatFileTest, JunkAndEndlessLinesNeverFail) {
  std::string junk;
  for (int i = 0; i < 20000; ++i) junk += static_cast<char>((i * 37) % 256);
  std::string endless = "[G]\nx=" + std::string(1 << 20, '1') + "\n";
  for (const auto& text : {junk, endless, std::string("[G]\n=\n"), std::string("[GameInfo]")}) {
    GoldFingerSet set = WithGame();
    set.LoadCheatFile(File(text), false);
    EXPECT_EQ(set.state, GoldFingerState::kAllDisabled);
  }
}

TEST_F(CheatFileTest, SavesWithCrLfAndReadsBack) {
  GoldFingerSet set = WithGame();
  set.game->author = "Me";
  set.NewCode();
  set.game->groups[0]->name = "Speed";
  auto& code = *set.game->groups[0]->codes[0];
  code.name = "Fire Ball";
  code.address = 0x12EA0;
  code.data = {0xFF, 0x14};
  set.NewCode();  // deleted below: an empty slot is skipped
  set.game->groups[1].reset();
  set.NewCode();
  set.game->groups[2]->name = "Empty";
  set.game->groups[2]->codes[0]->name = "z";
  const auto file = dir_ / "out.txt";
  ASSERT_TRUE(set.SaveCheatFile(file).ok());
  const Bytes text = qz_test::ReadBytes(file);
  EXPECT_EQ(std::string(text.begin(), text.end()),
            "\r\n[Speed]\r\nFire Ball=12EA0,FF,14\r\n\r\n[Empty]\r\nz=0\r\n\r\n[GameInfo]\r\n"
            "Author='Me'\r\n");

  GoldFingerSet back = WithGame();
  back.LoadCheatFile(file, false);
  EXPECT_EQ(Codes(back), Codes(set));
  EXPECT_EQ(back.game->author, "Me");
}

TEST_F(CheatFileTest, SaveFailuresLeaveNothingBehind) {
  GoldFingerSet set = WithGame();
  EXPECT_FALSE(set.SaveCheatFile().ok());  // no file path
  EXPECT_FALSE(set.SaveCheatFile(dir_ / "missing" / "x.txt").ok());
  GoldFingerSet empty;
  EXPECT_FALSE(empty.SaveCheatFile(dir_ / "x.txt").ok());
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(CheatFileTest, ModifiedSetIsWrittenBackWhenDestroyed) {
  const auto file = File("[G]\nx=1,AA\n");
  const auto untouched = File("[G]\nx=1,AA\n");
  {
    GoldFingerSet set = WithGame();
    set.LoadCheatFile(file, true);
    set.game->groups[0]->codes[0]->data = {0xBB};
    set.modified = true;
    GoldFingerSet moved = std::move(set);  // one write-back, by the set that owns the game
    GoldFingerSet plain = WithGame();
    plain.LoadCheatFile(untouched, true);
    plain.game->groups[0]->codes[0]->data = {0xCC};
  }
  const Bytes text = qz_test::ReadBytes(file);
  EXPECT_EQ(std::string(text.begin(), text.end()),
            "\r\n[G]\r\nx=1,BB\r\n\r\n[GameInfo]\r\nAuthor=''\r\n");
  const Bytes kept = qz_test::ReadBytes(untouched);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "[G]\nx=1,AA\n");
}

TEST(GoldFingerState, CountsPresentOptions) {
  GoldFingerSet set;
  EXPECT_EQ(set.UpdateState(), GoldFingerState::kNoGoldenFinger);
  EXPECT_EQ(set.NewCode(), 0);
  EXPECT_EQ(set.NewCode(), 65536);
  EXPECT_EQ(set.game->number, -1);
  EXPECT_EQ(set.UpdateState(), GoldFingerState::kAllDisabled);
  set.game->groups[0]->codes[0]->enabled = true;
  EXPECT_EQ(set.UpdateState(), GoldFingerState::kPartEnabled);
  set.game->groups[1]->codes[0].reset();  // every option of group 1 deleted
  EXPECT_EQ(set.UpdateState(), GoldFingerState::kAllEnabled);
  set.game->groups[0]->codes[0].reset();
  EXPECT_EQ(set.UpdateState(), GoldFingerState::kNoGoldenFinger);
}

TEST(ApplyToImage, EnabledOptionsInOrderInsideTheImage) {
  GoldFingerSet set;
  auto add = [&](std::uint32_t address, Bytes data, bool enabled) {
    const auto key = set.NewCode();
    auto& code = *set.game->groups[static_cast<std::size_t>(key / 65536)]->codes[0];
    code.address = address;
    code.data = std::move(data);
    code.enabled = enabled;
  };
  add(1, {0xA1, 0xA2}, true);
  add(2, {0xB1, 0xB2}, true);        // overlaps: the later option wins
  add(5, {0xC1}, false);             // disabled: writes nothing
  add(7, {0xD1, 0xD2, 0xD3}, true);  // straddles the end: only the byte inside
  add(8, {0xE1}, true);              // at the end: nothing
  add(0xFFFFFFFF, {0xF1, 0xF2}, true);
  Bytes image(8, 0);
  set.ApplyToImage(image);
  EXPECT_EQ(image, (Bytes{0, 0xA1, 0xB1, 0xB2, 0, 0, 0, 0xD1}));
}

}  // namespace
}  // namespace qz
