// Undoing an interrupted append. Flash is erased in 256 KB blocks, so an append whose first
// game starts inside a block that already holds images (the boot loader, earlier games) erases
// that block and programs it again with the earlier bytes and the new ones; a writer lost in
// between would lose the earlier games for good. Before that erase the job keeps the block's
// earlier bytes, read back from the flash, in a recovery file in the user's state folder (one
// file per writer), and removes the file once every game of the job is programmed. When the
// writer is next found holding a cartridge and the file is still there, the block is put back
// as it was before the append: the earlier bytes, erased flash behind them. The directory then
// ends where it ended before, and no half-written game of the append stays visible.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qz/link/cart_link.h"
#include "qz/platform/host.h"
#include "qz/platform/result.h"
#include "qz/platform/system.h"

namespace qz {

// What an append keeps of the erase block it shares with the images before it.
struct BlockRecovery {
  std::string writer;                // the writer's name, for people reading the file
  std::uint32_t cartId = 0;          // the identifier of the cartridge the bytes come from
  std::uint32_t blockAddress = 0;    // byte address of the erase block
  std::vector<std::uint8_t> before;  // the block's bytes up to where the append begins
};

// The file's bytes: a few text lines (format, writer, cartridge, block, length, CRC-32), an
// empty line, then the bytes.
std::string EncodeBlockRecovery(const BlockRecovery& record);
// Fails, saying what is wrong, for anything EncodeBlockRecovery did not write whole.
Result<BlockRecovery> DecodeBlockRecovery(std::string_view bytes);

// The recovery file of the writer named `writerName` inside `stateFolder`.
std::filesystem::path RecoveryFileOf(const std::filesystem::path& stateFolder,
                                     const std::string& writerName);

// Inside a flash write job, before anything is written: when `appendAddress` lies inside an
// erase block, reads the block's bytes before it from the flash and keeps them in the writer's
// recovery file, written atomically and flushed to the disk. Gives true when a file was
// written, false when there was nothing to keep (the address starts a block) or the writer was
// lost during the read. Fails, naming the file, when it cannot be written: the append must not
// erase the block then.
Result<bool> KeepBlockBeforeAppend(CartLink& link, System& system, std::uint32_t appendAddress);

// The append's games are all programmed: removes the writer's recovery file and flushes its
// folder, so that a crash cannot bring it back to undo them. Fails, naming the file, when it
// stays.
Status DropBlockRecovery(CartLink& link, System& system);

enum class RecoveryOutcome {
  kNone,         // the writer has no recovery file
  kWhole,        // the block still held its earlier bytes and nothing behind them: file removed
  kRestored,     // the block was put back as it was before the append: file removed
  kNotRestored,  // the file is kept: damaged, of another cartridge, or the writer was lost
};

// Looks for the writer's recovery file and, when the cartridge in the writer is the one it
// comes from, puts the block back (erase, program, read back) and removes the file. The block
// counts as that cartridge's when the identifier matches and each byte before the append is
// the kept byte, erased, or on the way between (programming only clears bits). Says through
// `host` what it restored or why it kept the file.
RecoveryOutcome RecoverInterruptedAppend(CartLink& link, System& system, Host& host);

// Makes the link run RecoverInterruptedAppend each time it first finds a cartridge after the
// writer was connected or the slot was seen empty, before any command touches the cartridge.
// Every front end calls it once, when it makes its link.
void InstallAppendRecovery(CartLink& link, System& system, Host& host);

}  // namespace qz
