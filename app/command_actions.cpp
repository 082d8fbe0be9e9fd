#include "command_actions.h"

#include "guard.h"

namespace qz::app {

QAction& CommandActions::Get(std::uint32_t id) {
  QAction*& action = actions_[id];
  if (action == nullptr) {
    action = new QAction(&owner_);
    action->setProperty("commandId", id);
    // Accelerators work in the whole window, not only while the menu is open.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
  }
  return *action;
}

QAction* CommandActions::Find(std::uint32_t id) const {
  const auto it = actions_.find(id);
  return it != actions_.end() ? it->second : nullptr;
}

void CommandActions::Connect(std::initializer_list<CommandHandler> handlers, QObject& receiver,
                             Host& host, const std::function<void()>& after) {
  for (const CommandHandler& handler : handlers) {
    QObject::connect(&Get(handler.id), &QAction::triggered, &receiver, [run = handler.run, &host, after] {
      RunGuarded(host, run);
      after();
    });
  }
}

}  // namespace qz::app
