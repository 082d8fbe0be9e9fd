#include <gtest/gtest.h>

#include "qz/rom/patch_strings.h"
#include "qz/rom/save_patch.h"
#include "qz/platform/testing/scripted_host.h"
#include "qz_test/gba_image.h"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using patch_strings::kStrings;
using qz_test::GbaImage;
using testing::ScriptedHost;

Bytes At(const Bytes& image, std::size_t offset, std::size_t length) {
  return Bytes(image.begin() + static_cast<std::ptrdiff_t>(offset),
               image.begin() + static_cast<std::ptrdiff_t>(offset + length));
}
Bytes S(std::span<const std::uint8_t> s) { return Bytes(s.begin(), s.end()); }

// An image of the generic layout: the five probes planted.
GbaImage GenericImage(const char* marker) {
  GbaImage image(65536, 0x11);
  image.Put(0x100, marker)
      .Put(0x1000, patch_strings::kProbe1)
      .Put(0x2000, patch_strings::kProbe2)
      .Put(0x3000, kStrings[6])  // probe 3: where the write routine goes
      .Put(0x4000, kStrings[5])  // probe 4: where the read routine goes
      .Put(0x5000, patch_strings::kProbe5);
  return image;
}

TEST(PatchEepromInImage, GenericCaseRewritesReadAndWriteRoutines) {
  ScriptedHost host;
  GbaImage image = GenericImage("EEPROM_V122");
  ASSERT_EQ(PatchEepromInImage(image.bytes(), host), EepromPatchResult::kPatched);
  EXPECT_EQ(At(image.bytes(), 0x3000, 40), S(kStrings[8]));
  EXPECT_EQ(At(image.bytes(), 0x4000, 40), S(kStrings[7]));
  EXPECT_EQ(image.size(), 65536u);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST(PatchEepromInImage, GenericCaseNeedsEveryProbe) {
  ScriptedHost host;
  for (std::size_t probe = 0; probe < 5; ++probe) {
    GbaImage image = GenericImage("EEPROM_V124");
    image.Fill(0x1000 * (probe + 1), 8, 0x22);
    const Bytes before = image.bytes();
    EXPECT_EQ(PatchEepromInImage(image.bytes(), host), EepromPatchResult::kPatternMissing) << probe;
    EXPECT_EQ(image.bytes(), before) << probe;
  }
}

TEST(PatchEepromInImage, WithoutEepromTheUserDecides) {
  ScriptedHost host;
  const std::string question =
      "This game probably does not have EEPROM saving support!\n\nContinue EEPROM patching?";
  host.Script({Answer::kNo, Answer::kYes});
  GbaImage image = GenericImage("NO MARKER");
  const Bytes before = image.bytes();
  EXPECT_EQ(PatchEepromInImage(image.bytes(), host), EepromPatchResult::kDeclined);
  EXPECT_EQ(image.bytes(), before);
  EXPECT_EQ(PatchEepromInImage(image.bytes(), host), EepromPatchResult::kPatched);
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[0].text, question);
  EXPECT_EQ(host.Boxes()[0].caption, "FAT");
  EXPECT_EQ(host.Boxes()[0].buttons, Buttons::kYesNo);
}

struct RelocatedCase {
  friend void PrintTo(const RelocatedCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  const char* marker;
  std::span<const std::uint8_t> hook;
  std::span<const std::uint8_t> address;
  std::span<const std::uint8_t> newAddress;
  std::span<const std::uint8_t> routine;
  std::size_t literal;      // routine bytes holding the return address
  std::uint32_t back;       // return offset behind the hook
  Bytes stub;               // expected stub with the routine at 0x8000
};

class RelocatedEepromTest : public ::testing::TestWithParam<RelocatedCase> {};

TEST_P(RelocatedEepromTest, RoutineGoesIntoTheBlankEnd) {
  const auto& c = GetParam();
  ScriptedHost host;
  constexpr std::size_t kHook = 0x1000;
  GbaImage image(65536, 0xFF);  // used part ends at 0x7F00..0x7FFF: routine at 0x8000
  image.Fill(0xC0, 0x7F00 - 0xC0, 0x11).Fill(0x7F00, 0x40, 0x22).Put(0x100, c.marker);
  image.Put(kHook, c.hook).Put(0x2000, c.address);
  image.Put(0x80, c.address);  // before the hook: never touched
  ASSERT_EQ(PatchEepromInImage(image.bytes(), host), EepromPatchResult::kPatched);
  EXPECT_EQ(At(image.bytes(), kHook, 10), c.stub);
  EXPECT_EQ(At(image.bytes(), 0x2000, 24), S(c.newAddress));
  EXPECT_EQ(At(image.bytes(), 0x80, 24), S(c.address));
  Bytes routine = S(c.routine);
  const std::uint32_t back = kHook + c.back;
  routine[c.literal] = static_cast<std::uint8_t>(back);
  routine[c.literal + 1] = static_cast<std::uint8_t>(back >> 8);
  routine[c.literal + 2] = static_cast<std::uint8_t>(back >> 16);
  EXPECT_EQ(At(image.bytes(), 0x8000, routine.size()), routine);
  // The constant tables are working copies' sources only: never modified.
  EXPECT_EQ(c.routine[c.literal], 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RelocatedEepromTest,
    ::testing::Values(
        RelocatedCase{"V111", "EEPROM_V111", kStrings[3].first(10), kStrings[0].first(24),
                      kStrings[1], kStrings[2], 184, 0x21,
                      {0x00, 0x48, 0x00, 0x47, 0x01, 0x80, 0x00, 0x08, 0x79, 0x68}},
        RelocatedCase{"V112", "EEPROM_V112", kStrings[3].last(10), kStrings[0].last(24),
                      patch_strings::kNewAddress2, patch_strings::kRoutine2, 164, 0x13,
                      {0x01, 0x4c, 0x20, 0x47, 0x00, 0x00, 0x01, 0x80, 0x00, 0x08}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatchEepromInImage, RelocationFailuresLeaveTheImageUnchanged) {
  ScriptedHost host;
  struct Case {
    const char* name;
    const char* marker;
    bool hook;
    bool address;
    std::size_t usedEnd;
    EepromPatchResult result;
  };
  const Case cases[] = {
      {"UnknownUnits", "EEPROM_V113", true, true, 0x4000, EepromPatchResult::kVersionNotHandled},
      {"NoHook", "EEPROM_V111", false, true, 0x4000, EepromPatchResult::kPatternMissing},
      {"NoAddressBehindHook", "EEPROM_V111", true, false, 0x4000,
       EepromPatchResult::kPatternMissing},
      {"NoRoom", "EEPROM_V111", true, true, 0xFF00, EepromPatchResult::kNoRoom},
  };
  for (const auto& c : cases) {
    GbaImage image(65536, 0xFF);
    image.Fill(0xC0, c.usedEnd - 0xC0, 0x11).Put(0x100, c.marker);
    if (c.hook) image.Put(0x1000, kStrings[3].first(10));
    if (c.address) image.Put(0x2000, kStrings[0].first(24));
    const Bytes before = image.bytes();
    EXPECT_EQ(PatchEepromInImage(image.bytes(), host), c.result) << c.name;
    EXPECT_EQ(image.bytes(), before) << c.name;
  }
}

TEST(PatchEepromInImage, MarkerAtTheVeryEndTakesTheGenericCase) {
  ScriptedHost host;
  GbaImage image(4096, 0x11);
  image.Put(4096 - 6, "EEPROM");
  EXPECT_EQ(PatchEepromInImage(image.bytes(), host), EepromPatchResult::kPatternMissing);
}

}  // namespace
}  // namespace qz
