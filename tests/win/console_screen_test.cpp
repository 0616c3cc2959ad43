// What the Windows port draws on a fake console, read back through libvterm: the same screens,
// cell for cell, as the console model holds after the same keys.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "run_on_terminal.h"
#include "support/emulated_terminal.h"
#include "support/screen_compare.h"
#include "support/scripted_run.h"
#include "win/console_terminal.h"
#include "win/fake_console.h"

namespace zentharo {
namespace {

using testing::CompareScreen;
using testing::EmulatedTerminal;
using testing::FakeConsole;
using testing::Records;
using testing::RunWithTyping;
using testing::ScreenStyle;
using testing::Typing;

// The same typing goes two ways: as key records through the port, whose output the emulated
// terminal turns into cells, and straight into the model, whose screen at its last prompt is the
// expected one.
TEST(ConsoleScreen, TheConsoleShowsTheScreensOfTheModel) {
  struct ScreenCase {
    const char* Name;
    std::string_view Typed;
    bool RefusesUtf8;
  };
  const std::vector<ScreenCase> cases{
      {"the title", "", false},
      {"the main menu", "\r", false},
      {"choice 1's form, R typed", "\r1\r1000\r", false},
      {"choice 1's table", "\r1\r1000\ru\r1\r10\r", false},
      {"the main menu in ASCII", "\r", true},
  };
  for (const ScreenCase& c : cases) {
    FakeConsole console;
    console.RefusesUtf8 = c.RefusesUtf8;
    // The title case queues nothing: Wait answers Nothing for a step without records, and AtEnd is
    // reached only when the queue is empty.
    if (!c.Typed.empty()) console.Steps.push_back(Records(Typing(c.Typed)));
    const bool utf8 = !c.RefusesUtf8;
    EmulatedTerminal shown(25, 80, utf8);
    bool ended = false;
    // The screen is captured here because, once the run is over, the output also holds the
    // sequence that leaves the alternate screen.
    console.AtEnd = [&](const std::string& written) {
      shown.Feed(written);
      ended = true;
    };
    std::string error;
    auto terminal = ConsoleTerminal::Open(error, console, false);
    ASSERT_TRUE(terminal) << error;
    RunOnTerminal(std::move(terminal));
    // Without this, a run that never waited at the end of its input would compare an emulator that
    // was fed nothing.
    ASSERT_TRUE(ended) << c.Name;
    const auto model = RunWithTyping(c.Typed);
    ASSERT_FALSE(model.Prompts.empty()) << c.Name;
    const auto comparison =
        CompareScreen(shown, model.Prompts.back(), ScreenStyle{ColourMode::TrueColour, utf8});
    EXPECT_TRUE(comparison.Same) << c.Name << "\n" << comparison.Report;
  }
}

}  // namespace
}  // namespace zentharo
