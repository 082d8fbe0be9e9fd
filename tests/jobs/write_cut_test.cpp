// Writes cut off at every request, by a writer unplugged or by one failing request: whatever
// the cut left, every game the cartridge's directory lists holds exactly the image that was
// sent for it, right after the cut and again once the next connection has dealt with the cut.
// The images go out with their headers erased and get them last, so a half-written game is
// never listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "cart_fixture.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/jobs/write_recovery.h"
#include "qz/rom/rom_image.h"

namespace qz::test {
namespace {

constexpr std::uint32_t kKB = 1024;

struct GameFile {
  const char* title;
  std::uint32_t size;
};
// The fresh write: ALPHA fills one erase block behind the loader's, BRAVO and CHARLIE share
// the next with it and with each other.
constexpr GameFile kFreshGames[] = {{"ALPHA", 256 * kKB}, {"BRAVO", 96 * kKB}, {"CHARLIE", 64 * kKB}};
// The append: two games on the cartridge, a third that starts in their erase block and runs
// into the next two.
constexpr GameFile kEarlierGames[] = {{"ALPHA", 96 * kKB}, {"BRAVO", 32 * kKB}};
constexpr GameFile kAppended = {"CHARLIE", 320 * kKB};

std::filesystem::path FileOf(CartFixture& cart, const GameFile& game) {
  return cart.Game(std::string(game.title) + ".gba", game.size, game.title);
}

// The loader and the two earlier games, as a whole write leaves them.
const std::vector<std::uint8_t>& EarlierFlash() {
  static const std::vector<std::uint8_t> flash = [] {
    CartFixture cart(16 * kMB);
    std::vector<RomEntry> list(std::size(kEarlierGames));
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!LoadRomEntry(list[i], FileOf(cart, kEarlierGames[i]), {})) throw std::runtime_error("load");
    }
    WriteContext context = cart.Context();
    if (WriteGamesWithLoader(context, list).written.size() != list.size()) {
      throw std::runtime_error("write");
    }
    return cart.Flash(0, kEraseBlockSize);
  }();
  return flash;
}

struct CutCase {
  const char* name;
  bool append;  // else a fresh write of three games
  bool unplug;  // else request N fails and the writer stays
  bool verify;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// One write of the case on a fresh folder, with the request faults given.
struct CutWrite {
  CutWrite(const CutCase& c, sim::RequestFaults faults)
      : cart(16 * kMB, sim::CartridgeModel::kFirst, c.append ? EarlierFlash() : std::vector<std::uint8_t>{},
             faults) {
    InstallAppendRecovery(*cart.session, cart.system, cart.host);
    cart.host.SetDefaultAnswer(Answer::kYes);  // an erased first block is this cartridge's
    std::vector<GameFile> games;
    if (c.append) {
      for (std::size_t i = 0; i < std::size(kEarlierGames); ++i) {
        earlier[kEarlierGames[i].title] = Sent(kEarlierGames[i], i + 1);
      }
      list = cart.Directory().games;
      games.assign(std::begin(kEarlierGames), std::end(kEarlierGames));
      games.push_back(kAppended);
    } else {
      games.assign(std::begin(kFreshGames), std::end(kFreshGames));
    }
    list.resize(games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
      if (list[i].onCard) continue;
      if (!LoadRomEntry(list[i], FileOf(cart, games[i]), {})) throw std::runtime_error("load");
      expected[games[i].title] = Sent(games[i], i + 1);
    }
    requestsBefore = cart.faultIo->injector().requests();
    WriteContext context = cart.Context();
    context.verify = c.verify;
    report = WriteGamesWithLoader(context, list);
  }

  // The image of `game` as the job sends it in slot `slot` (no save area, no patch).
  std::vector<std::uint8_t> Sent(const GameFile& game, std::size_t slot) {
    return StampedImage(FileOf(cart, game), static_cast<std::uint32_t>(RoundToBlock(game.size)), game.title,
                        static_cast<std::uint8_t>(slot), 0);
  }

