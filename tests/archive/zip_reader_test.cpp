#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "qz/archive/zip_reader.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"
#include "qz_test/zip_builder.h"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using qz_test::ZipBuilder;
using qz_test::ZipMemberRecipe;

Bytes Pattern(std::size_t size, unsigned seed = 1) {
  Bytes data(size);
  std::uint32_t x = seed;
  for (auto& b : data) {
    x = x * 1103515245 + 12345;
    b = static_cast<std::uint8_t>((x >> 16) % 7 == 0 ? x >> 8 : 'a' + (x >> 20) % 4);
  }
  return data;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  qz_test::WriteText(path, std::string(bytes.begin(), bytes.end()));
}

class ZipReaderTest : public ::testing::Test {
 protected:
  std::filesystem::path Archive(const Bytes& bytes, const char* name = "a.zip") {
    const auto path = dir_ / name;
    WriteBytes(path, bytes);
    return path;
  }
  // Everything below the scratch folder except the archives.
  std::vector<std::string> Extracted() {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(out_)) {
      files.push_back(std::filesystem::relative(e.path(), out_).string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }
  void SetUp() override { std::filesystem::create_directory(out_); }

  qz_test::ScratchDir dir_;
  std::filesystem::path out_ = dir_ / "out";
};

TEST_F(ZipReaderTest, ReadsTheMemberTableAndExtractsStoredAndDeflated) {
  const Bytes big = Pattern(300000);
  ZipBuilder zip;
  zip.Add("readme.txt", Pattern(100, 2), 0).Add("roms/", {}, 0).Add("roms/game.gba", big, 8);
  zip.Add("empty.gba", {}, 0);
  ZipReader reader;
  ASSERT_TRUE(reader.Open(Archive(zip.Build("a comment"))).ok());
  ASSERT_EQ(reader.EntryCount(), 4u);
  EXPECT_EQ(reader.EntryName(2), "roms/game.gba");
  EXPECT_TRUE(reader.Entry(1).isFolder);
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(reader.ExtractEntry(i, out_, 65535).ok()) << reader.EntryName(i);
  }
  EXPECT_EQ(qz_test::ReadBytes(out_ / "roms" / "game.gba"), big);
  EXPECT_EQ(qz_test::ReadBytes(out_ / "readme.txt"), Pattern(100, 2));
  EXPECT_EQ(std::filesystem::file_size(out_ / "empty.gba"), 0u);
  // A second extraction replaces the copy.
  EXPECT_TRUE(reader.ExtractEntry(2, out_, 4096).ok());
  EXPECT_EQ(qz_test::ReadBytes(out_ / "roms" / "game.gba"), big);
}

