#include "qz/saves/save_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "qz/resources/strings.h"
#include "qz_test/scratch_dir.h"

namespace qz {
namespace {

CartGame Game(std::uint32_t slot, std::string title, std::string code, std::uint32_t saveSize) {
  CartGame game;
  game.slot = slot;
  game.title = std::move(title);
  game.gameCode = std::move(code);
  game.flashOffset = 0x8000 * slot;
  game.romSize = 0x8000;
  game.saveOffset = 0x4000 * slot;
  game.saveSize = saveSize;
  return game;
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

const CartridgeKey kCart{0x00890089, 32u << 20};

TEST(SaveFolder, FileNamesAreSafeForEveryTitle) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {{"POKEMON EMER", "3-POKEMON_EMER.sav"},
               {"../../etc", "3-.._.._etc.sav"},
               {"A/B\\C:D", "3-A_B_C_D.sav"},
               {"", "3-_.sav"},
               {".hidden", "3-.hidden.sav"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FolderFileName(Game(3, c.title, "", 1), FolderKind::kSaves), c.name) << c.title;
  }
  EXPECT_EQ(FolderFileName(Game(12, "ZELDA", "", 0), FolderKind::kGames), "12-ZELDA.gba");
}

TEST(SaveFolder, WrittenFolderReadsBackWithEveryByte) {
  qz_test::ScratchDir dir;
  const std::vector<std::uint8_t> first(0x4000, 0x11), second(0x8000, 0x22);
  const FolderItem items[] = {{Game(2, "BRAVO", "BBBE", 0x8000), second},
                              {Game(1, "ALPHA", "AAAE", 0x4000), first}};
  const std::filesystem::path folder = dir / "new" / "saves";
  Result<SaveFolder> written = WriteSaveFolder(folder, FolderKind::kSaves, kCart, items);
  ASSERT_TRUE(written.ok()) << written.message();

  Result<SaveFolder> read = ReadSaveFolder(folder, FolderKind::kSaves);
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(read->cart, kCart);
  ASSERT_EQ(read->files.size(), 2u);
  EXPECT_EQ(read->files[0].game, items[1].game);  // slot order
  EXPECT_EQ(read->files[0].file, "1-ALPHA.sav");
  EXPECT_EQ(*ReadFolderFile(folder, read->files[0]), first);
  EXPECT_EQ(*ReadFolderFile(folder, read->files[1]), second);
  EXPECT_EQ(Slurp(folder / "2-BRAVO.sav").size(), 0x8000u);
}

TEST(SaveFolder, AChangedFileIsFoundByItsChecksum) {
  qz_test::ScratchDir dir;
  const std::vector<std::uint8_t> bytes(0x4000, 0x33);
  const FolderItem items[] = {{Game(1, "ALPHA", "AAAE", 0x4000), bytes}};
  ASSERT_TRUE(WriteSaveFolder(dir.path(), FolderKind::kSaves, kCart, items).ok());
  Result<SaveFolder> read = ReadSaveFolder(dir.path(), FolderKind::kSaves);
  ASSERT_TRUE(read.ok());
  for (const std::string& changed : {std::string(0x4000, '\x34'), std::string(0x2000, '\x33')}) {
    Put(dir / "1-ALPHA.sav", changed);
    Result<std::vector<std::uint8_t>> file = ReadFolderFile(dir.path(), read->files[0]);
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.message().find("1-ALPHA.sav"), std::string::npos) << file.message();
  }
  std::filesystem::remove(dir / "1-ALPHA.sav");
  EXPECT_FALSE(ReadFolderFile(dir.path(), read->files[0]).ok());
}

TEST(SaveFolder, ManifestsThatCannotBeUsedAreRefusedByName) {
  qz_test::ScratchDir dir;
  const std::string game =
      R"({"slot":1,"title":"A","gameCode":"","flashOffset":0,"romSize":0,"saveOffset":0,"saveSize":1)";
  const struct {
    const char* name;
    std::string manifest;  // empty: none
    std::uint32_t why;     // 0: the reader's own message
  } cases[] = {
      {"missing", "", 0},
      {"not json", "{", resources::kStrManifestNotOurs},
      {"an array", "[]", resources::kStrManifestNotOurs},
      {"games, not saves", R"({"kind":"games","cartridge":{"id":1,"size":2},"games":[]})",
       resources::kStrManifestListsGames},
      {"field of the wrong type", R"({"kind":"saves","cartridge":{"id":"x","size":2},"games":[]})",
       resources::kStrManifestNotOurs},
      {"a file outside the folder",
       R"({"kind":"saves","cartridge":{"id":1,"size":2},"games":[)" + game +
           R"(,"file":"../x.sav","sha256":""}]})",
       resources::kStrManifestNotOurs},
      {"an absolute file",
       R"({"kind":"saves","cartridge":{"id":1,"size":2},"games":[)" + game +
           R"(,"file":"/etc/passwd","sha256":""}]})",
       resources::kStrManifestNotOurs},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / kManifestName);
    if (!c.manifest.empty()) Put(dir / kManifestName, c.manifest);
    Result<SaveFolder> read = ReadSaveFolder(dir.path(), FolderKind::kSaves);
    ASSERT_FALSE(read.ok()) << c.name;
    EXPECT_NE(read.message().find(kManifestName), std::string::npos) << c.name << ": " << read.message();
    if (c.why != 0) {
      EXPECT_NE(read.message().find(resources::Text(c.why)), std::string::npos) << c.name;
    }
  }
}

TEST(SaveFolder, AFolderThatCannotBeMadeWritesNothing) {
  qz_test::ScratchDir dir;
  Put(dir / "file", "x");
  const std::vector<std::uint8_t> bytes(16, 0);
  const FolderItem items[] = {{Game(1, "ALPHA", "AAAE", 16), bytes}};
  Result<SaveFolder> written = WriteSaveFolder(dir / "file" / "saves", FolderKind::kSaves, kCart, items);
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.message().find("file/saves"), std::string::npos) << written.message();
}

}  // namespace
}  // namespace qz
