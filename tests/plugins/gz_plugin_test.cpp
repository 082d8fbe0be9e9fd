// gzgl.so, our gzip plug-in: a demo game gzipped here goes through the ROM list and through qz
// info and qz write as the plain image does; damaged, oversized and foreign files are declined
// and leave nothing behind.
#include <gtest/gtest.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "plugin_fixture.h"
#include "qz/jobs/rom_list.h"
#include "qz/plugins/rom_plug_ins.h"
#include "qz_runner.h"
#include "qz_test/hostile_files.h"

namespace qz::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kDemo = std::filesystem::path(QZ_DEMO_GAMES_DIR) / "demo-alpha.gba";

void Gzip(const Bytes& bytes, const std::filesystem::path& to) {
  gzFile out = gzopen(to.c_str(), "wb1");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())),
            static_cast<int>(bytes.size()));
  ASSERT_EQ(gzclose(out), Z_OK);
}

void WriteBytes(const std::filesystem::path& to, const Bytes& bytes) {
  qz_test::WriteText(to, std::string(bytes.begin(), bytes.end()));
}

TEST(GzPlugIn, IsBuiltBesideThePrograms) {
  EXPECT_EQ(std::filesystem::path(QZ_GZ_PLUGIN),
            std::filesystem::path(QZ_BIN_DIR) / "PlugIns" / "gzgl.so");
}

// The list holds the gzipped game as it holds the plain one; the image it writes is the
// unpacked game, in the process's private folder.
TEST(GzPlugIn, ListTakesAGzippedGameAsThePlainOne) {
  PlugInFixture fx;
  fx.Install(QZ_GZ_PLUGIN, "gzgl.so");
  const Bytes demo = qz_test::ReadBytes(kDemo);
  Gzip(demo, fx.dir / "demo-alpha.gba.gz");
  RomList list(*fx.session, fx.system, true);
  list.SetPlugIns(&fx.loader);
  ASSERT_TRUE(list.AddRomFile(kDemo).ok());
  const AddResult added = list.AddRomFile(fx.dir / "demo-alpha.gba.gz");
  ASSERT_TRUE(added.ok()) << added.message;
  const RomEntry& plain = list.entries()[0];
  const RomEntry& packed = list.entries()[1];
  EXPECT_EQ(packed.title, "DEMO ALPHA");
  EXPECT_EQ(packed.title, plain.title);
  EXPECT_EQ(packed.fileName, "demo-alpha");
  EXPECT_EQ(packed.size, plain.size);
  EXPECT_EQ(packed.saveUnits, plain.saveUnits);
  EXPECT_EQ(packed.sourcePath, fx.dir / "demo-alpha.gba.gz");
  EXPECT_EQ(packed.path.filename(), "demo-alpha.gba");
  EXPECT_EQ(packed.path.parent_path().parent_path(), fx.system.TempFolder());
  EXPECT_EQ(qz_test::ReadBytes(packed.path), demo);
  EXPECT_EQ(fx.loader.open, 0);

  // The same name again gets a folder of its own.
  ASSERT_TRUE(list.AddRomFile(fx.dir / "demo-alpha.gba.gz").ok());
  EXPECT_NE(list.entries()[2].path, packed.path);
}

// Unsafe or foreign input is declined before anything is kept: the list then loads the file
// itself and finds no GBA header.
TEST(GzPlugIn, DeclinesWhatIsNotASoundGzippedImageOfACartridgeSize) {
  const Bytes demo = qz_test::ReadBytes(kDemo);
  PlugInFixture fx;
  Gzip(demo, fx.dir / "good.gz");
  const Bytes good = qz_test::ReadBytes(fx.dir / "good.gz");
  Bytes corrupt = good;
  corrupt[corrupt.size() / 2] ^= 0x55;
  Bytes badCrc = good;
  badCrc[badCrc.size() - 6] ^= 0x01;  // the stored CRC-32
  const Bytes truncated(good.begin(), good.end() - 12);
  Bytes largest(kMaxImageFileSize, 0);
  std::copy(demo.begin(), demo.begin() + 0xC0, largest.begin());

  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    bool taken;
  };
  const Case cases[] = {
      {"largest cartridge", [&](const auto& to) { Gzip(largest, to); }, true},
      {"gzip bomb", [&](const auto& to) { largest.push_back(0); Gzip(largest, to); }, false},
      {"corrupt data", [&](const auto& to) { WriteBytes(to, corrupt); }, false},
      {"wrong CRC", [&](const auto& to) { WriteBytes(to, badCrc); }, false},
      {"truncated", [&](const auto& to) { WriteBytes(to, truncated); }, false},
      {"not gzip", [&](const auto& to) { WriteBytes(to, demo); }, false},
      {"empty", [&](const auto& to) { WriteBytes(to, {}); }, false},
  };
  fx.Install(QZ_GZ_PLUGIN, "gzgl.so");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = fx.dir / "game.gba.gz";
    c.make(file);
    const std::filesystem::path temp = fx.system.TempFolder();
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    RomEntry entry;
    const Result<bool> taken = OfferToPlugIn(fx.loader, fx.program(), temp, file, entry);
    ASSERT_TRUE(taken.ok()) << taken.message();
    EXPECT_EQ(*taken, c.taken);
    EXPECT_EQ(fx.loader.open, 0);
    if (c.taken) {
      EXPECT_EQ(entry.size, 0x8000u);  // the zero blocks are trimmed
      EXPECT_EQ(std::filesystem::file_size(entry.path), kMaxImageFileSize);
    } else {
      EXPECT_TRUE(std::filesystem::is_empty(temp)) << "left a partial image";
    }
  }
  RomList list(*fx.session, fx.system, true);
  list.SetPlugIns(&fx.loader);
  WriteBytes(fx.dir / "game.gba.gz", truncated);
  EXPECT_EQ(list.AddRomFile(fx.dir / "game.gba.gz").outcome, AddOutcome::kNotGbaImage);
}

