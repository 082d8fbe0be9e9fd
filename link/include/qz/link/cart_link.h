// CartLink: the one object that owns the writer's handle and performs every cartridge
// operation. It runs on one thread; the busy flag is a re-entry guard for operations started
// from events that the message pump lets through, not a lock.
//
// Requests never report failure to their caller: a failed request drops the handle (IsOpen
// turns false) and the next RefreshDeviceState reconnects. Loops keep running to their end
// with failing requests, which then return at once; reads that failed yield zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz/link/commands.h"
#include "qz/link/connection.h"
#include "qz/link/flash.h"
#include "qz/link/progress.h"
#include "qz/link/status.h"
#include "qz/platform/device_io.h"
#include "qz/platform/host.h"
#include "qz/platform/system.h"

namespace qz {

class Registry;

class CartLink {
 public:
  // Searches for the writer and ends any session a previous run left open. The ports must
  // outlive the link. `host` pumps messages during long operations; progress goes to the
  // target set with SetProgressTarget.
  CartLink(DeviceIo& devices, Registry& registry, System& system, Host& host);
  virtual ~CartLink();
  CartLink(const CartLink&) = delete;
  CartLink& operator=(const CartLink&) = delete;

  // --- Connection -------------------------------------------------------------------------

  // Opens the index-th writer interface present: kNoInterface ends an enumeration,
  // kCannotOpen and kBusy mean the interface is there but would not open.
  OpenResult OpenByInterface(std::size_t index);

  // The fallback search through the device instances that the registry lists for the USB
  // identity; only on an NT 5.0 system (elsewhere, and when nothing is found: kNoInterface).
  OpenResult OpenByRegistry(std::uint16_t vendorId, std::uint16_t productId);

  void Connect();    // the writer search; run by the constructor
  void Reconnect();  // the writer search again, then the cartridge state is reset
  bool IsOpen() const { return handle_ != nullptr; }
  void Disconnect();  // closes the handle
  // Closes the handle when a request left a non-zero last-error value.
  void DropHandleOnError(std::uint32_t lastError);
  // Why the last interface that would not open refused (empty when none refused).
  const std::string& LastOpenError() const { return lastOpenError_; }
  // The name DeviceIo::List gave the writer last opened (empty when none was, or when it
  // was found through the registry).
  const std::string& WriterName() const { return writerName_; }
  // The hardware time a real writer would have needed so far, when the writer is simulated
  // (DeviceIo::ModelledSeconds); none on a real writer.
  std::optional<double> ModelledSeconds() const { return devices_.ModelledSeconds(); }

  // --- Commands (each one request to the command endpoint) --------------------------------

  void SetReadAddress(std::uint32_t wordAddress);
  void SetWriteAddress(std::uint32_t wordAddress);
  void SetSramReadOffset(std::uint32_t offset);
  void SetSramWriteOffset(std::uint32_t offset);
  void BeginSession();
  void EndSession();
  void OpenRomAccess();
  void CloseRomAccess();
  void SelectSramBank(std::uint8_t bank);
  void SetReadMode();
  std::uint32_t QueryCartId();
  std::uint32_t ReadFlashStatus();
  void EraseBlock(std::uint32_t byteAddress);
  void LockBlock(std::uint32_t byteAddress);
  void PrepareWrite();
  void PrepareAccess();

  // --- Transfers (n is at most 65,536: larger counts are cut to one packet; 0 sends nothing)

  // Reads the 64-byte cartridge information block; stores the signature, returns the id.
  std::uint32_t ReadCartInfo();
  void WriteRomData(const std::uint8_t* data, std::uint32_t n);
  // Sends n bytes, then copies the packet's first n payload bytes back over `data`.
  void WriteSramData(std::uint8_t* data, std::uint32_t n);
  void ReadData(std::uint8_t* buffer, std::uint32_t n);

