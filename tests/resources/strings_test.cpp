// The string table's text source and formatting: the installed source replaces the texts, a
// translation may reorder its arguments, and a translation whose conversions do not fit the
// English text's is never handed the arguments.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "qz/resources/strings.h"
#include "qz/resources/text_source.h"

namespace qz::resources {
namespace {

class FakeSource : public TextSource {
 public:
  std::map<std::uint32_t, std::string> texts;
  std::string Translate(std::uint32_t id, std::string_view english) const override {
    const auto it = texts.find(id);
    return it != texts.end() ? it->second : std::string(english);
  }
};

class InstalledSource : public ::testing::Test {
 protected:
  void SetUp() override { SetTextSource(&source_); }
  void TearDown() override { SetTextSource(nullptr); }
  FakeSource source_;
};

TEST(StringTable, EnglishWithoutASource) {
  EXPECT_EQ(Text(kStrStatusNoCart), "No QZ cart found");
  EXPECT_EQ(Format(kStrRomVerifyFailed, 7), "ROM verify failed. Failed block is 7.");
  EXPECT_EQ(Text(1), "");
}

TEST(StringTable, IdsAreAscendingAndEachHasAText) {
  std::uint32_t previous = 0;
  for (const std::uint32_t id : TextIds()) {
    EXPECT_LT(previous, id);
    EXPECT_FALSE(EnglishText(id).empty()) << id;
    EXPECT_TRUE(Conversions(EnglishText(id))) << id;
    previous = id;
  }
}

// Each argument reaches the text as its conversion shows it, flags, width and precision kept,
// and "%%" stays one percent sign: the formatting is typed, printf's output is the same.
TEST(StringTable, EveryKindOfConversionShowsItsArgumentAsPrintfDoes) {
  EXPECT_EQ(Format(kStrProgressSramVerify, 12.345), "SRAM verify progress : 12.35%");
  EXPECT_EQ(Format(kStrStatusCartFound, 32.0, 1.5, 256.0),
            "Found QZ cart (Size : 32.00MB), RomSize remain: 1.50MB, SaverSize remain: 256KB");
  EXPECT_EQ(Format(kStrVerifyFailed, std::string("game"), 0xABu).find(
                "Verify failed: game does not read back as it was written (first difference at "
                "0x0000AB)."),
            0u);
  EXPECT_EQ(Format(kStrUnknownError, 0x1Fu), "Unknown error, return code is  0000001f.");
  EXPECT_EQ(Format(kStrProgressSeconds, 42ul), "42 sec");
  EXPECT_EQ(Format(kStrFileTooLarge, 18446744073709551615ull),
            "it is larger than 18446744073709551615 bytes");
  EXPECT_EQ(Format(kStrRomVerifyFailed, -1), "ROM verify failed. Failed block is -1.");
}

TEST_F(InstalledSource, TheSourceReplacesTexts) {
  source_.texts[kStrStatusNoCart] = "Keine QZ-Karte gefunden";
  source_.texts[kStrRomVerifyFailed] = "Block %d defekt.";
  EXPECT_EQ(Text(kStrStatusNoCart), "Keine QZ-Karte gefunden");
  EXPECT_EQ(Format(kStrRomVerifyFailed, 7), "Block 7 defekt.");
}

TEST_F(InstalledSource, ATranslationMayReorderItsArgumentsAndChangeTheirLook) {
  source_.texts[kStrRecoveryWriterLost] = "%2$s / %1$s";
  EXPECT_EQ(Format(kStrRecoveryWriterLost, "0x040000", "file"), "file / 0x040000");
  source_.texts[kStrVerifyFailed] = "%2$08X <- %1$-6s|";
  EXPECT_EQ(Format(kStrVerifyFailed, "game", 0xABu), "000000AB <- game  |");
}

TEST_F(InstalledSource, AnUnfitTranslationFallsBackToEnglish) {
  // Each would read an argument as the wrong type, or one that was never passed.
  for (const char* unfit : {"%s", "%d %d", "%1$d %s", "%2$d", "%n", "%"}) {
    source_.texts[kStrRomVerifyFailed] = unfit;
    EXPECT_EQ(Format(kStrRomVerifyFailed, 7), "ROM verify failed. Failed block is 7.") << unfit;
  }
}

struct ConversionCase {
  const char* format;
  std::optional<std::string> conversions;
};

TEST(StringTable, ConversionsInArgumentOrder) {
  const ConversionCase cases[] = {
      {"plain", ""},
      {"%.2f%% [%.2fM / %.2fM]", "f f f"},
      {"%s holds %llu bytes", "s llu"},
      {"code %.8x", "x"},
      {"%2$s at %1$s", "s s"},
      {"%1$s and %s", std::nullopt},   // numbered and unnumbered mixed
      {"%2$s only", std::nullopt},     // the first argument skipped
      {"%1$s %1$s", std::nullopt},     // one argument twice
      {"%n", std::nullopt},            // not a conversion the texts use
      {"ends with %", std::nullopt},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(Conversions(c.format), c.conversions) << c.format;
}

}  // namespace
}  // namespace qz::resources
