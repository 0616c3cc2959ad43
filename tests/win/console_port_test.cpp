// The Windows console's port on a fake console: the modes and code page it sets and gives back,
// its refusals, its keys from records or a stream, the break and resize wake-ups, and the whole
// program run on it to each way out.
#include "win/console_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/program_end.h"
#include "run_on_terminal.h"
#include "win/console_restore.h"
#include "win/console_terminal.h"
#include "win/fake_console.h"

namespace zentharo {
namespace {

using testing::BreakEvent;
using testing::FakeConsole;
using testing::KeyPress;
using testing::Records;
using testing::Resized;
using testing::StreamBytes;
using testing::Typing;
using Side = ConsoleApi::Side;

constexpr std::uint32_t UsualOutput = 0x0003;  // processed output, wrap at the end of a line
constexpr std::uint32_t UsualInput = 0x01F7;   // processed, line, echo, window, mouse, insert,
                                               // quick edit, extended flags
constexpr unsigned OemUs = 437;

std::unique_ptr<ConsolePort> Take(FakeConsole& console) {
  std::string error;
  auto port = ConsolePort::Take(console, error);
  EXPECT_TRUE(port) << error;
  EXPECT_EQ(error, "");
  return port;
}

TEST(ConsolePort, TakingTheConsoleSetsItsModesAndTheCodePage) {
  FakeConsole console;
  auto port = Take(console);
  ASSERT_TRUE(port);
  // VT processing and no newline auto return on, wrap at the end of a line off.
  EXPECT_EQ(*console.OutputMode, 0x0001U | 0x0004U | 0x0008U);
  // Records for keys and size changes, VT input asked for; no line editing, echo, mouse or
  // Ctrl+C as a control event; the user's insert and quick edit settings kept.
  EXPECT_EQ(*console.InputMode, 0x0008U | 0x0080U | 0x0200U | 0x0020U | 0x0040U);
  EXPECT_EQ(console.CodePage, 65001U);
  EXPECT_TRUE(port->Utf8());
}

TEST(ConsolePort, GivingTheConsoleBackRestoresWhatItHad) {
  struct RestoreCase {
    const char* Name;
    std::uint32_t Output;
    std::uint32_t Input;
    unsigned CodePage;
  };
  const std::vector<RestoreCase> cases{
      {"the usual console", UsualOutput, UsualInput, OemUs},
      {"already in VT modes and UTF-8", 0x000F, 0x0208, 65001},
      {"no quick edit, code page 850", 0x0001, 0x0007, 850},
  };
  for (const RestoreCase& c : cases) {
    FakeConsole console;
    console.OutputMode = c.Output;
    console.InputMode = c.Input;
    console.CodePage = c.CodePage;
    Take(console).reset();
    EXPECT_EQ(*console.OutputMode, c.Output) << c.Name;
    EXPECT_EQ(*console.InputMode, c.Input) << c.Name;
    EXPECT_EQ(console.CodePage, c.CodePage) << c.Name;
    EXPECT_FALSE(ConsoleHeld()) << c.Name;
  }
}

TEST(ConsolePort, AConsoleThatCannotShowTheProgramIsRefusedInOneLine) {
  struct RefusalCase {
    const char* Name;
    bool OutputIsConsole;
    std::uint32_t RefusedOutput;
    std::string_view Reason;
  };
  const std::vector<RefusalCase> cases{
      {"output not a console", false, 0, "standard output is not a console"},
      {"no VT processing", true, console::VirtualTerminalProcessing,
       "the console cannot show the program: it takes no VT sequences (Windows 10 or later "
       "needed)"},
  };
  for (const RefusalCase& c : cases) {
    FakeConsole console;
    if (!c.OutputIsConsole) console.OutputMode.reset();
    console.RefusedOutput = c.RefusedOutput;
    std::string error;
    EXPECT_FALSE(ConsolePort::Take(console, error)) << c.Name;
    EXPECT_EQ(error, c.Reason) << c.Name;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.Name;
    // Nothing was changed or written.
    EXPECT_EQ(console.CodePage, OemUs) << c.Name;
    EXPECT_EQ(console.InputMode, UsualInput) << c.Name;
    EXPECT_EQ(console.Written, "") << c.Name;
    EXPECT_FALSE(ConsoleHeld()) << c.Name;
  }
}

TEST(ConsolePort, WhatTheConsoleRefusesIsDoneWithout) {
  FakeConsole console;
  console.RefusedOutput = console::DisableNewlineAutoReturn;
  console.RefusedInput = console::VirtualTerminalInput;
  console.RefusesUtf8 = true;
  auto port = Take(console);
  ASSERT_TRUE(port);
  EXPECT_EQ(*console.OutputMode, 0x0001U | 0x0004U);
  EXPECT_EQ(*console.InputMode, 0x0008U | 0x0080U | 0x0020U | 0x0040U);
  EXPECT_EQ(console.CodePage, OemUs);
  EXPECT_FALSE(port->Utf8());
  EXPECT_FALSE(ConsoleSettings(port->Utf8(), false).Render.Utf8);
}

TEST(ConsolePort, OnlyOneConsoleIsHeldAtATime) {
  FakeConsole first;
  FakeConsole second;
  auto port = Take(first);
  std::string error;
  EXPECT_FALSE(ConsolePort::Take(second, error));
  EXPECT_EQ(error, "the console is already in use");
  EXPECT_EQ(second.CodePage, OemUs);
  port.reset();
  EXPECT_TRUE(ConsolePort::Take(second, error));
}

TEST(ConsolePort, RecordsBreakAndResizeReachTheLoop) {
  FakeConsole console;
  console.Steps.push_back(Records({KeyPress(38, 0), KeyPress(53, u'5')}));
  console.Steps.push_back(BreakEvent());
  console.Steps.push_back(Records({Resized()}));
  auto port = Take(console);
  std::array<std::uint8_t, 64> buffer{};
  auto read = port->ReadInput(buffer, -1);
  ASSERT_EQ(read.Got, VtPort::Read::Kind::Bytes);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read.Count)),
            "\x1b[A5");
  read = port->ReadInput(buffer, -1);
  ASSERT_EQ(read.Got, VtPort::Read::Kind::Bytes);
  ASSERT_EQ(read.Count, 1U);
  EXPECT_EQ(buffer[0], 0x03);  // the break key's byte
  read = port->ReadInput(buffer, -1);
  EXPECT_TRUE(read.Woken);
  EXPECT_TRUE(port->TakeWake().Resized);
  EXPECT_FALSE(port->TakeWake().Resized);
  EXPECT_EQ(port->ReadInput(buffer, -1).Got, VtPort::Read::Kind::Closed);
}

