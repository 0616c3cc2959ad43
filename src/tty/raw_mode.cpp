#include "tty/raw_mode.h"

#include <cerrno>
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

}  // namespace

RawMode::RawMode(int device, int output, bool keysFromTerminal) : device_(device) {
  if (tcgetattr(device, &saved_) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot read the terminal's modes");
  }
  raw_ = RawModeOf(saved_, !keysFromTerminal);
  if (!ClaimTerminal(output, device, saved_, !keysFromTerminal)) {
    throw std::system_error(EBUSY, std::generic_category(), "the terminal is already in use");
  }
  if (tcsetattr(device, TCSADRAIN, &raw_) != 0) {
    const int error = errno;
    ReleaseTerminal();
    throw std::system_error(error, std::generic_category(), "cannot set the terminal's modes");
  }
}

RawMode::~RawMode() {
  RestoreTerminal();
  ReleaseTerminal();
}

void RawMode::Enter() const {
  tcsetattr(device_, TCSADRAIN, &raw_);
}

}  // namespace zentharo
