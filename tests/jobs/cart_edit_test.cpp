// Edits applied on the virtual writer: every kept game and save reads back byte for byte in the
// new order, on both cartridge models; cuts at every request leave the old games or the new ones
// once the writer is back; blocks that read back wrong are tried again; journals of another
// cartridge or damaged ones are kept.
#include "qz/jobs/cart_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "cart_fixture.h"
#include "qz/jobs/edit_journal.h"
#include "qz/jobs/rom_list.h"
#include "qz/jobs/write_recovery.h"
#include "qz/rom/rom_image.h"
#include "qz/sim/virtual_folder.h"
#include "qz_protocol.h"

namespace qz::test {
namespace {

constexpr std::uint32_t kKB = 1024;
constexpr std::uint32_t kCapacity = 16 * kMB;

struct GameFile {
  const char* title;
  std::uint32_t size;
  bool save;  // an SRAM game: two save units
};

// Loader, ALPHA 96 KB (save), BRAVO 320 KB, CHARLIE 64 KB (save), DELTA 224 KB (save), ECHO
// 32 KB: the three erase blocks hold images of several games each.
constexpr GameFile kGames[] = {{"ALPHA", 96 * kKB, true}, {"BRAVO", 300 * kKB, false},
                               {"CHARLIE", 64 * kKB, true}, {"DELTA", 200 * kKB, true},
                               {"ECHO", 32 * kKB, false}};

std::filesystem::path MakeGame(CartFixture& cart, const std::string& title, std::uint32_t size,
                               bool save) {
  return cart.Game(title + ".gba", size, title, save ? "SRAM_V113" : "");
}

// The flash and save RAM of a cartridge holding kGames, written by the write job; each save
// unit holds a pattern of its own.
struct CartBytes {
  std::vector<std::uint8_t> flash;
  std::vector<std::uint8_t> sram;
};
const CartBytes& Written(sim::CartridgeModel model) {
  static std::map<sim::CartridgeModel, CartBytes> written;
  auto found = written.find(model);
  if (found != written.end()) return found->second;
  CartFixture cart(kCapacity, model);
  RomList list(*cart.session, cart.system, true);
  for (const GameFile& game : kGames) {
    if (!list.AddRomFile(MakeGame(cart, game.title, game.size, game.save)).ok()) {
      throw std::runtime_error("add");
    }
  }
  WriteContext context = cart.Context();
  if (WriteAllGames(context, list.entries(), true).written.size() != std::size(kGames)) {
    throw std::runtime_error("write");
  }
  CartBytes bytes{cart.Flash(0, 1 * kMB), cart.Sram()};
  // Keep the first two bytes: a second-model cartridge is told by them.
  for (std::size_t i = 2; i < bytes.sram.size(); ++i) {
    bytes.sram[i] = static_cast<std::uint8_t>(i / kSaveUnitSize * 37 + i * 13);
  }
  return written.emplace(model, std::move(bytes)).first->second;
}

// A cartridge holding kGames in the writer, with request faults counted from its first request
// and the recovery installed as every front end does.
struct EditBench {
  explicit EditBench(sim::CartridgeModel model, sim::RequestFaults faults = {})
      : model(model), cart(kCapacity, model, Written(model).flash, faults) {
    std::fstream out(cart.writer() / sim::kSramFileName, std::ios::binary | std::ios::in | std::ios::out);
    const std::vector<std::uint8_t>& sram = Written(model).sram;
    out.write(reinterpret_cast<const char*>(sram.data()), static_cast<std::streamsize>(sram.size()));
    out.close();
    InstallAppendRecovery(*cart.session, cart.system, cart.host);
    before = cart.Directory();
  }

