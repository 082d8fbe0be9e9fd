#include "qz/writers/writer_survey.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "qz/resources/strings.h"
#include "qz/sim/virtual_folder.h"
#include "qz/sim/writer_lock.h"
#include "qz/writers/known_writers.h"

namespace qz {

const char* WriterKindName(WriterKind kind) {
  switch (kind) {
    case WriterKind::kUsb: return "usb";
    case WriterKind::kVirtual: return "virtual";
    case WriterKind::kEmulated: return "emulated";
  }
  return "";
}

const char* WriterStateName(WriterState state) {
  switch (state) {
    case WriterState::kReady: return "ready";
    case WriterState::kWaitsForLoader: return "waits-for-loader";
    case WriterState::kBusy: return "busy";
    case WriterState::kNoPermission: return "no-permission";
    case WriterState::kCannotOpen: return "cannot-open";
    case WriterState::kNotMade: return "not-made";
  }
  return "";
}

namespace {

WriterEntry RealWriter(DeviceIo& usb, std::size_t index, const std::string& name) {
  WriterEntry entry;
  entry.name = name;
  // The handle goes out of scope at once: the writer is let go for whoever uses it next.
  const OpenResult opened = usb.Open(index);
  switch (opened.status) {
    case OpenStatus::kOpened:
      entry.state = WriterState::kReady;
      entry.detail = resources::Format(resources::kStrWriterRunsFirmware);
      return entry;
    case OpenStatus::kBusy: entry.state = WriterState::kBusy; break;
    case OpenStatus::kNoInterface:  // unplugged between the list and the open
    case OpenStatus::kCannotOpen:
      entry.state = opened.denied ? WriterState::kNoPermission : WriterState::kCannotOpen;
      break;
  }
  entry.detail = opened.error;
  return entry;
}

WriterEntry FolderWriter(WriterKind kind, const std::filesystem::path& dir, bool isDefault) {
  WriterEntry entry;
  entry.name = WriterKindName(kind);
  entry.kind = kind;
  std::error_code error;
  if (!std::filesystem::exists(dir, error)) {
    entry.state = WriterState::kNotMade;
    entry.detail = resources::Format(resources::kStrVirtualWriterNoFolder, dir.string());
    return entry;
  }
  entry.isDefault = isDefault;
  entry.detail = kind == WriterKind::kEmulated
                     ? resources::Format(resources::kStrEmulatedWriterFolder, dir.string())
                 : isDefault ? resources::Format(resources::kStrVirtualWriterIsDefault, dir.string())
                             : resources::Format(resources::kStrVirtualWriterFolder, dir.string());
  return entry;
}

// A virtual writer folder made or used before: ready, or busy while a handle of another
// opener holds its lock. The lock is only tried, never waited for, and let go at once.
WriterEntry KnownFolderWriter(const std::filesystem::path& dir) {
  WriterEntry entry;
  entry.name = std::string(WriterKindName(WriterKind::kVirtual)) + ":" + dir.string();
  entry.kind = WriterKind::kVirtual;
  if (Result<sim::VirtualSettings> read = sim::ReadVirtualFolder(dir); !read) {
    entry.state = WriterState::kCannotOpen;
    entry.detail = read.message();
    return entry;
  }
  const OpenResult tried = sim::WriterLock(dir).OpenLocked([] { return OpenResult{}; });
  entry.state = tried.status == OpenStatus::kBusy ? WriterState::kBusy : WriterState::kReady;
  entry.detail = tried.status == OpenStatus::kBusy
                     ? tried.error
                     : resources::Format(resources::kStrVirtualWriterFolder, dir.string());
  return entry;
}

}  // namespace

std::vector<std::filesystem::path> OtherVirtualFolders() {
  const std::filesystem::path defaultFolder = sim::RealFolderPath(DefaultVirtualFolder());
  std::vector<std::filesystem::path> folders = KnownVirtualFolders();
  std::erase(folders, defaultFolder);
  return folders;
}

std::vector<WriterEntry> SurveyWriters(const RealWriterSource& realWriters) {
  std::vector<WriterEntry> writers;
  if (Result<std::unique_ptr<DeviceIo>> usb = realWriters()) {
    const std::vector<std::string> names = (*usb)->List();
    for (std::size_t i = 0; i < names.size(); ++i) writers.push_back(RealWriter(**usb, i, names[i]));
    // The default device takes the first that opens; when none does, the first is the one
    // whose refusal it reports.
    if (!writers.empty()) {
      auto ready = std::find_if(writers.begin(), writers.end(), [](const WriterEntry& writer) {
        return writer.state == WriterState::kReady;
      });
      (ready != writers.end() ? *ready : writers.front()).isDefault = true;
    }
    for (const std::string& name : (*usb)->WaitingForLoader()) {
      WriterEntry& bare = writers.emplace_back();
      bare.name = name;
      bare.state = WriterState::kWaitsForLoader;
      bare.detail = resources::Format(resources::kStrWriterWaitsForLoader);
    }
  }
  const bool realAttached = !writers.empty() && writers.front().kind == WriterKind::kUsb &&
                            writers.front().state != WriterState::kWaitsForLoader;
  const std::filesystem::path dir = DefaultVirtualFolder();
  writers.push_back(FolderWriter(WriterKind::kVirtual, dir, !realAttached));
  writers.push_back(FolderWriter(WriterKind::kEmulated, dir, false));
  for (const std::filesystem::path& known : OtherVirtualFolders()) writers.push_back(KnownFolderWriter(known));
  return writers;
}

}  // namespace qz
