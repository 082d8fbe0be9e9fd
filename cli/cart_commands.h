// qz list, write, read-game, backup-save, restore-save: the games and saves on the cartridge.
#pragma once

namespace CLI {
class App;
}

namespace qz::cli {

class CliContext;

void AddCartCommands(CLI::App& app, CliContext& context);

}  // namespace qz::cli
