// Appends cut off at every request: the games already on the cartridge survive (the shared
// erase block is put back at the next connection), and the write reports only the games that
// are whole on the cartridge. The recovery file's format and the cases where it is not used.
#include "qz/jobs/write_recovery.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "cart_fixture.h"
#include "qz/link/status.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/notices.h"
#include "qz/rom/rom_image.h"
#include "qz/jobs/rom_list.h"
#include "qz_test/capital_texts.h"
#include "qz_test/hostile_files.h"

namespace qz::test {
namespace fs = std::filesystem;
namespace {

constexpr std::uint32_t kKB = 1024;
constexpr std::uint32_t kStartEnd = 0x18000;  // behind the loader and two 32 KB games

std::vector<std::string> Titles(const std::vector<RomEntry>& games) {
  std::vector<std::string> titles;
  for (const RomEntry& game : games) titles.push_back(game.title);
  return titles;
}

// The cartridge every append starts from: the loader, ALPHA at 0x8000 and BRAVO at 0x10000,
// 32 KB each, as the write job leaves them.
const std::vector<std::uint8_t>& TwoGames() {
  static const std::vector<std::uint8_t> flash = [] {
    CartFixture cart(16 * kMB);
    RomList list(*cart.session, cart.system, true);
    for (const char* title : {"ALPHA", "BRAVO"}) {
      if (!list.AddRomFile(cart.Game(std::string(title) + ".gba", 32 * kKB, title)).ok()) {
        throw std::runtime_error("add");
      }
    }
    WriteContext context = cart.Context();
    WriteAllGames(context, list.entries(), true);
    return cart.Flash(0, kStartEnd);
  }();
  return flash;
}

// One append of a game of `size` bytes to TwoGames(), with request faults counted from the
// writer's first request.
struct Append {
  explicit Append(std::uint32_t size, sim::RequestFaults faults = {})
      : cart(16 * kMB, sim::CartridgeModel::kFirst, TwoGames(), faults),
        list(*cart.session, cart.system, true) {
    InstallAppendRecovery(*cart.session, cart.system, cart.host);
    list.ShowCartridge(cart.Directory());
    game = cart.Game("charlie.gba", size, "CHARLIE");
    if (!list.AddRomFile(game).ok()) throw std::runtime_error("add");
    requestsBefore = cart.faultIo->injector().requests();
    WriteContext context = cart.Context();
    report = WriteAllGames(context, list.entries(), true);
  }

  std::filesystem::path RecoveryFile() {
    return RecoveryFileOf(cart.system.StateFolder(), cart.session->WriterName());
  }

  // The next status ticks: the first finds the writer again, the second the cartridge.
  void Reconnect() {
    cart.status->Refresh();
    cart.status->Refresh();
  }

  CartFixture cart;
  RomList list;
  std::filesystem::path game;
  std::uint64_t requestsBefore = 0;
  WriteReport report;
};

// Requests before the append and of the append itself, on a writer that stays.
std::pair<std::uint64_t, std::uint64_t> RequestsOf(std::uint32_t size) {
  Append whole(size);
  EXPECT_EQ(whole.report.written, std::vector<std::size_t>{2});
  return {whole.requestsBefore, whole.cart.faultIo->injector().requests() - whole.requestsBefore};
}

bool Erased(const std::vector<std::uint8_t>& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xFF; });
}

std::size_t Questions(const testing::ScriptedHost& host) {
  return static_cast<std::size_t>(std::count_if(
      host.Boxes().begin(), host.Boxes().end(),
      [](const testing::ShownBox& box) { return box.buttons == Buttons::kYesNo; }));
}

