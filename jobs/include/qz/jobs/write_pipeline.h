// The write job: prepares each new game of the list (patched copy, in-image EEPROM patch,
// cheat codes, stamped header) and hands it to the flash, behind the boot loader or alone.
//
// A game whose image the save patch lengthened (a routine appended behind the last page) is
// written whole: its write size grows by whole blocks, and the games after it, its stamped
// size and the locked range move with it, so the appended routine is on the cartridge.
//
// Header last: every image (the boot loader, each game) is programmed with its header packet
// (image bytes 0x80..0xBF: the end of the logo, the title and the stamped fields) left erased,
// so that neither the directory walk nor the menu finds it; once every block is programmed
// (and verified) the held packets are programmed into the erased flash, highest address first,
// and the lowest makes the job's images visible at once. A game counts as written only then: a
// cut job never leaves a half-written game listed.
//
// With `verify` each game, and the boot loader, is read back once its bytes are programmed and
// compared with the bytes sent, and each header packet once it is programmed. An erase block
// that reads back different is erased and programmed again, up to two more times
// (WriteReport::retries); a difference that stays stops the job after that game
// (WriteReport::mismatch), whose header stays erased. It costs one read of the written bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz/jobs/cart_job.h"
#include "qz/link/status.h"
#include "qz/platform/file_reader.h"
#include "qz/platform/system.h"
#include "qz/rom/patch_table.h"
#include "qz/rom/rom_entry.h"
#include "qz/saves/snapshot_store.h"

