// Asks the terminal on /dev/tty for its cursor's colour (OSC 12 ; ?) and style (DECRQSS for
// DECSCUSR), then for its primary attributes (DA1), which every terminal answers, so the answers
// to the first two are in once that one is, and a terminal that ignores a question needs no wait.
// Prints what it was told, one line each, "none" where the terminal did not answer:
//
//   cursor-colour rgb:0000/ffff/8080
//   cursor-style 2
//
//   zentharo-terminal-query        (for tools/test-terminals; status 1 when DA1 is not answered
//                                   within 20 seconds)

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <regex>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Questions =
    "\x1b]12;?\x1b\\"  // the cursor's colour
    "\x1bP$q q\x1b\\"  // the cursor's style, as DECSCUSR sets it
    "\x1b[c";          // the primary attributes
constexpr auto Patience = std::chrono::seconds(20);

// The answers read until the reply to DA1 (CSI ? ... c) is complete, or nullopt-like empty status.
bool ReadAnswers(int tty, std::string& answers) {
  const std::regex attributes("\x1b\\[\\?[0-9;]*c");
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  while (!std::regex_search(answers, attributes)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{tty, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char bytes[256];
    const ssize_t count = read(tty, bytes, sizeof bytes);
    if (count <= 0) return false;
    answers.append(bytes, static_cast<std::size_t>(count));
  }
  return true;
}

std::string Found(const std::string& answers, const char* pattern) {
  std::smatch match;
  const std::regex expression(pattern);
  return std::regex_search(answers, match, expression) ? match[1].str() : "none";
}

int Query() {
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY);
  termios saved{};
  if (tty < 0 || tcgetattr(tty, &saved) != 0) {
    std::perror("zentharo-terminal-query: /dev/tty");
    return 2;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(tty, TCSANOW, &raw);
  std::string answers;
  const bool answered =
      write(tty, Questions.data(), Questions.size()) == static_cast<ssize_t>(Questions.size()) &&
      ReadAnswers(tty, answers);
  tcsetattr(tty, TCSANOW, &saved);
  close(tty);
  // OSC 12 ; rgb:... ended by BEL or ST; DCS 1 $ r Ps SP q ST (0 $ r for a question not known).
  std::printf("cursor-colour %s\n", Found(answers, "\x1b\\]12;([^\x07\x1b]*)").c_str());
  std::printf("cursor-style %s\n", Found(answers, "\x1bP1\\$r([0-9]*) q").c_str());
  if (!answered) std::fprintf(stderr, "zentharo-terminal-query: no answer to DA1\n");
  return answered ? 0 : 1;
}

}  // namespace

int main() {
  try {
    return Query();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zentharo-terminal-query: %s\n", error.what());
    return 2;
  }
}
