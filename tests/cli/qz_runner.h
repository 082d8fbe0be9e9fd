// Runs the built qz as a user would, isolated in a folder of the test's own.
#pragma once

#include <filesystem>
#include <string>

namespace qz::cli {

struct QzRun {
  int code = -1;    // exit code; 128 + N when signal N ended qz (134: abort), 137 when it hung
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `qz ARGS` through the shell (so ARGS may quote paths). `home` stands in for the user's
// folders: it is the program folder (QZ_PROGRAM_DIR: Sram.chk, Dif.bin, QZ_GH) and holds the
// data, configuration and state folders, so the default virtual writer, the settings and the
// recovery files are the test's own. Standard input is `input`: not a terminal, and empty
// unless given. `prefix` goes before qz on the command line (more variables, or a program that
// runs it). A qz that does not end within two minutes is killed: a hang fails the test instead
// of stopping the suite.
QzRun RunQz(const std::filesystem::path& home, const std::string& args,
            const std::string& input = "", const std::string& prefix = "");

}  // namespace qz::cli
