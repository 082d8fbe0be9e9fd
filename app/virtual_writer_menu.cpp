#include "virtual_writer_menu.h"

#include <functional>
#include <utility>

#include <QFileInfo>

#include "guard.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_folder.h"
#include "qz/writers/virtual_bench.h"
#include "texts.h"

namespace qz::app {

namespace {

using namespace qz::resources;

QAction* AddItem(QMenu& menu, std::uint32_t id) {
  QAction* action = menu.addAction(QString());
  action->setProperty("commandId", id);
  return action;
}

}  // namespace

VirtualWriterMenu::VirtualWriterMenu(ClientContext& context, std::filesystem::path folder,
                                     QWidget* parent)
    : QMenu(parent), context_(context), folder_(std::move(folder)) {
  insert_ = AddItem(*this, kCmdVirtualInsert);
  remove_ = AddItem(*this, kCmdVirtualRemove);
  deadBattery_ = AddItem(*this, kCmdVirtualDeadBattery);
  deadBattery_->setCheckable(true);
  unplug_ = AddItem(*this, kCmdVirtualUnplug);
  unplug_->setCheckable(true);
  addSeparator();
  export_ = AddItem(*this, kCmdVirtualExport);
  Retitle();

  connect(this, &QMenu::aboutToShow, this, &VirtualWriterMenu::UpdateItems);
  const std::pair<QAction*, std::function<void(bool)>> items[] = {
      {insert_, [this](bool) { ShowFailure(sim::InsertVirtualCartridge(folder_)); }},
      {remove_, [this](bool) { ShowFailure(sim::RemoveVirtualCartridge(folder_)); }},
      {deadBattery_, [this](bool on) { OnDeadBattery(on); }},
      {unplug_, [this](bool unplugged) { context_.plug.SetPlugged(!unplugged); }},
      {export_, [this](bool) { OnExport(); }},
  };
  for (const auto& [action, work] : items) {
    connect(action, &QAction::triggered, this,
            [this, work](bool checked) { RunGuarded(context_.host, [&] { work(checked); }); });
  }
}

void VirtualWriterMenu::Retitle() {
  setTitle(tr("&Virtual Writer"));
  const std::pair<QAction*, QString> items[] = {
      {insert_, tr("&Insert Cartridge")}, {remove_, tr("&Remove Cartridge")},
      {deadBattery_, tr("&Dead Battery")}, {unplug_, tr("&Unplug Writer")},
      {export_, tr("&Export Image...")}};
  for (const auto& [action, text] : items) {
    action->setText(text);
    action->setStatusTip(CommandText(action->property("commandId").toUInt(), CommandPart::kPrompt));
  }
}

void VirtualWriterMenu::UpdateItems() {
  const Result<sim::VirtualSettings> settings = sim::ReadVirtualFolder(folder_);
  const bool usable = settings.ok();
  insert_->setEnabled(usable && !settings->inserted);
  remove_->setEnabled(usable && settings->inserted);
  deadBattery_->setEnabled(usable);
  deadBattery_->setChecked(usable && settings->faults.deadBattery);
  unplug_->setChecked(!context_.plug.plugged());
  export_->setEnabled(usable);
}

void VirtualWriterMenu::ShowFailure(const Status& status) {
  if (status) return;
  context_.host.MessageBox(status.message(), Text(kStrErrorCaption).toStdString(), Buttons::kOk,
                           Icon::kError);
}

void VirtualWriterMenu::OnDeadBattery(bool on) {
  Result<sim::VirtualSettings> settings = sim::ReadVirtualFolder(folder_);
  if (!settings) return ShowFailure(Status::Fail(settings.message()));
  sim::VirtualFaults faults = settings->faults;
  faults.deadBattery = on;
  ShowFailure(sim::WriteVirtualFaults(folder_, faults));
}

void VirtualWriterMenu::OnExport() {
  FileDialogRequest request;
  request.save = true;
  request.defaultSuffix = QStringLiteral("gba");
  request.initialPath = QStringLiteral("cart.gba");
  request.filter = Text(kStrRomFilter);
  const QStringList files = context_.host.ChooseFiles(request);
  if (files.isEmpty()) return;
  const ExportResult result = ExportVirtualImage(folder_, files.front().toStdString());
  if (result.outcome != ExportOutcome::kDone) return ShowFailure(Status::Fail(result.message));
  context_.host.MessageBox(
      tr("The cartridge was saved to %1: a GBA emulator runs it.").arg(files.front()).toStdString(),
      tr("Success").toStdString(), Buttons::kOk, Icon::kInformation);
}

}  // namespace qz::app
