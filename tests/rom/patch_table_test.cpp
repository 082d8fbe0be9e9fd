#include <gtest/gtest.h>

#include "qz/rom/patch_table.h"
#include "qz_test/gba_image.h"
#include "qz_test/patch_db.h"
#include "qz_test/scratch_dir.h"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using qz_test::PatchDbBuilder;

std::string TitleOf(const PatchRecord& record) {
  std::string title(record.title.begin(), record.title.end());
  return title.substr(0, title.find('\0'));
}

PatchDbBuilder ThreeRecords() {
  PatchDbBuilder db;
  db.Record("FIRST").Section(0x100, {1, 2}, {3, 4}).Section(0x200, {5}, {6});
  db.Record("SECOND").Section(0x10, {7, 7, 7}, {8, 8, 8});
  db.Record("THIRD").Section(0, {}, {});
  return db;
}

TEST(PatchDatabase, ReadsRecordsAndSectionsInOrder) {
  const PatchTable table = ParsePatchDatabase(ThreeRecords().bytes());
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(TitleOf(table[0]), "FIRST");
  ASSERT_EQ(table[0].sections.size(), 2u);
  EXPECT_EQ(table[0].sections[1].offset, 0x200u);
  EXPECT_EQ(table[0].sections[1].expected, Bytes{5});
  EXPECT_EQ(table[0].sections[1].replacement, Bytes{6});
  EXPECT_EQ(table[1].sections[0].replacement, (Bytes{8, 8, 8}));
  EXPECT_EQ(TitleOf(table[2]), "THIRD");
  EXPECT_TRUE(table[2].sections[0].expected.empty());
}

TEST(PatchDatabase, StoppingRules) {
  struct Case {
    const char* name;
    PatchDbBuilder db;
    std::vector<std::string> titles;
    std::vector<std::size_t> sections;
  };
  Case cases[] = {
      {"BadTagEndsReading",
       PatchDbBuilder().Record("A").Section(1, {1}, {2}).Raw("GameNamX").Record("B"),
       {"A"}, {1}},
      // A title followed by something else keeps the record without sections; the next record
      // starts behind those 7 bytes.
      {"TitleWithoutSection",
       PatchDbBuilder().Record("A").Raw("XXXXXXX").Record("B").Section(1, {1}, {2}),
       {"A", "B"}, {0, 1}},
      {"TitleAtEnd", PatchDbBuilder().Record("A"), {"A"}, {0}},
      {"OversizedSectionDropsRecord",
       PatchDbBuilder().Record("A").Section(1, {1}, {2}).Record("B").Section(1, {1}, {2})
           .Raw("SECTION").U32(0).U32(1025).Record("C"),
       {"A"}, {1}},
      {"LongestSectionAllowed",
       PatchDbBuilder().Record("A").Section(0, Bytes(1024, 1), Bytes(1024, 2)), {"A"}, {1}},
      {"PartialTagAfterSectionEnds",
       PatchDbBuilder().Record("A").Section(1, {1}, {2}).Raw("Game"), {"A"}, {1}},
      {"Empty", PatchDbBuilder(), {}, {}},
  };
  for (const auto& c : cases) {
    const PatchTable table = ParsePatchDatabase(c.db.bytes());
    std::vector<std::string> titles;
    std::vector<std::size_t> sections;
    for (const auto& record : table) {
      titles.push_back(TitleOf(record));
      sections.push_back(record.sections.size());
    }
    EXPECT_EQ(titles, c.titles) << c.name;
    EXPECT_EQ(sections, c.sections) << c.name;
  }
}

TEST(PatchDatabase, CutAtEveryOffsetKeepsAPrefixOfTheRecords) {
  const Bytes full = ThreeRecords().bytes();
  const PatchTable whole = ParsePatchDatabase(full);
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    const PatchTable part = ParsePatchDatabase(std::span(full).first(cut));
    ASSERT_LE(part.size(), whole.size()) << cut;
    for (std::size_t r = 0; r < part.size(); ++r) {
      EXPECT_EQ(part[r].title, whole[r].title) << cut;
      ASSERT_LE(part[r].sections.size(), whole[r].sections.size()) << cut;
      for (std::size_t s = 0; s < part[r].sections.size(); ++s) {
        EXPECT_EQ(part[r].sections[s].expected, whole[r].sections[s].expected) << cut;
        EXPECT_EQ(part[r].sections[s].replacement, whole[r].sections[s].replacement) << cut;
      }
    }
  }
}

TEST(PatchDatabase, LoadsFromFileOrIsEmpty) {
  qz_test::ScratchDir dir;
  EXPECT_TRUE(LoadPatchDatabase(dir / "Dif.bin").empty());
  EXPECT_TRUE(LoadPatchDatabase(dir.path()).empty());
  const auto bytes = ThreeRecords().bytes();
  qz_test::WriteText(dir / "Dif.bin", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(LoadPatchDatabase(dir / "Dif.bin").size(), 3u);
}

}  // namespace
}  // namespace qz
