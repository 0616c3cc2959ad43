#pragma once

#include <sys/types.h>

#include "pty/pty_program.h"

namespace zentharo::pty {

// The pipe ends the program keeps; -1 where there is no such pipe.
struct ChildEnds {
  int Keys = -1;    // read end of the key pipe
  int Output = -1;  // write end of the output pipe
  int Errors = -1;  // write end of the error pipe
};

// The processes started for a launch. The program is always a child of the caller (as a job of
// the stand-in shell it is reparented to the caller, which becomes a subreaper for it).
struct ChildProcesses {
  pid_t Program = -1;
  pid_t Shell = -1;  // the stand-in shell of Launch::ShellJob, else -1
  pid_t Job = -1;    // the job's process group (a member the shell keeps waiting), else -1
};

// Starts the program in the terminal whose master and slave ends are given, as `launch` says:
// the terminal and the pipes as its standard streams, the default signal handling but for the
// launch's blocked signals, its closed descriptors closed.
ChildProcesses StartChild(const Launch& launch, int master, int slave, const ChildEnds& ends,
                          char* const* argv, char* const* envp);

}  // namespace zentharo::pty