  // Waits until both flash chips are ready, pumping one message per 10 ms poll; ends early
  // when the writer is gone. Chips that never report ready within kReadyTimeoutMs fail the
  // wait as a failed request fails: the handle is dropped, so the job stops there, and
  // FlashNeverReady() says why until a writer is opened again.
  void WaitReady();
  bool FlashNeverReady() const { return readyTimedOut_; }
  void AcquireBusy();  // waits 300 ms once if busy, then marks busy
  void ReleaseBusy();
  bool IsBusy() const { return busy_; }
  void PumpOneMessage();

  // --- Detection and status ---------------------------------------------------------------

  // kStateBusy while busy (nothing is sent); otherwise reads the cartridge information and
  // answers kStateCart for a known identifier (of either cartridge model), else kStateNoCart.
  int DetectCart();
  // Capacity of `cartId` in bytes; 0 when unknown.
  std::uint32_t GetCartCapacity(std::uint32_t cartId) const;
  // The status tick: kStateNoWriter and a reconnection when the handle is gone, else
  // DetectCart. Stores the result as the current state.
  void RefreshDeviceState();
  // The idle check: tells the state-change handler about the changes IsCartStateChange
  // names, remembers the state as shown and shows it.
  void CheckDeviceState();
  // Shows `state` on the status sink (when one is set) and returns what was shown.
  StatusView ShowDeviceState(int state);
  // A cartridge job starts: restarts the elapsed time and shows the busy state.
  void OnOperationStart();
  int CurrentState() const { return currentState_; }
  std::uint32_t ElapsedMs();  // since the last OnOperationStart

  void SetStatusSink(StatusSink* sink) { statusSink_ = sink; }
  // Called with the new state when CheckDeviceState sees a change IsCartStateChange names.
  void SetStateChangeHandler(std::function<void(int)> handler);
  // Asked for what the cartridge's games use each time a state is shown (none: nothing used).
  // The front end answers from its ROM list, which keeps the figures (RomList::usage).
  void SetUsageSource(std::function<CartUsage()> source) { usageSource_ = std::move(source); }
  // Called by RefreshDeviceState when it finds a cartridge for the first time since the writer
  // was connected or the slot was seen empty, before the caller can use the cartridge: the
  // place for work that must come before any command (undoing an interrupted write).
  void SetCartFoundHandler(std::function<void()> handler) { cartFoundHandler_ = std::move(handler); }

  // --- Progress ---------------------------------------------------------------------------

  // The host that receives progress reports; null (the default) sends none.
  void SetProgressTarget(Host* target) { progressTarget_ = target; }
  // The progress range, 0.0 to 1.0 until a front end sets it; steps scale their fractions by
  // its width.
  void SetProgressRange(double from, double to);
  double progressFrom() const { return progressFrom_; }
  double progressTo() const { return progressTo_; }
  // The file or game name, and the line under it, that the next reports carry.
  void SetProgressText(std::string text) { progressText_ = std::move(text); }
  const std::string& progressText() const { return progressText_; }
  void SetProgressSubText(std::string text) { progressSubText_ = std::move(text); }
  // Whether the next reports are quiet (ProgressReport::quiet); false until set.
  void SetProgressQuiet(bool quiet) { progressQuiet_ = quiet; }
  // Sends one report of `kind` to the progress target: `fraction` as the caller scaled it to
  // the range, `totalBytes` the size of the whole step, with the current text, sub-text and
  // quiet mark.
  // Nothing is sent while no target is set. Jobs built on the link report through it too.
  void Report(std::uint32_t kind, double fraction, std::uint32_t totalBytes);

  // --- Flash (byte addresses; whole erase blocks of 256 KB) -------------------------------

