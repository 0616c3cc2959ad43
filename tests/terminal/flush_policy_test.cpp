#include "terminal/flush_policy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A namespace of its own, so that a build that compiles a test program as one file sees no two
// helpers of one name.
namespace zentharo::flush_policy_tests {

void PrintTo(const FlushPolicy::Plan& plan, std::ostream* os) {
  *os << "{" << (plan.Modes ? " modes" : "") << (plan.Frame ? " frame" : "")
      << (plan.Notice ? " notice" : "") << (plan.Bell ? " bell" : "") << " }";
}

namespace {

using Plan = FlushPolicy::Plan;
constexpr Plan Nothing{};
constexpr Plan FrameOnly{false, true, false, false};
constexpr Plan ModesAndFrame{true, true, false, false};
constexpr Plan NoticeOnly{false, false, true, false};
constexpr Plan BellOnly{false, false, false, true};
constexpr Plan FrameAndBell{false, true, false, true};

// A session with the policy, one letter an event: P a frame presented, B the bell, X the screen
// lost, S the terminal too small, W large enough again, + 10 ms pass, . 1 ms passes, T a flush
// (compared with the next plan expected), ? keys waiting (compared with the next answer expected,
// whether they are read first). Spaces are for reading.
struct Case {
  const char* Name;
  std::string Events;
  std::vector<Plan> Flushes;
  std::vector<bool> ReadFirst;
};

void Play(const Case& c) {
  FlushPolicy::Clock::time_point now{};
  FlushPolicy policy([&now] { return now; });
  std::size_t flush = 0;
  std::size_t asked = 0;
  for (const char event : c.Events) {
    switch (event) {
      case 'P':
        policy.FramePresented();
        break;
      case 'B':
        policy.BellRung();
        break;
      case 'X':
        policy.ScreenLost();
        break;
      case 'S':
        policy.SetSmall(true);
        break;
      case 'W':
        policy.SetSmall(false);
        break;
      case '+':
        now += std::chrono::milliseconds(10);
        break;
      case '.':
        now += std::chrono::milliseconds(1);
        break;
      case 'T':
        ASSERT_LT(flush, c.Flushes.size()) << c.Name;
        EXPECT_EQ(policy.Take(), c.Flushes[flush]) << c.Name << ", flush " << flush;
        ++flush;
        break;
      case '?':
        ASSERT_LT(asked, c.ReadFirst.size()) << c.Name;
        EXPECT_EQ(policy.ReadKeysFirst(), c.ReadFirst[asked]) << c.Name << ", question " << asked;
        ++asked;
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(flush, c.Flushes.size()) << c.Name;
  EXPECT_EQ(asked, c.ReadFirst.size()) << c.Name;
}

TEST(FlushPolicy, WhatAFlushSends) {
  const std::vector<Case> cases = {
      {"nothing presented", "T", {Nothing}, {}},
      {"a frame once", "P T T", {FrameOnly, Nothing}, {}},
      {"two frames before a flush are drawn once", "P P T T", {FrameOnly, Nothing}, {}},
      {"the bell alone", "B T T", {BellOnly, Nothing}, {}},
      {"the bell after the frame", "P B T", {FrameAndBell}, {}},
      {"a lost screen waits for the first frame", "X T P T", {Nothing, ModesAndFrame}, {}},
      {"a lost screen sends the modes and the frame again",
       "X P T X T T",
       {ModesAndFrame, ModesAndFrame, Nothing},
       {}},
      {"too small: the notice once, no frame", "P S T P T", {NoticeOnly, Nothing}, {}},
      {"the bell still rings at the notice", "S P T B T", {NoticeOnly, BellOnly}, {}},
      {"the notice again after the screen is lost", "S T X T", {NoticeOnly, NoticeOnly}, {}},
      {"large enough again: the frame still owed",
       "X P S T W X T",
       {NoticeOnly, ModesAndFrame},
       {}},
  };
  for (const Case& c : cases) Play(c);
}

TEST(FlushPolicy, KeysAreReadFirstForAtMostFiftyMilliseconds) {
  const std::vector<Case> cases = {
      {"nothing owed: keys first for ever", "? +++++ +++++ ?", {}, {true, true}},
      {"owed for 49 ms, then 50", "P ++++ ......... ? . ?", {}, {true, false}},
      {"counted from the oldest change", "P +++ B ++ ?", {}, {false}},
      {"a bell counts", "B +++++ ?", {}, {false}},
      {"a flush starts the count again",
       "P +++++ ? T ? P ++++ ?",
       {FrameOnly},
       {false, true, true}},
  };
  for (const Case& c : cases) Play(c);
}

}  // namespace
}  // namespace zentharo::flush_policy_tests
