#include "qz/platform/testing/scripted_host.h"

#include <gtest/gtest.h>

namespace qz::testing {
namespace {

TEST(ScriptedHost, AnswersFromTheScriptThenSafely) {
  ScriptedHost host;
  host.Script({Answer::kYes});
  EXPECT_EQ(host.MessageBox("Delete?", "Confirm", Buttons::kYesNo, Icon::kQuestion), Answer::kYes);
  EXPECT_EQ(host.Unscripted(), 0u);

  // Used up: each box gets its safe answer, and the test can see it happened.
  EXPECT_EQ(host.MessageBox("a", "c", Buttons::kYesNo, Icon::kQuestion), Answer::kNo);
  EXPECT_EQ(host.MessageBox("b", "c", Buttons::kYesNoCancel, Icon::kQuestion), Answer::kCancel);
  EXPECT_EQ(host.MessageBox("c", "c", Buttons::kOk, Icon::kError), Answer::kOk);
  host.SetDefaultAnswer(Answer::kYes);
  EXPECT_EQ(host.MessageBox("d", "c", Buttons::kYesNo, Icon::kWarning), Answer::kYes);
  EXPECT_EQ(host.Unscripted(), 4u);

  ASSERT_EQ(host.Boxes().size(), 5u);
  EXPECT_EQ(host.Boxes()[0].text, "Delete?");
  EXPECT_EQ(host.Boxes()[0].caption, "Confirm");
  EXPECT_EQ(host.Boxes()[0].icon, Icon::kQuestion);
  EXPECT_TRUE(host.Boxes()[0].scripted);
  EXPECT_FALSE(host.Boxes()[1].scripted);
}

TEST(ScriptedHost, RecordsProgressAndRunsThePumpHook) {
  ScriptedHost host;
  int unplugAfter = 2;
  bool unplugged = false;
  host.OnPump([&] { unplugged = --unplugAfter == 0; });
  host.Progress({1, 0.5, 100, "game.gba", ""});
  host.PumpOneMessage();
  EXPECT_FALSE(unplugged);
  host.PumpOneMessage();
  EXPECT_TRUE(unplugged);
  EXPECT_EQ(host.Pumps(), 2u);
  ASSERT_EQ(host.Reports().size(), 1u);
  EXPECT_EQ(host.Reports()[0].text, "game.gba");
}

}  // namespace
}  // namespace qz::testing