  // Plans and applies the edit `make` gives on the directory read before.
  EditReport Apply(const std::function<Result<CartEdit>(EditBench&)>& make) {
    Result<CartEdit> edit = make(*this);
    if (!edit) throw std::runtime_error(edit.message());
    Result<CartPlan> plan = PlanCartEdit(before, *edit, cart.session->CartCapacity());
    if (!plan) throw std::runtime_error(plan.message());
    requestsBefore = cart.faultIo->injector().requests();
    WriteContext context = cart.Context();
    return ApplyCartEdit(context, before, *edit);
  }

  // The next status ticks: the first finds the writer again, the second the cartridge (and
  // runs the recovery).
  void Reconnect() {
    cart.status->Refresh();
    cart.status->Refresh();
  }

  // Runs the session on `devices` (wrapping the fixture's) from now on.
  void UseDevices(DeviceIo& devices) {
    cart.job.reset();
    cart.status.reset();
    cart.session.reset();
    cart.session = std::make_unique<DeviceSession>(devices, cart.registry, cart.system, cart.host);
    cart.status = std::make_unique<DeviceStatus>(*cart.session, cart.system);
    cart.job = std::make_unique<CartJob>(*cart.session, *cart.status, cart.host);
    cart.status->Refresh();
    InstallAppendRecovery(*cart.session, cart.system, cart.host);
  }

  std::filesystem::path Journal() {
    return EditJournalFileOf(cart.system.StateFolder(), cart.session->WriterName());
  }

