/*
 * Events set flags and start one shared deferral clock; Take turns the flags into a plan and
 * clears what it hands out.
 */
#include "terminal/flush_policy.h"

namespace zentharo {

void FlushPolicy::FramePresented() {
  haveFrame_ = true;
  changed_ = true;
  MarkPending();
}

void FlushPolicy::BellRung() {
  bell_ = true;
  MarkPending();
}

void FlushPolicy::ScreenLost() {
  modesOwed_ = true;
  noticeShown_ = false;
  changed_ = true;
  MarkPending();
}

void FlushPolicy::SetSmall(bool small) {
  small_ = small;
}

bool FlushPolicy::ReadKeysFirst() const {
  return !pendingSince_ || now_() - *pendingSince_ < LongestDeferral;
}

FlushPolicy::Plan FlushPolicy::Take() {
  Plan plan;
  if (small_) {
    // The frame stays owed until the terminal is large enough again.
    plan.Notice = !noticeShown_;
    noticeShown_ = true;
  } else if (changed_ && haveFrame_) {
    plan.Modes = modesOwed_;
    plan.Frame = true;
    modesOwed_ = false;
    changed_ = false;
  }
  plan.Bell = bell_;
  bell_ = false;
  // Cleared even while a frame is withheld for a small terminal, so that frame alone does not hold
  // back keys.
  pendingSince_.reset();
  return plan;
}

void FlushPolicy::MarkPending() {
  // Later changes keep the first time; restarting it would let steady frames postpone drawing
  // beyond LongestDeferral.
  if (!pendingSince_) pendingSince_ = now_();
}

}  // namespace zentharo
