// Menu 128 of the main window with every item, its accelerator and its status-bar prompt.
#pragma once

#include <cstdint>
#include <map>

#include <QAction>
#include <QMenuBar>

namespace qz::app {

// Fills `bar` with the menus and returns every item's action by command id. Each action
// carries its command id in the property "commandId", its prompt as status tip and its tool
// tip; it starts disabled until the window's enable rules run.
std::map<std::uint32_t, QAction*> BuildMainMenu(QMenuBar& bar);

}  // namespace qz::app
