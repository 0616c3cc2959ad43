// Running out of memory anywhere in the program ends it with status 1 and one line on standard
// error, written only once the terminal has been handed back, so that the line is seen on the
// user's screen rather than on the program's, which is about to vanish.
#include "run_on_terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace zentharo {
namespace {

// A terminal that runs out of memory at its first frame or its first key, and says on standard
// error when it is handed back (destroyed).
class StarvedTerminal : public Terminal {
 public:
  explicit StarvedTerminal(bool atFrame) : atFrame_(atFrame) {}
  ~StarvedTerminal() override { std::fputs("terminal handed back\n", stderr); }
  StarvedTerminal(const StarvedTerminal&) = delete;
  StarvedTerminal& operator=(const StarvedTerminal&) = delete;

  void Present(const Frame& /*frame*/) override {
    if (atFrame_) throw std::bad_alloc();
  }
  void Bell() override {}
  Key ReadKey() override { throw std::bad_alloc(); }
  void DiscardTypeAhead() override {}
  void Pause(std::chrono::milliseconds /*duration*/) override {}

 private:
  bool atFrame_;
};

TEST(RunOnTerminal, OutOfMemoryHandsTheTerminalBackBeforeItsLine) {
  for (const bool atFrame : {true, false}) {
    ::testing::internal::CaptureStderr();
    const int status = RunOnTerminal(std::make_unique<StarvedTerminal>(atFrame));
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << atFrame;
    EXPECT_EQ(written, "terminal handed back\nzentharo: out of memory\n") << atFrame;
  }
}

}  // namespace
}  // namespace zentharo
