// The progress of a write onto several writers at once, on standard error: one row per writer
// (its name, the game, the share done, speed and time left, then its outcome). On a terminal
// the rows are redrawn in place; otherwise each writer gets a plain line at most once a second,
// and one for its outcome. The writers' threads report through it; a question one of them asks
// is put alone on the terminal while every row waits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "qz/platform/host.h"

namespace qz::cli {

class WritersProgress {
 public:
  // `names`: one row each, in this order. `nowMs`: the clock of the speeds and the plain lines.
  WritersProgress(std::FILE* err, bool refreshing, std::vector<std::string> names,
                  std::function<std::uint32_t()> nowMs);

  // The terminal's width in characters (0: unknown); by default asked of `err` at each draw. A
  // row longer than the terminal would wrap onto a second line and the redraw, which goes back
  // one line per row, would then climb too little: rows are cut to the width.
  void SetColumns(std::function<std::size_t()> columns) { columns_ = std::move(columns); }

  void Report(std::size_t row, const ProgressReport& report);
  // The writer's outcome ends its row.
  void Finish(std::size_t row, const std::string& outcome);
  // Runs `ask` (a question on the terminal) with the rows still: no other writer draws until it
  // is answered, and the rows are drawn afresh below it.
  Answer Alone(const std::function<Answer()>& ask);
  // Leaves the rows as they are: what follows starts below them.
  void End();

 private:
  struct Row {
    std::string name;
    std::string text;  // what the row shows now, the name apart
    bool started = false;
    std::uint32_t kind = ~0u;
    std::uint32_t start = 0;       // the first report
    std::uint32_t phaseStart = 0;  // the start of the step kind now reported
    std::uint32_t lastReport = 0;
    bool lined = false;            // plain lines: one was printed
    std::uint32_t lastLine = 0;    // plain lines: when the last one was printed
  };
  void Draw();                     // refreshing: every row, in place (the lock held)
  void Line(const Row& row);       // a plain line (the lock held)

  std::FILE* err_;
  bool refreshing_;
  std::function<std::uint32_t()> nowMs_;
  std::function<std::size_t()> columns_;
  std::mutex mutex_;
  std::vector<Row> rows_;
  std::size_t drawn_ = 0;  // rows on the terminal above the cursor
  std::size_t nameWidth_ = 0;
};

}  // namespace qz::cli
