#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "win/console_api.h"

namespace zentharo {

// Handing the console back. The program holds one console at a time; what gives it back (the
// bytes to send, the modes and the code page it had) is kept ready in one record, so that the
// port's destructor, the control handler (on a thread of its own, at a close, logoff or shutdown)
// and a crash give it back the same way, by RestoreConsole, once.

struct SavedConsole {
  std::uint32_t OutputMode = 0;
  bool HasInputMode = false;  // the console's input was there to be set
  std::uint32_t InputMode = 0;
  unsigned OutputCodePage = 0;
  // What was typed on the console is thrown away on the way out (the keys came from elsewhere,
  // so nothing typed should spill into the shell).
  bool DiscardTyped = false;
};

// Takes the console for the restore through `api`, which must outlive the claim. False when the
// console is already taken.
bool ClaimConsole(ConsoleApi& api, const SavedConsole& saved);
// Claimed and not yet restored: the program may still draw on it.
bool ConsoleHeld();
// Lets the console go (after it was restored); it may be claimed again.
void ReleaseConsole();
// The bytes RestoreConsole will send, prepared while the program runs. At most
// ConsoleRestoreCapacity bytes; longer is cut.
inline constexpr std::size_t ConsoleRestoreCapacity = 256;
void PrepareConsoleRestore(std::string_view bytes);
// Sends the prepared bytes and sets the saved modes and code page back, the first time it is
// called after the claim; from any thread. A call while another is at work returns when that one
// has done, so that a process ended after its control handler returns is ended restored.
void RestoreConsole();

}  // namespace zentharo