// After the cut and a reconnection: the earlier games are listed and hold their bytes, no
// recovery file is left, and the new game is on the cartridge exactly when it was reported.
// A block the cut left erased cannot show which cartridge it is: the user is asked (Yes here,
// the same cartridge is in the writer), and only then.
void ExpectEarlierGamesWhole(Append& append, std::uint32_t size) {
  EXPECT_TRUE(append.report.writerLost);
  const bool blank = Erased(append.cart.Flash(0, kEraseBlockSize));
  const std::size_t questions = Questions(append.cart.host);
  append.cart.host.SetDefaultAnswer(Answer::kYes);
  append.Reconnect();
  EXPECT_EQ(Questions(append.cart.host) - questions, blank ? 1u : 0u);
  ASSERT_TRUE(append.cart.session->IsOpen());
  EXPECT_EQ(append.cart.status->CurrentState(), kStateCart);
  EXPECT_FALSE(std::filesystem::exists(append.RecoveryFile()));
  const bool written = append.report.written == std::vector<std::size_t>{2};
  EXPECT_TRUE(written || append.report.written.empty());
  EXPECT_EQ(append.list.entries()[2].onCard, written);
  EXPECT_EQ(Titles(append.cart.Directory().games),
            written ? (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE"})
                    : (std::vector<std::string>{"ALPHA", "BRAVO"}));
  EXPECT_EQ(append.cart.Flash(0, kStartEnd), TwoGames());
  if (written) {
    EXPECT_EQ(append.cart.Flash(kStartEnd, size),
              StampedImage(append.game, size, "CHARLIE", 3, 0));
  }
}

struct AppendCase {
  const char* name;
  std::uint32_t size;  // of the appended game
  bool unplug;         // else the request fails and the writer stays plugged in
  std::uint64_t step;  // every step-th request index is cut
};
void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

class CutAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(CutAppend, KeepsTheEarlierGamesAndReportsOnlyWhatWasWritten) {
  const AppendCase& c = GetParam();
  const auto [before, count] = RequestsOf(c.size);
  ASSERT_GT(count, 40u);
  std::size_t restored = 0;
  for (std::uint64_t k = 0; k < count; k += c.step) {
    SCOPED_TRACE("cut at request " + std::to_string(k + 1) + " of " + std::to_string(count));
    const sim::RequestFaults faults = sim::RequestFaults::CutAt(before + k + 1, c.unplug);
    Append append(c.size, faults);
    ExpectEarlierGamesWhole(append, c.size);
    for (const auto& box : append.cart.host.Boxes()) {
      if (box.text.find("was restored") != std::string::npos) ++restored;
    }
  }
  // Some cuts fell between the erase of the shared block and the end of its programming.
  EXPECT_GT(restored, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    WriteRecovery, CutAppend,
    ::testing::Values(AppendCase{"Unplugged32K", 32 * kKB, true, 1},
                      AppendCase{"FailedRequest32K", 32 * kKB, false, 3},
                      // A game across several blocks: a cut after the shared block was
                      // programmed must not leave the half-written game in the directory.
                      AppendCase{"Unplugged512K", 512 * kKB, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A fresh cartridge cut at a sample of requests: every game reported written is whole.
TEST(WriteRecovery, FreshWriteCutOffReportsOnlyWholeGames) {
  const auto files = [](CartFixture& cart) {
    return std::vector{cart.Game("a.gba", 32 * kKB, "ALPHA"), cart.Game("b.gba", 300 * kKB, "BRAVO"),
                       cart.Game("c.gba", 32 * kKB, "CHARLIE")};
  };
  std::uint64_t before = 0;
  std::uint64_t count = 0;
  {
    CartFixture cart(16 * kMB);
    RomList list(*cart.session, cart.system, true);
    for (const auto& file : files(cart)) ASSERT_TRUE(list.AddRomFile(file).ok());
    before = cart.faultIo->injector().requests();
    WriteContext context = cart.Context();
    WriteAllGames(context, list.entries(), true);
    count = cart.faultIo->injector().requests() - before;
  }
  for (std::uint64_t k = 0; k < count; k += 2) {
    SCOPED_TRACE("cut at request " + std::to_string(k + 1) + " of " + std::to_string(count));
    sim::RequestFaults faults;
    faults.unplugAfter = before + k;
    CartFixture cart(16 * kMB, sim::CartridgeModel::kFirst, {}, faults);
    RomList list(*cart.session, cart.system, true);
    const auto paths = files(cart);
    for (const auto& file : paths) ASSERT_TRUE(list.AddRomFile(file).ok());
    WriteContext context = cart.Context();
    const WriteReport report = WriteAllGames(context, list.entries(), true);
    EXPECT_TRUE(report.writerLost);
    for (std::size_t i = 0; i < list.entries().size(); ++i) {
      const RomEntry& entry = list.entries()[i];
      const bool reported =
          std::find(report.written.begin(), report.written.end(), i) != report.written.end();
      EXPECT_EQ(entry.onCard, reported) << entry.title;
      if (reported) {
        EXPECT_EQ(cart.Flash(entry.flashOffset, entry.size),
                  StampedImage(paths[i], entry.size, entry.title, static_cast<std::uint8_t>(i + 1), 0))
            << entry.title;
      }
    }
  }
}

// The first cut, from the last request back, after which the shared block shows `state`.
std::unique_ptr<Append> CutWhere(const std::function<bool(Append&)>& state) {
  const auto [before, count] = RequestsOf(32 * kKB);
  for (std::uint64_t k = count; k-- > 0;) {
    sim::RequestFaults faults;
    faults.unplugAfter = before + k;
    auto append = std::make_unique<Append>(32 * kKB, faults);
    if (state(*append)) return append;
  }
  return nullptr;
}

// What is then in the writer decides what happens.
class AfterCut : public ::testing::Test {
 protected:
  // Cut after the erase of the shared block, before its programming.
  void CutWhileErased() {
    append = CutWhere([](Append& a) { return Erased(a.cart.Flash(0, kEraseBlockSize)); });
    ASSERT_TRUE(append) << "no cut left the shared block erased";
  }
  // Cut after the first 64 KB of the block were programmed again: BRAVO is gone from it.
  void CutWhileProgramming() {
    append = CutWhere([](Append& a) {
      return a.cart.Flash(0, 0x10000) == std::vector(TwoGames().begin(), TwoGames().begin() + 0x10000) &&
             Erased(a.cart.Flash(0x10000, kEraseBlockSize - 0x10000));
    });
    ASSERT_TRUE(append) << "no cut left the shared block half programmed";
  }

  std::size_t ErasesNow() { return append->cart.activity().time().blockErases(); }

  // A further append is refused, names the recovery file and changes nothing.
  void ExpectAppendRefused() {
    const auto flash = append->cart.Flash(0, 2 * kEraseBlockSize);
    const std::size_t erases = ErasesNow();
    append->list.ShowCartridge(append->cart.Directory());
    ASSERT_TRUE(append->list.AddRomFile(append->cart.Game("d.gba", 32 * kKB, "DELTA")).ok());
    WriteContext context = append->cart.Context();
    const WriteReport report = WriteAllGames(context, append->list.entries(), true);
    EXPECT_EQ(report.outcome, WriteOutcome::kRecoveryBlocked);
    EXPECT_NE(report.message.find(append->RecoveryFile().string()), std::string::npos)
        << report.message;
    EXPECT_TRUE(report.written.empty());
    EXPECT_EQ(ErasesNow(), erases);
    EXPECT_EQ(append->cart.Flash(0, 2 * kEraseBlockSize), flash);
  }

  std::string LastBox() {
    const auto& boxes = append->cart.host.Boxes();
    return boxes.empty() ? "" : boxes.back().text;
  }

  bool FileKept() {
    struct stat entry {};
    return ::lstat(append->RecoveryFile().c_str(), &entry) == 0;
  }

  std::unique_ptr<Append> append;
};

TEST_F(AfterCut, TheNextConnectionRestoresTheBlockAndSaysSo) {
  CutWhileProgramming();
  EXPECT_TRUE(append->report.undoPending);
  EXPECT_TRUE(std::filesystem::exists(append->RecoveryFile()));
  append->Reconnect();
  EXPECT_NE(LastBox().find("was restored from " + append->RecoveryFile().string()),
            std::string::npos)
      << LastBox();
  EXPECT_EQ(Questions(append->cart.host), 0u);
  EXPECT_EQ(append->cart.Flash(0, kStartEnd), TwoGames());
  EXPECT_EQ(append->cart.Flash(kStartEnd, 0x40000 - kStartEnd),
            std::vector<std::uint8_t>(0x40000 - kStartEnd, 0xFF));
  // Once whole again, a later connection has nothing to do.
  const std::size_t boxes = append->cart.host.Boxes().size();
  append->cart.session->Disconnect();
  append->Reconnect();
  EXPECT_EQ(append->cart.host.Boxes().size(), boxes);
}

// A blank first block is what the cut cartridge and every blank one show: the user decides.
TEST_F(AfterCut, AnErasedFirstBlockIsRestoredOnlyWhenTheUserSaysItIsThatCartridge) {
  for (const Answer answer : {Answer::kNo, Answer::kYes}) {
    SCOPED_TRACE(answer == Answer::kYes ? "Yes" : "No");
    CutWhileErased();
    append->cart.host.Script({answer});
    append->Reconnect();
    ASSERT_EQ(Questions(append->cart.host), 1u);
    EXPECT_NE(append->cart.host.Boxes().back().text.find(append->RecoveryFile().string()),
              std::string::npos);
    if (answer == Answer::kYes) {
      EXPECT_EQ(append->cart.Flash(0, kStartEnd), TwoGames());
      EXPECT_FALSE(FileKept());
    } else {
      EXPECT_TRUE(Erased(append->cart.Flash(0, kEraseBlockSize)));
      EXPECT_TRUE(FileKept());
      ExpectAppendRefused();
    }
  }
}

TEST_F(AfterCut, AnotherCartridgeIsLeftAloneAndKeepsTheFile) {
  CutWhileErased();
  // Another cartridge of the same kind: its first block holds other bytes.
  {
    std::vector<std::uint8_t> other(0x40000);
    for (std::size_t i = 0; i < other.size(); ++i) other[i] = static_cast<std::uint8_t>(i * 5);
    std::fstream out(append->cart.writer() / sim::kFlashFileName,
                     std::ios::binary | std::ios::in | std::ios::out);
    out.write(reinterpret_cast<const char*>(other.data()), static_cast<std::streamsize>(other.size()));
  }
  const auto flash = append->cart.Flash(0, 0x40000);
  append->Reconnect();
  EXPECT_NE(LastBox().find("does not match"), std::string::npos) << LastBox();
  EXPECT_EQ(append->cart.Flash(0, 0x40000), flash);
  EXPECT_TRUE(std::filesystem::exists(append->RecoveryFile()));
  ExpectAppendRefused();
}

// The writer is named by its real folder: another spelling of it finds the same file.
TEST_F(AfterCut, AnotherSpellingOfTheWritersFolderFindsTheFile) {
  CutWhileProgramming();
  sim::VirtualDeviceIo io({append->cart.writer() / "." / ".." / "writer" / "."});
  DeviceSession session(io, append->cart.registry, append->cart.system, append->cart.host);
  InstallAppendRecovery(session, append->cart.system, append->cart.host);
  EXPECT_EQ(RecoveryFileOf(append->cart.system.StateFolder(), session.WriterName()),
            append->RecoveryFile());
  session.RefreshState();
  EXPECT_NE(LastBox().find("was restored from " + append->RecoveryFile().string()),
            std::string::npos)
      << LastBox();
  EXPECT_EQ(append->cart.Flash(0, kStartEnd), TwoGames());
  EXPECT_FALSE(FileKept());
}

std::string ReadAll(const std::filesystem::path& path);

// The append's headers go in last: a block that holds the earlier bytes and the appended game's
// header shows an append that ended. A recovery file left behind it (a crash before the file
// was removed, a removal that failed) is removed at the next connection without undoing the
// games.
TEST_F(AfterCut, AFileLeftAfterTheAppendEndedIsRemovedWithoutUndoingIt) {
  CutWhileProgramming();
  const std::string kept = ReadAll(append->RecoveryFile());
  Append whole(32 * kKB);
  ASSERT_EQ(whole.report.written, std::vector<std::size_t>{2});
  Result<BlockRecovery> record = DecodeBlockRecovery(kept);
  ASSERT_TRUE(record) << record.message();
  record->writer = whole.cart.session->WriterName();
  std::ofstream(whole.RecoveryFile(), std::ios::binary) << EncodeBlockRecovery(*record);
  const auto flash = whole.cart.Flash(0, kEraseBlockSize);

  whole.cart.session->Disconnect();
  whole.Reconnect();
  EXPECT_FALSE(std::filesystem::exists(whole.RecoveryFile()));
  EXPECT_TRUE(whole.cart.host.Boxes().empty());
  EXPECT_EQ(whole.cart.Flash(0, kEraseBlockSize), flash);
  EXPECT_EQ(Titles(whole.cart.Directory().games),
            (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE"}));
}

// A writer that is not the one of the cut append.
const std::string kOtherWriter = "/elsewhere/writer";

// What may stand in the writer's recovery file's place after a cut. None of it is used, each
// is named, nothing is written, and every write is refused while it stays.
struct KeptCase {
  const char* name;
  std::function<void(Append&)> change;
  const char* says;  // in the box about the file
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

// The file as the first format wrote it: its checksum covered the kept bytes only.
std::string FirstFormat(const std::string& writer, const std::vector<std::uint8_t>& kept) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "0x%08lX", crc32(crc32(0, nullptr, 0), kept.data(),
                                                   static_cast<uInt>(kept.size())));
  return "QZ append recovery 1\nwriter=" + writer + "\ncart-id=0x00000000\nblock=0x000000\nlength=" +
         std::to_string(kept.size()) + "\ncrc32=" + crc + "\n\n" +
         std::string(kept.begin(), kept.end());
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<KeptCase> KeptCases() {
  std::vector<KeptCase> cases = {
      // One bit of the block field: 0x000000 becomes 0x040000.
      {"BlockFieldBitFlipped",
       [](Append& a) {
         std::string bytes = ReadAll(a.RecoveryFile());
         bytes[bytes.find("block=0x000000") + 9] ^= 0x04;
         std::ofstream(a.RecoveryFile(), std::ios::binary | std::ios::trunc) << bytes;
       },
       "checksum"},
      {"FirstFormat",
       [](Append& a) {
         std::ofstream(a.RecoveryFile(), std::ios::binary | std::ios::trunc)
             << FirstFormat(a.cart.session->WriterName(),
                            std::vector(TwoGames().begin(), TwoGames().end()));
       },
       "older version"},
      // A whole record, but of another writer's cartridge.
      {"OtherWritersRecord",
       [](Append& a) {
         Result<BlockRecovery> record = DecodeBlockRecovery(ReadAll(a.RecoveryFile()));
         ASSERT_TRUE(record) << record.message();
         record->writer = kOtherWriter;
         std::ofstream(a.RecoveryFile(), std::ios::binary | std::ios::trunc)
             << EncodeBlockRecovery(*record);
       },
       "another writer (/elsewhere/writer)"},
      {"Truncated",
       [](Append& a) {
         std::ofstream(a.RecoveryFile(), std::ios::binary | std::ios::trunc) << "QZ append";
       },
       "was not used"},
      // Another, blank cartridge in the slot: nothing shows it is another one but the user.
      {"ErasedCartridge",
       [](Append& a) {
         const std::vector<char> erased(4 * kMB, '\xFF');
         std::fstream out(a.cart.writer() / sim::kFlashFileName,
                          std::ios::binary | std::ios::in | std::ios::out);
         out.write(erased.data(), static_cast<std::streamsize>(erased.size()));
       },
       "blank"},
  };
  for (const qz_test::HostileCase& hostile : qz_test::kHostileFiles) {
    cases.push_back({hostile.name,
                     [kind = hostile.kind](Append& a) { qz_test::MakeHostile(a.RecoveryFile(), kind); },
                     "was not used"});
  }
  return cases;
}

class KeptRecoveryFile : public AfterCut, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptRecoveryFile, IsNamedAndBlocksEveryWrite) {
  const qz_test::Watchdog watchdog;
  CutWhileProgramming();
  GetParam().change(*append);
  const auto flash = append->cart.Flash(0, 2 * kEraseBlockSize);
  append->Reconnect();
  ASSERT_TRUE(append->cart.session->IsOpen());
  EXPECT_NE(LastBox().find(append->RecoveryFile().string()), std::string::npos) << LastBox();
  EXPECT_NE(LastBox().find(GetParam().says), std::string::npos) << LastBox();
  EXPECT_EQ(append->cart.Flash(0, 2 * kEraseBlockSize), flash);
  EXPECT_TRUE(FileKept());
  ExpectAppendRefused();
}

// In a language of the manager, the box is that language's, reason and all: only the file's
// and the writer's names and the system's own error texts stay as they are.
TEST_P(KeptRecoveryFile, SaysWhyInTheTablesWordsOnly) {
  const qz_test::Watchdog watchdog;
  CutWhileProgramming();
  GetParam().change(*append);
  {
    const qz_test::CapitalTexts capitals;
    append->Reconnect();
  }
  ASSERT_TRUE(append->cart.session->IsOpen());
  EXPECT_EQ(qz_test::WordNotFromTheTable(LastBox(), {append->RecoveryFile().string(), kOtherWriter}),
            "")
      << LastBox();
}

INSTANTIATE_TEST_SUITE_P(WriteRecovery, KeptRecoveryFile, ::testing::ValuesIn(KeptCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A state folder that cannot hold the recovery file: the append erases nothing, and what the
// user is told (the boxes, then the write's notices) is in the manager's language, reason and
// all.
TEST(WriteRecovery, AppendIsRefusedWhenItsRecoveryFileCannotBeWritten) {
  const struct {
    const char* name;
    std::function<fs::path(const fs::path& dir)> stateFolder;
    RecoveryTrouble trouble;
  } cases[] = {
      // Its recovery file cannot even be looked for: taken as one that cannot be used.
      {"a file in place of the state folder",
       [](const fs::path& dir) {
         std::ofstream(dir / "not-a-folder") << "x";
         return dir / "not-a-folder" / "state";
       },
       RecoveryTrouble::kNotUndone},
      // No recovery file is there, and the folder for it cannot be made.
      {"a dangling link in place of the state folder",
       [](const fs::path& dir) {
         fs::create_symlink(dir / "nowhere", dir / "not-a-folder");
         return dir / "not-a-folder" / "state";
       },
       RecoveryTrouble::kNotKept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CartFixture cart(16 * kMB, sim::CartridgeModel::kFirst, TwoGames());
    cart.system.SetStateFolder(c.stateFolder(cart.dir.path()));
    RomList list(*cart.session, cart.system, true);
    list.ShowCartridge(cart.Directory());
    ASSERT_TRUE(list.AddRomFile(cart.Game("c.gba", 32 * kKB, "CHARLIE")).ok());
    const std::uint64_t erases = cart.activity().time().blockErases();
    WriteContext context = cart.Context();

    const qz_test::CapitalTexts capitals;
    const WriteReport report = WriteAllGames(context, list.entries(), true);
    EXPECT_EQ(report.outcome, WriteOutcome::kRecoveryBlocked);
    EXPECT_EQ(report.recovery, c.trouble);
    EXPECT_NE(report.message.find("not-a-folder"), std::string::npos) << report.message;
    std::vector<std::string> said;
    for (const auto& box : cart.host.Boxes()) said.push_back(box.text);
    for (const Notice& notice : WriteNotices(report, list.entries())) said.push_back(notice.text);
    EXPECT_FALSE(said.empty());
    const std::string recovery = RecoveryFileOf(cart.system.StateFolder(), cart.session->WriterName());
    for (const std::string& text : said) {
      EXPECT_EQ(qz_test::WordNotFromTheTable(text, {recovery, cart.system.StateFolder().string()}), "")
          << text;
    }
    EXPECT_TRUE(report.written.empty());
    EXPECT_FALSE(list.entries()[2].onCard);
    EXPECT_EQ(cart.activity().time().blockErases(), erases);
    EXPECT_EQ(cart.Flash(0, kStartEnd), TwoGames());
  }
}

TEST(WriteRecovery, AppendAtABlockBoundaryKeepsNoFile) {
  // Games that end on an erase block boundary share no block with the next one.
  CartFixture cart(16 * kMB);
  RomList list(*cart.session, cart.system, true);
  ASSERT_TRUE(list.AddRomFile(cart.Game("a.gba", 0x38000, "ALPHA")).ok());
  WriteContext context = cart.Context();
  WriteAllGames(context, list.entries(), true);
  ASSERT_TRUE(list.AddRomFile(cart.Game("b.gba", 32 * kKB, "BRAVO")).ok());
  EXPECT_TRUE(KeepBlockBeforeAppend(*cart.session, cart.system, 0x40000).value().empty());
  const WriteReport report = WriteAllGames(context, list.entries(), true);
  EXPECT_EQ(report.written, std::vector<std::size_t>{1});
  EXPECT_EQ(list.entries()[1].flashOffset, 0x40000u);
  EXPECT_FALSE(std::filesystem::exists(RecoveryFileOf(cart.system.StateFolder(), cart.session->WriterName())));
}

TEST(WriteRecovery, RecordRoundTripsAndDamageIsRefused) {
  BlockRecovery record;
  record.writer = "Virtual writer /tmp/a\nb";
  record.cartId = kCartId32MB;
  record.blockAddress = 0x40000;
  record.directory = 0x1234ABCD;
  record.before = {1, 2, 3, 0xFF, 0};
  const std::string bytes = EncodeBlockRecovery(record);
  const Result<BlockRecovery> back = DecodeBlockRecovery(bytes);
  ASSERT_TRUE(back.ok()) << back.message();
  EXPECT_EQ(back->writer, "Virtual writer /tmp/a?b");
  EXPECT_EQ(back->cartId, record.cartId);
  EXPECT_EQ(back->blockAddress, record.blockAddress);
  EXPECT_EQ(back->directory, record.directory);
  EXPECT_EQ(back->before, record.before);

  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = bytes;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  const struct {
    const char* name;
    std::string bytes;
  } damaged[] = {
      {"empty", ""},
      {"cut in the header", bytes.substr(0, 30)},
      {"cut in the bytes", bytes.substr(0, bytes.size() - 1)},
      {"a byte more", bytes + "x"},
      {"other format", replaced("recovery 2", "recovery 3")},
      {"bad checksum", bytes.substr(0, bytes.size() - 1) + "\x01"},
      {"unaligned block", replaced("block=0x040000", "block=0x048000")},
      {"no bytes", replaced("length=5", "length=0").substr(0, bytes.size() - 5)},
      {"bad number", replaced("cart-id=0x", "cart-id=0xZ")},
  };
  for (const auto& c : damaged) {
    EXPECT_FALSE(DecodeBlockRecovery(c.bytes).ok()) << c.name;
  }
  // Every bit of the header, every field and the checksum's own line: no flip goes unseen.
  for (std::size_t at = 0; at < bytes.find("\n\n") + 2; ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = bytes;
      flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
      EXPECT_FALSE(DecodeBlockRecovery(flipped).ok()) << "byte " << at << " bit " << bit;
    }
  }
  EXPECT_NE(RecoveryFileOf("/s", "usb:1-2"), RecoveryFileOf("/s", "usb:1-3"));
}

}  // namespace
}  // namespace qz::test
