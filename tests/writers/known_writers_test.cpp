// The list of virtual writer folders the user made or used, and the writers named without
// opening any (the manager's chooser), in a data folder of the test's own.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qz/platform/testing/scoped_env.h"
#include "qz/sim/virtual_folder.h"
#include "qz/usb/testing/fake_usb_bus.h"
#include "qz/usb/usb_device_io.h"
#include "qz/writers/device_choice.h"
#include "qz/writers/known_writers.h"
#include "qz/writers/writer_names.h"
#include "qz_test/scratch_dir.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class KnownWriters : public ::testing::Test {
 protected:
  // A folder of the test's own that exists (made absolute and without links, as recorded).
  fs::path Folder(const std::string& name) {
    const fs::path dir = dir_ / name;
    fs::create_directories(dir);
    return fs::canonical(dir);
  }

  qz_test::ScratchDir dir_;
  fs::path file_ = dir_ / "data" / "QZClient" / "virtual-writers";
  testing::ScopedEnv data_{"XDG_DATA_HOME", (dir_ / "data").c_str()};
  testing::ScopedEnv home_{"HOME", dir_.path().c_str()};
};

// Each folder once, in the order first recorded, however it is spelt; the file is one absolute
// path a line in the user's data folder, which is made on the way.
TEST_F(KnownWriters, RecordsEachFolderOnceInOrder) {
  const fs::path a = Folder("a");
  const fs::path b = Folder("b");
  fs::create_directory_symlink(b, dir_ / "link-to-b");
  EXPECT_EQ(KnownWritersFile(), file_);
  EXPECT_TRUE(KnownVirtualFolders().empty());  // no file yet

  for (const fs::path& given : {a, b, a / ".", dir_ / "link-to-b", fs::path(a.string() + "/")}) {
    SCOPED_TRACE(given);
    EXPECT_TRUE(RememberVirtualFolder(given));
  }
  EXPECT_EQ(KnownVirtualFolders(), (std::vector<fs::path>{a, b}));
  EXPECT_EQ(ReadText(file_), a.string() + "\n" + b.string() + "\n");
}

// A folder that went is left out when the list is read, and out of the file at the next record.
TEST_F(KnownWriters, DropsFoldersThatWent) {
  const fs::path a = Folder("a");
  const fs::path gone = Folder("gone");
  const fs::path c = Folder("c");
  for (const fs::path& dir : {a, gone, c}) ASSERT_TRUE(RememberVirtualFolder(dir));
  fs::remove(gone);

  EXPECT_EQ(KnownVirtualFolders(), (std::vector<fs::path>{a, c}));
  EXPECT_TRUE(RememberVirtualFolder(c));
  EXPECT_EQ(ReadText(file_), a.string() + "\n" + c.string() + "\n");
}

// Lines that are no absolute path are passed over; the next record keeps the good lines and the
// whole old file beside the new one.
TEST_F(KnownWriters, KeepsADamagedFileAside) {
  const fs::path a = Folder("a");
  const fs::path b = Folder("b");
  fs::create_directories(file_.parent_path());
  const std::string damaged = "relative/path\n" + a.string() + "\n\x01\x02\xff" + std::string(1, '\0') +
                              "\n\n" + a.string() + "\r\n";
  WriteText(file_, damaged);

  EXPECT_EQ(KnownVirtualFolders(), std::vector<fs::path>{a});
  EXPECT_TRUE(RememberVirtualFolder(b));
  EXPECT_EQ(ReadText(file_), a.string() + "\n" + b.string() + "\n");
  EXPECT_EQ(ReadText(file_.string() + ".damaged"), damaged);
}

// A file that cannot be read (here a folder in its place) lists nothing and is never replaced.
TEST_F(KnownWriters, LeavesAnUnreadableFileAlone) {
  fs::create_directories(file_ / "inside");
  EXPECT_TRUE(KnownVirtualFolders().empty());
  EXPECT_FALSE(RememberVirtualFolder(Folder("a")));
  EXPECT_TRUE(fs::is_directory(file_ / "inside"));
}

// Named without opening a writer: real writers and bare controllers from the bus, the default
// folder when made, then the other known folders (the default folder is not named twice).
TEST_F(KnownWriters, NamesEveryWriterWithoutOpeningOne) {
  auto bus = std::make_unique<testing::FakeBus>();
  bus->Attach({1, {4, 2}, QZ_WRITER_VENDOR_ID, QZ_WRITER_PRODUCT_ID});
  bus->Attach({1, {6}, QZ_BARE_VENDOR_ID, QZ_BARE_PRODUCT_ID});
  testing::FakeBus& seen = *bus;
  UsbDeviceIo usb(std::move(bus));
  const fs::path other = Folder("other");
  ASSERT_TRUE(RememberVirtualFolder(other));
  fs::create_directories(DefaultVirtualFolder());
  ASSERT_TRUE(RememberVirtualFolder(DefaultVirtualFolder()));

  EXPECT_EQ(WriterNames(&usb),
            (std::vector<std::string>{"usb:1-4.2", "usb:1-6", "virtual", "virtual:" + other.string()}));
  EXPECT_TRUE(seen.opened_.empty());

  fs::remove_all(DefaultVirtualFolder());
  EXPECT_EQ(WriterNames(nullptr), std::vector<std::string>{"virtual:" + other.string()});
}

// The names as the user reads them: a folder's path in brackets, the home folder as "~".
TEST_F(KnownWriters, LabelsNameTheFolderShortly) {
  const std::string home = dir_.path().string();
  const struct {
    std::string name;
    std::string label;
  } cases[] = {
      {"usb:1-4.2", "usb:1-4.2"},
      {"virtual", "virtual (~/data/QZClient/virtual-writer)"},
      {"virtual:" + home + "/carts/b", "virtual (~/carts/b)"},
      {"emulated:" + home + "/carts/b", "emulated (~/carts/b)"},
      {"virtual:" + home + "x/b", "virtual (" + home + "x/b)"},  // only the whole folder is home
      {"virtual:/srv/carts", "virtual (/srv/carts)"},
  };
  for (const auto& c : cases) EXPECT_EQ(WriterLabel(c.name), c.label) << c.name;
}

}  // namespace
}  // namespace qz
