// Input no keyboard sends on purpose: a huge paste, random bytes, malformed UTF-8, control bytes,
// unknown escape sequences, keys faster than the program draws. The program keeps working and its
// screen stays exactly that of the scripted run typed what the key decoder makes of the bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "pty/session.h"

namespace zentharo::pty {
namespace {

constexpr ScreenStyle Style{ColourMode::TrueColour, true};

constexpr std::size_t MiB = 1 << 20;

int CountOnScreen(EmulatedTerminal& screen, char32_t glyph) {
  int count = 0;
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int column = 1; column <= screen.Columns(); ++column) {
      if (screen.At(row, column).Glyph == glyph) ++count;
    }
  }
  return count;
}

TEST(BadInput, MegabytePasteKeepsTheCapAndTheRestGoesToTheNextPrompts) {
  PtyProgram program(LaunchFor(Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n3\n");  // the supply voltage prompt of choice 3
  const std::size_t atPrompt = plan.Size();
  // One pasted line far longer than an answer may be, then the answers of the next prompts.
  const std::string rest = "\r100\ru\r10\r0.001\r";
  const std::string line = "12" + std::string(MiB - 2 - rest.size(), 'w');
  plan.Stream(line.substr(0, line.size() / 2), 65536);
  const std::size_t halfway = plan.Size();
  plan.Stream(line.substr(line.size() / 2) + rest, 65536);
  const std::size_t pasted = plan.Size();
  plan.Script("\n7\n");
  SessionRunner runner(program, plan, Style, "megabyte paste");
  ASSERT_TRUE(runner.ModelTookEveryKey());
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayTo(atPrompt));

  const long bellsBefore = program.Screen().Bells();
  const auto start = Clock::now();
  ASSERT_TRUE(runner.PlayTo(halfway));
  // An answer holds 255 characters: "12" and 253 of the pasted letters.
  EXPECT_EQ(CountOnScreen(program.Screen(), U'w'), 253);
  ASSERT_TRUE(runner.PlayTo(pasted));  // the results screen of the answers after the line
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long modelBells = runner.Current().Bells;
  const long shownBells = program.Screen().Bells() - bellsBefore;
  std::printf("[  figures ] 1 MiB paste: handled in %.3f s; %ld refused keys, %ld bells rung\n",
              seconds, modelBells, shownBells);
  EXPECT_GT(modelBells, static_cast<long>(MiB) - 1000);
  // One bell for a burst of refused keys, not one for each.
  EXPECT_GE(shownBells, 1);
  EXPECT_LT(shownBells, modelBells / 1000);
  EXPECT_LT(seconds, 10.0);  // a hang or a pathological slowdown; the figure is printed above

  ASSERT_TRUE(runner.PlayAll());
  EXPECT_TRUE(runner.EndsAsModel());
}

// Random bytes, without Ctrl+C and Ctrl+Z (which end and stop the program by design).
std::string RandomBytes(unsigned seed, std::size_t count) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  while (bytes.size() < count) {
    const int b = byte(random);
    if (b != 0x03 && b != 0x1A) bytes += static_cast<char>(b);
  }
  return bytes;
}

SessionPlan RandomBytesPlan(unsigned seed, bool utf8) {
  SessionPlan plan(utf8);
  plan.Script("\n");
  plan.Stream(RandomBytes(seed, 100000));
  plan.Script("m\n\n");  // and the program still answers keys
  return plan;
}

class RandomInput : public ::testing::TestWithParam<bool> {};

TEST_P(RandomInput, HundredThousandBytes) {
  const ScreenStyle style{ColourMode::TrueColour, GetParam()};
  // The first seed whose bytes do not happen to select 7 at the main menu.
  unsigned seed = 1;
  for (;; ++seed) {
    ASSERT_LT(seed, 100U);
    const ModelRun model = RunModel(RandomBytesPlan(seed, style.Utf8).Steps());
    if (!model.Quit && model.KeysRead == model.KeysGiven) break;
  }
  PtyProgram program(LaunchFor(style));
  ASSERT_TRUE(program.Started());
  const SessionPlan plan = RandomBytesPlan(seed, style.Utf8);
  SessionRunner runner(program, plan, style, "random bytes, seed " + std::to_string(seed));
  ASSERT_TRUE(runner.Start());
  const auto start = Clock::now();
  ASSERT_TRUE(runner.PlayAll());
  std::printf("[  figures ] 100000 random bytes (%s): %zu keys, handled in %.3f s\n",
              StyleName(style).c_str(), runner.Model().KeysGiven,
              std::chrono::duration<double>(Clock::now() - start).count());
}

