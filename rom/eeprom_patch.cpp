// The in-image EEPROM patch, done on the buffer about to be written for EEPROM games that the
// file patches left alone.
#include <array>
#include <string_view>

#include "byte_search.h"
#include "qz/resources/strings.h"
#include "qz/rom/patch_strings.h"
#include "qz/rom/save_patch.h"

namespace qz {
namespace {

using patch_strings::kStrings;

constexpr std::string_view kEepromName = "EEPROM";
constexpr std::size_t kHookSearchStart = 0xB1;
constexpr std::size_t kAddressRange = 0x1000000;  // 24 address bits behind 0x08

// One of the two relocation layouts (library versions 111 and 112 of the 11x family).
struct Layout {
  std::span<const std::uint8_t> hook;        // where the library's code is diverted
  std::span<const std::uint8_t> stub;        // the jump put over the hook
  std::size_t stubAddress;                   // stub bytes that take bits 8..23 of the routine
  std::span<const std::uint8_t> address;     // code that builds the EEPROM address
  std::span<const std::uint8_t> newAddress;  // the same building the SRAM address
  std::span<const std::uint8_t> routine;     // SRAM-backed replacement routine
  std::size_t routineLiteral;                // routine bytes that take the return address
  std::size_t returnOffset;                  // return address behind the hook (Thumb bit set)
};

Layout LayoutFor(int units) {
  if (units == 1) {
    return {kStrings[3].first(10), kStrings[4], 5, kStrings[0].first(24), kStrings[1],
            kStrings[2], 184, 0x21};
  }
  return {kStrings[3].last(10), patch_strings::kStub2, 7, kStrings[0].last(24),
          patch_strings::kNewAddress2, patch_strings::kRoutine2, 164, 0x13};
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool Fits(std::span<const std::uint8_t> image, std::size_t at, std::size_t length) {
  return at <= image.size() && length <= image.size() - at;
}

// Library versions other than 11x: the read and write routines are rewritten where they are.
EepromPatchResult PatchGeneric(std::span<std::uint8_t> image) {
  const auto& read = kStrings[5];
  const auto& write = kStrings[6];
  const auto probe1 = FindBytes(image, patch_strings::kProbe1);
  const auto probe2 = FindBytes(image, patch_strings::kProbe2);
  const auto writeAt = FindBytes(image, write.first(8));
  const auto readAt = FindBytes(image, read.first(8));
  const auto probe5 = FindBytes(image, patch_strings::kProbe5);
  if (!probe1 || !probe2 || !writeAt || !readAt || !probe5 ||
      !Fits(image, *writeAt, kStrings[8].size()) || !Fits(image, *readAt, kStrings[7].size())) {
    return EepromPatchResult::kPatternMissing;
  }
  PutBytes(image, *writeAt, kStrings[8]);
  PutBytes(image, *readAt, kStrings[7]);
  return EepromPatchResult::kPatched;
}

// Library versions 111 and 112: the routine is moved into the blank space at the image's end.
EepromPatchResult PatchRelocated(std::span<std::uint8_t> image, int units) {
  const Layout layout = LayoutFor(units);
  const auto hook = FindBytes(image, layout.hook, kHookSearchStart);
  if (!hook) return EepromPatchResult::kPatternMissing;
  const auto address = FindBytes(image, layout.address, *hook);
  if (!address) return EepromPatchResult::kPatternMissing;

  // The used image ends behind its last byte that is not 0xFF (the last byte is not looked at).
  std::size_t end = image.size() >= 2 ? image.size() - 1 : 0;
  while (end > 0 && image[end - 1] == 0xFF) --end;
  const std::size_t routineAt = (end / 256 + 1) * 256;
  // Checked before anything changes, so that an image without room stays as it was.
  if (!Fits(image, routineAt, layout.routine.size()) ||
      routineAt + layout.routine.size() > kAddressRange) {
    return EepromPatchResult::kNoRoom;
  }

  PutBytes(image, *address, layout.newAddress);
  const std::size_t back = *hook + layout.returnOffset;
  std::array<std::uint8_t, 188> routine{};
  std::copy(layout.routine.begin(), layout.routine.end(), routine.begin());
  routine[layout.routineLiteral] = static_cast<std::uint8_t>(back);
  routine[layout.routineLiteral + 1] = static_cast<std::uint8_t>(back >> 8);
  routine[layout.routineLiteral + 2] = static_cast<std::uint8_t>(back >> 16);
  std::array<std::uint8_t, 10> stub{};
  std::copy(layout.stub.begin(), layout.stub.end(), stub.begin());
  stub[layout.stubAddress] = static_cast<std::uint8_t>(routineAt >> 8);
  stub[layout.stubAddress + 1] = static_cast<std::uint8_t>(routineAt >> 16);
  PutBytes(image, *hook, stub);
  PutBytes(image, routineAt, std::span(routine).first(layout.routine.size()));
  return EepromPatchResult::kPatched;
}

}  // namespace

EepromPatchResult PatchEepromInImage(std::span<std::uint8_t> image, Host& host) {
  const auto name = FindBytes(image, AsBytes(kEepromName));
  if (!name) {
    if (host.MessageBox(resources::Text(resources::kStrEepromQuestion),
                        resources::Text(resources::kStrEepromCaption), Buttons::kYesNo,
                        Icon::kQuestion) != Answer::kYes) {
      return EepromPatchResult::kDeclined;
    }
    return PatchGeneric(image);
  }
  // The marker reads EEPROM_V1tu: t is 9 and u 10 characters behind its start.
  const std::size_t tens = *name + 9;
  const std::size_t units = *name + 10;
  if (tens >= image.size() || image[tens] != '1') return PatchGeneric(image);
  if (units >= image.size() || (image[units] != '1' && image[units] != '2')) {
    return EepromPatchResult::kVersionNotHandled;
  }
  return PatchRelocated(image, image[units] - '0');
}

}  // namespace qz
