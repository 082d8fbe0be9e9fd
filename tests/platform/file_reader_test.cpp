// The one reader of files: only regular files, refused at once by their kind; a length limit
// held also against a file that grows while it is read; interrupted and short reads carried on;
// one error for every way a read fails.
#include "qz/platform/file_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/memory_files.h"
#include "qz/platform/testing/test_folder.h"
#include "qz_test/hostile_files.h"

namespace qz {
namespace {

using testing::MemoryFiles;

struct OpenCase {
  const char* name;
  std::filesystem::path path;  // relative to the test's folder, unless absolute
  std::optional<FileProblem> problem = {};  // none: opened
  int systemError = 0;
};

// Nothing here may block: a FIFO without a writer is refused at once.
TEST(SystemFiles, OpenOnlyRegularFiles) {
  const qz_test::Watchdog watchdog;
  PrivateTempFolder temp(::qz::testing::TestTempParent());
  const std::filesystem::path dir = temp.Path();
  std::ofstream(dir / "file") << "four";
  std::filesystem::create_symlink("file", dir / "link");
  std::filesystem::create_symlink("loop", dir / "loop");
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const OpenCase cases[] = {
      {"RegularFile", "file", std::nullopt},
      {"LinkToAFile", "link", std::nullopt},
      {"Missing", "missing", FileProblem::kMissing, ENOENT},
      {"ThroughAFile", "file/inside", FileProblem::kUnreadable, ENOTDIR},
      {"Folder", "folder", FileProblem::kFolder},
      {"Fifo", "fifo", FileProblem::kNotRegular},
      {"Device", "/dev/null", FileProblem::kNotRegular},
      {"LinkLoop", "loop", FileProblem::kUnreadable, ELOOP},
  };
  for (const OpenCase& c : cases) {
    const std::filesystem::path path = dir / c.path;
    const FileResult<std::uint64_t> length = RegularFileLength(path);
    if (!c.problem) {
      ASSERT_TRUE(length.ok()) << c.name;
      EXPECT_EQ(*length, 4u) << c.name;
      const FileResult<int> fd = OpenRegularFileAtMost(path, 4);
      ASSERT_TRUE(fd.ok()) << c.name;
      EXPECT_EQ(::fcntl(*fd, F_GETFL) & O_NONBLOCK, 0) << c.name;  // reads block as usual
      ::close(*fd);
      continue;
    }
    ASSERT_FALSE(length.ok()) << c.name;
    EXPECT_EQ(length.error(), (FileError{path, *c.problem, c.systemError, 0})) << c.name;
    EXPECT_FALSE(OpenRegularFileAtMost(path, 4).ok()) << c.name;
  }
  EXPECT_EQ(OpenRegularFileAtMost(dir / "file", 3).error(),
            (FileError{dir / "file", FileProblem::kTooLarge, 0, 3}));
}

// Whatever stands in a file's place, every reader refuses it at once, naming it.
TEST(SystemFiles, EveryReaderRefusesWhatIsNoFileAtOnce) {
  const qz_test::Watchdog watchdog;
  PrivateTempFolder temp(::qz::testing::TestTempParent());
  for (const qz_test::HostileCase& c : qz_test::kHostileFiles) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = temp.Path() / c.name;
    qz_test::MakeHostile(path, c.kind);
    const FileResult<std::string> text = ReadFileText(path, 1024 * 1024);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().path, path);
    EXPECT_FALSE(FileReader::Open(path, 1024 * 1024).ok());
    // The start of a huge file is as good as any other's.
    std::uint8_t start[4];
    EXPECT_EQ(ReadFileStart(path, start).ok(), c.kind == qz_test::Hostile::kHugeSparse);
  }
}

// How one file of the memory source behaves, and what reading it whole with `limit` gives.
struct ReadCase {
  const char* name;
  std::string bytes;
  MemoryFiles::Reads reads;
  std::uint64_t limit;
  std::optional<FileProblem> problem = {};  // none: the bytes, whole
  int systemError = 0;
};

