// The same before-and-after check in tmux, which many users run the program in: after selection 7
// the pane shows exactly what it showed before, the cursor where it was, and tmux has left the
// alternate screen. Skipped where tmux is not installed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "pty/pty_program.h"

namespace zentharo::pty {
namespace {

// A tmux server of its own, on a socket of its own, killed at the end.
class TmuxServer {
 public:
  TmuxServer()
      : socket_(
            (std::filesystem::temp_directory_path() / ("zentharo-tmux-" + std::to_string(getpid())))
                .string()) {}
  ~TmuxServer() { Run("kill-server"); }
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  // Runs a tmux command and returns what it printed.
  std::string Run(const std::string& command) const {
    const std::string line = "tmux -f /dev/null -S '" + socket_ + "' " + command + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(line.c_str(), "r")) {
      std::array<char, 4096> buffer{};
      std::size_t count = 0;
      while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), count);
      }
      pclose(pipe);
    }
    return output;
  }
  // The pane's cells with their colours, and the cursor.
  std::string Pane() const {
    return Run("capture-pane -p -e -t zentharo") +
           Run("display-message -p -t zentharo '#{cursor_x},#{cursor_y} alternate "
               "#{alternate_on}'");
  }
  // Waits until `done` holds of the pane (at most 20 s).
  template <typename Done>
  bool WaitFor(Done done) const {
    const auto deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
      if (done(Pane())) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

 private:
  std::string socket_;
};

TEST(Tmux, ThePaneShowsWhatItShowedBeforeAfterSelection7) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TmuxServer tmux;
  // A shell's leavings in the pane, then the program once Enter is pressed; echo is off so that
  // the Enter does not move the cursor, and the last read keeps the pane as the program left it.
  const std::string script =
      "stty -echo; printf 'user@host:~$ ls\\r\\n\\033[44mdocs\\033[0m notes.txt\\r\\n$ '; read x; "
      "LC_ALL=C.UTF-8 " ZENTHARO_BINARY "; read y";
  tmux.Run("new-session -d -s zentharo -x 80 -y 25 \"" + script + "\"");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& pane) {
    return pane.find("notes.txt") != std::string::npos;
  })) << tmux.Pane();
  const std::string before = tmux.Pane();
  ASSERT_NE(before.find("alternate 0"), std::string::npos) << before;

  tmux.Run("send-keys -t zentharo Enter");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& pane) {
    return pane.find("ZENTHARO") != std::string::npos;
  })) << tmux.Pane();
  tmux.Run("send-keys -t zentharo Enter");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& pane) {
    return pane.find("MAIN MENU") != std::string::npos;
  })) << tmux.Pane();
  EXPECT_NE(tmux.Pane().find("alternate 1"), std::string::npos);
  tmux.Run("send-keys -t zentharo 7 Enter");
  EXPECT_TRUE(tmux.WaitFor([&](const std::string& pane) { return pane == before; }))
      << "before:\n"
      << before << "\nafter:\n"
      << tmux.Pane();
}

}  // namespace
}  // namespace zentharo::pty
