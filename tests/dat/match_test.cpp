// The checksums of a dump and its match against a database: known, bad, the nearest entry of a
// dump that differs, and none.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "qz/dat/checksums.h"
#include "qz/dat/match.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz::dat {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed + (i >> 9));
  return bytes;
}

std::span<const std::uint8_t> Span(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ChecksumsTest, KnownValuesAndFilesReadInPieces) {
  const Checksums check = ChecksumsOf(Span("123456789"));
  EXPECT_EQ(check.size, 9u);
  EXPECT_EQ(HexText(check.crc32), "cbf43926");
  EXPECT_EQ(HexText(check.sha1), "f7c3bc1d808e04732adf679965ccc34ca7ae3441");
  const Checksums empty = ChecksumsOf({});
  EXPECT_EQ(empty.crc32, 0u);
  EXPECT_EQ(HexText(empty.sha1), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

  // Longer than one piece of the file reader, and not a whole number of them.
  qz_test::ScratchDir dir;
  const Bytes bytes = Pattern((3u << 20) + 77, 1);
  qz_test::WriteText(dir / "game.gba", std::string(bytes.begin(), bytes.end()));
  const Result<Checksums> file = ChecksumsOfFile(dir / "game.gba", 32u << 20);
  ASSERT_TRUE(file.ok()) << file.message();
  const Checksums whole = ChecksumsOf(bytes);
  EXPECT_EQ(file->size, whole.size);
  EXPECT_EQ(file->crc32, whole.crc32);
  EXPECT_EQ(file->sha1, whole.sha1);

  const Result<Checksums> tooLarge = ChecksumsOfFile(dir / "game.gba", 1u << 20);
  ASSERT_FALSE(tooLarge.ok());
  EXPECT_NE(tooLarge.message().find("larger than"), std::string::npos) << tooLarge.message();
}

// A database of the dumps `alpha` (both checksums), `bad` (a bad dump) and `crcOnly`, and
// entries nobody here dumped, for the nearest entry.
class MatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto rom = [](const char* game, const Bytes& bytes, bool crc, bool sha1, const char* extra = "") {
      const Checksums sums = ChecksumsOf(bytes);
      std::string text = std::string("<game name=\"") + game + "\"><rom name=\"" + game + ".gba\" size=\"" +
                         std::to_string(sums.size) + "\"";
      if (crc) text += " crc=\"" + HexText(sums.crc32) + "\"";
      if (sha1) text += " sha1=\"" + HexText(sums.sha1) + "\"";
      return text + extra + "/></game>";
    };
    const std::string xml =
        "<datafile><header><name>Test set</name></header>" + rom("Alpha Quest (USA)", alpha_, true, true) +
        rom("Bad Luck (Europe)", bad_, true, true, " status=\"baddump\"") +
        rom("Crc Only (Japan)", crcOnly_, true, false) +
        rom("Gamma Story (USA)", Pattern(1000, 9), true, true) +
        rom("Gamma Story (Japan)", Pattern(2000, 9), true, true) +
        rom("Gamma Story Two (USA)", Pattern(3000, 9), true, true) + "</datafile>";
    Result<RomDatabase> parsed = ParseRomDatabase(xml);
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    database_ = std::move(*parsed);
  }

  Bytes alpha_ = Pattern(4096, 1);
  Bytes bad_ = Pattern(2048, 2);
  Bytes crcOnly_ = Pattern(512, 3);
  RomDatabase database_;
};

struct MatchCase {
  const char* name;
  Bytes dump;
  std::vector<std::string> names;
  Verdict verdict;
  const char* entry;  // the entry named, or "" for none
  const char* text;
};

