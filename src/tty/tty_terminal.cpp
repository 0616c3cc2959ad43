#include "tty/tty_terminal.h"

#include <unistd.h>

#include <system_error>

#include "tty/restore.h"

namespace zentharo {

namespace {

constexpr char NotATerminal[] = "standard output is not a terminal";
constexpr char AlreadyOpen[] = "the terminal is already in use";

VtSettings SettingsFor(const TtyEnvironment& environment, bool inputIsTerminal) {
  VtSettings settings;
  settings.Render = RenderOptions{environment.Colours, environment.Utf8};
  // GNU screen erases characters in the terminal's default colours rather than the current ones.
  settings.Render.EraseCharacters = !environment.GnuScreen;
  settings.EscapeDelay = environment.EscapeDelay;
  settings.AlternateScreen = environment.AlternateScreen;
  settings.Habits = environment.Habits;
  // The terminal's replies come on the terminal: keys from elsewhere cannot bring them.
  settings.AskCursor = inputIsTerminal;
  return settings;
}

}  // namespace

TtyTerminal::TtyTerminal(const TtyEnvironment& environment, Devices devices, int device)
    : port_(devices.Input, devices.Output, device),
      loop_(port_, SettingsFor(environment, isatty(devices.Input) == 1)) {}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(std::string& error,
                                               const TtyEnvironment& environment) {
  return Open(error, environment, Devices{});
}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(std::string& error,
                                               const TtyEnvironment& environment, Devices devices) {
  if (isatty(devices.Output) != 1) {
    error = NotATerminal;
    return nullptr;
  }
  if (TerminalClaimed()) {
    error = AlreadyOpen;
    return nullptr;
  }
  // The terminal whose modes are set: the input if it is one, else the output.
  const int device = isatty(devices.Input) == 1 ? devices.Input : devices.Output;
  try {
    return std::unique_ptr<TtyTerminal>(new TtyTerminal(environment, devices, device));
  } catch (const std::system_error& failure) {
    error = failure.what();
    return nullptr;
  }
}

}  // namespace zentharo
