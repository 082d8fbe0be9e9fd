// qz status: the device state as the manager's status bar shows it.
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "context.h"
#include "output_texts.h"
#include "qz/jobs/layout.h"

namespace qz::cli {

namespace {

int RunStatus(CliContext& context, bool json) {
  Result<DeviceSession*> opened = context.Session();
  if (!opened) {
    std::fprintf(stderr, "qz: %s\n", opened.message().c_str());
    return kExitFileError;
  }
  DeviceSession& session = **opened;
  DeviceStatus& status = context.status();
  status.Refresh();
  const int state = status.CurrentState();
  // The manager reads the directory as soon as a cartridge appears; so does a status here, so
  // that the room it reports leaves out the games already on the cartridge.
  CartUsage usage;
  if (state == kStateCart) {
    // A few header reads, their reports quiet: the terminal shows no progress line for them.
    CartJob job(session, status, context.host());
    usage = ReadCartDirectory(job, context.system()).usage;
  }
  StatusView view = DescribeDeviceState(state, session.CartCapacity(), usage);
  // A writer that is there but would not open (another program holds it, the folder cannot be
  // read) is not "no writer": the one line says why it refused, who holds it when known.
  const bool refused = state == kStateNoWriter && !session.LastOpenError().empty();
  if (refused) view.text = session.LastOpenError();
  if (json) {
    nlohmann::ordered_json out;
    out["state"] = state;
    out["capacity"] = session.CartCapacity();
    out["cart_id"] = session.cartId();
    out["signature"] = session.cartSignature();
    out["text"] = view.text;
    std::printf("%s\n", JsonText(out).c_str());
  } else {
    std::printf("%s\n", view.text.c_str());
  }
  std::error_code error;
  const std::filesystem::path folder = CliContext::DefaultVirtualFolder();
  if (state == kStateNoWriter && !refused &&
      context.options().device.empty() && !std::filesystem::exists(folder, error)) {
    std::fprintf(stderr, "qz: no virtual writer yet; make one with: qz virtual create %s\n",
                 folder.c_str());
  }
  return state == kStateCart ? kExitOk : kExitNoWriter;
}

}  // namespace

void AddStatusCommands(CLI::App& app, CliContext& context) {
  CLI::App* status = app.add_subcommand("status", "Show the writer and cartridge state");
  auto json = std::make_shared<bool>(false);
  status->add_flag("--json", *json, "Print the state as one JSON object");
  status->callback([&context, json] { context.SetAction([&context, json] { return RunStatus(context, *json); }); });
}

}  // namespace qz::cli
