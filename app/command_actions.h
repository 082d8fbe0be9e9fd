// The window's commands as actions, one per command id: the menus and the toolbar show them,
// and the main window and the list view each connect the commands they carry out, so neither
// routes commands into the other.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>

#include <QAction>

#include "qz/platform/host.h"

namespace qz::app {

// A command and the work it starts.
struct CommandHandler {
  std::uint32_t id;
  std::function<void()> run;
};

class CommandActions {
 public:
  // The actions are owned by `owner` (the main window, whose shortcuts they are).
  explicit CommandActions(QObject& owner) : owner_(owner) {}

  // The action of `id`, made on first use: it carries its id in the property "commandId",
  // its accelerator works in the whole window, and it stays disabled until the enable rules
  // run.
  QAction& Get(std::uint32_t id);
  // The action of `id`, null when it was never made.
  QAction* Find(std::uint32_t id) const;

  // Each handler runs when its command is given, through RunGuarded (guard.h), and `after`
  // runs then, also when the handler threw.
  void Connect(std::initializer_list<CommandHandler> handlers, QObject& receiver, Host& host,
               const std::function<void()>& after);

 private:
  QObject& owner_;
  std::map<std::uint32_t, QAction*> actions_;
};

}  // namespace qz::app
