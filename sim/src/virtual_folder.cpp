#include "qz/sim/virtual_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

#include "qz/platform/regular_file.h"

namespace qz::sim {
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kMegabyte = 0x100000;

std::string Quote(const fs::path& path) { return "\"" + path.string() + "\""; }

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
      return Status::Fail(Quote(file) + " line " + std::to_string(number) + ": " + what);
    };
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return bad("expected key=value");
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    std::uint64_t n = 0;
    if (key == "capacity-mb") {
      if (!ParseNumber(value, n) || n > 0xFFFF || !DeviceCodeForCapacity(static_cast<std::uint32_t>(n * kMegabyte))) {
        return bad("unknown capacity \"" + value + "\" (16, 32 or 64 MB)");
      }
      s.capacity = static_cast<std::uint32_t>(n * kMegabyte);
      haveCapacity = true;
    } else if (key == "model") {
      if (value != "1" && value != "2") return bad("unknown cartridge model \"" + value + "\" (1 or 2)");
      s.model = value == "1" ? CartridgeModel::kFirst : CartridgeModel::kSecond;
      haveModel = true;
    } else if (key == "inserted") {
      if (value != "yes" && value != "no") return bad("inserted must be yes or no");
      s.inserted = value == "yes";
    } else if (key == "battery") {
      if (value != "ok" && value != "dead") return bad("battery must be ok or dead");
      s.faults.deadBattery = value == "dead";
    } else if (key == "insertions") {
      if (!ParseNumber(value, s.insertions)) return bad("insertions must be a number");
    } else if (key == "unplug-after" || key == "fail-request") {
      if (!ParseNumber(value, n)) return bad(key + " must be a number");
      (key == "unplug-after" ? s.faults.requests.unplugAfter : s.faults.requests.failRequest) = n;
    } else if (key == "flash-ready") {
      if (value != "never") return bad("flash-ready must be never");
      s.faults.flashNeverReady = true;
    } else if (key == "corrupt-units") {
      std::istringstream units(value);
      std::string unit;
      while (std::getline(units, unit, ',')) {
        if (!ParseNumber(unit, n) || n > 0xFFFFFFFF) return bad("corrupt-units must be numbers separated by commas");
        s.faults.corruptUnits.insert(static_cast<std::uint32_t>(n));
      }
    } else {
      return bad("unknown setting \"" + key + "\"");
    }
  }
  if (!haveCapacity || !haveModel) {
    return Status::Fail(Quote(file) + " lacks " + (haveCapacity ? "model" : "capacity-mb"));
  }
  return s;
}

// The settings file is a few lines: a larger one is no settings file, and is not read whole.
constexpr std::size_t kMaxSettingsSize = 64 * 1024;

bool ReadText(const fs::path& file, std::string& text) {
  const int fd = OpenRegularFile(file);
  if (fd < 0) return false;
  text.clear();
  char buffer[4096];
  ssize_t n = 0;
  while (text.size() <= kMaxSettingsSize && (n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return n == 0;
}

Status WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size, int flags) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
  if (fd < 0) return Status::Fail("cannot create " + Quote(path) + ": " + std::strerror(errno));
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = errno;
      close(fd);
      return Status::Fail("cannot write " + Quote(path) + ": " + std::strerror(error));
    }
    done += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0) return Status::Fail("cannot write " + Quote(path) + ": " + std::strerror(errno));
  return Status::Ok();
}

// Replaces settings.txt at once, so that a reader sees the old or the new file, never half.
Status SaveSettings(const fs::path& dir, const VirtualSettings& settings) {
  const std::string text = FormatSettings(settings);
  // A name of this process's own, so that two processes saving at once do not mix their files.
  const fs::path temp = dir / (std::string(kSettingsFileName) + "." + std::to_string(getpid()) + ".new");
  Status written = WriteFile(temp, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), O_TRUNC);
  if (written && std::rename(temp.c_str(), (dir / kSettingsFileName).c_str()) != 0) {
    written = Status::Fail("cannot replace " + Quote(dir / kSettingsFileName) + ": " + std::strerror(errno));
  }
  if (!written) {
    std::error_code ignored;
    fs::remove(temp, ignored);
  }
  return written;
}

Status CheckSize(const fs::path& file, std::uintmax_t expected, const std::string& what) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return Status::Fail(Quote(file) + " is missing or unreadable: " + error.message());
  if (size != expected) {
    return Status::Fail(Quote(file) + " holds " + std::to_string(size) + " bytes; " + what +
                        " needs " + std::to_string(expected));
  }
  return Status::Ok();
}

Status MakeFiles(const fs::path& dir, std::uint32_t capacity, CartridgeModel model) {
  const std::vector<std::uint8_t> erased(kMegabyte, 0xFF);
  const fs::path flash = dir / kFlashFileName;
  const int fd = open(flash.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Status::Fail("cannot create " + Quote(flash) + ": " + std::strerror(errno));
  for (std::uint32_t done = 0; done < capacity; done += kMegabyte) {
    if (write(fd, erased.data(), kMegabyte) != static_cast<ssize_t>(kMegabyte)) {
      const int error = errno;
      close(fd);
      return Status::Fail("cannot write " + Quote(flash) + ": " + std::strerror(error));
    }
  }
  if (close(fd) != 0) return Status::Fail("cannot write " + Quote(flash) + ": " + std::strerror(errno));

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
    return Status::Fail("cannot make " + Quote(dir) + ": no cartridge holds " +
                        std::to_string(capacity) + " bytes (16, 32 or 64 MB)");
  }
  std::error_code error;
  if (fs::exists(dir, error)) {
    if (!fs::is_directory(dir, error)) return Status::Fail(Quote(dir) + " exists and is not a folder");
    if (!fs::is_empty(dir, error)) return Status::Fail(Quote(dir) + " is not empty; choose a new folder");
  } else if (!fs::create_directories(dir, error)) {
    return Status::Fail("cannot make " + Quote(dir) + ": " + error.message());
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
    return Status::Fail("virtual writer folder " + Quote(dir) + " does not exist");
  }
  const fs::path file = dir / kSettingsFileName;
  if (!fs::exists(file, error)) {
    return Status::Fail(Quote(dir) + " is not a virtual writer folder, or was left half-made: " +
                        kSettingsFileName + " is missing");
  }
  if (!ReadText(file, text)) return Status::Fail("cannot read " + Quote(file));
  Result<VirtualSettings> settings = ParseSettings(text, file);
  if (!settings) return settings;
  const std::string cart = "a " + std::to_string(settings->capacity / kMegabyte) + " MB cartridge";
  if (Status s = CheckSize(dir / kFlashFileName, settings->capacity, cart); !s) return s;
  if (Status s = CheckSize(dir / kSramFileName, QZ_SRAM_SIZE, "the save RAM"); !s) return s;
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
  std::string text;
  if (!ReadText(file, text) || text == text_) return;
  Result<VirtualSettings> next = ParseSettings(text, file);
  if (!next) return;
  Apply(*next);
  text_ = text;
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