TEST(ConsolePort, KeysFromAStreamAreItsBytesAndItsEndIsTheEnd) {
  FakeConsole console;
  console.KeysOnConsole = false;
  console.Steps.push_back(StreamBytes("\r7"));
  console.Steps.push_back(Records(Typing("x")));  // typed on the console meanwhile: dropped
  console.Steps.push_back(StreamBytes("\r"));
  auto port = Take(console);
  // Ctrl+C typed on the console is a control event, as the records are not read for keys.
  EXPECT_EQ(*console.InputMode & console::ProcessedInput, console::ProcessedInput);
  std::array<std::uint8_t, 64> buffer{};
  std::string got;
  for (;;) {
    const auto read = port->ReadInput(buffer, -1);
    if (read.Got == VtPort::Read::Kind::Closed) break;
    got.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read.Count));
  }
  EXPECT_EQ(got, "\r7\r");
  port.reset();
  EXPECT_EQ(console.Flushes, 1);  // nothing typed on the console spills into the shell
}

TEST(ConsolePort, TheRestoreRunsOnceFromAnyThreadAndThenNothingIsDrawn) {
  FakeConsole console;
  auto port = Take(console);
  PrepareConsoleRestore("\x1b[?1049l");
  std::thread handler([] { RestoreConsole(); });  // as the control handler does at a close
  handler.join();
  EXPECT_EQ(*console.OutputMode, UsualOutput);
  EXPECT_EQ(*console.InputMode, UsualInput);
  EXPECT_EQ(console.CodePage, OemUs);
  EXPECT_EQ(console.Written, "\x1b[?1049l");
  port->Write("drawn after the close");
  RestoreConsole();
  port.reset();
  EXPECT_EQ(console.Written, "\x1b[?1049l");
}

