#include "terminal_host.h"

#include <cctype>

#include "qz/link/progress.h"

namespace qz::cli {

namespace {

struct Choice {
  char key;
  const char* label;
  Answer answer;
};

// The buttons of a box as keys, the affirmative one first; the last one is what an empty
// input stream (end of file) chooses.
std::vector<Choice> ChoicesOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk: return {{'o', "OK", Answer::kOk}};
    case Buttons::kOkCancel: return {{'o', "OK", Answer::kOk}, {'c', "Cancel", Answer::kCancel}};
    case Buttons::kYesNo: return {{'y', "Yes", Answer::kYes}, {'n', "No", Answer::kNo}};
    case Buttons::kYesNoCancel:
      return {{'y', "Yes", Answer::kYes}, {'n', "No", Answer::kNo}, {'c', "Cancel", Answer::kCancel}};
  }
  return {{'o', "OK", Answer::kOk}};
}

}  // namespace

TerminalHost::TerminalHost(std::FILE* err, std::istream& in, bool refreshing)
    : err_(err), in_(in), refreshing_(refreshing) {}

Answer TerminalHost::MessageBox(const std::string& text, const std::string& caption,
                                Buttons buttons, Icon) {
  EndProgress();
  std::fprintf(err_, "%s: %s\n", caption.c_str(), text.c_str());
  const std::vector<Choice> choices = ChoicesOf(buttons);
  if (choices.size() == 1) return choices[0].answer;
  if (assumeYes_) {
    std::fprintf(err_, "(%s)\n", choices[0].label);
    return choices[0].answer;
  }
  for (;;) {
    std::string prompt;
    for (const Choice& c : choices) prompt += std::string(prompt.empty() ? "" : "/") + c.label;
    std::fprintf(err_, "[%s]? ", prompt.c_str());
    std::fflush(err_);
    std::string line;
    if (!std::getline(in_, line)) {
      std::fprintf(err_, "(%s)\n", choices.back().label);
      return choices.back().answer;
    }
    const char key = line.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
    for (const Choice& c : choices) {
      if (c.key == key) return c.answer;
    }
  }
}

void TerminalHost::Progress(const ProgressReport& report) {
  // A step too small to show on its own (the directory read's header reads) draws no line.
  if (report.quiet) return;
  const std::optional<std::string> line =
      FormatProgressLine(report, elapsedMs_ ? elapsedMs_() : 0);
  if (!line) return;
  if (refreshing_) {
    // Back to the line's start, draw, and erase what a longer earlier line left.
    std::fprintf(err_, "\r%s\x1b[K", line->c_str());
    lineOpen_ = true;
  } else {
    std::fprintf(err_, "%s\n", line->c_str());
  }
  std::fflush(err_);
}

void TerminalHost::EndProgress() {
  if (!lineOpen_) return;
  std::fputc('\n', err_);
  lineOpen_ = false;
}

}  // namespace qz::cli