  sim::CartridgeModel model;
  CartFixture cart;
  CartDirectory before;
  std::uint64_t requestsBefore = 0;
};

std::vector<std::string> Titles(const std::vector<RomEntry>& games) {
  std::vector<std::string> titles;
  for (const RomEntry& game : games) titles.push_back(game.title);
  return titles;
}

const std::vector<std::uint8_t>& OldFlash(const EditBench& bench) { return Written(bench.model).flash; }

// The image of a kept game as it must read at its place in `now`: its old bytes with the slot
// it has now.
std::vector<std::uint8_t> Expected(const EditBench& bench, const RomEntry& old, const RomEntry& now) {
  const std::vector<std::uint8_t>& flash = OldFlash(bench);
  std::vector<std::uint8_t> image(flash.begin() + old.flashOffset,
                                  flash.begin() + old.flashOffset + old.size);
  image[kSlotOffset] = now.slot;
  image[kComplementOffset] = HeaderComplement(image);
  return image;
}

// The games the walk finds in the flash file as it is (no recovery has run).
std::vector<RomEntry> RawDirectory(const EditBench& bench) {
  std::vector<RomEntry> games;
  for (std::uint32_t address = 0; address < kCapacity;) {
    const std::vector<std::uint8_t> header = bench.cart.Flash(address, kDirectoryReadSize);
    const std::uint32_t size = DirectoryImageSize(header);
    if (size == 0) break;
    const unsigned kind = header[kKindOffset] | header[kKindOffset + 1] << 8;
    if (kind == kKindGame) {
      RomEntry& game = games.emplace_back();
      game.title = HeaderText(header, kTitleOffset, 12);
      game.flashOffset = address;
      game.size = size;
      game.slot = header[kSlotOffset];
    }
    address += size;
  }
  return games;
}

std::vector<std::uint8_t> SaveOf(const std::vector<std::uint8_t>& sram, const RomEntry& game) {
  const auto from = sram.begin() + static_cast<std::ptrdiff_t>(game.saveOffset * kSaveUnitSize);
  return {from, from + static_cast<std::ptrdiff_t>(game.saveUnits * kSaveUnitSize)};
}

// Every game of `now` that the cartridge held before reads back as it was (its slot aside),
// with its save.
void ExpectKeptGamesWhole(EditBench& bench, const CartDirectory& now) {
  const std::vector<std::uint8_t> sram = bench.cart.Sram();
  for (const RomEntry& game : now.games) {
    const auto old = std::find_if(bench.before.games.begin(), bench.before.games.end(),
                                  [&](const RomEntry& e) { return e.title == game.title; });
    if (old == bench.before.games.end()) continue;
    SCOPED_TRACE(game.title);
    EXPECT_EQ(bench.cart.Flash(game.flashOffset, game.size), Expected(bench, *old, game));
    EXPECT_EQ(game.saveUnits, old->saveUnits);
    EXPECT_EQ(SaveOf(sram, game), SaveOf(Written(bench.model).sram, *old));
  }
}

RomEntry Entry(EditBench& bench, const std::string& title, std::uint32_t size, bool save) {
  RomEntry entry;
  const Status loaded = LoadRomEntry(entry, MakeGame(bench.cart, title, size, save), {});
  if (!loaded) throw std::runtime_error(loaded.message());
  return entry;
}

struct ApplyCase {
  const char* name;
  std::function<Result<CartEdit>(EditBench&)> edit;
  std::vector<std::string> titles;  // the menu afterwards
  std::uint32_t erased;             // blocks erased
};

std::vector<ApplyCase> ApplyCases() {
  return {
      {"RemoveFirst", [](EditBench& b) { return RemoveGames(b.before, std::vector<std::size_t>{1}); },
       {"BRAVO", "CHARLIE", "DELTA", "ECHO"}, 1},
      {"RemoveMiddle", [](EditBench& b) { return RemoveGames(b.before, std::vector<std::size_t>{3}); },
       {"ALPHA", "BRAVO", "DELTA", "ECHO"}, 1},
      {"RemoveLast", [](EditBench& b) { return RemoveGames(b.before, std::vector<std::size_t>{5}); },
       {"ALPHA", "BRAVO", "CHARLIE", "DELTA"}, 0},
      {"MoveUp", [](EditBench& b) { return MoveGame(b.before, 4, 1); },
       {"DELTA", "ALPHA", "BRAVO", "CHARLIE", "ECHO"}, 3},
      {"MoveDown", [](EditBench& b) { return MoveGame(b.before, 1, 5); },
       {"BRAVO", "CHARLIE", "DELTA", "ECHO", "ALPHA"}, 3},
      {"ReplaceBigger",
       [](EditBench& b) { return ReplaceGame(b.before, 3, Entry(b, "FOXTROT", 150 * kKB, true)); },
       {"ALPHA", "BRAVO", "FOXTROT", "DELTA", "ECHO"}, 2},
      {"ReplaceSmaller",
       [](EditBench& b) { return ReplaceGame(b.before, 2, Entry(b, "FOXTROT", 100 * kKB, false)); },
       {"ALPHA", "FOXTROT", "CHARLIE", "DELTA", "ECHO"}, 2},
      {"Insert",
       [](EditBench& b) {
         const RomEntry added[] = {Entry(b, "FOXTROT", 64 * kKB, true), Entry(b, "GOLF", 40 * kKB, false)};
         return InsertGames(b.before, 2, added);
       },
       {"ALPHA", "FOXTROT", "GOLF", "BRAVO", "CHARLIE", "DELTA", "ECHO"}, 3},
  };
}

struct ModelCase {
  ApplyCase edit;
  sim::CartridgeModel model;
};
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.edit.name; }

class AppliedEdits : public ::testing::TestWithParam<ModelCase> {};

TEST_P(AppliedEdits, KeepEveryOtherGameAndSaveByteForByte) {
  const ModelCase& c = GetParam();
  EditBench bench(c.model);
  const EditReport report = bench.Apply(c.edit.edit);
  ASSERT_TRUE(report.done) << report.message;
  EXPECT_EQ(report.retries, 0u);
  EXPECT_EQ(report.blocksErased, c.edit.erased);
  EXPECT_FALSE(std::filesystem::exists(bench.Journal()));
  const CartDirectory now = bench.cart.Directory();
  EXPECT_EQ(Titles(now.games), c.edit.titles);
  ExpectKeptGamesWhole(bench, now);
  // New games are written as the write job writes them, in the room the plan gave them.
  for (const RomEntry& game : now.games) {
    if (game.title != "FOXTROT" && game.title != "GOLF") continue;
    const auto source = bench.cart.dir / (game.title + ".gba");
    EXPECT_EQ(bench.cart.Flash(game.flashOffset, game.size),
              StampedImage(source, game.size, game.title, game.slot, game.saveUnits));
  }
  // The slots rise, as the menu needs.
  std::uint8_t slot = 0;
  for (const RomEntry& game : now.games) {
    EXPECT_GT(game.slot, slot) << game.title;
    slot = game.slot;
  }
}

std::vector<ModelCase> BothModels() {
  std::vector<ModelCase> cases;
  for (const sim::CartridgeModel model : {sim::CartridgeModel::kFirst, sim::CartridgeModel::kSecond}) {
    for (ApplyCase& edit : ApplyCases()) cases.push_back({std::move(edit), model});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(CartEdit, AppliedEdits, ::testing::ValuesIn(BothModels()),
                         [](const auto& info) {
                           return std::string(info.param.edit.name) +
                                  (info.param.model == sim::CartridgeModel::kFirst ? "Model1" : "Model2");
                         });

// A game hidden in place stays out of the menu and keeps its room; an append behind it takes
// the next slot, so the menu still lists it.
TEST(CartEdit, AnAppendBehindAHiddenGameTakesARisingSlot) {
  EditBench bench(sim::CartridgeModel::kFirst);
  ASSERT_TRUE(bench.Apply([](EditBench& b) {
                return RemoveGames(b.before, std::vector<std::size_t>{2});
              }).done);
  RomList list(*bench.cart.session, bench.cart.system, true);
  list.ShowCartridge(bench.cart.Directory());
  ASSERT_TRUE(list.AddRomFile(MakeGame(bench.cart, "HOTEL", 32 * kKB, false)).ok());
  WriteContext context = bench.cart.Context();
  ASSERT_FALSE(WriteAllGames(context, list.entries(), true).written.empty());
  const CartDirectory now = bench.cart.Directory();
  ASSERT_EQ(Titles(now.games), (std::vector<std::string>{"ALPHA", "CHARLIE", "DELTA", "ECHO", "HOTEL"}));
  EXPECT_EQ(now.games.back().slot, 6);
  ASSERT_EQ(Titles(now.hidden), std::vector<std::string>{"BRAVO"});
}

// Games taken off the end keep their bytes behind the new end of the walk; a later edit that
// ends where one of them starts must not bring it back.
TEST(CartEdit, GamesTakenOffTheEndStayOffWhenAnEditEndsWhereTheyBegin) {
  EditBench bench(sim::CartridgeModel::kFirst);
  ASSERT_TRUE(bench.Apply([](EditBench& b) {
                return RemoveGames(b.before, std::vector<std::size_t>{3, 4, 5});
              }).done);
  bench.before = bench.cart.Directory();
  ASSERT_EQ(Titles(bench.before.games), (std::vector<std::string>{"ALPHA", "BRAVO"}));
  // 64 KB at 0x070000, where CHARLIE was: the walk now ends at 0x080000, DELTA's old place.
  const EditReport report = bench.Apply([](EditBench& b) {
    const RomEntry added[] = {Entry(b, "FOXTROT", 64 * kKB, false)};
    return InsertGames(b.before, 3, added);
  });
  ASSERT_TRUE(report.done) << report.message;
  EXPECT_EQ(Titles(bench.cart.Directory().games), (std::vector<std::string>{"ALPHA", "BRAVO", "FOXTROT"}));
}

// The directory as the plan sees it must be the cartridge's: an edit planned on an older read
// writes nothing.
TEST(CartEdit, RefusesWhenTheDirectoryChanged) {
  EditBench bench(sim::CartridgeModel::kFirst);
  CartDirectory planned = bench.cart.Directory();
  ASSERT_TRUE(bench.Apply([](EditBench& b) {
                return RemoveGames(b.before, std::vector<std::size_t>{5});
              }).done);
  bench.before = std::move(planned);
  const std::vector<std::uint8_t> flash = bench.cart.Flash(0, 1 * kMB);
  const EditReport report = bench.Apply([](EditBench& b) {
    return RemoveGames(b.before, std::vector<std::size_t>{1});
  });
  EXPECT_FALSE(report.done);
  EXPECT_NE(report.message.find("no longer holds the games"), std::string::npos);
  EXPECT_EQ(bench.cart.Flash(0, 1 * kMB), flash);
}

// Cut at every request: right after the cut, every game the raw directory lists reads whole,
// except a kept game whose last bytes share the first rewritten block (put back from the
// journal); once the writer is back, the cartridge holds the old games or the new ones.
struct CutCase {
  const char* name;
  std::function<Result<CartEdit>(EditBench&)> edit;
  std::vector<std::string> after;
  bool unplug;
  std::uint64_t step;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutEdits : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutEdits, LeaveTheOldGamesOrTheNewOnes) {
  const CutCase& c = GetParam();
  std::uint64_t count = 0;
  std::uint64_t before = 0;
  {
    EditBench whole(sim::CartridgeModel::kFirst);
    ASSERT_TRUE(whole.Apply(c.edit).done);
    before = whole.requestsBefore;
    count = whole.cart.faultIo->injector().requests() - before;
  }
  const std::vector<std::string> old = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"};
  std::size_t finished = 0;
  std::size_t undone = 0;
  for (std::uint64_t k = 0; k < count; k += c.step) {
    SCOPED_TRACE("cut at request " + std::to_string(k + 1) + " of " + std::to_string(count));
    const sim::RequestFaults faults = sim::RequestFaults::CutAt(before + k + 1, c.unplug);
    EditBench bench(sim::CartridgeModel::kFirst, faults);
    const EditReport report = bench.Apply(c.edit);
    if (report.done) continue;
    // Right after the cut: no game listed whose image is not whole, but for the games whose
    // end shares the first block the edit writes (their header lies before it).
    {
      const std::uint32_t firstBlock = 0x40000;  // the first erase block the cut edits write
      for (const RomEntry& game : RawDirectory(bench)) {
        const auto was = std::find_if(bench.before.games.begin(), bench.before.games.end(),
                                      [&](const RomEntry& e) { return e.title == game.title; });
        ASSERT_NE(was, bench.before.games.end()) << game.title;
        if (game.flashOffset < firstBlock && game.flashOffset + game.size > firstBlock) continue;
        EXPECT_EQ(bench.cart.Flash(game.flashOffset, game.size), Expected(bench, *was, game))
            << game.title;
      }
    }
    bench.Reconnect();
    ASSERT_TRUE(bench.cart.session->IsOpen());
    EXPECT_FALSE(std::filesystem::exists(bench.Journal()));
    const CartDirectory now = bench.cart.Directory();
    const std::vector<std::string> titles = Titles(now.games);
    EXPECT_TRUE(titles == old || titles == c.after) << ::testing::PrintToString(titles);
    (titles == old ? undone : finished) += 1;
    ExpectKeptGamesWhole(bench, now);
  }
  // Cuts fell both before the commit point (undone) and after it (finished).
  EXPECT_GT(undone, 0u);
  EXPECT_GT(finished, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    CartEdit, CutEdits,
    ::testing::Values(
        CutCase{"RemoveMiddleUnplugged",
                [](EditBench& b) { return RemoveGames(b.before, std::vector<std::size_t>{3}); },
                {"ALPHA", "BRAVO", "DELTA", "ECHO"}, true, 1},
        CutCase{"RemoveMiddleFailedRequest",
                [](EditBench& b) { return RemoveGames(b.before, std::vector<std::size_t>{3}); },
                {"ALPHA", "BRAVO", "DELTA", "ECHO"}, false, 1},
        CutCase{"MoveUnplugged", [](EditBench& b) { return MoveGame(b.before, 3, 5); },
                {"ALPHA", "BRAVO", "DELTA", "ECHO", "CHARLIE"}, true, 1},
        CutCase{"MoveFailedRequest", [](EditBench& b) { return MoveGame(b.before, 3, 5); },
                {"ALPHA", "BRAVO", "DELTA", "ECHO", "CHARLIE"}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads that come back with one bit flipped: the read-back of the erase block at `block`, the
// first `times` times after data was programmed into it.
class FlakyReadBack final : public DeviceIo {
 public:
  FlakyReadBack(DeviceIo& inner, std::uint32_t block, int times) : inner_(inner), state_{block, times} {}

  std::vector<std::string> List() override { return inner_.List(); }
  std::optional<double> ModelledSeconds() const override { return inner_.ModelledSeconds(); }
  OpenResult Open(std::size_t index) override {
    OpenResult opened = inner_.Open(index);
    if (opened.handle) opened.handle = std::make_unique<Handle>(std::move(opened.handle), state_);
    return opened;
  }

 private:
  struct State {
    std::uint32_t block;
    int times;
    bool programmed = false;        // data went into the block since its last read-back
    std::uint32_t readAddress = 0;  // bytes
    std::uint32_t writeAddress = 0;
  };
  class Handle final : public DeviceHandle {
   public:
    Handle(std::unique_ptr<DeviceHandle> inner, State& state) : inner_(std::move(inner)), state_(state) {}
    std::uint32_t Control(std::uint32_t code, const CommandPacket* input, CommandPacket& packet) override {
      const std::uint32_t word = packet.payload[1] | packet.payload[2] << 8 | packet.payload[3] << 16;
      if (code == QZ_IOCTL_SEND && packet.pipe == QZ_EP_COMMAND_OUT) {
        if (packet.payload[0] == QZ_CMD_SET_READ_ADDRESS) state_.readAddress = word * 2;
        if (packet.payload[0] == QZ_CMD_SET_WRITE_ADDRESS) state_.writeAddress = word * 2;
      }
      if (code == QZ_IOCTL_SEND && packet.pipe == QZ_EP_DATA_OUT &&
          (state_.writeAddress & ~(kEraseBlockSize - 1)) == state_.block) {
        state_.programmed = true;
      }
      const std::uint32_t result = inner_->Control(code, input, packet);
      if (code == QZ_IOCTL_RECEIVE && packet.pipe == QZ_EP_DATA_IN && result == 0 &&
          state_.programmed && state_.readAddress == state_.block) {
        state_.programmed = false;
        if (state_.times > 0) {
          --state_.times;
          packet.payload[0x1000] ^= 0x04;
        }
      }
      return result;
    }

   private:
    std::unique_ptr<DeviceHandle> inner_;
    State& state_;
  };

  DeviceIo& inner_;
  State state_;
};

// A block that reads back wrong is erased and programmed again; one that stays wrong stops
// the edit, names the game and the address, and the journal puts the cartridge back.
struct RetryCase {
  const char* name;
  int wrongReads;
  std::uint32_t retries;
  bool done;
};
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class Retries : public ::testing::TestWithParam<RetryCase> {};

TEST_P(Retries, FixABlockThatReadsBackWrongOrNameIt) {
  const RetryCase& c = GetParam();
  EditBench bench(sim::CartridgeModel::kFirst);
  FlakyReadBack flaky(*bench.cart.faultIo, 0x40000, c.wrongReads);
  bench.UseDevices(flaky);
  const EditReport report = bench.Apply([](EditBench& b) {
    return RemoveGames(b.before, std::vector<std::size_t>{3});
  });
  EXPECT_EQ(report.done, c.done);
  EXPECT_EQ(report.retries, c.retries);
  EXPECT_FALSE(std::filesystem::exists(bench.Journal()));
  const CartDirectory now = bench.cart.Directory();
  if (c.done) {
    EXPECT_FALSE(report.failed);
    EXPECT_EQ(Titles(now.games), (std::vector<std::string>{"ALPHA", "BRAVO", "DELTA", "ECHO"}));
  } else {
    ASSERT_TRUE(report.failed);
    EXPECT_EQ(report.failed->first, "BRAVO");  // the first difference lies in BRAVO's end
    EXPECT_EQ(report.failed->second, 0x41000u);
    EXPECT_EQ(Titles(now.games), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}));
  }
  ExpectKeptGamesWhole(bench, now);
}

INSTANTIATE_TEST_SUITE_P(CartEdit, Retries,
                         ::testing::Values(RetryCase{"WrongOnce", 1, 1, true},
                                           RetryCase{"WrongTwice", 2, 2, true},
                                           RetryCase{"AlwaysWrong", 3, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A journal that cannot be used, or that belongs to another cartridge, is kept, and the edits
// and writes refuse to run while it stays.
struct KeptCase {
  const char* name;
  std::function<void(std::string& journal)> spoil;
  const char* says;
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptJournals : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptJournals, StayAndBlockTheNextEdit) {
  const KeptCase& c = GetParam();
  std::uint64_t before = 0;
  std::uint64_t count = 0;
  {
    EditBench whole(sim::CartridgeModel::kFirst);
    ASSERT_TRUE(whole.Apply([](EditBench& b) { return MoveGame(b.before, 3, 5); }).done);
    before = whole.requestsBefore;
    count = whole.cart.faultIo->injector().requests() - before;
  }
  // A cut that leaves the journal: after it was written, before it was removed.
  std::unique_ptr<EditBench> cut;
  for (std::uint64_t k = count / 2; k < count; k += 8) {
    sim::RequestFaults faults;
    faults.unplugAfter = before + k;
    cut = std::make_unique<EditBench>(sim::CartridgeModel::kFirst, faults);
    (void)cut->Apply([](EditBench& b) { return MoveGame(b.before, 3, 5); });
    if (std::filesystem::exists(cut->Journal())) break;
  }
  EditBench& bench = *cut;
  ASSERT_TRUE(std::filesystem::exists(bench.Journal()));
  std::string journal = qz_test::ReadText(bench.Journal());
  c.spoil(journal);
  {
    std::ofstream out(bench.Journal(), std::ios::binary | std::ios::trunc);
    out << journal;
  }
  const std::vector<std::uint8_t> flash = bench.cart.Flash(0, 1 * kMB);
  bench.Reconnect();
  EXPECT_EQ(bench.cart.Flash(0, 1 * kMB), flash);
  EXPECT_TRUE(std::filesystem::exists(bench.Journal()));
  const auto said = std::any_of(bench.cart.host.Boxes().begin(), bench.cart.host.Boxes().end(),
                                [&](const testing::ShownBox& box) {
                                  return box.text.find(c.says) != std::string::npos &&
                                         box.text.find(bench.Journal().string()) != std::string::npos;
                                });
  EXPECT_TRUE(said);
  bench.before = bench.cart.Directory();
  const EditReport next = bench.Apply([](EditBench& b) {
    return RemoveGames(b.before, std::vector<std::size_t>{1});
  });
  EXPECT_FALSE(next.done);
  EXPECT_NE(next.message.find("is still there"), std::string::npos) << next.message;
}

INSTANTIATE_TEST_SUITE_P(
    CartEdit, KeptJournals,
    ::testing::Values(
        KeptCase{"Damaged", [](std::string& j) { j[j.size() - 100] ^= 0x01; }, "it is damaged"},
        KeptCase{"HeaderChanged",
                 [](std::string& j) { j.replace(j.find("new-end=0x"), 11, "new-end=0x1"); },
                 "cannot be used"},
        KeptCase{"AnotherCartridge",
                 [](std::string& j) {
                   // The same journal for a cartridge whose untouched headers differ: its
                   // checksum is made anew, as a journal written for that cartridge would be.
                   EditJournal decoded = *DecodeEditJournal(j);
                   decoded.identity ^= 1;
                   j = EncodeEditJournal(decoded);
                 },
                 "belongs to another cartridge"},
        KeptCase{"AnotherWriter",
                 [](std::string& j) {
                   EditJournal decoded = *DecodeEditJournal(j);
                   decoded.writer += "-other";
                   j = EncodeEditJournal(decoded);
                 },
                 "written for the writer"}),
    [](const auto& info) { return std::string(info.param.name); });

// When the edit rewrote every header (two small games in the first block, swapped), nothing on
// the cartridge tells it from another of its model: the user is asked before the journal is put
// back, and No keeps the journal and writes nothing.
struct AskedCase {
  const char* name;
  Answer answer;
};
void PrintTo(const AskedCase& c, std::ostream* os) { *os << c.name; }

class AskedJournals : public ::testing::TestWithParam<AskedCase> {};

std::unique_ptr<CartFixture> TwoSmallGames(sim::RequestFaults faults = {}) {
  auto cart = std::make_unique<CartFixture>(kCapacity, sim::CartridgeModel::kFirst,
                                            std::vector<std::uint8_t>{}, faults);
  RomList list(*cart->session, cart->system, true);
  for (const char* title : {"ALPHA", "BRAVO"}) {
    if (!list.AddRomFile(MakeGame(*cart, title, 32 * kKB, false)).ok()) throw std::runtime_error("add");
  }
  WriteContext context = cart->Context();
  if (WriteAllGames(context, list.entries(), true).written.size() != 2) throw std::runtime_error("write");
  InstallAppendRecovery(*cart->session, cart->system, cart->host);
  return cart;
}

EditReport SwapThem(CartFixture& cart) {
  const CartDirectory directory = cart.Directory();
  Result<CartEdit> edit = MoveGame(directory, 2, 1);
  WriteContext context = cart.Context();
  return ApplyCartEdit(context, directory, *edit);
}

TEST_P(AskedJournals, PutTheGamesBackOnlyWhenTheUserSaysSo) {
  const AskedCase& c = GetParam();
  std::uint64_t before = 0;
  std::uint64_t count = 0;
  {
    const auto whole = TwoSmallGames();
    before = whole->faultIo->injector().requests();
    ASSERT_TRUE(SwapThem(*whole).done);
    count = whole->faultIo->injector().requests() - before;
  }
  std::unique_ptr<CartFixture> cart;
  std::filesystem::path journal;
  for (std::uint64_t k = count / 2; k < count; k += 4) {
    sim::RequestFaults faults;
    faults.unplugAfter = before + k;
    cart = TwoSmallGames(faults);
    (void)SwapThem(*cart);
    journal = EditJournalFileOf(cart->system.StateFolder(), cart->session->WriterName());
    if (std::filesystem::exists(journal)) break;
  }
  ASSERT_TRUE(std::filesystem::exists(journal));
  const std::vector<std::uint8_t> flash = cart->Flash(0, kEraseBlockSize);
  cart->host.SetDefaultAnswer(c.answer);
  cart->status->Refresh();
  cart->status->Refresh();
  const bool asked = std::any_of(cart->host.Boxes().begin(), cart->host.Boxes().end(),
                                 [](const testing::ShownBox& box) {
                                   return box.buttons == Buttons::kYesNo &&
                                          box.text.find("nothing left on this one shows") != std::string::npos;
                                 });
  EXPECT_TRUE(asked);
  EXPECT_EQ(std::filesystem::exists(journal), c.answer != Answer::kYes);
  if (c.answer == Answer::kYes) {
    EXPECT_EQ(Titles(cart->Directory().games), (std::vector<std::string>{"ALPHA", "BRAVO"}));
  } else {
    EXPECT_EQ(cart->Flash(0, kEraseBlockSize), flash);
  }
}

INSTANTIATE_TEST_SUITE_P(CartEdit, AskedJournals,
                         ::testing::Values(AskedCase{"Yes", Answer::kYes}, AskedCase{"No", Answer::kNo}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz::test