namespace qz {

// The header packet: the image bytes that hold the end of the logo, the title and the stamped
// fields (slot, kind, blocks, save units, cheat state, complement), one program buffer. Left
// erased while the image is programmed, neither the directory walk (the logo) nor the menu
// (the complement) finds the image; programmed last, it makes the image visible at once.
inline constexpr std::uint32_t kHeaderPacketOffset = 0x80;
inline constexpr std::uint32_t kHeaderPacketSize = 64;

class SharedGameImages;

// What a write job works with. The patch table is the game patch database ("Dif.bin").
struct WriteContext {
  CartJob& job;               // the session written to; questions, messages and progress
  System& system;             // the temporary folder of the patched copies
  const PatchTable& patches;
  std::ostream& diagnostics;  // the save-library patcher's lines
  bool verify = false;        // read every written game back and compare it with what was sent
  // Where the game files (and their patched copies) are read from. The patch step reads the
  // game from the system's files to make its copy: a game held by other files is written as
  // it is.
  const FileSource& files = SystemFiles();
  // When several writers get the same games at once: the images prepared once for all of them
  // (shared_game_images.h); null for a write of its own.
  SharedGameImages* shared = nullptr;
};

enum class WriteOutcome {
  kDone,            // the job ran (see the report for games that were skipped)
  kDeclined,        // the user refused to over-fill the cartridge: nothing was written
  kNoLoaderOnCart,  // the cartridge holds a game written without the boot loader at address
                    // 0: games cannot be appended behind a boot loader; nothing was written
  kRecoveryBlocked,  // an append's recovery file could not be written, or one left by a cut
                     // append could not be used (shown through the host): nothing was written
  kSnapshotNotKept,  // a write from address 0 over games on the cartridge could not keep the
                     // snapshot of their saves first (`message` says why): nothing was written
};

// A save file that went (or did not go) into the save area of a game the job wrote.
struct SaveWithGame {
  std::size_t index = 0;      // the list entry
  bool written = false;
  bool clockDropped = false;  // its emulator clock trailer was left out
  std::string message;        // when not written: why (names the file)
};

// Where verification found the flash different from what was sent.
struct VerifyMismatch {
  static constexpr std::size_t kBootLoader = static_cast<std::size_t>(-1);  // `index` of the boot loader
  std::size_t index = 0;      // the list entry, or kBootLoader
  std::uint32_t address = 0;  // the first flash address that differs
};

// A game file the job could not open or read.
struct UnreadableGame {
  std::string file;  // as the user gave it
  int error = 0;     // the errno of the failure
  bool operator==(const UnreadableGame&) const = default;
};

// What went wrong with the recovery file of an append (write_recovery.h).
enum class RecoveryTrouble {
  kNone,
  kNotKept,     // kRecoveryBlocked: the file could not be written, so nothing was
  kNotUndone,   // kRecoveryBlocked: one left by a cut write could not be used (said through
                // the host as it was found)
  kNotRemoved,  // kDone: the games are written, but the file stayed and would undo them
};

struct WriteReport {
  WriteOutcome outcome = WriteOutcome::kDone;
  std::vector<std::size_t> written;        // list indexes whose games are whole on the
                                           // cartridge with their header programmed, in order
  std::vector<UnreadableGame> unreadable;  // game files that could not be opened or read
  std::vector<std::size_t> noRoom;         // list indexes that did not fit on the cartridge:
                                           // its flash, its save RAM or the menu
  std::vector<std::size_t> notGbaImage;    // list indexes without a GBA header: not written
  std::vector<std::size_t> logoPut;        // list indexes whose header got the logo
  std::uint32_t lockedBytes = 0;           // the range locked from address 0
  bool writerLost = false;                 // the writer went away: the job stopped there
  bool flashNeverReady = false;  // the flash never reported ready, which dropped the writer
                                 // and stopped the job (DeviceSession::FlashNeverReady)
  std::optional<VerifyMismatch> mismatch;  // verification failed: the job stopped there
  // Erase blocks written again (erased and programmed once more) because they read back
  // different from what was sent; each block gets at most two more tries before `mismatch`.
  std::uint32_t retries = 0;
  bool undoPending = false;  // an append was cut off: its shared block is put back as it was
                             // at the next connection, and none of its games is written
  RecoveryTrouble recovery = RecoveryTrouble::kNone;
  std::string message;  // kNotKept and kNotRemoved: why (names the file); kSnapshotNotKept
  std::optional<SnapshotInfo> snapshot;  // kept before a write from address 0 over games
  std::vector<SaveWithGame> saves;       // the save files put with written games, in order
  // What the status line counts as used once the job ran (RomList::usage): after a job that
  // kept its writer to the end, the cartridge's games up to the last one and the list's games
  // still to write, as the list counts them; after one that stopped once it had read the
  // cartridge's directory, what the directory said; none when it read nothing.
  std::optional<CartUsage> usage;
};

// The "Write All Games" command: asks before over-filling the cartridge (list sizes against
// the flash a write can use of it), then WriteGamesWithLoader on the whole list or WriteSingleGame on the first
// entry.
WriteReport WriteAllGames(WriteContext& context, std::span<RomEntry> list, bool useBootLoader);

// Writes every entry not yet on the cartridge behind the boot loader. With no entry on the
// cartridge (or a cartridge whose directory is empty) the boot loader is written at 0 and the
// games from 32 KB on; otherwise the new games are appended behind the last image the
// cartridge's directory shows, with the slots after it. A game file that cannot be opened is
// skipped (WriteReport::unreadable). Skipped too: a game that does not fit whole into the
// flash a write can use (WritableBytes; for a cartridge of unknown capacity, 0, the reach of
// the writer's addresses), whose save area would end past the save RAM's 16 units, or that
// the menu could not list (slot past kMaxMenuGames); and an image without a GBA header. An
// image that lacks only the logo gets it put in place. Written entries get onCard,
// their flash address, save offset and written size. When the writer goes away the job stops:
// the entries stay as they were, and the cartridge's directory too (header last). An append keeps the earlier
// bytes of the erase block it shares with the games before it in a recovery file while it runs
// (write_recovery.h); cut off, it writes nothing, and the block is put back at the next
// connection. A recovery file left by an earlier cut is used first.
WriteReport WriteGamesWithLoader(WriteContext& context, std::span<RomEntry> list);

// Writes `entry` alone at address 0 with slot 0, whether or not it is on the cartridge.
WriteReport WriteSingleGame(WriteContext& context, RomEntry& entry);

}  // namespace qz
