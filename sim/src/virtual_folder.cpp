#include "qz/sim/virtual_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <functional>
#include <cstring>
#include <sstream>
#include <vector>

#include "qz/platform/file_reader.h"
#include "qz/resources/file_reasons.h"
#include "qz/resources/strings.h"

namespace qz::sim {
namespace fs = std::filesystem;
using namespace resources;

namespace {

constexpr std::uint32_t kMegabyte = 0x100000;

bool ParseNumber(const std::string& text, std::uint64_t& value) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && last == end && !text.empty();
}

std::string FormatSettings(const VirtualSettings& s) {
  std::ostringstream out;
  out << "# Virtual writer: the cartridge in the slot\n"
      << "capacity-mb=" << s.capacity / kMegabyte << "\n"
      << "model=" << static_cast<int>(s.model) << "\n"
      << "inserted=" << (s.inserted ? "yes" : "no") << "\n"
      << "insertions=" << s.insertions << "\n"
      << "battery=" << (s.faults.deadBattery ? "dead" : "ok") << "\n";
  if (s.faults.requests.unplugAfter) out << "unplug-after=" << *s.faults.requests.unplugAfter << "\n";
  if (s.faults.requests.failRequest) out << "fail-request=" << *s.faults.requests.failRequest << "\n";
  if (s.faults.flashNeverReady) out << "flash-ready=never\n";
  if (!s.faults.corruptUnits.empty()) {
    out << "corrupt-units=";
    const char* separator = "";
    for (const std::uint32_t unit : s.faults.corruptUnits) {
      out << separator << unit;
      separator = ",";
    }
    out << "\n";
  }
  return out.str();
}

Result<VirtualSettings> ParseSettings(const std::string& text, const fs::path& file) {
  VirtualSettings s;
  bool haveCapacity = false;
  bool haveModel = false;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const auto bad = [&](const std::string& what) {
      return Status::Fail(Format(kStrVirtualLine, file.c_str(), unsigned(number), what));
    };
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return bad(Text(kStrVirtualNoKeyValue));
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    std::uint64_t n = 0;
    if (key == "capacity-mb") {
      if (!ParseNumber(value, n) || n > 0xFFFF || !DeviceCodeForCapacity(static_cast<std::uint32_t>(n * kMegabyte))) {
        return bad(Format(kStrVirtualCapacity, value));
      }
      s.capacity = static_cast<std::uint32_t>(n * kMegabyte);
      haveCapacity = true;
    } else if (key == "model") {
      if (value != "1" && value != "2") return bad(Format(kStrVirtualModel, value));
      s.model = value == "1" ? CartridgeModel::kFirst : CartridgeModel::kSecond;
      haveModel = true;
    } else if (key == "inserted") {
      if (value != "yes" && value != "no") return bad(Format(kStrVirtualOneOf, key, "yes, no"));
      s.inserted = value == "yes";
    } else if (key == "battery") {
      if (value != "ok" && value != "dead") return bad(Format(kStrVirtualOneOf, key, "ok, dead"));
      s.faults.deadBattery = value == "dead";
    } else if (key == "insertions") {
      if (!ParseNumber(value, s.insertions)) return bad(Format(kStrVirtualNumber, key));
    } else if (key == "unplug-after" || key == "fail-request") {
      if (!ParseNumber(value, n)) return bad(Format(kStrVirtualNumber, key));
      (key == "unplug-after" ? s.faults.requests.unplugAfter : s.faults.requests.failRequest) = n;
    } else if (key == "flash-ready") {
      if (value != "never") return bad(Format(kStrVirtualOneOf, key, "never"));
      s.faults.flashNeverReady = true;
    } else if (key == "corrupt-units") {
      std::istringstream units(value);
      std::string unit;
      while (std::getline(units, unit, ',')) {
        if (!ParseNumber(unit, n) || n > 0xFFFFFFFF) return bad(Format(kStrVirtualNumbers, key));
        s.faults.corruptUnits.insert(static_cast<std::uint32_t>(n));
      }
    } else {
      return bad(Format(kStrVirtualUnknownSetting, key));
    }
  }
  if (!haveCapacity || !haveModel) {
    return Status::Fail(Format(kStrVirtualLacks, file.c_str(), haveCapacity ? "model" : "capacity-mb"));
  }
  return s;
}

// The settings file is a few lines: a larger one is no settings file, and is not read whole.
constexpr std::size_t kMaxSettingsSize = 64 * 1024;

Status CannotWrite(const fs::path& path, int error) {
  return Status::Fail(Format(kStrFileNotWritten, path.c_str(), std::strerror(error)));
}

