#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace zentharo {

// What the terminal is owed and when to send it. The console presents frames and rings the bell
// as it likes; the key loop asks this what the next flush must send, and whether keys that are
// already waiting may be read before it. Pure: the time comes from the clock it is given.
class FlushPolicy {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  // While keys keep arriving, drawing waits until they are taken, but never longer than this.
  static constexpr std::chrono::milliseconds LongestDeferral{50};

  explicit FlushPolicy(Now now) : now_(std::move(now)) {}

  // A new frame was presented.
  void FramePresented();
  void BellRung();
  // What the terminal shows is unknown (first paint, resize, resume): the screen modes and the
  // whole screen again, or the size notice again.
  void ScreenLost();
  // Whether the terminal is now smaller than the console: the notice is shown instead of frames.
  void SetSmall(bool small);
  bool Small() const { return small_; }

  // Keys are waiting: true when they are read first and the drawing put off, false once an undrawn
  // change has waited LongestDeferral.
  bool ReadKeysFirst() const;

  struct Plan {
    bool Modes = false;   // the screen modes, before the frame
    bool Frame = false;   // the frame last presented
    bool Notice = false;  // the size notice
    bool Bell = false;    // the bell, after the rest
    friend bool operator==(const Plan&, const Plan&) = default;
  };
  // What to send now; all of it counts as sent from here on.
  Plan Take();

 private:
  void MarkPending();

  Now now_;
  bool haveFrame_ = false;
  bool changed_ = false;  // the frame differs from what was last drawn
  bool modesOwed_ = false;
  bool bell_ = false;
  bool small_ = false;
  bool noticeShown_ = false;
  std::optional<Clock::time_point> pendingSince_;  // when the oldest unsent change was made
};

}  // namespace zentharo
