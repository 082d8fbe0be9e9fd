// qz write on one cartridge, as the write onto one writer and each writer of a write onto
// several writers run it: the checks of the command line, then the games added to the
// cartridge's list and written, and what the job says.
#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cart_session.h"

namespace qz {
class SharedGameImages;
}

namespace qz::cli {

struct WriteArgs {
  bool noLoader = false;
  bool verbose = false;
  bool noVerify = false;
  bool json = false;
  bool allWriters = false;          // onto every writer that is ready
  std::vector<std::string> files;
  std::vector<std::string> noSave;  // files written without a save area
  std::vector<std::string> saves;   // save files to put with the games of the same name
  std::optional<unsigned> at;       // insert at this place of the menu (an edit in place)
  bool dryRun = false;              // with --at: print the plan only
};

// The checks of a write's options against its files (--at apart), said on standard error:
// kExitUsage when one fails, else kExitOk.
int CheckWriteArgs(const WriteArgs& args);

// Where a write on one cartridge says what it did.
struct WriteOutput {
  std::FILE* out = stdout;  // the games written
  std::FILE* err = stderr;  // notices and refusals
  std::ostream* verbose = nullptr;  // --verbose: the save patcher's lines; null: dropped
  SharedGameImages* shared = nullptr;  // the images shared with other writers, if any
  std::string* failure = nullptr;  // hears "verification failed on TITLE" when it did
};

// The body of RunOnCart for qz write (not --at): adds the files to the cartridge's list (a
// refusal writes nothing), writes them, and returns the exit code; the JSON goes into the
// session.
int WriteOnCart(CartSession& session, const WriteArgs& args, const WriteOutput& output);

}  // namespace qz::cli