Status WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size, int flags) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
  if (fd < 0) return CannotWrite(path, errno);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = errno;
      close(fd);
      return CannotWrite(path, error);
    }
    done += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0) return CannotWrite(path, errno);
  return Status::Ok();
}

// Replaces settings.txt at once, so that a reader sees the old or the new file, never half.
Status SaveSettings(const fs::path& dir, const VirtualSettings& settings) {
  const std::string text = FormatSettings(settings);
  // A name of this process's own, so that two processes saving at once do not mix their files.
  const fs::path temp = dir / (std::string(kSettingsFileName) + "." + std::to_string(getpid()) + ".new");
  Status written = WriteFile(temp, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), O_TRUNC);
  if (written && std::rename(temp.c_str(), (dir / kSettingsFileName).c_str()) != 0) {
    written = CannotWrite(dir / kSettingsFileName, errno);
  }
  if (!written) {
    std::error_code ignored;
    fs::remove(temp, ignored);
  }
  return written;
}

// The length of `file`, which must be `expected`; the failure is said by `wrongSize` with the
// length found.
Status CheckSize(const fs::path& file, std::uint64_t expected,
                 const std::function<std::string(std::uint64_t)>& wrongSize) {
  const FileResult<std::uint64_t> size = RegularFileLength(file);
  if (!size) return Status::Fail(UnreadableFileText(size.error()));
  if (*size != expected) return Status::Fail(wrongSize(*size));
  return Status::Ok();
}

Status MakeFiles(const fs::path& dir, std::uint32_t capacity, CartridgeModel model) {
  const std::vector<std::uint8_t> erased(kMegabyte, 0xFF);
  const fs::path flash = dir / kFlashFileName;
  const int fd = open(flash.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return CannotWrite(flash, errno);
  for (std::uint32_t done = 0; done < capacity; done += kMegabyte) {
    if (write(fd, erased.data(), kMegabyte) != static_cast<ssize_t>(kMegabyte)) {
      const int error = errno;
      close(fd);
      return CannotWrite(flash, error);
    }
  }
  if (close(fd) != 0) return CannotWrite(flash, errno);

  std::vector<std::uint8_t> sram(QZ_SRAM_SIZE);
  Cartridge::FillFactorySram(model, sram);
  Status status = WriteFile(dir / kSramFileName, sram.data(), sram.size(), O_EXCL);
  if (!status) return status;

  VirtualSettings settings;
  settings.capacity = capacity;
  settings.model = model;
  return SaveSettings(dir, settings);
}

}  // namespace

Status CreateVirtualFolder(const fs::path& dir, std::uint32_t capacity, CartridgeModel model) {
  if (!DeviceCodeForCapacity(capacity)) {
    return Status::Fail(Format(kStrVirtualNoSuchCartridge, dir.c_str(), capacity));
  }
  std::error_code error;
  if (fs::exists(dir, error)) {
    if (!fs::is_directory(dir, error)) return Status::Fail(Format(kStrVirtualNotAFolder, dir.c_str()));
    if (!fs::is_empty(dir, error)) return Status::Fail(Format(kStrVirtualNotEmpty, dir.c_str()));
  } else if (!fs::create_directories(dir, error)) {
    return Status::Fail(Format(kStrFolderNotMade, dir.c_str(), error.message()));
  }
  Status made = MakeFiles(dir, capacity, model);
  if (!made) {
    for (const char* name : {kFlashFileName, kSramFileName, kSettingsFileName}) fs::remove(dir / name, error);
  }
  return made;
}

namespace {

// ReadVirtualFolder that also gives the settings text it read.
Result<VirtualSettings> ReadFolder(const fs::path& dir, std::string& text) {
  std::error_code error;
  if (!fs::is_directory(dir, error)) {
    return Status::Fail(Format(kStrVirtualMissing, dir.c_str()));
  }
  const fs::path file = dir / kSettingsFileName;
  if (!fs::exists(file, error)) {
    return Status::Fail(Format(kStrVirtualHalfMade, dir.c_str(), kSettingsFileName));
  }
  FileResult<std::string> read = ReadFileText(file, kMaxSettingsSize);
  if (!read) return Status::Fail(UnreadableFileText(read.error()));
  text = std::move(*read);
  Result<VirtualSettings> settings = ParseSettings(text, file);
  if (!settings) return settings;
  const fs::path flash = dir / kFlashFileName;
  const fs::path sram = dir / kSramFileName;
  const std::uint64_t capacity = settings->capacity;
  if (Status s = CheckSize(flash, capacity, [&](std::uint64_t size) {
        return Format(kStrVirtualFlashSize, flash.c_str(), size, unsigned{settings->capacity / kMegabyte}, capacity);
      }); !s) {
    return s;
  }
  if (Status s = CheckSize(sram, QZ_SRAM_SIZE, [&](std::uint64_t size) {
        return Format(kStrVirtualSramSize, sram.c_str(), size, std::uint64_t{QZ_SRAM_SIZE});
      }); !s) {
    return s;
  }
  return settings;
}

}  // namespace

