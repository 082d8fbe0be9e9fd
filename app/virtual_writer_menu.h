// The "Virtual Writer" menu, offered when the writer is a virtual writer folder: insert or
// remove its cartridge, give it a dead battery, unplug it, and export its flash as one image an
// emulator runs. With it every state of the writer and the cartridge can be reached by hand;
// the next status tick shows the change.
#pragma once

#include <filesystem>

#include <QMenu>

#include "client_context.h"

namespace qz::app {

class VirtualWriterMenu : public QMenu {
  Q_OBJECT

 public:
  VirtualWriterMenu(ClientContext& context, std::filesystem::path folder, QWidget* parent);

  const std::filesystem::path& folder() const { return folder_; }
  QAction& insertAction() { return *insert_; }
  QAction& removeAction() { return *remove_; }
  QAction& deadBatteryAction() { return *deadBattery_; }
  QAction& unplugAction() { return *unplug_; }
  QAction& exportAction() { return *export_; }

  // The title and the items' texts in the current language.
  void Retitle();
  // Reads the folder's state into the items' checks and enables.
  void UpdateItems();

 private:
  void ShowFailure(const Status& status);
  void OnDeadBattery(bool on);
  void OnExport();

  ClientContext& context_;
  std::filesystem::path folder_;
  QAction* insert_;
  QAction* remove_;
  QAction* deadBattery_;
  QAction* unplug_;
  QAction* export_;
};

}  // namespace qz::app