  // Erases block `block` and programs its first n bytes (n <= 256 KB) from `data`.
  void ProgramBlock(const std::uint8_t* data, std::uint32_t n, std::uint32_t block);
  // Writes through the one-block cache; with no data it flushes the cache.
  void WriteCached(const std::uint8_t* data, std::uint32_t n, std::uint32_t address);
  // Programs what the cache holds, if anything, and empties it. Bytes of the block beyond
  // the highest byte written stay erased.
  void FlushWriteCache();
  // While the writer stays open: every byte handed to the write calls below this address is
  // programmed; bytes from it on may still wait in the write cache until FlushWriteCache or a
  // later write programs them. kAllProgrammed when nothing waits. Whoever reads written bytes
  // back goes by this address, never by how the cache is laid out.
  static constexpr std::uint64_t kAllProgrammed = UINT64_MAX;
  std::uint64_t ProgrammedBelow() const;
  // Writes n bytes at `address` with ProgressWrite reports: whole blocks directly, a partial
  // first or last block through the cache. A partial last block stays cached until the
  // caller flushes.
  void WriteRom(const std::uint8_t* data, std::uint32_t n, std::uint32_t address);
  // Erases the blocks that n bytes from `address` touch, with ProgressErase reports.
  void EraseRange(std::uint32_t address, std::uint32_t n);
  // Reads n bytes from `address` in 64 KB transfers, with ProgressRead reports.
  void ReadRom(std::uint8_t* buffer, std::uint32_t n, std::uint32_t address);
  // One read of n <= 64 KB at `address`.
  void ReadRomBlock(std::uint8_t* buffer, std::uint32_t n, std::uint32_t address);
  // Reads n bytes at base + offset through whole 64-byte units (one transfer).
  void ReadRomSpan(std::uint8_t* buffer, std::uint32_t n, std::uint32_t base,
                   std::uint32_t offset);
  // Locks each whole 64 KB unit of the range; a shorter tail is left unlocked.
  void LockRange(std::uint32_t address, std::uint32_t n);

  // --- Cartridge facts --------------------------------------------------------------------

  std::uint32_t cartId() const { return cartId_; }
  std::uint32_t cartSignature() const { return cartSignature_; }

 private:
  enum class DropMode { kOnError, kKeep };

  void SearchWriter();
  void ResetCartState();
  // Sends the packet's `length` payload bytes to `pipe`; `withInput` passes the packet as
  // the input buffer too. Returns the last-error value.
  std::uint32_t Send(std::uint8_t pipe, std::uint32_t length, bool withInput,
                     DropMode drop = DropMode::kOnError);
  // Clears `length` payload bytes and reads them from `pipe`; returns the payload.
  const std::uint8_t* Receive(std::uint8_t pipe, std::uint32_t length);
  std::uint32_t Issue(std::uint32_t code, bool withInput, DropMode drop);
  void Command(std::initializer_list<std::uint8_t> bytes, bool withInput = true,
               DropMode drop = DropMode::kOnError);
  std::uint32_t ReadReply();

  DeviceIo& devices_;
  Registry& registry_;
  System& system_;
  Host& host_;

  std::unique_ptr<DeviceHandle> handle_;
  std::string lastOpenError_;
  std::string writerName_;
  std::unique_ptr<CommandPacket> packet_;  // reused by every request

  std::uint32_t cartId_ = 0;
  std::uint32_t cartSignature_ = 0;
  bool busy_ = false;
  bool readyTimedOut_ = false;  // the last WaitReady gave up on the chips and dropped the handle

  std::string progressText_;
  std::string progressSubText_;
  bool progressQuiet_ = false;
  double progressFrom_ = 0.0;
  double progressTo_ = 1.0;
  Host* progressTarget_ = nullptr;

  int currentState_ = kStateNoCart;
  int shownState_ = kStateNoCart;
  std::uint32_t operationStart_ = 0;
  StatusSink* statusSink_ = nullptr;
  std::function<void(int)> stateChangeHandler_;
  std::function<CartUsage()> usageSource_;
  std::function<void()> cartFoundHandler_;
  bool cartFound_ = false;  // the handler ran for the cartridge in the slot

  std::int32_t cacheBlock_ = -1;
  std::vector<std::uint8_t> writeCache_;
  std::uint32_t cacheFill_ = 0;
};

}  // namespace qz
