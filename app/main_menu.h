// Menu 128 of the main window with every item, its accelerator and its status-bar prompt.
#pragma once

#include <cstdint>
#include <map>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace qz::app {

// Fills `bar` with the menus in the current language. Every item's action is made on the first
// call, owned by `owner` and put into `actions` by command id, carrying its command id in the
// property "commandId" and disabled until the window's enable rules run; later calls (a
// language switch builds a fresh menu bar) put the same actions into the new menus. Each call
// sets the actions' texts, status-bar prompts, tool tips and accelerators anew.
// Returns the Language menu.
QMenu* BuildMainMenu(QMenuBar& bar, std::map<std::uint32_t, QAction*>& actions, QObject& owner);

}  // namespace qz::app
