#include "app_fixture.h"

#include <QtTest>

#include "qz/platform/testing/fake_system.h"
#include "qz/sim/virtual_folder.h"
#include "qz_test/gba_image.h"

namespace qz::app::testing {

QStringList TestHost::ChooseFiles(const FileDialogRequest& request) {
  dialogs.push_back(request);
  if (files.empty()) return {};
  QStringList chosen = files.front();
  files.pop_front();
  return chosen;
}

void TestHost::PumpOneMessage() {
  QtHost::PumpOneMessage();
  ++pumps;
  if (onPump) onPump();
}

Answer TestHost::ShowBox(const QString& text, const QString& caption, Buttons buttons, Icon icon) {
  boxes.push_back({text, caption, buttons, icon});
  if (!answers.empty()) {
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  return buttons == Buttons::kYesNo || buttons == Buttons::kYesNoCancel ? Answer::kYes : Answer::kOk;
}

AppFixture::AppFixture(std::uint32_t capacity, sim::CartridgeModel model)
    : writer_(dir_ / "writer"),
      settings_(dir_ / "settings"),
      program_(dir_ / "program"),
      files_(dir_ / "files"),
      data_(dir_ / "data") {
  std::filesystem::create_directories(program_);
  std::filesystem::create_directories(files_);
  qputenv("QZ_PROGRAM_DIR", QByteArray::fromStdString(program_.string()));
  // The user's data (the own cheat folder) stays inside the test's folder too.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data_.string()));
  if (Status made = sim::CreateVirtualFolder(writer_, capacity, model); !made) {
    qFatal("%s", made.message().c_str());
  }
  Start();
}

AppFixture::~AppFixture() { Stop(); }

void AppFixture::Start(bool tick) {
  auto host = std::make_unique<TestHost>();
  host_ = host.get();
  ClientOptions options;
  options.device = "virtual:" + writer_.string();
  options.settingsFolder = settings_;
  // Nothing in a test waits for real: the program's sleeps move this clock, and the status
  // poll runs only when the test ticks.
  auto system = tempParent_ ? std::make_unique<qz::testing::FakeSystem>(*tempParent_)
                            : std::make_unique<qz::testing::FakeSystem>();
  system->SetVersion({kPlatformLinux, 6, 1});
  system->SetProgramFolder(program_);
  system->SetStateFolder(dir_ / "state");
  system_ = system.get();
  Result<std::unique_ptr<ClientApp>> started = ClientApp::Start(options, std::move(host), std::move(system));
  if (!started) qFatal("%s", started.message().c_str());
  app_ = std::move(*started);
  jobs().poll().stop();
  if (tick) Tick();
}

void AppFixture::Stop() {
  app_.reset();
  host_ = nullptr;
  system_ = nullptr;
}

std::filesystem::path AppFixture::MakeRom(const std::string& name, const std::string& title,
                                          std::size_t size) {
  const std::filesystem::path file = files_ / name;
  qz_test::GbaImage(size, 0x5A).Title(title).Write(file);
  return file;
}

void AppFixture::CopyDemoGames() {
  const std::filesystem::path demo = program_ / "Demo1";
  std::filesystem::create_directories(demo);
  for (const auto& game : std::filesystem::directory_iterator(QZ_DEMO_GAMES_DIR)) {
    if (game.path().extension() == ".gba") std::filesystem::copy_file(game.path(), demo / game.path().filename());
  }
}

void AppFixture::Screenshot(const QString& name) {
  QDir().mkpath(QStringLiteral(QZ_SCREENSHOT_DIR));
  // The poll the tests stop would have shown the writer's state again by now: the picture
  // shows what the user sees, not the busy state a job leaves until the next tick.
  if (!host().InJob()) frame().OnStatusTick();
  QCoreApplication::processEvents();
  QVERIFY(frame().grab().save(QStringLiteral(QZ_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
}

}  // namespace qz::app::testing