TEST(FileReader, ReadsWholeThroughInterruptionsAndShortReadsAndHoldsTheLimit) {
  const std::string big(200000, 'x');
  const ReadCase cases[] = {
      {"InOnePiece", "four", {}, 4},
      {"InterruptedShortReads", big, {.piece = 7, .interrupted = true}, big.size()},
      {"LongerThanTheLimit", "eleven byte", {}, 10, FileProblem::kTooLarge},
      {"GrewPastTheLimit", std::string(20, 'g'), {.lengthAtOpen = 5}, 10, FileProblem::kTooLarge},
      {"GrewWithinTheLimit", "eight by", {.lengthAtOpen = 5}, 10},
      {"ShrankWhileRead", "five!", {.lengthAtOpen = 9}, 10},
      {"TellsNoLength", big, {.piece = 4096, .lengthAtOpen = 0}, big.size()},  // as /proc does
      {"ReadFails", "bytes", {.failFrom = 2, .failError = EIO}, 10, FileProblem::kUnreadable, EIO},
  };
  for (const ReadCase& c : cases) {
    MemoryFiles files;
    files.Add("/f", c.bytes, c.reads);
    const FileResult<std::string> text = ReadFileText("/f", c.limit, files);
    if (!c.problem) {
      ASSERT_TRUE(text.ok()) << c.name;
      EXPECT_EQ(*text, c.bytes) << c.name;
      continue;
    }
    ASSERT_FALSE(text.ok()) << c.name;
    const std::uint64_t limit = *c.problem == FileProblem::kTooLarge ? c.limit : 0;
    EXPECT_EQ(text.error(), (FileError{"/f", *c.problem, c.systemError, limit})) << c.name;
  }
}

TEST(FileReader, EachOpenProblemHasItsOwnReason) {
  MemoryFiles files;
  files.AddFolder("/folder");
  files.AddFifo("/fifo");
  files.AddUnopenable("/locked", EACCES);
  const std::pair<const char*, FileError> cases[] = {
      {"/missing", {"/missing", FileProblem::kMissing, ENOENT, 0}},
      {"/folder", {"/folder", FileProblem::kFolder, 0, 0}},
      {"/fifo", {"/fifo", FileProblem::kNotRegular, 0, 0}},
      {"/locked", {"/locked", FileProblem::kUnreadable, EACCES, 0}},
  };
  for (const auto& [path, error] : cases) {
    EXPECT_EQ(ReadFileBytes(path, 10, files).error(), error) << path;
    std::uint8_t start[2];
    EXPECT_EQ(ReadFileStart(path, start, files).error(), error) << path;
  }
  EXPECT_EQ((FileError{"/a", FileProblem::kCutShort}.ErrorNumber()), EIO);
  EXPECT_EQ((FileError{"/a", FileProblem::kNotRegular}.ErrorNumber()), EINVAL);
}

TEST(FileReader, StartsAndPiecesAndOffsets) {
  MemoryFiles files;
  files.Add("/f", "0123456789", {.piece = 1, .interrupted = true});
  std::vector<std::uint8_t> start(4);
  EXPECT_EQ(*ReadFileStart("/f", start, files), 4u);
  EXPECT_EQ(std::string(start.begin(), start.end()), "0123");
  std::vector<std::uint8_t> more(20);
  EXPECT_EQ(*ReadFileStart("/f", more, files), 10u);  // as many as the file has

  FileResult<FileReader> reader = FileReader::Open("/f", kAnyLength, files);
  ASSERT_TRUE(reader.ok());
  std::vector<std::uint8_t> piece(6);
  EXPECT_EQ(*reader->Read(piece), 6u);
  EXPECT_EQ(*reader->Read(piece), 4u);  // the rest
  EXPECT_EQ(*reader->Read(piece), 0u);  // the end
  std::vector<std::uint8_t> at(3);
  EXPECT_EQ(*reader->ReadAt(7, at), 3u);
  EXPECT_EQ(std::string(at.begin(), at.end()), "789");
  // Exactly as many bytes or an error: the file ends before them.
  EXPECT_EQ(reader->ReadAt(8, at).error(), (FileError{"/f", FileProblem::kCutShort}));
}

}  // namespace
}  // namespace qz
