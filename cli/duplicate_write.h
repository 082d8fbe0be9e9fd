// qz write onto several writers at once (--device given more than once, or --all-writers):
// the same games on every writer, one thread and one device session per writer. The images
// are prepared once for all of them (SharedGameImages); each writer's job runs as a write
// onto that writer alone would (recovery, snapshot, header last, verify, save files, its line
// in the job log). A writer that fails (busy, lost, no cartridge, a verification that failed)
// never stops the others: each is named at the end with what went wrong. The exit code is 0
// when every writer succeeded, else the highest exit code among the writers that failed.
#pragma once

#include "cart_write.h"
#include "context.h"

namespace qz::cli {

int RunDuplicateWrite(CliContext& context, const WriteArgs& args);

}  // namespace qz::cli
