// A virtual writer persisted in a folder:
//   flash.bin     the flash image (capacity bytes, GBA byte order: chip A's byte first)
//   sram.bin      the save RAM (256 KB, bank 0 first)
//   settings.txt  key=value lines: capacity-mb, model, inserted, battery, insertions and the
//                 persisted faults unplug-after, fail-request, corrupt-units, flash-ready
// The flash and save RAM files are mapped shared, so the content is in the files as soon as it
// changes and costs no anonymous memory. settings.txt is written last when a folder is made and
// replaced atomically, so a folder without it is half-made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "qz/platform/result.h"
#include "qz/sim/cartridge.h"
#include "qz/sim/fault_device_io.h"

namespace qz::sim {

// Faults kept with the folder. The request faults apply to the writers that VirtualDeviceIo
// opens on the folder; the cartridge faults apply to the cartridge model.
struct VirtualFaults {
  RequestFaults requests;                    // counted from the folder's first open
  std::set<std::uint32_t> corruptUnits;      // 128 KB units that do not hold what is programmed
  bool deadBattery = false;                  // save RAM lost when the cartridge is removed
  bool flashNeverReady = false;              // the flash chips never report ready

  bool operator==(const VirtualFaults&) const = default;
};

struct VirtualSettings {
  std::uint32_t capacity = 0;  // flash bytes: 16, 32 or 64 MB
  CartridgeModel model = CartridgeModel::kFirst;
  bool inserted = true;
  std::uint64_t insertions = 1;  // counts insertions, so a remove-and-insert is never missed
  VirtualFaults faults;

  bool operator==(const VirtualSettings&) const = default;
};

inline constexpr const char* kFlashFileName = "flash.bin";
inline constexpr const char* kSramFileName = "sram.bin";
inline constexpr const char* kSettingsFileName = "settings.txt";

// Makes a folder holding an erased cartridge of `capacity` bytes. Refuses a capacity without
// a device code and a folder that exists and is not empty; makes the folder when missing.
Status CreateVirtualFolder(const std::filesystem::path& dir, std::uint32_t capacity,
                           CartridgeModel model);

// Reads and checks the folder (settings, file sizes) without changing anything.
Result<VirtualSettings> ReadVirtualFolder(const std::filesystem::path& dir);

// Convenience for the command line: each opens the folder, changes it and saves it.
Status InsertVirtualCartridge(const std::filesystem::path& dir);
Status RemoveVirtualCartridge(const std::filesystem::path& dir);  // dead battery: save RAM lost
Status WriteVirtualFaults(const std::filesystem::path& dir, const VirtualFaults& faults);

// The folder's one spelling: absolute, with "." and ".." and symbolic links resolved, so that
// "W", "W/." and a link to W name one writer (its name keys the writer's recovery file, see
// jobs/write_recovery.h). The part of the path that does not exist is kept as given.
std::filesystem::path RealFolderPath(const std::filesystem::path& dir);

// An opened folder: the cartridge model on the mapped files, kept in step with settings.txt.
class VirtualFolder {
 public:
  static Result<std::shared_ptr<VirtualFolder>> Open(const std::filesystem::path& dir);

  const std::filesystem::path& dir() const { return dir_; }  // RealFolderPath of the folder
  const VirtualSettings& settings() const { return settings_; }
  const std::shared_ptr<Cartridge>& cartridge() const { return cartridge_; }

  // Applies settings.txt again if it changed since it was last read (another process or
  // another VirtualFolder inserted, removed or set faults). A broken file is ignored.
  void Sync();

  Status Insert();  // a power cycle when the cartridge was already in
  Status Remove();
  Status SetFaults(const VirtualFaults& faults);

 private:
  VirtualFolder() = default;
  void Apply(const VirtualSettings& next);
  Status Save();

  std::filesystem::path dir_;
  VirtualSettings settings_;
  std::shared_ptr<Cartridge> cartridge_;
  std::string text_;  // settings.txt as last read or written
};

}  // namespace qz::sim
