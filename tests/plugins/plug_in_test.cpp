// Offering added files to ROM plug-ins: the library a path goes to, each kind of plug-in
// (taking, declining, without entry point, no library at all, a broken answer), and the list
// adding files through them.
#include "qz/plugins/rom_plug_ins.h"

#include <gtest/gtest.h>

#include <optional>

#include "plugin_fixture.h"
#include "qz_test/hostile_files.h"
#include "qz/jobs/rom_list.h"
#include "qz_rom_plugin.h"

namespace qz::test {
namespace {

TEST(PlugInPathFor, TakesEverythingAfterTheLastDotWithItsCase) {
  struct Case {
    const char* file;
    std::optional<const char*> library;  // below PlugIns; none: no plug-in is asked
  };
  const Case cases[] = {
      {"/roms/game.abc", "abcgl.so"},
      {"/roms/X.ABC", "ABCgl.so"},
      {"/roms/game.gba.gz", "gzgl.so"},
      {"/roms/game.gba", "gbagl.so"},
      {"/roms/my.roms/game", "roms/gamegl.so"},  // the last "." lies in a folder name
      {"/roms/game", std::nullopt},
      {"game.", "gl.so"},
      {"/roms/a./b", "bgl.so"},  // "/b" stays inside the folder
      // A ".." holds the last ".": the name never climbs out of the folder.
      {"/roms/a./../../../tmp/evil", "tmp/evilgl.so"},
  };
  const std::filesystem::path program = "/opt/qz";
  for (const Case& c : cases) {
    const auto library = PlugInPathFor(program, c.file);
    ASSERT_EQ(library.has_value(), c.library.has_value()) << c.file;
    if (library) {
      EXPECT_EQ(library->lexically_normal(), program / "PlugIns" / *c.library) << c.file;
    }
  }
}

// Each kind of library behind game.xyz: whether it takes the file, and that it is unloaded
// again whatever it answered.
TEST(OfferToPlugIn, EachKindOfLibrary) {
  struct Case {
    const char* name;
    const char* library;  // installed as PlugIns/xyzgl.so; null: none
    bool loads;           // the loader gets a library
    bool taken;
    bool fails;           // taken, with an answer that cannot be used
  };
  const Case cases[] = {
      {"no library", nullptr, false, false, false},
      {"not a library", "text", false, false, false},
      {"no entry point", QZ_TEST_PLUGIN_NO_ENTRY, true, false, false},
      {"declines", QZ_TEST_PLUGIN_DECLINE, true, false, false},
      {"takes", QZ_TEST_PLUGIN_ACCEPT, true, true, false},
      {"broken answer", QZ_TEST_PLUGIN_GARBAGE, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlugInFixture fx;
    const auto game = fx.Game("game.xyz", kMB, "PLAIN");
    if (c.library != nullptr && c.library == std::string("text")) {
      qz_test::WriteText(fx.program() / "PlugIns" / "xyzgl.so", "not a library");
    } else if (c.library != nullptr) {
      fx.Install(c.library, "xyzgl.so");
    }
    RomEntry entry;
    entry.title = "UNTOUCHED";
    const Result<bool> taken =
        OfferToPlugIn(fx.loader, fx.program(), fx.system.TempFolder(), game, entry);
    ASSERT_EQ(fx.loader.tried.size(), 1u);
    EXPECT_EQ(fx.loader.tried[0], fx.program() / "PlugIns" / "xyzgl.so");
    EXPECT_EQ(fx.loader.open, 0) << "left loaded";
    if (c.fails) {
      ASSERT_FALSE(taken.ok());
      EXPECT_NE(taken.message().find("xyzgl.so"), std::string::npos) << taken.message();
      EXPECT_NE(taken.message().find("game.xyz"), std::string::npos) << taken.message();
      EXPECT_EQ(entry.title, "UNTOUCHED");
      continue;
    }
    ASSERT_TRUE(taken.ok()) << taken.message();
    EXPECT_EQ(*taken, c.taken);
    if (!c.taken) {
      EXPECT_EQ(entry.title, "UNTOUCHED");
      continue;
    }
    EXPECT_EQ(entry.title, "PLUGGED");
    EXPECT_EQ(entry.path, game);
    EXPECT_EQ(entry.fileName, fx.system.TempFolder().string());  // the folder it was handed
    EXPECT_EQ(entry.sourcePath, game);
    EXPECT_EQ(entry.size, 0x10000u);  // 32,769 bytes take two blocks
    EXPECT_EQ(entry.saveUnits, 2u);
    EXPECT_EQ(entry.flashOffset, 0u);
    EXPECT_EQ(entry.saveOffset, 0u);
  }
}

// Something in a plug-in's place that is no library file is refused before dlopen, which would
// wait for a writer on a FIFO: the file is refused, naming the library.
TEST(OfferToPlugIn, WhatIsNoLibraryFileIsRefusedAtOnceByName) {
  const qz_test::Watchdog watchdog;
  for (const qz_test::HostileCase& c : qz_test::kHostileFiles) {
    SCOPED_TRACE(c.name);
    PlugInFixture fx;
    const auto game = fx.Game("game.xyz", kMB, "PLAIN");
    const std::filesystem::path library = fx.program() / "PlugIns" / "xyzgl.so";
    std::filesystem::create_directories(library.parent_path());
    qz_test::MakeHostile(library, c.kind);
    RomEntry entry;
    const Result<bool> taken =
        OfferToPlugIn(fx.loader, fx.program(), fx.system.TempFolder(), game, entry);
    ASSERT_FALSE(taken.ok());
    EXPECT_NE(taken.message().find(library.string()), std::string::npos) << taken.message();
    EXPECT_NE(taken.message().find("game.xyz"), std::string::npos) << taken.message();
    RomList list(*fx.session, fx.system, true);
    list.SetPlugIns(&fx.loader);
    const AddResult added = list.AddRomFile(game);
    EXPECT_FALSE(added.ok());
    EXPECT_NE(added.message.find(library.string()), std::string::npos) << added.message;
  }
}

// A plug-in for ".gba" takes every ".gba" file from the image loader; each file loads and
// unloads it once. Its entries join the counters as loaded ones do.
TEST(RomListPlugIns, PlugInForGbaTakesEveryGbaFile) {
  PlugInFixture fx;
  fx.Install(QZ_TEST_PLUGIN_ACCEPT, "gbagl.so");
  RomList list(*fx.session, fx.system, true);
  list.SetPlugIns(&fx.loader);
  for (const char* name : {"a.gba", "b.gba"}) {
    const AddResult added = list.AddRomFile(fx.Game(name, kMB, "OWN"));
    ASSERT_TRUE(added.ok()) << added.message;
  }
  ASSERT_EQ(list.size(), 2u);
  for (const RomEntry& entry : list.entries()) {
    EXPECT_EQ(entry.title, "PLUGGED");
    EXPECT_EQ(entry.size, 0x10000u);
    EXPECT_FALSE(entry.cheats.game);
  }
  EXPECT_EQ(fx.loader.tried.size(), 2u);
  EXPECT_EQ(fx.loader.open, 0);
  EXPECT_EQ(list.usage(), (CartUsage{0x8000u + 2 * 0x10000u, 2u * 2 * 0x4000u}));

  // An answer that cannot be used refuses the file, naming the plug-in.
  fx.Install(QZ_TEST_PLUGIN_GARBAGE, "gbagl.so");
  const AddResult broken = list.AddRomFile(fx.Game("c.gba", kMB, "OWN"));
  EXPECT_EQ(broken.outcome, AddOutcome::kUnreadable);
  EXPECT_NE(broken.message.find("gbagl.so"), std::string::npos) << broken.message;
  EXPECT_EQ(list.size(), 2u);
}

// Which library a file reaches: the extension's letter case counts, and a "." in a folder name
// makes the rest of the path the extension. Without that library the image loader takes it.
TEST(RomListPlugIns, ExtensionCaseAndDotInFolderName) {
  struct Case {
    const char* file;
    const char* installed;  // name below PlugIns of the taking plug-in
    bool taken;
  };
  const Case cases[] = {
      {"X.ABC", "ABCgl.so", true},
      {"X.ABC", "abcgl.so", false},
      {"my.roms/game", "roms/gamegl.so", true},
      {"my.roms/game", "gamegl.so", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " with " + c.installed);
    PlugInFixture fx;
    std::filesystem::create_directories((fx.dir / c.file).parent_path());
    fx.Install(QZ_TEST_PLUGIN_ACCEPT, c.installed);
    RomList list(*fx.session, fx.system, true);
    list.SetPlugIns(&fx.loader);
    const AddResult added = list.AddRomFile(fx.Game(c.file, kMB, "HEADER"));
    ASSERT_TRUE(added.ok()) << added.message;
    EXPECT_EQ(list.entries()[0].title, c.taken ? "PLUGGED" : "HEADER");
    EXPECT_EQ(fx.loader.open, 0);
  }
}

}  // namespace
}  // namespace qz::test
