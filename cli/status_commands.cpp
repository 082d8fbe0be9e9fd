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
  Result<CartLink*> opened = context.Link();
  if (!opened) {
    std::fprintf(stderr, "qz: %s\n", opened.message().c_str());
    return kExitFileError;
  }
  CartLink& link = **opened;
  link.RefreshDeviceState();
  const int state = link.CurrentState();
  // The manager reads the directory as soon as a cartridge appears; so does a status here, so
  // that the room it reports leaves out the games already on the cartridge.
  CartUsage usage;
  if (state == kStateCart) {
    link.SetProgressTarget(nullptr);  // a few header reads: no progress line
    usage = ReadCartDirectory(link, context.system()).usage;
    link.SetProgressTarget(&context.host());
  }
  StatusView view = DescribeDeviceState(state, link.GetCartCapacity(link.cartId()), usage);
  // A writer that is there but would not open (another program holds it, the folder cannot be
  // read) is not "no writer": the one line says why it refused, who holds it when known.
  const bool refused = state == kStateNoWriter && !link.LastOpenError().empty();
  if (refused) view.text = link.LastOpenError();
  if (json) {
    nlohmann::ordered_json out;
    out["state"] = state;
    out["capacity"] = link.GetCartCapacity(link.cartId());
    out["cart_id"] = link.cartId();
    out["signature"] = link.cartSignature();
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