TEST_F(MatchTest, SaysKnownBadNearestOrNone) {
  Bytes changed = alpha_;
  changed[100] ^= 1;
  Bytes longer = alpha_;
  longer.resize(8192, 0xFF);
  const MatchCase cases[] = {
      // Known whatever the file is called: the checksums decide.
      {"Known", alpha_, {"renamed.bin"}, Verdict::kKnown, "Alpha Quest (USA).gba",
       "Known dump: Alpha Quest (USA).gba"},
      {"KnownByCrcAlone", crcOnly_, {}, Verdict::kKnown, "Crc Only (Japan).gba", "Known dump"},
      {"BadDump", bad_, {"x.gba"}, Verdict::kBadDump, "Bad Luck (Europe).gba",
       "Known bad dump: Bad Luck (Europe).gba"},
      {"ChecksumDiffers", changed, {"/somewhere/alpha quest.gba"}, Verdict::kDiffers,
       "Alpha Quest (USA).gba",
       "Matches no entry; the nearest is Alpha Quest (USA).gba of 4096 bytes, whose checksums differ"},
      {"SizeDiffers", longer, {"out.gba", "ALPHA QUEST"}, Verdict::kDiffers, "Alpha Quest (USA).gba",
       "Matches no entry; the nearest is Alpha Quest (USA).gba of 4096 bytes (this dump has 8192)"},
      // The most shared words first, then the closest size, then the first in the file.
      {"MostWords", Pattern(1000, 50), {"gamma story two.gba"}, Verdict::kDiffers,
       "Gamma Story Two (USA).gba", "3000 bytes"},
      {"ClosestSize", Pattern(1900, 50), {"gamma.gba"}, Verdict::kDiffers, "Gamma Story (Japan).gba",
       "2000 bytes"},
      {"FirstOfEqual", Pattern(1500, 50), {"gamma.gba"}, Verdict::kDiffers, "Gamma Story (USA).gba",
       "1000 bytes"},
      // Tags in brackets and extensions are no words of a name.
      {"OnlyTags", Pattern(1000, 50), {"(USA) [!].gba"}, Verdict::kUnknown, "",
       "Matches no entry of the database"},
      {"NoSharedWord", Pattern(1000, 50), {"delta.gba", "DELTA"}, Verdict::kUnknown, "",
       "Matches no entry of the database"},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Checksums sums = ChecksumsOf(c.dump);
    const Match match = MatchDump(database_, sums, c.names);
    EXPECT_EQ(match.verdict, c.verdict);
    EXPECT_EQ(match.entry ? match.entry->name : "", c.entry);
    EXPECT_NE(VerdictText(match, sums).find(c.text), std::string::npos) << VerdictText(match, sums);
  }
  EXPECT_EQ(VerdictMark(Verdict::kKnown), "Verified");
  EXPECT_STREQ(VerdictName(Verdict::kBadDump), "bad-dump");
}

TEST_F(MatchTest, CheckerSeesAFileThatChanged) {
  qz_test::ScratchDir dir;
  const auto file = dir / "game.gba";
  qz_test::WriteText(file, std::string(alpha_.begin(), alpha_.end()));
  DumpChecker checker(std::make_shared<const RomDatabase>(database_));
  Result<DumpChecker::Checked> checked = checker.Check(file, {"game.gba"}, 1u << 20);
  ASSERT_TRUE(checked.ok()) << checked.message();
  EXPECT_EQ(checked->match.verdict, Verdict::kKnown);
  EXPECT_EQ(checked->match.entry, &checker.database().roms[0]);

  // Same length, another content and time: checked again, not taken from before.
  Bytes other = alpha_;
  other[0] ^= 0xFF;
  qz_test::WriteText(file, std::string(other.begin(), other.end()));
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
  checked = checker.Check(file, {"alpha quest.gba"}, 1u << 20);
  ASSERT_TRUE(checked.ok());
  EXPECT_EQ(checked->match.verdict, Verdict::kDiffers);

  EXPECT_FALSE(checker.Check(dir / "missing.gba", {}, 1u << 20).ok());
}

}  // namespace
}  // namespace qz::dat