  // Every game of this job that the directory in the flash lists (walked from the flash file
  // as the host's walk reads it, whatever state the session is in) holds its image, and so do
  // the earlier games when `earlierToo` (between the erase of an append's shared block and the
  // end of its programming they are whole only once the next connection has put the block
  // back); the games the report names are listed. Returns the titles listed.
  std::vector<std::string> ExpectListedGamesWhole(bool earlierToo) {
    std::vector<std::string> titles;
    std::uint32_t address = 0;
    while (address + kDirectoryReadSize <= 16 * kMB) {
      const std::vector<std::uint8_t> header = cart.Flash(address, kDirectoryReadSize);
      const std::uint32_t size = DirectoryImageSize(header);
      if (size == 0) break;
      if (address == 0) {
        if (earlierToo || earlier.empty()) {
          EXPECT_EQ(cart.Flash(0, kBootLoaderSize), PrepareBootLoader(0));
        }
        address += size;
        continue;
      }
      std::string title(header.begin() + kTitleOffset, header.begin() + kTitleOffset + 12);
      title.erase(title.find_last_not_of('\0') + 1);
      titles.push_back(title);
      const auto& images = earlier.contains(title) ? earlier : expected;
      if (&images == &earlier && !earlierToo) {
        address += size;
        continue;
      }
      const auto sent = images.find(title);
      if (sent == images.end()) {
        ADD_FAILURE() << "listed: " << title;
        break;
      }
      EXPECT_EQ(size, sent->second.size()) << title;
      const std::vector<std::uint8_t> now = cart.Flash(address, size);
      const auto differs = std::mismatch(now.begin(), now.end(), sent->second.begin());
      EXPECT_TRUE(differs.first == now.end())
          << title << " is listed at " << address << " but is not what was sent, from offset "
          << (differs.first - now.begin());
      address += size;
    }
    for (const std::size_t i : report.written) {
      EXPECT_NE(std::find(titles.begin(), titles.end(), list[i].title), titles.end())
          << list[i].title << " reported written, not listed";
    }
    return titles;
  }

  CartFixture cart;
  std::vector<RomEntry> list;
  std::map<std::string, std::vector<std::uint8_t>> earlier;   // the games on it before the job
  std::map<std::string, std::vector<std::uint8_t>> expected;  // the job's games
  std::uint64_t requestsBefore = 0;
  WriteReport report;
};

class CutAtEveryRequest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutAtEveryRequest, ListsOnlyWholeGamesBeforeAndAfterTheNextConnection) {
  const CutCase& c = GetParam();
  std::uint64_t before = 0;
  std::uint64_t count = 0;
  {
    CutWrite whole(c, {});
    ASSERT_EQ(whole.report.written.size(), c.append ? 1u : std::size(kFreshGames));
    before = whole.requestsBefore;
    count = whole.cart.faultIo->injector().requests() - before;
  }
  std::size_t listedEarly = 0;  // cuts after which the new games were all listed already
  for (std::uint64_t n = 1; n <= count; ++n) {
    SCOPED_TRACE("cut at request " + std::to_string(n) + " of " + std::to_string(count));
    const sim::RequestFaults faults = sim::RequestFaults::CutAt(before + n, c.unplug);
    CutWrite cut(c, faults);
    const std::vector<std::string> listed = cut.ExpectListedGamesWhole(false);
    listedEarly += listed.size() == 3 && !cut.report.written.empty();
    cut.cart.status->Refresh();  // finds the writer again
    cut.cart.status->Refresh();  // finds the cartridge: a cut append's block is put back
    ASSERT_TRUE(cut.cart.session->IsOpen());
    const std::vector<std::string> after = cut.ExpectListedGamesWhole(true);
    if (c.append) {
      // The earlier games are never lost.
      ASSERT_GE(after.size(), 2u);
      EXPECT_EQ(after[0], "ALPHA");
      EXPECT_EQ(after[1], "BRAVO");
    }
  }
  // The cuts after the last header leave every game listed and reported.
  EXPECT_GT(listedEarly, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    WriteCut, CutAtEveryRequest,
    ::testing::Values(CutCase{"FreshUnpluggedVerified", false, true, true},
                      CutCase{"FreshFailedRequest", false, false, false},
                      CutCase{"AppendUnplugged", true, true, false},
                      CutCase{"AppendFailedRequestVerified", true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz::test
