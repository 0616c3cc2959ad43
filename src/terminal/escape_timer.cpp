/*
 * Holds one optional deadline that Update sets or clears and the two queries compare with the
 * clock.
 */
#include "terminal/escape_timer.h"

namespace zentharo {

void EscapeTimer::Update(bool decoderWaiting) {
  if (!decoderWaiting) {
    deadline_.reset();
  } else if (!deadline_) {
    deadline_ = now_() + wait_;
  }
}

int EscapeTimer::PollTimeout() const {
  if (!deadline_) return -1;
  // Rounded down, 0.4 ms left would give 0 and poll would spin until the deadline.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - now_());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool EscapeTimer::Expired() const {
  return deadline_ && now_() >= *deadline_;
}

}  // namespace zentharo
