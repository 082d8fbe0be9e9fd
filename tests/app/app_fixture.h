// The manager started for a test: a virtual writer and a settings folder of the test's own, a
// program folder (for Demo1, Sram.chk), and a host that answers boxes and file dialogs from a
// script and records them.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include "client_app.h"
#include "client_view.h"
#include "main_frame.h"
#include "qt_host.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/sim/cartridge.h"
#include "qz_test/scratch_dir.h"

namespace qz::app::testing {

struct ShownBox {
  QString text;
  QString caption;
  Buttons buttons = Buttons::kOk;
  Icon icon = Icon::kNone;
};

class TestHost : public QtHost {
 public:
  std::vector<ShownBox> boxes;
  std::deque<Answer> answers;            // next answers; Yes / OK once used up
  std::deque<QStringList> files;         // next file dialog results; Cancel once used up
  std::vector<FileDialogRequest> dialogs;   // the file dialogs asked for
  std::function<void()> onPump;          // runs after each pump of a job
  int pumps = 0;

  QStringList ChooseFiles(const FileDialogRequest& request) override;
  void PumpOneMessage() override;

 protected:
  Answer ShowBox(const QString& text, const QString& caption, Buttons buttons, Icon icon) override;
};

// Runs `act` on the modal dialog of type T once it is shown (the caller then opens it).
template <typename T>
void WhenShown(std::function<void(T&)> act) {
  auto attempt = std::make_shared<std::function<void(int)>>();
  *attempt = [act, attempt](int left) {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      act(*dialog);
    } else if (left > 0) {
      QTimer::singleShot(10, [attempt, left] { (*attempt)(left - 1); });
    } else {
      QFAIL("the dialog was not shown");
    }
  };
  QTimer::singleShot(0, [attempt] { (*attempt)(200); });
}

inline constexpr std::uint32_t k16MB = 0x1000000;
inline constexpr std::uint32_t k32MB = 0x2000000;

class AppFixture {
 public:
  explicit AppFixture(std::uint32_t capacity = k32MB,
                      sim::CartridgeModel model = sim::CartridgeModel::kFirst);
  ~AppFixture();

  // Starts the manager (again after Stop) and lets the first status tick find the cartridge,
  // unless `tick` is false (the test then drives the first tick itself).
  void Start(bool tick = true);
  // Closes the manager as the user does: settings written, writer closed.
  void Stop();

  ClientApp& app() { return *app_; }
  MainFrame& frame() { return app_->frame(); }
  ClientView& view() { return app_->view(); }
  JobRunner& jobs() { return app_->context().jobs; }
  DeviceSession& session() { return app_->context().session; }
  DeviceStatus& status() { return app_->context().status; }
  // The cartridge's games and their usage, as a fresh directory read finds them.
  CartDirectory Directory() {
    CartJob job(session(), status(), *host_);
    return ReadCartDirectory(job, app_->context().system);
  }
  TestHost& host() { return *host_; }
  // The program's system: its clock moves only when the program sleeps.
  qz::testing::FakeSystem& system() { return *system_; }
  // From the next Start on, the program's private temporary folder is made in `parent` (as
  // TMPDIR gives it to the installed program).
  void SetTempParent(std::filesystem::path parent) { tempParent_ = std::move(parent); }

  // One status tick (the 250 ms timer's work).
  void Tick() { frame().OnStatusTick(); }
  // A GBA image of `size` bytes that fills all of it (nothing is trimmed), titled `title`.
  std::filesystem::path MakeRom(const std::string& name, const std::string& title,
                                std::size_t size);
  // The demo games the build made, copied into the program folder's Demo1.
  void CopyDemoGames();
  // The main window grabbed into build/screenshots/NAME.png.
  void Screenshot(const QString& name);

  const std::filesystem::path& writer() const { return writer_; }
  const std::filesystem::path& settings() const { return settings_; }
  const std::filesystem::path& program() const { return program_; }
  const std::filesystem::path& files() const { return files_; }
  // $XDG_DATA_HOME of the run: the user's cheat folder is data()/QZClient/QZ_GH.
  const std::filesystem::path& data() const { return data_; }

 private:
  qz_test::ScratchDir dir_;
  std::filesystem::path writer_;
  std::filesystem::path settings_;
  std::filesystem::path program_;
  std::filesystem::path files_;
  std::filesystem::path data_;
  TestHost* host_ = nullptr;  // owned by the app
  qz::testing::FakeSystem* system_ = nullptr;  // owned by the app
  std::optional<std::filesystem::path> tempParent_;
  std::unique_ptr<ClientApp> app_;
};

}  // namespace qz::app::testing
