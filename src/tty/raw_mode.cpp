#include "tty/raw_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "tty/restore.h"

namespace zentharo {

namespace {

termios RawModeOf(termios mode, bool keepSignals) {
  mode.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  if (!keepSignals) mode.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// The terminal on `output` opened again, non-blocking: an open file description of its own, so
// that the descriptor the program shares with its shell keeps its flags. -1 when it cannot be
// opened.
int OpenNonBlocking(int output) {
  constexpr int Flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  std::array<char, 256> name{};
  if (ttyname_r(output, name.data(), name.size()) == 0) {
    const int fd = open(name.data(), Flags);
    if (fd >= 0) return fd;
  }
  const std::string path = "/proc/self/fd/" + std::to_string(output);
  return open(path.c_str(), Flags);
}

}  // namespace

bool LooksRaw(const termios& modes) {
  return (modes.c_lflag & (ICANON | ECHO)) == 0;
}

termios SaneModes(termios modes) {
  modes.c_cflag |= CREAD;
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | INLCR | IGNCR | IXOFF | IUCLC | IXANY);
  modes.c_iflag |= BRKINT | ICRNL | IMAXBEL;
  modes.c_oflag &= ~static_cast<tcflag_t>(OLCUC | OCRNL | ONOCR | ONLRET | OFILL | OFDEL | NLDLY |
                                          CRDLY | TABDLY | BSDLY | VTDLY | FFDLY);
  modes.c_oflag |= OPOST | ONLCR;
  modes.c_lflag &=
      ~static_cast<tcflag_t>(ECHONL | NOFLSH | XCASE | TOSTOP | ECHOPRT | EXTPROC | FLUSHO);
  modes.c_lflag |= ISIG | ICANON | IEXTEN | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE;
  return modes;
}

RawMode::RawMode(int device, int output, bool keysFromTerminal)
    : device_(device), restoreOutput_(OpenNonBlocking(output)) {
  // The modes the terminal had are kept by the restore record, which sets them back.
  termios saved{};
  if (tcgetattr(device, &saved) != 0) {
    const int error = errno;
    CloseRestoreOutput();
    throw std::system_error(error, std::generic_category(), "cannot read the terminal's modes");
  }
  raw_ = RawModeOf(saved, !keysFromTerminal);
  if (LooksRaw(saved)) saved = SaneModes(saved);
  // Where the terminal cannot be opened again, the restore writes on the shared descriptor.
  if (!ClaimTerminal(restoreOutput_ >= 0 ? restoreOutput_ : output, device, saved,
                     !keysFromTerminal)) {
    CloseRestoreOutput();
    throw std::system_error(EBUSY, std::generic_category(), "the terminal is already in use");
  }
  if (tcsetattr(device, TCSADRAIN, &raw_) != 0) {
    const int error = errno;
    ReleaseTerminal();
    CloseRestoreOutput();
    throw std::system_error(error, std::generic_category(), "cannot set the terminal's modes");
  }
}

RawMode::~RawMode() {
  RestoreTerminal();
  ReleaseTerminal();
  CloseRestoreOutput();
}

void RawMode::CloseRestoreOutput() {
  if (restoreOutput_ >= 0) close(restoreOutput_);
  restoreOutput_ = -1;
}

void RawMode::Enter() const {
  tcsetattr(device_, TCSADRAIN, &raw_);
}

}  // namespace zentharo
