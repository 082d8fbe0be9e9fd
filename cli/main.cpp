// qz: the writer from the command line. Parsing and dispatch only; each command family
// lives in its own file (see commands.h).
#include <CLI/CLI.hpp>

#include "cart_commands.h"
#include "commands.h"
#include "context.h"
#include "job_commands.h"

int main(int argc, char** argv) {
  CLI::App app{"qz: manage GBA flash cartridges through a QZ writer"};
  qz::cli::CliContext context;
  context.AddGlobalOptions(app);

  // In the order the help lists them: the everyday cartridge work first, then files, checks
  // and the virtual writer.
  qz::cli::AddStatusCommands(app, context);
  qz::cli::AddCartCommands(app, context);
  qz::cli::AddRomFileCommands(app, context);
  qz::cli::AddSramCommands(app, context);
  qz::cli::AddRomCommands(app, context);
  qz::cli::AddVirtualCommands(app, context);
  qz::cli::AddVirtualBenchCommands(app, context);
  qz::cli::AddDriverCommands(app, context);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? qz::cli::kExitOk : qz::cli::kExitUsage;
  }
  return context.RunAction();
}
