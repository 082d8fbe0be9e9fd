// qz virtual create|remove|insert: the virtual writer's folder (a folder made is recorded among
// the known writers).
#include <cstdio>
#include <map>

#include <CLI/CLI.hpp>

#include "commands.h"
#include "context.h"
#include "number_option.h"
#include "qz/sim/virtual_folder.h"
#include "qz/writers/known_writers.h"

namespace qz::cli {

namespace {

// Turns a Status into an exit code, printing a failure's message on stderr behind "qz: ".
int Report(const Status& status) {
  if (status) return kExitOk;
  std::fprintf(stderr, "qz: %s\n", status.message().c_str());
  return kExitFileError;
}

// The defaults are what the options' help texts state.
struct CreateOptions {
  std::string dir;
  std::string size = "32M";
  int model = 1;
};

}  // namespace

void AddVirtualCommands(CLI::App& app, CliContext& context) {
  CLI::App* group = app.add_subcommand("virtual", "Manage a virtual writer folder");
  // CLI11 then requires exactly one subcommand of the group, these and the bench ones added to it
  // later.
  group->require_subcommand(1);

  auto create = std::make_shared<CreateOptions>();
  CLI::App* make = group->add_subcommand("create", "Make a virtual writer with an erased cartridge");
  make->add_option("DIR", create->dir, "Folder to make (missing or empty)")->required();
  // Maps each accepted size to bytes, e.g. "32M" to 0x2000000 (33554432); the IsMember check below
  // keeps sizes.at from meeting any other key.
  const std::map<std::string, std::uint32_t> sizes{
      {"16M", 0x1000000}, {"32M", 0x2000000}, {"64M", 0x4000000}};
  make->add_option("--size", create->size, "Flash size (default 32M)")
      ->check(CLI::IsMember({"16M", "32M", "64M"}));
  // Only 1 or 2 reaches the cast to sim::CartridgeModel.
  make->add_option("--model", create->model, "Cartridge model (default 1)")
      ->check(DecimalNumber(1, 2));
  make->callback([&context, create, sizes] {
    context.SetAction([create, sizes] {
      const int code = Report(sim::CreateVirtualFolder(
          create->dir, sizes.at(create->size), static_cast<sim::CartridgeModel>(create->model)));
      // Only a folder that was made is remembered and announced.
      if (code == kExitOk) {
        // qz devices and the manager's chooser list it from now on.
        RememberVirtualFolder(create->dir);
        std::printf("Made a virtual writer in %s: an erased %s cartridge of model %d\n",
                    create->dir.c_str(), create->size.c_str(), create->model);
      }
      return code;
    });
  });

  // remove and insert take the same argument; only one of them runs.
  auto dir = std::make_shared<std::string>();
  CLI::App* remove = group->add_subcommand("remove", "Take the cartridge out of a virtual writer");
  remove->add_option("DIR", *dir, "Virtual writer folder")->required();
  // The action reads *dir when it runs, after parsing has filled it.
  remove->callback([&context, dir] {
    context.SetAction([dir] { return Report(sim::RemoveVirtualCartridge(*dir)); });
  });

  CLI::App* insert = group->add_subcommand("insert", "Put the cartridge back into a virtual writer");
  insert->add_option("DIR", *dir, "Virtual writer folder")->required();
  insert->callback([&context, dir] {
    context.SetAction([dir] { return Report(sim::InsertVirtualCartridge(*dir)); });
  });
}

}  // namespace qz::cli
