// qz info --dat and qz read-game --dat: files and read-back games checked against a ROM
// database the test writes in the published format, and databases qz must refuse.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "qz/dat/checksums.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"
#include "qz_test/zip_builder.h"
#include "qz_runner.h"

namespace qz::cli {
namespace {

using Bytes = std::vector<std::uint8_t>;

class DatCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    qz_test::GbaImage image(65536, 0);
    for (std::size_t i = 0xC0; i < image.bytes().size(); ++i) {
      image.bytes()[i] = static_cast<std::uint8_t>(i * 5 + (i >> 8));
    }
    image.Title("SKY RACER").GameCode("ASRE").MakerCode("01");
    game_ = image.bytes();
    image.Write(dir_ / "sky.gba");
  }

  QzRun Qz(const std::string& args) { return RunQz(dir_.path(), args); }
  std::string Path(const std::string& name) { return "'" + (dir_ / name).string() + "'"; }

  // A database in the published shape with one game per entry: name and bytes.
  std::string Database(const std::string& file, const std::vector<std::pair<std::string, Bytes>>& games) {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management "
        "Datafile//EN\" \"http://www.logiqx.com/Dats/datafile.dtd\">\n<datafile>\n"
        "\t<header>\n\t\t<name>Test - Game Boy Advance</name>\n\t</header>\n";
    for (const auto& [name, bytes] : games) {
      const dat::Checksums sums = dat::ChecksumsOf(bytes);
      xml += "\t<game name=\"" + name + "\">\n\t\t<description>" + name + "</description>\n" +
             "\t\t<rom name=\"" + name + ".gba\" size=\"" + std::to_string(sums.size) + "\" crc=\"" +
             dat::HexText(sums.crc32) + "\" sha1=\"" + dat::HexText(sums.sha1) + "\"/>\n\t</game>\n";
    }
    qz_test::WriteText(dir_ / file, xml + "</datafile>\n");
    return Path(file);
  }

  qz_test::ScratchDir dir_;
  Bytes game_;
};

TEST_F(DatCommands, InfoSaysKnownNearestOrNoneForEachFile) {
  Bytes other(4096, 0x42);
  const std::string known = Database("set.dat", {{"Sky Racer (USA)", game_}, {"Other (Japan)", other}});
  Bytes changed = game_;
  changed[0x5000] ^= 0xFF;
  qz_test::WriteText(dir_ / "sky racer (hack).gba", std::string(changed.begin(), changed.end()));
  const Bytes zip = qz_test::ZipBuilder().Add("inner/sky.gba", game_).Build();
  qz_test::WriteText(dir_ / "sky.zip", std::string(zip.begin(), zip.end()));
  qz_test::GbaImage unrelated(32768, 7);
  unrelated.Title("ZEBRA");
  unrelated.Write(dir_ / "zebra.gba");

  const QzRun run = Qz("info --json --dat " + known + " " + Path("sky.gba") + " " + Path("sky.zip") +
                       " " + Path("sky racer (hack).gba") + " " + Path("zebra.gba"));
  ASSERT_EQ(run.code, 0) << run.err;
  const auto all = nlohmann::json::parse(run.out);
  ASSERT_EQ(all.size(), 4u);
  const dat::Checksums sums = dat::ChecksumsOf(game_);
  // The archive's member is checked, not the archive.
  for (const int i : {0, 1}) {
    const auto& db = all[i]["database"];
    EXPECT_EQ(db["verdict"], "known") << db.dump();
    EXPECT_EQ(db["text"], "Known dump: Sky Racer (USA).gba");
    EXPECT_EQ(db["entry"]["game"], "Sky Racer (USA)");
    EXPECT_EQ(db["entry"]["size"], 65536);
    EXPECT_EQ(db["crc32"], dat::HexText(sums.crc32));
    EXPECT_EQ(db["sha1"], dat::HexText(sums.sha1));
  }
  EXPECT_EQ(all[2]["database"]["verdict"], "differs");
  EXPECT_EQ(all[2]["database"]["text"],
            "Matches no entry; the nearest is Sky Racer (USA).gba of 65536 bytes, whose checksums differ");
  EXPECT_EQ(all[3]["database"]["verdict"], "unknown");
  EXPECT_EQ(all[3]["database"]["entry"], nullptr);

  // Without --dat nothing is checked.
  EXPECT_FALSE(nlohmann::json::parse(Qz("info --json " + Path("sky.gba")).out)[0].contains("database"));

  const QzRun text = Qz("info --dat " + known + " " + Path("sky.gba"));
  ASSERT_EQ(text.code, 0);
  EXPECT_NE(text.out.find("  database:     Known dump: Sky Racer (USA).gba\n  checksums:    crc32 " +
                          dat::HexText(sums.crc32) + ", sha1 " + dat::HexText(sums.sha1) + "\n"),
            std::string::npos)
      << text.out;
}

TEST_F(DatCommands, ADatabaseThatCannotBeUsedStopsTheCommandFirst) {
  struct Case {
    const char* name;
    const char* xml;
    const char* reason;
  };
  const Case cases[] = {
      {"Entities", "<!DOCTYPE d [<!ENTITY a \"aaaa\">]><datafile>&a;</datafile>", "refers to the entity &a;"},
      {"NotADatabase", "<html/>", "its root element is <html>"},
      {"Broken", "<datafile><game>", "not well-formed XML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qz_test::WriteText(dir_ / "bad.dat", c.xml);
    for (const std::string& command : {"info --dat " + Path("bad.dat") + " " + Path("sky.gba"),
                                      "--device virtual:" + Path("none") + " read-game --dat " +
                                          Path("bad.dat") + " 1 " + Path("back.gba")}) {
      const QzRun run = Qz(command);
      EXPECT_EQ(run.code, 4);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find("qz: The ROM database " + (dir_ / "bad.dat").string() + " cannot be used: "),
                std::string::npos)
          << run.err;
      EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
  }
  EXPECT_EQ(Qz("info --dat " + Path("missing.dat") + " " + Path("sky.gba")).code, 4);
}

TEST_F(DatCommands, ReadGameChecksTheGameReadBack) {
  const std::string writer = (dir_ / "writer").string();
  ASSERT_EQ(Qz("virtual create '" + writer + "'").code, 0);
  const std::string on = "--device virtual:'" + writer + "' ";
  ASSERT_EQ(Qz(on + "write " + Path("sky.gba")).code, 0);

  // The cartridge's copy carries the writer's stamp in its header: it differs from the dump,
  // and the entry named is found by the header's title.
  const std::string original = Database("set.dat", {{"Sky Racer (USA)", game_}, {"Moon (USA)", Bytes(10, 1)}});
  QzRun run = Qz(on + "read-game --dat " + original + " 1 " + Path("back.gba"));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Read SKY RACER"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  database:     Matches no entry; the nearest is Sky Racer (USA).gba of 65536 "
                         "bytes, whose checksums differ\n"),
            std::string::npos)
      << run.out;

  // A database of what the cartridge holds knows it.
  const Bytes back = qz_test::ReadBytes(dir_ / "back.gba");
  const std::string ofCartridge = Database("cart.dat", {{"Sky Racer (Cartridge copy)", back}});
  run = Qz(on + "read-game 1 --dat " + ofCartridge + " " + Path("again.gba"));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("  database:     Known dump: Sky Racer (Cartridge copy).gba\n"), std::string::npos)
      << run.out;

  // Only read-game checks a dump.
  EXPECT_EQ(Qz(on + "backup-save --dat " + original + " 1 " + Path("s.sav")).code, 2);
}

}  // namespace
}  // namespace qz::cli
