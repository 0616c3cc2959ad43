#pragma once

#include <signal.h>  // NOLINT(modernize-deprecated-headers): struct sigaction is POSIX

#include <utility>
#include <vector>

namespace zentharo {

// The program's signal handlers, installed for as long as this lives and the previous ones put
// back after. Every signal whose default action ends the process (all of 1 to 31 but SIGKILL and
// the job-control ones, and the real-time signals) restores the terminal and then ends the process
// by the same signal; SIGTSTP from outside restores it and stops; SIGWINCH and SIGCONT write their
// number to `wakeFd` for the key loop; SIGTTIN and SIGTTOU take their default action. A signal the
// parent chose to ignore stays ignored, unless it comes from a fault (SIGSEGV...); those the
// parent blocked are unblocked.
class SignalHandlers {
 public:
  explicit SignalHandlers(int wakeFd);
  ~SignalHandlers();
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

  // Started without job control (SIGTSTP ignored): nothing would resume a stopped process.
  bool StopIgnored() const { return stopIgnored_; }

 private:
  std::vector<std::pair<int, struct sigaction>> previous_;
  sigset_t previousMask_{};
  bool stopIgnored_ = false;
};

// Stops the process as SIGTSTP's default action does, and listens for SIGTSTP again once it is
// continued. For the program and the signal handler alike; the terminal must already be restored.
// `wholeJob`: the process's whole group is stopped, as a shell's ^Z stops a job, so that a
// wrapper that started the program (`time`, `sh -c`) stops with it and its shell gives the prompt
// back; else the process alone (for a SIGTSTP sent to it alone).
void StopProcess(bool wholeJob);

}  // namespace zentharo
