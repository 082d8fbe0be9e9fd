// The ROM database reader: files shaped as the published ones, and files that must be refused
// with a reason (broken XML, foreign documents, entities, bad numbers, hostile paths).
#include <gtest/gtest.h>

#include <string>

#include "qz/dat/rom_database.h"
#include "qz_test/gba_image.h"
#include "qz_test/hostile_files.h"
#include "qz_test/scratch_dir.h"

namespace qz::dat {
namespace {

// As the preservation groups publish them: the public document type, a header, one <rom> a
// game, upper-case hex in some files, a bad dump, a game nobody dumped.
constexpr char kRealShaped[] = R"dat(<?xml version="1.0"?>
<!DOCTYPE datafile PUBLIC "-//Logiqx//DTD ROM Management Datafile//EN" "http://www.logiqx.com/Dats/datafile.dtd">
<datafile>
	<header>
		<name>Nintendo - Game Boy Advance</name>
		<description>Nintendo - Game Boy Advance</description>
		<version>20260101-120000</version>
		<author>someone</author>
	</header>
	<game name="Alpha Quest (USA)">
		<description>Alpha Quest (USA)</description>
		<rom name="Alpha Quest (USA).gba" size="4194304" crc="0a1b2c3d" md5="00112233445566778899aabbccddeeff" sha1="00112233445566778899AABBCCDDEEFF00112233"/>
	</game>
	<game name="Cat &amp; Mouse (Europe) (En,Fr,De)">
		<description>Cat &amp; Mouse (Europe) (En,Fr,De)</description>
		<rom name="Cat &amp; Mouse (Europe) (En,Fr,De).gba" size="8388608" crc="FFFFFFFF" status="baddump"/>
	</game>
	<game name="Never Dumped (Japan)">
		<rom name="Never Dumped (Japan).gba" size="4194304" status="nodump"/>
	</game>
	<machine name="Sha Only (World)">
		<rom name="Sha Only (World).gba" size="16" sha1="ffffffffffffffffffffffffffffffffffffffff"/>
	</machine>
</datafile>
)dat";

TEST(RomDatabaseTest, ReadsAFileShapedAsThePublishedOnes) {
  const Result<RomDatabase> read = ParseRomDatabase(kRealShaped);
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(read->name, "Nintendo - Game Boy Advance");
  EXPECT_EQ(read->version, "20260101-120000");
  ASSERT_EQ(read->roms.size(), 3u);  // the game nobody dumped has nothing to compare with

  const DatRom& alpha = read->roms[0];
  EXPECT_EQ(alpha.game, "Alpha Quest (USA)");
  EXPECT_EQ(alpha.name, "Alpha Quest (USA).gba");
  EXPECT_EQ(alpha.size, 4194304u);
  EXPECT_EQ(alpha.crc32, 0x0a1b2c3du);
  ASSERT_TRUE(alpha.sha1);
  EXPECT_EQ(HexText(*alpha.sha1), "00112233445566778899aabbccddeeff00112233");
  EXPECT_FALSE(alpha.badDump);

  const DatRom& cat = read->roms[1];
  EXPECT_EQ(cat.name, "Cat & Mouse (Europe) (En,Fr,De).gba");
  EXPECT_EQ(cat.crc32, 0xFFFFFFFFu);
  EXPECT_FALSE(cat.sha1);
  EXPECT_TRUE(cat.badDump);

  EXPECT_EQ(read->roms[2].game, "Sha Only (World)");
  EXPECT_FALSE(read->roms[2].crc32);
  EXPECT_EQ(HexText(0x0000abcdu), "0000abcd");
}

std::string Datafile(const std::string& rom) {
  return "<datafile><game name=\"G\">" + rom + "</game></datafile>";
}

struct RefusedCase {
  const char* name;
  std::string xml;
  const char* reason;  // a part of the message
};

TEST(RomDatabaseTest, RefusesFilesThatAreNoDatabaseOrHostileSayingWhy) {
  const RefusedCase cases[] = {
      {"Empty", "", "not well-formed XML"},
      {"NotXml", "PK\x03\x04 a zip", "not well-formed XML"},
      {"Unclosed", "<datafile><game name=\"G\">", "not well-formed XML"},
      {"OtherDocument", "<html><body/></html>", "root element is <html>, not <datafile>"},
      {"NoRoms", "<datafile><header><name>n</name></header></datafile>", "lists no ROM"},
      {"OnlyUndumped", Datafile("<rom name=\"a\" size=\"1\" status=\"nodump\"/>"), "lists no ROM"},
      // Entities, the way to make a small file expand to gigabytes or read other files.
      {"BillionLaughs",
       "<?xml version=\"1.0\"?><!DOCTYPE datafile [<!ENTITY lol \"lol\">"
       "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
       "<datafile><game name=\"&lol2;\"/></datafile>",
       "refers to the entity &lol;"},
      {"InternalSubsetWithoutReference",
       "<!DOCTYPE datafile [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + Datafile("<rom name=\"a\" size=\"1\" crc=\"00000000\"/>"),
       "a DOCTYPE with an internal subset"},
      {"UndeclaredEntity", Datafile("<rom name=\"&nbsp;\" size=\"1\" crc=\"00000000\"/>"),
       "refers to the entity &nbsp;"},
      {"BareAmpersand", Datafile("<rom name=\"Cat & Mouse\" size=\"1\" crc=\"00000000\"/>"),
       "refers to the entity &;"},
      // Numbers that are none.
      {"SizeWithLetters", Datafile("<rom name=\"a.gba\" size=\"12k\" crc=\"00000000\"/>"),
       "the ROM a.gba has a size that is not a number of bytes (12k)"},
      {"NegativeSize", Datafile("<rom name=\"a.gba\" size=\"-1\" crc=\"00000000\"/>"), "(-1)"},
      {"HexSize", Datafile("<rom name=\"a.gba\" size=\"0x10\" crc=\"00000000\"/>"), "(0x10)"},
      {"SizeTooLarge", Datafile("<rom name=\"a.gba\" size=\"99999999999999999999\" crc=\"00000000\"/>"),
       "not a number of bytes"},
      {"MissingSize", Datafile("<rom name=\"a.gba\" crc=\"00000000\"/>"), "not a number of bytes ()"},
      {"ShortCrc", Datafile("<rom name=\"a.gba\" size=\"1\" crc=\"1234567\"/>"),
       "the ROM a.gba has a crc that is not 8 hex digits (1234567)"},
      {"CrcNotHex", Datafile("<rom name=\"a.gba\" size=\"1\" crc=\"zz345678\"/>"), "(zz345678)"},
      {"CrcWithSign", Datafile("<rom name=\"a.gba\" size=\"1\" crc=\"+1234567\"/>"), "(+1234567)"},
      {"ShortSha1", Datafile("<rom name=\"a.gba\" size=\"1\" sha1=\"0011\"/>"),
       "has a sha1 that is not 40 hex digits (0011)"},
      {"UnnamedRomNamedByItsGame", Datafile("<rom size=\"x\" crc=\"00000000\"/>"), "the ROM G has"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<RomDatabase> read = ParseRomDatabase(c.xml);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.message().find(c.reason), std::string::npos) << read.message();
  }
}

