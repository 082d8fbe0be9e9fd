// Which writers are there: every name --device accepts for a writer present now, with the state
// it is in, for `qz devices` and the manager's writer chooser.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "qz/writers/device_choice.h"

namespace qz {

enum class WriterKind { kUsb, kVirtual, kEmulated };

// What a writer can do now. Real writers: kReady (our firmware runs and it opened),
// kWaitsForLoader (a bare controller the loader has not served yet), kBusy (another program
// holds it), kNoPermission (the udev rule is missing), kCannotOpen (any other refusal).
// Virtual and emulated writers: kReady, or kNotMade when their folder does not exist yet; a
// known virtual writer kBusy while another opener holds it, kCannotOpen when its folder is no
// virtual writer any more.
enum class WriterState { kReady, kWaitsForLoader, kBusy, kNoPermission, kCannotOpen, kNotMade };

struct WriterEntry {
  std::string name;  // the --device value that picks it: "usb:1-4.2", "virtual", "virtual:DIR"
  WriterKind kind = WriterKind::kUsb;
  WriterState state = WriterState::kReady;
  std::string detail;    // one sentence for the user (the open error for a refusal)
  bool isDefault = false;  // the writer the default device uses
};

// "usb", "virtual", "emulated".
const char* WriterKindName(WriterKind kind);
// "ready", "waits-for-loader", "busy", "no-permission", "cannot-open", "not-made".
const char* WriterStateName(WriterState state);

// The known virtual writer folders (KnownVirtualFolders) other than the default folder.
std::vector<std::filesystem::path> OtherVirtualFolders();

// The real writers (each opened once to learn its state, then let go), the bare controllers
// after them, then the virtual writer and the emulated one in the default folder, then the
// other known virtual writers as "virtual:DIR" (their lock tried, not taken). The default
// device is the first real writer that opens (the first real writer when none does) when one
// is attached, else the default virtual writer when its folder exists.
std::vector<WriterEntry> SurveyWriters(const RealWriterSource& realWriters);

}  // namespace qz
