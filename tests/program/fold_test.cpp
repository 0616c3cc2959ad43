// Which row a window of 24 rows folds away on the program's own screens: the lowest that shows
// nothing, as the pictures in docs/screens have them (rows 21 to 24 of the title, 23 and 24 of the
// menu, and so on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_run.h"
#include "terminal/placement.h"

namespace zentharo::fold_tests {
namespace {

struct FoldCase {
  const char* Screen;
  const char* Typed;   // "\r" is ENTER
  std::size_t Prompt;  // the screen as the n-th answer began to be read
  int Folded;
};

TEST(Fold, EachScreenFoldsTheLowestRowThatShowsNothing) {
  const std::vector<FoldCase> cases = {
      {"title", "", 0, 24},
      {"main menu", "\r", 1, 24},
      {"selection error", "\r9\r", 2, 25},
      {"RC time constant form", "\r1\r1000\ru\r1\r", 5, 24},
      {"RC table", "\r1\r1000\ru\r1\r10\r", 6, 24},
      {"RC voltage for time", "\r3\r10\r1000\ru\r1\r.001\r", 7, 24},
      {"RL time for voltage", "\r5\r10\r100\r.5\r9.99\r", 6, 24},
      {"retry message", "\r3\r0\r", 3, 24},
  };
  for (const FoldCase& c : cases) {
    const testing::ProgramRun run = testing::RunWithTyping(c.Typed);
    ASSERT_LT(c.Prompt, run.Prompts.size()) << c.Screen;
    const Frame& frame = run.Prompts[c.Prompt];
    EXPECT_EQ(FoldedRow(frame, frame, 0), c.Folded) << c.Screen;
  }
}

}  // namespace
}  // namespace zentharo::fold_tests
