#include "qz/platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/test_folder.h"
#include "qz_test/hostile_files.h"

namespace qz {
namespace {

struct OpenCase {
  const char* name;
  std::filesystem::path path;  // relative to the test's folder, unless absolute
  int error;                   // 0: opened
};

// Nothing here may block: a FIFO without a writer is refused at once.
TEST(OpenRegularFile, OpensOnlyRegularFiles) {
  PrivateTempFolder temp(testing::TestTempParent());
  const std::filesystem::path dir = temp.Path();
  std::ofstream(dir / "file") << "four";
  std::filesystem::create_symlink("file", dir / "link");
  std::filesystem::create_symlink("loop", dir / "loop");
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const OpenCase cases[] = {
      {"RegularFile", "file", 0},          {"LinkToAFile", "link", 0},
      {"Missing", "missing", ENOENT},      {"Folder", "folder", EISDIR},
      {"Fifo", "fifo", kNotRegularFile},   {"Device", "/dev/null", kNotRegularFile},
      {"LinkLoop", "loop", ELOOP},
  };
  for (const OpenCase& c : cases) {
    errno = 0;
    const int fd = OpenRegularFile(dir / c.path);
    const int error = errno;
    if (c.error == 0) {
      ASSERT_GE(fd, 0) << c.name;
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << c.name;  // reads block as usual
      ::close(fd);
    } else {
      EXPECT_EQ(fd, -1) << c.name;
      EXPECT_EQ(error, c.error) << c.name;
    }
  }
  EXPECT_EQ(*RegularFileSize(dir / "link"), 4u);
  EXPECT_EQ(RegularFileSize(dir / "fifo").message(),
            "cannot read " + (dir / "fifo").string() + ": not a regular file");
}

// The one reader of whole files: a regular file of at most the given length, else refused at
// once, by its name.
TEST(ReadRegularFile, ReadsARegularFileAndRefusesEverythingElseAtOnce) {
  const qz_test::Watchdog watchdog;
  PrivateTempFolder temp(testing::TestTempParent());
  const std::filesystem::path dir = temp.Path();
  std::ofstream(dir / "file") << "four";
  EXPECT_EQ(*ReadRegularFile(dir / "file", 4), "four");
  int error = -1;
  const Result<std::string> longer = ReadRegularFile(dir / "file", 3, &error);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(longer.message(), (dir / "file").string() + " is too large: 4 bytes, at most 3");
  EXPECT_FALSE(ReadRegularFile(dir / "missing", 10, &error).ok());
  EXPECT_EQ(error, ENOENT);

  for (const qz_test::HostileCase& c : qz_test::kHostileFiles) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = dir / c.name;
    qz_test::MakeHostile(path, c.kind);
    const Result<std::string> read = ReadRegularFile(path, 1024 * 1024, &error);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.message().find(path.string()), std::string::npos) << read.message();
    EXPECT_NE(error, 0);
    EXPECT_FALSE(OpenRegularFileAtMost(path, 1024 * 1024).ok());
  }
}

}  // namespace
}  // namespace qz
