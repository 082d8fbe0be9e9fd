// The Host of the command line: message boxes on stderr answered from stdin (or answered
// "Yes"/"OK" at once when the user said so), progress as one refreshing line on a terminal
// and as plain lines otherwise.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <istream>
#include <string>

#include "qz/platform/host.h"

namespace qz::cli {

class TerminalHost : public Host {
 public:
  // `err` receives boxes and progress, `in` gives answers; `refreshing` draws progress as one
  // line rewritten in place (for a terminal).
  TerminalHost(std::FILE* err, std::istream& in, bool refreshing);

  // Answer every box with its affirmative button without asking.
  void SetAssumeYes(bool yes) { assumeYes_ = yes; }
  // Milliseconds since the running operation started, for the progress lines.
  void SetElapsed(std::function<std::uint32_t()> elapsedMs) { elapsedMs_ = std::move(elapsedMs); }

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override;
  void Progress(const ProgressReport& report) override;
  // A terminal has no events to let through while an operation runs.
  void PumpOneMessage() override {}

  // Ends a refreshing progress line so that what follows starts on a line of its own.
  void EndProgress();

 private:
  std::FILE* err_;
  std::istream& in_;
  bool refreshing_;
  bool lineOpen_ = false;
  bool assumeYes_ = false;
  std::function<std::uint32_t()> elapsedMs_;
};

}  // namespace qz::cli
