#include "qz_runner.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace qz::cli {

QzRun RunQz(const std::filesystem::path& home, const std::string& args,
            const std::string& input, const std::string& prefix) {
  const std::filesystem::path in = home / "stdin.txt";
  const std::filesystem::path err = home / "stderr.txt";
  std::ofstream(in) << input;
  const std::string command = "QZ_PROGRAM_DIR='" + home.string() + "' XDG_DATA_HOME='" +
                              (home / "data").string() + "' XDG_CONFIG_HOME='" +
                              (home / "config").string() + "' XDG_STATE_HOME='" +
                              (home / "state").string() + "' " + prefix +
                              " timeout -s KILL 120 " QZ_BINARY " " + args + " <'" +
                              in.string() + "' 2>'" + err.string() + "'";
  QzRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream text(err);
  std::stringstream all;
  all << text.rdbuf();
  run.err = all.str();
  return run;
}

}  // namespace qz::cli
