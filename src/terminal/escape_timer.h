#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace zentharo {

// How long the key loop waits for the rest of a key's bytes once an Esc (or the start of any
// sequence) has come: a deadline from the moment the decoder began to wait, which wake-ups
// (a resize, say) do not move. When it passes, what was begun stands alone (a lone Esc is the Esc
// key). Pure: the time comes from the clock it is given.
class EscapeTimer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  EscapeTimer(Now now, std::chrono::milliseconds wait) : now_(std::move(now)), wait_(wait) {}

  // After bytes were decoded: whether the decoder now waits for more. The deadline starts when it
  // begins to wait and ends when it stops.
  void Update(bool decoderWaiting);
  // The timeout for poll: -1 (for ever) when nothing is awaited, else the milliseconds left,
  // rounded up, 0 once the deadline has passed.
  int PollTimeout() const;
  // The deadline has passed: the decoder is to be told that no more bytes came.
  bool Expired() const;

 private:
  Now now_;
  std::chrono::milliseconds wait_;
  std::optional<Clock::time_point> deadline_;
};

}  // namespace zentharo
