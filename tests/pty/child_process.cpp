#include "pty/child_process.h"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigprocmask and kill are POSIX
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <array>

namespace zentharo::pty {

namespace {

// Closes the pipe ends a process other than the program holds, so that the test sees the pipes
// close when the program ends.
void CloseEnds(const ChildEnds& ends) {
  for (const int fd : {ends.Keys, ends.Output, ends.Errors}) {
    if (fd >= 0) close(fd);
  }
}

// In the program's process, forked: makes the terminal and the pipes its standard streams, sets
// the signal handling the launch asks for and runs the program. Never returns.
[[noreturn]] void RunProgram(const Launch& launch, int slave, const ChildEnds& ends,
                             char* const* argv, char* const* envp) {
  dup2(slave, 0);
  dup2(slave, 1);
  if (slave > 2) close(slave);
  if (ends.Keys >= 0) dup2(ends.Keys, 0);
  if (!launch.InputFile.empty()) {
    const int input = open(launch.InputFile.c_str(), O_RDONLY);
    dup2(input, 0);
    if (input > 2) close(input);
  }
  if (ends.Output >= 0) dup2(ends.Output, 1);
  dup2(ends.Errors, 2);
  for (const int fd : launch.Closed) close(fd);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  for (const int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD,
                      SIGWINCH, SIGCONT, SIGUSR1}) {
    signal(s, SIG_DFL);
  }
  for (const int s : launch.Ignored) signal(s, SIG_IGN);
  sigset_t mask;
  sigemptyset(&mask);
  for (const int s : launch.Blocked) sigaddset(&mask, s);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  execve(argv[0], argv, envp);
  _exit(127);
}

// The stand-in shell, forked: leads a session on the terminal, puts a job's process group in the
// foreground and starts the program in it, then puts its own group back in the foreground each
// time it gets SIGUSR1, and on SIGUSR2 does what `fg` does: the job's group in the foreground and
// continued. The job's group holds a process that only waits, so that it is not orphaned (its
// parent, the shell, is in the session) and a stop takes effect; it stands for a wrapper that
// started the program (`sh -c`, `time`) and is stopped with the job. The program's pid
// and the group's are written to `report`. Never returns.
[[noreturn]] void RunShell(const Launch& launch, int slave, const ChildEnds& ends,
                           char* const* argv, char* const* envp, int report) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  signal(SIGTTOU, SIG_IGN);  // a shell sets the foreground group from the background
  sigset_t taken;
  sigemptyset(&taken);
  sigaddset(&taken, SIGUSR1);
  sigaddset(&taken, SIGUSR2);
  sigprocmask(SIG_BLOCK, &taken, nullptr);

  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    close(slave);
    CloseEnds(ends);
    for (;;) pause();
  }
  setpgid(job, job);
  tcsetpgrp(slave, job);
  // The program is started by a process that leaves at once, so that it is reparented to the
  // test, which can then wait for it.
  const pid_t starter = fork();
  if (starter == 0) {
    setpgid(0, job);
    const pid_t program = fork();
    if (program == 0) RunProgram(launch, slave, ends, argv, envp);
    const std::array<pid_t, 2> pids{program, job};
    if (write(report, pids.data(), sizeof pids) != static_cast<ssize_t>(sizeof pids)) _exit(1);
    _exit(0);
  }
  close(report);
  // Only the program keeps the terminal and the pipes open, so that the test sees them close
  // when it ends.
  close(slave);
  CloseEnds(ends);
  waitpid(starter, nullptr, 0);
  for (;;) {
    int signal = 0;
    if (sigwait(&taken, &signal) != 0) continue;
    const int terminal = open("/dev/tty", O_RDWR | O_CLOEXEC);
    tcsetpgrp(terminal, signal == SIGUSR2 ? job : getpgrp());
    close(terminal);
    if (signal == SIGUSR2) kill(-job, SIGCONT);
  }
}

}  // namespace

ChildProcesses StartChild(const Launch& launch, int master, int slave, const ChildEnds& ends,
                          char* const* argv, char* const* envp) {
  ChildProcesses started;
  std::array<int, 2> report{-1, -1};
  if (launch.ShellJob) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    if (pipe2(report.data(), O_CLOEXEC) != 0) return started;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(master);
    if (launch.ShellJob) {
      close(report[0]);
      RunShell(launch, slave, ends, argv, envp, report[1]);
    }
    if (launch.JobControl) {
      setpgid(0, 0);
    } else if (login_tty(slave) != 0) {
      _exit(126);
    }
    RunProgram(launch, slave, ends, argv, envp);
  }
  if (!launch.ShellJob) {
    started.Program = pid;
    return started;
  }
  started.Shell = pid;
  close(report[1]);
  std::array<pid_t, 2> pids{-1, -1};
  if (pid > 0 && read(report[0], pids.data(), sizeof pids) == static_cast<ssize_t>(sizeof pids)) {
    started.Program = pids[0];
    started.Job = pids[1];
  }
  close(report[0]);
  return started;
}

}  // namespace zentharo::pty
