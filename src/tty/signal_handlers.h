#pragma once

#include <signal.h>  // NOLINT(modernize-deprecated-headers): struct sigaction is POSIX

#include <utility>
#include <vector>

namespace zentharo {

// The program's signal handlers, installed for as long as this lives and the previous ones put
// back after. A signal that ends the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT and the crash
// signals) restores the terminal and then ends the process by the same signal; SIGTSTP from
// outside restores it and stops; SIGWINCH and SIGCONT write their number to `wakeFd` for the key
// loop. A signal the parent chose to ignore stays ignored.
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
  bool stopIgnored_ = false;
};

// Stops the process as SIGTSTP's default action does, and listens for SIGTSTP again once it is
// continued. For the program and the signal handler alike; the terminal must already be restored.
void StopProcess();

}  // namespace zentharo
