#include "terminal/escape_timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentharo {
namespace {

// A session with a timer of 100 ms, one letter an event: W bytes decoded and the decoder waits
// for more, N bytes decoded and it does not, + 10 ms pass, . 1 ms passes, T the poll timeout
// (compared with the next one expected), E whether the deadline has passed (likewise). Spaces
// are for reading.
struct Case {
  const char* Name;
  std::string Events;
  std::vector<int> Timeouts;
  std::vector<bool> Expired;
};

void Play(const Case& c) {
  EscapeTimer::Clock::time_point now{};
  EscapeTimer timer([&now] { return now; }, std::chrono::milliseconds(100));
  std::size_t timeout = 0;
  std::size_t expired = 0;
  for (const char event : c.Events) {
    switch (event) {
      case 'W':
        timer.Update(true);
        break;
      case 'N':
        timer.Update(false);
        break;
      case '+':
        now += std::chrono::milliseconds(10);
        break;
      case '.':
        now += std::chrono::microseconds(1000);
        break;
      case 'T':
        ASSERT_LT(timeout, c.Timeouts.size()) << c.Name;
        EXPECT_EQ(timer.PollTimeout(), c.Timeouts[timeout]) << c.Name << ", timeout " << timeout;
        ++timeout;
        break;
      case 'E':
        ASSERT_LT(expired, c.Expired.size()) << c.Name;
        EXPECT_EQ(timer.Expired(), c.Expired[expired]) << c.Name << ", expiry " << expired;
        ++expired;
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(timeout, c.Timeouts.size()) << c.Name;
  EXPECT_EQ(expired, c.Expired.size()) << c.Name;
}

TEST(EscapeTimer, ADeadlineFromTheFirstByteAwaited) {
  const std::vector<Case> cases = {
      {"nothing awaited: wait for ever", "T E +++++ T N T", {-1, -1, -1}, {false}},
      {"an Esc: 100 ms", "W T E", {100}, {false}},
      {"time passing shortens the wait", "W +++ ..... T", {65}, {}},
      {"more bytes of the same sequence do not move it", "W +++++ W T", {50}, {}},
      {"due at 100 ms, not before", "W +++++ ++++ ......... T E . T E", {1, 0}, {false, true}},
      {"past due stays at 0", "W +++++ +++++ +++++ T E", {0}, {true}},
      {"the sequence finished: no deadline", "W +++ N T E", {-1}, {false}},
      {"a new sequence: a new deadline", "W +++++ ++++ N W T", {100}, {}},
  };
  for (const Case& c : cases) Play(c);
}

// A resize storm wakes the loop every 20 ms; a wake-up decodes nothing, so the deadline stays.
TEST(EscapeTimer, WakeUpsDoNotPutTheDeadlineOff) {
  Play({"woken every 20 ms", "W ++ T ++ T ++ T ++ T ++ T E", {80, 60, 40, 20, 0}, {true}});
}

}  // namespace
}  // namespace zentharo
