// The user-interface port used by the core: message boxes, synchronous progress delivery and
// the message pump of long operations. The desktop program, the command line and the tests
// (a scripted host) each provide one.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// A progress record of a long cartridge operation; lives only for the synchronous call.
struct ProgressReport {
  std::uint32_t kind = 0;        // what is reported (see link/progress.h)
  double fraction = 0.0;         // share of the job done, 0.0 to 1.0
  std::uint32_t totalBytes = 0;  // size of the whole job
  std::string text;              // file or game name
  std::string subText;           // carried, not shown
  // A step too small to show on its own (the directory read's few hundred bytes per game):
  // a front end may leave it out. Set by the job that makes the step, whatever its text says.
  bool quiet = false;
};

// Button sets and answers of a message box; the values are those of the classic dialog API.
enum class Buttons : std::uint32_t { kOk = 0, kOkCancel = 1, kYesNoCancel = 3, kYesNo = 4 };
enum class Icon : std::uint32_t { kNone = 0, kError = 0x10, kQuestion = 0x20, kWarning = 0x30, kInformation = 0x40 };
enum class Answer : int { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

// The prompts a front end may answer in its own way. Known by this id, never by their texts,
// which are translated and may equal other texts.
enum class QuestionId : std::uint32_t {
  kBatterySwap,  // take the cartridge out, put it back, then OK; anything else declines
};

// A typed prompt: its id, and the box that shows it (texts from the string table).
struct Question {
  QuestionId id;
  std::string text;
  std::string caption;
  Buttons buttons = Buttons::kOk;
  Icon icon = Icon::kNone;
};

// Lets one pending user-interface event through (repaint, timer); user commands given while
// an operation runs are dropped, never dispatched. The device session pumps through it while it
// waits for the flash.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  virtual void PumpOneMessage() = 0;
};

class Host : public MessagePump {
 public:

  // Shows a modal box and returns the button chosen.
  virtual Answer MessageBox(const std::string& text, const std::string& caption,
                            Buttons buttons, Icon icon) = 0;

  // Asks `question`. A host with no answer of its own for the id shows its box.
  virtual Answer Ask(const Question& question) {
    return MessageBox(question.text, question.caption, question.buttons, question.icon);
  }

  // Delivers a progress report before the operation continues.
  virtual void Progress(const ProgressReport& report) = 0;
};

}  // namespace qz
