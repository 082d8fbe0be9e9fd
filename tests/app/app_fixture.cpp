#include "app_fixture.h"

#include <QtTest>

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
      files_(dir_ / "files") {
  std::filesystem::create_directories(program_);
  std::filesystem::create_directories(files_);
  qputenv("QZ_PROGRAM_DIR", QByteArray::fromStdString(program_.string()));
  if (Status made = sim::CreateVirtualFolder(writer_, capacity, model); !made) {
    qFatal("%s", made.message().c_str());
  }
  Start();
}

AppFixture::~AppFixture() { Stop(); }

void AppFixture::Start() {
  auto host = std::make_unique<TestHost>();
  host_ = host.get();
  ClientOptions options;
  options.device = "virtual:" + writer_.string();
  options.settingsFolder = settings_;
  Result<std::unique_ptr<ClientApp>> started = ClientApp::Start(options, std::move(host));
  if (!started) qFatal("%s", started.message().c_str());
  app_ = std::move(*started);
  Tick();
}

void AppFixture::Stop() {
  app_.reset();
  host_ = nullptr;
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
  QCoreApplication::processEvents();
  QVERIFY(frame().grab().save(QStringLiteral(QZ_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
}

}  // namespace qz::app::testing