TEST(RomDatabaseTest, LoadNamesTheFileAndCapsItsLength) {
  qz_test::ScratchDir dir;
  qz_test::WriteText(dir / "good.dat", kRealShaped);
  const Result<RomDatabase> good = LoadRomDatabase(dir / "good.dat");
  ASSERT_TRUE(good.ok()) << good.message();
  EXPECT_EQ(good->roms.size(), 3u);

  qz_test::WriteText(dir / "page.xml", "<html/>");
  Result<RomDatabase> refused = LoadRomDatabase(dir / "page.xml");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.message(), "The ROM database " + (dir / "page.xml").string() +
                                   " cannot be used: it is no ROM database: its root element is "
                                   "<html>, not <datafile>.");

  refused = LoadRomDatabase(dir / "missing.dat");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find((dir / "missing.dat").string()), std::string::npos);

  // One byte past the cap: refused by its length, before anything is read.
  qz_test::MakeHostile(dir / "huge.dat", qz_test::Hostile::kHugeSparse, kMaxDatabaseBytes + 1);
  refused = LoadRomDatabase(dir / "huge.dat");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("it is larger than " + std::to_string(kMaxDatabaseBytes) + " bytes"),
            std::string::npos)
      << refused.message();
}

TEST(RomDatabaseTest, RefusesWhatIsNoFileAtOnce) {
  qz_test::Watchdog watchdog;
  qz_test::ScratchDir dir;
  for (const qz_test::HostileCase& c : qz_test::kHostileFiles) {
    SCOPED_TRACE(c.name);
    const auto path = dir / (std::string(c.name) + ".dat");
    qz_test::MakeHostile(path, c.kind);
    const Result<RomDatabase> read = LoadRomDatabase(path);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.message().find(path.string()), std::string::npos) << read.message();
  }
}

}  // namespace
}  // namespace qz::dat