INSTANTIATE_TEST_SUITE_P(Locales, RandomInput, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Utf8" : "Ascii"; });

constexpr char AllControlBytes[] =
    "ab\x00\x01\x02\x04\x05\x06\x07\x08\x09\x0b\x0c\x0e\x0f\x10\x11\x12\x13\x14\x15\x16"
    "\x17\x18\x19\x1b\x1c\x1d\x1e\x1f\x7f";

// Byte strings typed between characters at the prompts; each is sent in one go and the screen
// compared once the program has settled.
constexpr std::string_view OddBytes[] = {
    // malformed UTF-8: a lead byte without its continuation, stray continuation bytes, overlong
    // forms, a surrogate, beyond U+10FFFF, bytes that are never UTF-8, a cut-off character
    "\xc3x",
    "\x80",
    "\xbf\xbf",
    "\xc0\xaf",
    "\xe0\x80\xaf",
    "\xed\xa0\x80",
    "\xf4\x90\x80\x80",
    "\xfe\xff",
    "\xe2\x82",
    "x\xf0\x9f",
    "\xc2\x9b",
    "\xe2\x82\xac",
    // NUL and the other control bytes (Ctrl+C and Ctrl+Z end and stop the program), one at a time
    // and all together
    std::string_view("\x00", 1),
    "\x01",
    "\x02",
    "\x04",
    "\x05",
    "\x06",
    "\x07",
    "\x08",
    "\x09",
    "\x0b",
    "\x0c",
    "\x0e",
    "\x0f",
    "\x10",
    "\x11",
    "\x12",
    "\x13",
    "\x14",
    "\x15",
    "\x16",
    "\x17",
    "\x18",
    "\x19",
    "\x1c",
    "\x1d",
    "\x1e",
    "\x1f",
    "\x7f",
    "\x1b",
    std::string_view(AllControlBytes, sizeof AllControlBytes - 1),
    // unknown escape sequences, and reports and mouse events no one asked for
    "\x1b[99z",
    "\x1b[?1;2$y",
    "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20H",
    "\x1bOZ",
    "\x1b[[Z",
    "\x1b[<0;10;5M",
    "\x1b[M !!",
    "\x1b[200~ab\x1b[201~",
    "\x1b]0;t\x07",
    "\x1b[12;34R",
    "\x1b[99999999~",
    "\x1b[1;5;5;5D",
    "\x1bx",
    "\x1b\x1b[A",
    "\x1bP1$r0m\x1b\\",
    // Enter, carriage return and line feed, alone and together
    "\r",
    "\n",
    "\r\n",
    "\n\r",
};

TEST(BadInput, MalformedUtf8ControlBytesAndUnknownSequences) {
  PtyProgram program(LaunchFor(Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n1\n");  // the resistance prompt of choice 1
  for (const std::string_view bytes : OddBytes) {
    plan.Script("1");
    plan.Burst(bytes);
    plan.Script("2");
  }
  plan.Script("\n");
  SessionRunner runner(program, plan, Style, "odd bytes");
  ASSERT_TRUE(runner.PlayWhole());
}

TEST(BadInput, KeysFasterThanTheProgramDraws) {
  PtyProgram program(LaunchFor(Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n");
  // Whole visits to three menu choices, with a refused value and an M escape, typed ahead in one
  // write.
  plan.Burst(
      "1\r\r\r1000\ru\r1\r10\r\r"
      "3\r10\r100\ru\r10\r-1\r\r0.001\r\r"
      "6\r10\rm\r"
      "2\r100\r1\r\r\r");
  plan.Script("7\n");
  SessionRunner runner(program, plan, Style, "typed ahead");
  ASSERT_TRUE(runner.PlayWhole());
  EXPECT_TRUE(runner.EndsAsModel());
}

}  // namespace
}  // namespace zentharo::pty
