// Cartridge detection and the device state shown to the user.
#pragma once

#include <cstdint>
#include <string>

#include "qz_protocol.h"

namespace qz {

// What the front end shows; the values double as the status image order below.
enum DeviceState : int {
  kStateNoWriter = -1,  // the writer was not open at the last refresh
  kStateNoCart = 0,     // writer present, no usable cartridge
  kStateCart = 1,       // writer present, cartridge of known capacity
  kStateBusy = 2,       // an operation runs
};

// Identifier words of the known cartridges: maker code 0x89 once per flash chip in the low
// half, the device code once per chip in the high half.
inline constexpr std::uint32_t kCartId16MB = 0x17178989;
inline constexpr std::uint32_t kCartId32MB = 0x18188989;
inline constexpr std::uint32_t kCartId64MB = 0x03038989;

// Signature of a second-model (DU2) cartridge: its save RAM begins BF D4, and the information
// block carries those two bytes followed by their complements. It is detected by its chips like
// the first model; the signature chooses its boot loader, save patching and cheat support.
inline constexpr std::uint32_t kDu2Signature = QZ_MODEL2_SIGNATURE;

inline constexpr std::uint32_t kSaveRamBytes = 0x40000;  // every cartridge: 256 KB

// Capacity in bytes of the cartridge with identifier `cartId`; 0 when unknown.
std::uint32_t CapacityOfCartId(std::uint32_t cartId);

// The flash a write can use of a cartridge of `capacity` bytes: the writer's addresses reach
// QZ_ADDRESS_REACH (32 MB), so a 64 MB cartridge offers its lower half. Every room figure and
// capacity check counts this, never the capacity itself.
constexpr std::uint32_t WritableBytes(std::uint32_t capacity) {
  return capacity < QZ_ADDRESS_REACH ? capacity : static_cast<std::uint32_t>(QZ_ADDRESS_REACH);
}

// Status image for a state: -1 -> 3, 0 -> 0, 1 -> 1, 2 -> 2.
int StatusImageOf(int state);

struct StatusView {
  std::string text;
  int image = 0;
};

// What the games of a cartridge take, as the status line counts the room left: flash bytes from
// address 0 to behind the last game, and save RAM bytes.
struct CartUsage {
  std::uint32_t romBytes = 0;
  std::uint32_t saveBytes = 0;
  bool operator==(const CartUsage&) const = default;
};

// The status text and image of `state`, given the capacity of the last detected cartridge
// and what its games use. The size shown is the capacity; the flash remaining is what a write
// can still use (WritableBytes).
StatusView DescribeDeviceState(int state, std::uint32_t capacity, const CartUsage& usage);

// True for the changes the list view must hear about: a cartridge inserted (0 -> 1, or the
// writer back with a cartridge in it: -1 -> 1), removed or refused (1 -> 0), or the writer lost
// (0, 1 or 2 -> -1).
bool IsCartStateChange(int lastShown, int current);

// Where the front end shows the state: a status line and an image index.
class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void ShowStatus(const std::string& text, int image) = 0;
};

}  // namespace qz