TEST_F(ZipReaderTest, ExtractedFileTakesTimeAndPermissions) {
  ZipMemberRecipe recipe;
  recipe.name = "game.gba";
  recipe.data = Pattern(1000);
  recipe.externalAttributes = 0100754u << 16;
  ZipMemberRecipe dos = recipe;
  dos.name = "dos.gba";
  dos.madeBy = 0x0014;  // MS-DOS host
  dos.externalAttributes = 0x01;  // read-only: the owner keeps write access anyway
  ZipReader reader;
  ASSERT_TRUE(reader.Open(Archive(ZipBuilder().Add(recipe).Add(dos).Build())).ok());
  ASSERT_TRUE(reader.ExtractEntry(0, out_, 65535).ok());
  ASSERT_TRUE(reader.ExtractEntry(1, out_, 65535).ok());
  struct stat st{};
  ASSERT_EQ(::stat((out_ / "game.gba").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0754u);
  std::tm t{};
  const std::time_t when = st.st_mtime;
  localtime_r(&when, &t);
  EXPECT_EQ(t.tm_year + 1900, 2020);
  EXPECT_EQ(t.tm_mon + 1, 6);
  EXPECT_EQ(t.tm_mday, 15);
  EXPECT_EQ(t.tm_hour, 12);
  EXPECT_EQ(t.tm_min, 30);
  ASSERT_EQ(::stat((out_ / "dos.gba").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(ZipReaderTest, NamesFromCodePage437OrUtf8) {
  ZipMemberRecipe cp437;
  cp437.name = "M\x81ller.gba";  // 0x81 is u with diaeresis in code page 437
  ZipMemberRecipe utf8;
  utf8.name = "\xE6\xB8\xB8\xE6\x88\x8F.gba";
  utf8.flags = 0x0800;
  ZipReader reader;
  ASSERT_TRUE(reader.Open(Archive(ZipBuilder().Add(cp437).Add(utf8).Build())).ok());
  EXPECT_EQ(reader.EntryName(0), "M\xC3\xBCller.gba");
  EXPECT_EQ(reader.Entry(0).storedName, "M\x81ller.gba");
  EXPECT_EQ(reader.EntryName(1), "\xE6\xB8\xB8\xE6\x88\x8F.gba");
  ASSERT_TRUE(reader.ExtractEntry(0, out_, 65535).ok());
  EXPECT_TRUE(std::filesystem::exists(out_ / "M\xC3\xBCller.gba"));
}

TEST_F(ZipReaderTest, FindsTheEndRecordWhereverTheSearchBufferSplitsIt) {
  const Bytes data = Pattern(50);
  for (std::size_t comment : {0u, 1u, 2u, 3u, 1000u, 1001u, 1002u, 1003u, 1004u, 2047u, 65535u}) {
    ZipReader reader;
    reader.SetBufferSizes(100, 100);  // raised to 1,024
    const auto path = Archive(ZipBuilder().Add("x.gba", data).Build(std::string(comment, 'c')));
    ASSERT_TRUE(reader.Open(path).ok()) << comment;
    ASSERT_EQ(reader.EntryCount(), 1u) << comment;
    ASSERT_TRUE(reader.ExtractEntry(0, out_, 7).ok()) << comment;
    EXPECT_EQ(qz_test::ReadBytes(out_ / "x.gba"), data);
  }
}

TEST_F(ZipReaderTest, EmptyArchiveHasNoMembers) {
  ZipReader reader;
  ASSERT_TRUE(reader.Open(Archive(ZipBuilder().Build())).ok());
  EXPECT_EQ(reader.EntryCount(), 0u);
  EXPECT_FALSE(reader.ExtractEntry(0, out_, 65535).ok());
}

struct BadCase {
  const char* name;
  ZipMemberRecipe recipe;
  const char* message;  // part of the error
};

ZipMemberRecipe Member(std::string name, std::uint16_t method = 8) {
  ZipMemberRecipe recipe;
  recipe.name = std::move(name);
  recipe.data = Pattern(70000);
  recipe.method = method;
  return recipe;
}

template <typename F>
ZipMemberRecipe With(ZipMemberRecipe recipe, F change) {
  change(recipe);
  return recipe;
}

TEST_F(ZipReaderTest, BadMembersStopWithAnErrorAndLeaveNothing) {
  const BadCase cases[] = {
      {"BadCrc", With(Member("a.gba"), [](auto& s) { s.crc = 1234; }), "CRC"},
      {"BadStoredCrc", With(Member("a.gba", 0), [](auto& s) { s.crc = 1234; }), "CRC"},
      {"InflatesBeyondItsSize", With(Member("a.gba"), [](auto& s) { s.uncompressedSize = 1000; }),
       "more data"},
      {"InflatesShortOfItsSize",
       With(Member("a.gba"), [](auto& s) { s.uncompressedSize = 70001; }), "less data"},
      {"CompressedDataCut", With(Member("a.gba"), [](auto& s) { s.compressedSize = 100; }),
       "end early"},
      {"StoredSizesDiffer", With(Member("a.gba", 0), [](auto& s) { s.uncompressedSize = 5; }),
       "sizes"},
      {"NotDeflateData", With(Member("a.gba"), [](auto& s) { s.payload = Bytes(100, 0xFF); }),
       "inflated"},
      {"LocalHeaderOffsetWrong", With(Member("a.gba"), [](auto& s) { s.localHeaderOffset = 7; }),
       "local header"},
      {"LocalHeaderOutside", With(Member("a.gba"), [](auto& s) { s.localHeaderOffset = 0x7FFFFFF0; }),
       "outside"},
      {"DataOutside", With(Member("a.gba", 0), [](auto& s) {
         s.compressedSize = 0x7FFFFFF0;
         s.uncompressedSize = 0x7FFFFFF0;
       }), "outside"},
      {"Encrypted", With(Member("a.gba"), [](auto& s) { s.flags = 1; }), "encrypted"},
      {"OtherMethod", Member("a.gba", 12), "(BZip2, method 12)"},
      {"UnknownMethod", Member("a.gba", 77), "(method 77)"},
      {"ParentFolder", Member("../a.gba"), "outside the folder"},
      {"NestedParentFolder", Member("roms/../../a.gba"), "outside the folder"},
      {"Absolute", Member((dir_ / "abs.gba").string()), "outside the folder"},
      {"OnlyDots", Member("./"), "outside the folder"},
      {"Link", With(Member("a.gba", 0), [](auto& s) { s.externalAttributes = 0120777u << 16; }),
       "link"},
  };
  for (const auto& c : cases) {
    const auto path = Archive(ZipBuilder().Add(c.recipe).Build(), "bad.zip");
    ZipReader reader;
    ASSERT_TRUE(reader.Open(path).ok()) << c.name;
    const Status status = reader.ExtractEntry(0, out_, 65535);
    ASSERT_FALSE(status.ok()) << c.name;
    EXPECT_NE(status.message().find(path.string()), std::string::npos) << c.name;
    EXPECT_NE(status.message().find(c.message), std::string::npos)
        << c.name << ": " << status.message();
    EXPECT_TRUE(Extracted().empty()) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "a.gba"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "abs.gba"));
}

TEST_F(ZipReaderTest, LinksInTheFolderAreNotFollowed) {
  std::filesystem::create_directory(dir_ / "elsewhere");
  std::filesystem::create_directory_symlink(dir_ / "elsewhere", out_ / "roms");
  std::filesystem::create_symlink(dir_ / "elsewhere" / "t.gba", out_ / "t.gba");
  ZipReader reader;
  const auto archive = Archive(ZipBuilder().Add(Member("roms/a.gba")).Add(Member("t.gba")).Build());
  ASSERT_TRUE(reader.Open(archive).ok());
  for (std::size_t i = 0; i < 2; ++i) {
    const Status status = reader.ExtractEntry(i, out_, 65535);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find(archive.string()), std::string::npos) << status.message();
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "elsewhere"));
}

TEST_F(ZipReaderTest, ChunkSizeZeroFails) {
  ZipReader reader;
  ASSERT_TRUE(reader.Open(Archive(ZipBuilder().Add(Member("a.gba")).Build())).ok());
  EXPECT_FALSE(reader.ExtractEntry(0, out_, 0).ok());
  EXPECT_TRUE(Extracted().empty());
}

TEST_F(ZipReaderTest, ArchivesThatCannotBeOpened) {
  const Bytes good = ZipBuilder().Add(Member("a.gba")).Build();
  Bytes badDirectory = good;
  badDirectory[badDirectory.size() - 6] ^= 0x40;  // central directory offset
  Bytes spanned = good;
  spanned[spanned.size() - 18] = 1;  // disk number
  Bytes zip64 = good;
  for (int k = 0; k < 4; ++k) zip64[zip64.size() - 6 + k] = 0xFF;
  const std::pair<const char*, Bytes> cases[] = {
      {"Empty", {}},
      {"NotZip", Pattern(100000)},
      {"BadDirectoryOffset", badDirectory},
      {"Spanned", spanned},
      {"Zip64", zip64},
  };
  for (const auto& [name, bytes] : cases) {
    const auto path = Archive(bytes, "bad.zip");
    ZipReader reader;
    const Status status = reader.Open(path);
    ASSERT_FALSE(status.ok()) << name;
    EXPECT_NE(status.message().find(path.string()), std::string::npos) << name;
  }
  ZipReader reader;
  EXPECT_FALSE(reader.Open(dir_ / "missing.zip").ok());
  EXPECT_FALSE(reader.Open(dir_.path()).ok());
}

TEST_F(ZipReaderTest, TruncatedAtEveryOffsetFailsCleanly) {
  const Bytes full = ZipBuilder().Add(Member("a.gba")).Add("b.gba", Pattern(100), 0).Build();
  for (std::size_t cut = 0; cut < full.size(); cut += 97) {
    const auto path = Archive(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)), "cut.zip");
    ZipReader reader;
    if (!reader.Open(path).ok()) continue;
    for (std::size_t i = 0; i < reader.EntryCount(); ++i) {
      if (reader.ExtractEntry(i, out_, 65535).ok()) continue;
      EXPECT_FALSE(std::filesystem::exists(out_ / reader.EntryName(i))) << cut;
    }
  }
}