Result<VirtualSettings> ReadVirtualFolder(const fs::path& dir) {
  std::string text;
  return ReadFolder(dir, text);
}

fs::path RealFolderPath(const fs::path& dir) {
  std::error_code error;
  fs::path real = fs::weakly_canonical(dir, error);
  if (error) real = fs::absolute(dir, error).lexically_normal();
  // "W/" and "W" are one folder: no empty last part.
  if (!real.has_filename() && real.has_parent_path() && real != real.root_path()) {
    real = real.parent_path();
  }
  return real;
}

Result<std::shared_ptr<VirtualFolder>> VirtualFolder::Open(const fs::path& dir) {
  std::string text;
  Result<VirtualSettings> settings = ReadFolder(dir, text);
  if (!settings) return Status::Fail(settings.message());
  Result<std::unique_ptr<Memory>> flash = MapFile(dir / kFlashFileName, settings->capacity);
  if (!flash) return Status::Fail(flash.message());
  Result<std::unique_ptr<Memory>> sram = MapFile(dir / kSramFileName, QZ_SRAM_SIZE);
  if (!sram) return Status::Fail(sram.message());

  std::shared_ptr<VirtualFolder> folder(new VirtualFolder());
  folder->dir_ = RealFolderPath(dir);
  folder->settings_ = *settings;
  folder->text_ = text;
  folder->cartridge_ = std::make_shared<Cartridge>(settings->capacity, settings->model,
                                                   std::move(*flash), std::move(*sram));
  folder->cartridge_->SetBatteryDead(settings->faults.deadBattery);
  folder->cartridge_->SetCorruptUnits(settings->faults.corruptUnits);
  folder->cartridge_->SetFlashNeverReady(settings->faults.flashNeverReady);
  if (!settings->inserted) folder->cartridge_->Remove();
  return folder;
}

void VirtualFolder::Apply(const VirtualSettings& next) {
  Cartridge& cart = *cartridge_;
  cart.SetBatteryDead(next.faults.deadBattery);
  cart.SetCorruptUnits(next.faults.corruptUnits);
  cart.SetFlashNeverReady(next.faults.flashNeverReady);
  if (!next.inserted) {
    if (cart.inserted()) cart.Remove();
  } else if (!cart.inserted() || next.insertions != settings_.insertions) {
    if (cart.inserted()) cart.Remove();
    cart.Insert();
  }
  // Capacity and model belong to the files: a changed value waits for the next Open.
  settings_.inserted = next.inserted;
  settings_.insertions = next.insertions;
  settings_.faults = next.faults;
}

void VirtualFolder::Sync() {
  const fs::path file = dir_ / kSettingsFileName;
  FileResult<std::string> text = ReadFileText(file, kMaxSettingsSize);
  if (!text || *text == text_) return;
  Result<VirtualSettings> next = ParseSettings(*text, file);
  if (!next) return;
  Apply(*next);
  text_ = std::move(*text);
}

Status VirtualFolder::Save() {
  Status saved = SaveSettings(dir_, settings_);
  if (saved) text_ = FormatSettings(settings_);
  return saved;
}

Status VirtualFolder::Insert() {
  Sync();
  VirtualSettings next = settings_;
  next.inserted = true;
  ++next.insertions;
  Apply(next);
  return Save();
}

Status VirtualFolder::Remove() {
  Sync();
  VirtualSettings next = settings_;
  next.inserted = false;
  Apply(next);
  return Save();
}

Status VirtualFolder::SetFaults(const VirtualFaults& faults) {
  Sync();
  VirtualSettings next = settings_;
  next.faults = faults;
  Apply(next);
  return Save();
}

namespace {

template <typename Change>
Status ChangeFolder(const fs::path& dir, Change change) {
  Result<std::shared_ptr<VirtualFolder>> folder = VirtualFolder::Open(dir);
  if (!folder) return Status::Fail(folder.message());
  return change(**folder);
}

}  // namespace

Status InsertVirtualCartridge(const fs::path& dir) {
  return ChangeFolder(dir, [](VirtualFolder& f) { return f.Insert(); });
}

Status RemoveVirtualCartridge(const fs::path& dir) {
  return ChangeFolder(dir, [](VirtualFolder& f) { return f.Remove(); });
}

Status WriteVirtualFaults(const fs::path& dir, const VirtualFaults& faults) {
  return ChangeFolder(dir, [&](VirtualFolder& f) { return f.SetFaults(faults); });
}

}  // namespace qz::sim
