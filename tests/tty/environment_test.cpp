#include "tty/environment.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tty/terminfo_entry.h"

namespace zentharo {
namespace {

using Variables = std::map<std::string, std::string>;

TtyEnvironment From(const Variables& variables, bool utf8 = true) {
  return EnvironmentFrom(
      [&variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
      },
      utf8);
}

struct TermCase {
  const char* Name;
  Variables Given;
  bool Usable;
  bool AlternateScreen;
  bool CursorColour;
  ColourMode Colours;
};

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A terminal type of this test's own whose entry cannot move the cursor, and one that can.
    WriteTerminfoEntry(root_ / "n" / "nocursor", TerminfoEntry(false, {EnterCaMode}));
    WriteTerminfoEntry(root_ / "p" / "plain", TerminfoEntry(true, {CursorAddress}));
    // A folder where an entry for it would be, in a directory looked in before.
    std::filesystem::create_directories(root_ / "shadow" / "p" / "plain");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("zentharo-environment-" + std::to_string(getpid()));
};

TEST_F(EnvironmentTest, TheTerminalTypeDecidesWhetherAndHowTheTerminalIsUsed) {
  const std::string own = root_.string();
  const std::vector<TermCase> cases = {
      {"TERM unset", {}, false, true, true, ColourMode::Ansi16},
      {"TERM empty", {{"TERM", ""}}, false, true, true, ColourMode::Ansi16},
      {"dumb", {{"TERM", "dumb"}}, false, false, true, ColourMode::Ansi16},
      {"an entry without cup",
       {{"TERM", "nocursor"}, {"TERMINFO", own}},
       false,
       true,
       true,
       ColourMode::Ansi16},
      {"an entry with cup and no smcup",
       {{"TERM", "plain"}, {"TERMINFO", own}},
       true,
       false,
       true,
       ColourMode::Ansi16},
      {"found through TERMINFO_DIRS",
       {{"TERM", "plain"}, {"TERMINFO_DIRS", "/nowhere:" + own}},
       true,
       false,
       true,
       ColourMode::Ansi16},
      {"a folder in the way of an entry",
       {{"TERM", "plain"}, {"TERMINFO", own + "/shadow"}, {"TERMINFO_DIRS", own}},
       true,
       false,
       true,
       ColourMode::Ansi16},
      {"no entry: like xterm",
       {{"TERM", "no-such-terminal-type"}},
       true,
       true,
       true,
       ColourMode::Ansi16},
      {"256 colours", {{"TERM", "no-such-256color"}}, true, true, true, ColourMode::Palette256},
      {"24-bit",
       {{"TERM", "no-such"}, {"COLORTERM", "truecolor"}},
       true,
       true,
       true,
       ColourMode::TrueColour},
  };
  for (const TermCase& c : cases) {
    const TtyEnvironment environment = From(c.Given);
    EXPECT_EQ(environment.Unusable.empty(), c.Usable) << c.Name << ": " << environment.Unusable;
    EXPECT_EQ(environment.Unusable.find('\n'), std::string::npos) << c.Name;
    if (!c.Usable) continue;  // what else it says of a terminal that is not used does not matter
    EXPECT_EQ(environment.AlternateScreen, c.AlternateScreen) << c.Name;
    EXPECT_EQ(environment.Habits.CursorColour, c.CursorColour) << c.Name;
    EXPECT_EQ(environment.Colours, c.Colours) << c.Name;
  }
}

TEST_F(EnvironmentTest, TheLinuxConsoleTakesNoCursorColour) {
  const TtyEnvironment linux = From({{"TERM", "linux"}});
  EXPECT_TRUE(linux.Unusable.empty());
  EXPECT_FALSE(linux.Habits.CursorColour);
  EXPECT_FALSE(linux.Habits.Asked) << "the Linux console would print the queries as text";
  EXPECT_TRUE(From({{"TERM", "xterm"}}).Habits.CursorColour);
}

TEST_F(EnvironmentTest, ATerminalTypeIsShownWithoutItsControlBytes) {
  WriteTerminfoEntry(root_ / "b" / "bad\x1btype", TerminfoEntry(false, {}));
  const std::string shown = From({{"TERM", "bad\x1btype"}, {"TERMINFO", root_.string()}}).Unusable;
  EXPECT_NE(shown.find("TERM=bad?type"), std::string::npos) << shown;
  // A C1 control, as UTF-8 and as a lone byte in an 8-bit locale.
  for (const bool utf8 : {true, false}) {
    const std::string type = utf8 ? "c1\xc2\x9btype" : "c1\x9btype";
    WriteTerminfoEntry(root_ / "c" / type, TerminfoEntry(false, {}));
    const std::string c1 = From({{"TERM", type}, {"TERMINFO", root_.string()}}, utf8).Unusable;
    EXPECT_NE(c1.find("TERM=c1?type"), std::string::npos) << c1;
  }
}

TEST_F(EnvironmentTest, EscdelayInMillisecondsOrTheDefault) {
  const std::vector<std::pair<const char*, int>> cases = {
      {nullptr, 100}, {"", 100},    {"200", 200},  {"0", 0},         {"25", 25},
      {"-5", 100},    {"abc", 100}, {"10ms", 100}, {"60000", 60000}, {"60001", 100},
  };
  for (const auto& [given, wanted] : cases) {
    Variables variables{{"TERM", "xterm"}};
    if (given != nullptr) variables["ESCDELAY"] = given;
    EXPECT_EQ(From(variables).EscapeDelay.count(), wanted) << (given != nullptr ? given : "unset");
  }
}

// Which terminal the environment names, and so which of its habits the program follows: the
// terminal's own variable over a TERM it may borrow, tmux over the terminal outside, and GNU
// screen with the shape reset of the terminal outside it.
TEST_F(EnvironmentTest, TheTerminalsHabitsFollowItsVariablesAndType) {
  const std::string_view own = "\x1b[0 q";  // the user's own shape, for most terminals
  // xterm, rxvt-unicode and mlterm take 0 for a blinking block
  const std::string_view steady = "\x1b[2 q";
  const std::string xterm = "XTerm(379)";
  // What a terminal does with the cursor colour: takes OSC 12, answers the query with its own,
  // takes OSC 112 (measured in each terminal).
  struct Colour {
    bool Takes = true;
    bool Tells = true;
    bool Resets = true;
  };
  const Colour all;
  const Colour noReset{.Resets = false};
  const Colour none{.Takes = false};  // ignored, or not passed on
  struct Case {
    Variables Given;
    TerminalFamily Family;
    std::string_view ShapeReset;
    Colour CursorColour;
  };
  const std::vector<Case> cases = {
      {{{"TERM", "xterm-256color"}}, TerminalFamily::Other, own, all},
      {{{"TERM", "xterm-256color"}, {"XTERM_VERSION", xterm}}, TerminalFamily::Xterm, steady, all},
      {{{"TERM", "xterm-256color"}, {"VTE_VERSION", "7006"}, {"XTERM_VERSION", xterm}},
       TerminalFamily::Vte,
       own,
       all},
      {{{"TERM", "rxvt-unicode-256color"}, {"XTERM_VERSION", xterm}},
       TerminalFamily::Rxvt,
       steady,
       noReset},
      {{{"TERM", "st-256color"}}, TerminalFamily::St, own, noReset},
      {{{"TERM", "xterm"}, {"MLTERM", "3.9.0"}}, TerminalFamily::Mlterm, steady, none},
      {{{"TERM", "xterm-kitty"}}, TerminalFamily::Kitty, own, all},
      // its answer to the colour query is black whatever its cursor's colour
      {{{"TERM", "xterm-256color"}, {"ALACRITTY_WINDOW_ID", "1"}},
       TerminalFamily::Alacritty,
       own,
       {.Tells = false}},
      {{{"TERM", "foot"}}, TerminalFamily::Foot, own, all},
      {{{"TERM", "tmux-256color"}, {"XTERM_VERSION", xterm}, {"TMUX", "/tmp/t,1,0"}},
       TerminalFamily::Tmux,
       own,
       all},
      // screen passes the shape on to xterm, which would take 0 for a blinking block, but no
      // cursor colour
      {{{"TERM", "screen"}, {"XTERM_VERSION", xterm}, {"STY", "1.pts-0.host"}},
       TerminalFamily::GnuScreen,
       steady,
       none},
      {{{"TERM", "screen"}, {"STY", "1.pts-0.host"}}, TerminalFamily::GnuScreen, own, none},
  };
  for (const Case& c : cases) {
    const TerminalHabits habits = From(c.Given).Habits;
    const std::string name = c.Given.begin()->second + " with " +
                             std::to_string(c.Given.size() - 1) + " more (" +
                             std::string(habits.Name) + ")";
    EXPECT_EQ(habits.Family, c.Family) << name;
    EXPECT_EQ(habits.CursorShapeReset, c.ShapeReset) << name;
    EXPECT_TRUE(habits.Asked) << name;
    EXPECT_EQ(habits.CursorColour, c.CursorColour.Takes) << name;
    if (!c.CursorColour.Takes) continue;
    EXPECT_EQ(habits.TellsCursorColour, c.CursorColour.Tells) << name;
    EXPECT_EQ(habits.ResetsCursorColour, c.CursorColour.Resets) << name;
  }
}

TEST_F(EnvironmentTest, GnuScreenAndTheLocale) {
  EXPECT_TRUE(From({{"TERM", "screen"}, {"STY", "1234.pts-0.host"}}).GnuScreen);
  EXPECT_FALSE(From({{"TERM", "screen"}}).GnuScreen);
  EXPECT_FALSE(From({{"TERM", "xterm"}}, false).Utf8);
  EXPECT_TRUE(From({{"TERM", "xterm"}}, true).Utf8);
}

}  // namespace
}  // namespace zentharo