TEST_F(ZipReaderTest, ReadsWhatTheZipToolWrites) {
  const Bytes data = Pattern(200000);
  std::filesystem::create_directory(dir_ / "src");
  std::filesystem::create_directory(dir_ / "src" / "roms");
  WriteBytes(dir_ / "src" / "roms" / "game.gba", data);
  WriteBytes(dir_ / "src" / "note.txt", Pattern(10));
  const std::string command = "cd '" + (dir_ / "src").string() +
                              "' && zip -q -r ../tool.zip roms note.txt && zip -q -0 ../tool.zip note.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ZipReader reader;
  ASSERT_TRUE(reader.Open(dir_ / "tool.zip").ok());
  std::vector<std::string> names;
  const auto fresh = out_ / "not" / "there";  // missing folders are made
  for (std::size_t i = 0; i < reader.EntryCount(); ++i) {
    names.push_back(reader.EntryName(i));
    ASSERT_TRUE(reader.ExtractEntry(i, fresh, 65535).ok()) << reader.EntryName(i);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"roms/", "roms/game.gba", "note.txt"}));
  EXPECT_EQ(qz_test::ReadBytes(fresh / "roms" / "game.gba"), data);
  EXPECT_EQ(qz_test::ReadBytes(fresh / "note.txt"), Pattern(10));
}

TEST(ZipNames, ExtensionTests) {
  EXPECT_TRUE(IsZipPath("/x/game.gba.zip"));
  EXPECT_FALSE(IsZipPath("/x/game.zip.gba"));
  EXPECT_FALSE(IsZipPath("/x/GAME.ZIP"));
  EXPECT_FALSE(IsZipPath("zip"));
  EXPECT_TRUE(IsGbaName("roms/game.gba"));
  EXPECT_FALSE(IsGbaName("GAME.GBA"));
  EXPECT_FALSE(IsGbaName("gba"));
  EXPECT_FALSE(IsGbaName("roms.gba/"));
}

}  // namespace
}  // namespace qz
