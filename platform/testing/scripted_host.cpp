#include "qz/platform/testing/scripted_host.h"

namespace qz::testing {
namespace {

Answer SafeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk:
      return Answer::kOk;
    case Buttons::kYesNo:
      return Answer::kNo;
    case Buttons::kOkCancel:
    case Buttons::kYesNoCancel:
      return Answer::kCancel;
  }
  return Answer::kCancel;
}

}  // namespace

void ScriptedHost::Script(std::initializer_list<Answer> answers) {
  script_.insert(script_.end(), answers.begin(), answers.end());
}

Answer ScriptedHost::MessageBox(const std::string& text, const std::string& caption,
                                Buttons buttons, Icon icon) {
  ShownBox box{text, caption, buttons, icon, Answer::kOk, !script_.empty(), std::nullopt};
  if (box.scripted) {
    box.answer = script_.front();
    script_.pop_front();
  } else {
    ++unscripted_;
    box.answer = defaultAnswer_.value_or(SafeAnswer(buttons));
  }
  boxes_.push_back(box);
  return box.answer;
}

Answer ScriptedHost::Ask(const Question& question) {
  const Answer answer = Host::Ask(question);
  boxes_.back().question = question.id;
  return answer;
}

void ScriptedHost::PumpOneMessage() {
  ++pumps_;
  if (onPump_) onPump_();
}

}  // namespace qz::testing