// The whole program on the fake console, to each way out.
struct SessionCase {
  const char* Name;
  std::vector<FakeConsole::Step> Steps;
  bool KeysOnConsole;
  int Status;
};

TEST(ConsoleTerminal, EveryWayOutGivesTheConsoleBack) {
  const std::vector<SessionCase> cases{
      {"menu 7", {Records(Typing("\r7\r"))}, true, ExitAfterQuit},
      {"ctrl c typed",
       {Records(Typing("\r")), Records({KeyPress('C', 3, 8)})},
       true,
       ExitAfterBreak},
      {"ctrl break event", {Records(Typing("\r1")), BreakEvent()}, true, ExitAfterBreak},
      {"end of input", {Records(Typing("\r"))}, true, ExitInputEnded},
      {"menu 7 from a pipe", {StreamBytes("\r7\r")}, false, ExitAfterQuit},
      {"end of a pipe", {StreamBytes("\r2\r")}, false, ExitInputEnded},
      {"break while keys come from a pipe",
       {StreamBytes("\r"), BreakEvent()},
       false,
       ExitAfterBreak},
  };
  for (const SessionCase& c : cases) {
    FakeConsole console;
    console.Steps.assign(c.Steps.begin(), c.Steps.end());
    console.KeysOnConsole = c.KeysOnConsole;
    std::string error;
    auto terminal = ConsoleTerminal::Open(error, console, false);
    ASSERT_TRUE(terminal) << c.Name << ": " << error;
    EXPECT_EQ(RunOnTerminal(std::move(terminal)), c.Status) << c.Name;
    EXPECT_EQ(*console.OutputMode, UsualOutput) << c.Name;
    EXPECT_EQ(*console.InputMode, UsualInput) << c.Name;
    EXPECT_EQ(console.CodePage, OemUs) << c.Name;
    const std::string& out = console.Written;
    // The alternate screen with autowrap off; at the end autowrap back on and the user's screen.
    EXPECT_NE(out.find("\x1b[?1049h"), std::string::npos) << c.Name;
    EXPECT_NE(out.find("\x1b[?7l"), std::string::npos) << c.Name;
    EXPECT_LT(out.rfind("\x1b[?7l"), out.rfind("\x1b[?7h")) << c.Name;
    EXPECT_EQ(out.substr(out.size() - 8), "\x1b[?1049l") << c.Name;
  }
}

TEST(ConsoleTerminal, TheScreenIsInTrueColourWithBoxesAsTheCodePageAllows) {
  struct DrawingCase {
    bool RefusesUtf8;
    bool WindowsTerminal;
    std::string_view Box;  // the title screen's double line
    std::string_view NotBox;
  };
  const std::vector<DrawingCase> cases{
      {false, false, "\xe2\x95\x90", "=="},  // U+2550
      {true, true, "==", "\xe2\x95"},
  };
  for (const DrawingCase& c : cases) {
    FakeConsole console;
    console.RefusesUtf8 = c.RefusesUtf8;
    // No key: the title screen is drawn before the wait, then the input ends.
    std::string error;
    auto terminal = ConsoleTerminal::Open(error, console, c.WindowsTerminal);
    ASSERT_TRUE(terminal);
    EXPECT_EQ(RunOnTerminal(std::move(terminal)), ExitInputEnded);
    // The PC's blue (0000AA) as a 24-bit background.
    EXPECT_NE(console.Written.find("48;2;0;0;170"), std::string::npos) << c.Box;
    EXPECT_NE(console.Written.find(c.Box), std::string::npos) << c.Box;
    EXPECT_EQ(console.Written.find(c.NotBox), std::string::npos) << c.Box;
  }
}

}  // namespace
}  // namespace zentharo
