// A Host for tests: answers message boxes from a script and records everything the core
// showed or reported.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qz/platform/host.h"

namespace qz::testing {

struct ShownBox {
  std::string text;
  std::string caption;
  Buttons buttons = Buttons::kOk;
  Icon icon = Icon::kNone;
  Answer answer = Answer::kOk;  // what the host answered
  bool scripted = true;         // false when the script was already used up
  std::optional<QuestionId> question;  // set when the box showed a typed question
};

class ScriptedHost : public Host {
 public:
  // Answers, in order, for the next message boxes.
  void Script(std::initializer_list<Answer> answers);

  // The answer once the script is used up. Unset (the default): the safe answer of the box,
  // i.e. OK for an OK box, Cancel when there is a Cancel button, else No.
  void SetDefaultAnswer(std::optional<Answer> answer) { defaultAnswer_ = answer; }

  // Called on every PumpOneMessage, after it is counted (e.g. to unplug a writer mid-job).
  void OnPump(std::function<void()> hook) { onPump_ = std::move(hook); }

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override;
  // Shows the question's box as MessageBox does (answered from the script) and records its id.
  Answer Ask(const Question& question) override;
  void Progress(const ProgressReport& report) override { progress_.push_back(report); }
  void PumpOneMessage() override;

  const std::vector<ShownBox>& Boxes() const { return boxes_; }
  const std::vector<ProgressReport>& Reports() const { return progress_; }
  std::size_t Pumps() const { return pumps_; }
  // Boxes answered after the script ran out.
  std::size_t Unscripted() const { return unscripted_; }
  // Answers of the script not used yet.
  std::size_t ScriptLeft() const { return script_.size(); }

 private:
  std::deque<Answer> script_;
  std::optional<Answer> defaultAnswer_;
  std::function<void()> onPump_;
  std::vector<ShownBox> boxes_;
  std::vector<ProgressReport> progress_;
  std::size_t pumps_ = 0;
  std::size_t unscripted_ = 0;
};

}  // namespace qz::testing