// A FIFO, a device or a huge file handed over as a gzipped image is declined at once (gzopen
// of a FIFO would wait for a writer); the list then refuses it as a plain image, by its name.
TEST(GzPlugIn, DeclinesWhatIsNoRegularFileAtOnce) {
  const qz_test::Watchdog watchdog;
  PlugInFixture fx;
  fx.Install(QZ_GZ_PLUGIN, "gzgl.so");
  for (const qz_test::HostileCase& c : qz_test::kHostileFiles) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = fx.dir / (std::string(c.name) + ".gba.gz");
    qz_test::MakeHostile(file, c.kind);
    RomEntry entry;
    const Result<bool> taken =
        OfferToPlugIn(fx.loader, fx.program(), fx.system.TempFolder(), file, entry);
    ASSERT_TRUE(taken.ok()) << taken.message();
    EXPECT_FALSE(*taken);
    RomList list(*fx.session, fx.system, true);
    list.SetPlugIns(&fx.loader);
    const AddResult added = list.AddRomFile(file);
    EXPECT_FALSE(added.ok());
    EXPECT_NE(added.message.find(file.string()), std::string::npos) << added.message;
  }
}

// qz finds the plug-in in its program folder for info and write, and the cartridge then holds
// the unpacked game.
TEST(GzPlugIn, QzInfoAndWrite) {
  qz_test::ScratchDir home;
  std::filesystem::create_directories(home / "PlugIns");
  std::filesystem::copy_file(QZ_GZ_PLUGIN, home / "PlugIns" / "gzgl.so");
  const Bytes demo = qz_test::ReadBytes(kDemo);
  Gzip(demo, home / "demo-alpha.gba.gz");
  const std::string packed = "'" + (home / "demo-alpha.gba.gz").string() + "'";

  cli::QzRun run = cli::RunQz(home.path(), "info --json " + packed + " '" + kDemo.string() + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  const auto info = nlohmann::json::parse(run.out);
  EXPECT_EQ(info[0]["title"], "DEMO ALPHA");
  EXPECT_EQ(info[0]["plug_in"], "gzgl.so");
  EXPECT_EQ(info[0]["size"], info[1]["size"]);
  EXPECT_EQ(info[0]["save_units"], info[1]["save_units"]);
  EXPECT_TRUE(info[1]["plug_in"].is_null());
  run = cli::RunQz(home.path(), "info " + packed);
  EXPECT_NE(run.out.find("plug-in:      gzgl.so"), std::string::npos) << run.out;

  const std::string writer = "'" + (home / "writer").string() + "'";
  ASSERT_EQ(cli::RunQz(home.path(), "virtual create " + writer).code, 0);
  run = cli::RunQz(home.path(), "--device virtual:" + writer + " write " + packed);
  ASSERT_EQ(run.code, 0) << run.err;
  run = cli::RunQz(home.path(), "--device virtual:" + writer + " list --json");
  ASSERT_EQ(run.code, 0) << run.err;
  const auto games = nlohmann::json::parse(run.out);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0]["title"], "DEMO ALPHA");
  const std::uint32_t address = games[0]["address"];
  const Bytes flash = qz_test::ReadBytes(home / "writer" / "flash.bin");
  ASSERT_GE(flash.size(), address + demo.size());
  // Past the header the write stamps, the cartridge holds the unpacked game.
  EXPECT_TRUE(std::equal(demo.begin() + 0xC0, demo.end(), flash.begin() + address + 0xC0));
}

}  // namespace
}  // namespace qz::test
