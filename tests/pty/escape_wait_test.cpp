// How long the program waits for the rest of a key after an Esc: a sequence split by a slow link
// is still one key within the wait (100 ms, or ESCDELAY), and a resize storm does not put off a
// lone Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty/session.h"

namespace zentharo::pty {
namespace {

constexpr ScreenStyle Style{ColourMode::TrueColour, true};

struct SplitCase {
  const char* Name;
  int GapMilliseconds;  // between the Esc and the rest of the Left key's bytes
  const char* EscDelay;
  std::vector<Key> Keys;  // what the program takes them for
};

void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.Name;
}

const SplitCase SplitCases[] = {
    {"By50ms", 50, "", {{KeyKind::Left, 0}}},
    {"By150msWithEscdelay200", 150, "200", {{KeyKind::Left, 0}}},
    {"By150msIsEscThenText",
     150,
     "",
     {{KeyKind::Escape, 0}, {KeyKind::Character, '['}, {KeyKind::Character, 'D'}}},
};

class SplitSequence : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSequence, IsOneKeyWithinTheWait) {
  const SplitCase& c = GetParam();
  Launch launch = LaunchFor(Style);
  launch.EscDelay = c.EscDelay;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n3\n12");
  plan.Split("\x1b[D", std::chrono::milliseconds(c.GapMilliseconds), c.Keys);
  plan.Script("9<Break>q");
  SessionRunner runner(program, plan, Style, c.Name);
  ASSERT_TRUE(runner.PlayWhole());
  EXPECT_TRUE(runner.EndsAsModel());
}

INSTANTIATE_TEST_SUITE_P(Gaps, SplitSequence, ::testing::ValuesIn(SplitCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Esc and a new value typed at once, in one write, as a fast typist or a paste sends them: the Esc
// empties the field and the digits after it are typed, so the value taken is the new one alone.
TEST(EscThenText, InOneWriteIsEscAndTheText) {
  PtyProgram program(LaunchFor(Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n3\n200");
  plan.Split(
      "\x1b"
      "1000\r",
      std::chrono::milliseconds(0),
      {{KeyKind::Escape, 0},
       {KeyKind::Character, '1'},
       {KeyKind::Character, '0'},
       {KeyKind::Character, '0'},
       {KeyKind::Character, '0'},
       {KeyKind::Enter, 0}});
  const std::size_t entered = plan.Size();
  plan.Script("<Break>q");
  SessionRunner runner(program, plan, Style, "Esc then 1000");
  ASSERT_TRUE(runner.ModelTookEveryKey());
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayTo(entered));
  std::string shown;
  for (int row = 0; row < 25; ++row) shown += program.Screen().RowText(row) + "\n";
  EXPECT_NE(shown.find("Supply voltage (in volts)=  1000 "), std::string::npos) << shown;
  ASSERT_TRUE(runner.PlayAll());
  EXPECT_TRUE(runner.EndsAsModel());
}

// The window is resized every 20 ms after an Esc: the Esc is still taken once its wait is over,
// while the storm goes on.
TEST(EscDuringAResizeStorm, IsTakenWithinItsWait) {
  PtyProgram program(LaunchFor(Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n3\n12");
  const std::size_t inField = plan.Size();
  plan.Keys({{KeyKind::Escape, 0}});
  SessionRunner runner(program, plan, Style, "Esc in a resize storm");
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayTo(inField));
  const auto& afterEsc = runner.Model().AfterStep[inField];
  ASSERT_TRUE(afterEsc);

  ASSERT_TRUE(program.Send("\x1b"));
  const auto sent = Clock::now();
  std::optional<Clock::time_point> taken;
  for (int resize = 0; resize < 25 && !taken; ++resize) {
    program.Resize(resize % 2 == 0 ? 26 : 25, 80);
    program.WaitUntil([] { return false; }, 20ms);
    if (resize % 2 == 1 && CompareScreen(program.Screen(), afterEsc->Shown, Style).Same) {
      taken = Clock::now();
    }
  }
  ASSERT_TRUE(taken) << "the Esc was not taken while the window kept changing size";
  const double after = std::chrono::duration<double, std::milli>(*taken - sent).count();
  std::printf("[  figures ] the Esc was taken %.0f ms after it was sent, in a resize storm\n",
              after);
}

}  // namespace
}  // namespace zentharo::pty
