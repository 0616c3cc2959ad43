#pragma once

#include <termios.h>

#include <chrono>
#include <cstddef>
#include <string_view>

namespace zentharo {

// Handing the terminal back. The program holds one terminal at a time; what gives it back (the
// bytes to send and the modes to set) is kept ready in one record, so that the terminal's
// destructor, the Ctrl+Z path and every signal handler give it back the same way, by
// RestoreTerminal.

// Takes the terminal: the descriptor the bytes go to (non-blocking, so that a terminal that has
// stopped reading cannot hold the process), the device whose modes are set back and
// the modes it had, and whether what was typed on it is thrown away on the way out (the keys come
// from elsewhere, so nothing typed should spill into the shell). False when the terminal is
// already taken.
bool ClaimTerminal(int output, int device, const termios& saved, bool discardTyped);
bool TerminalClaimed();
// Lets the terminal go (after it was restored); it may be claimed again.
void ReleaseTerminal();
// The bytes RestoreTerminal will send, prepared while the program runs. At most
// RestoreBytesCapacity bytes; longer is cut. Not for signal handlers.
inline constexpr std::size_t RestoreBytesCapacity = 256;
void PrepareRestoreBytes(std::string_view bytes);
// How long RestoreTerminal waits for a terminal that does not take its bytes before it gives up.
inline constexpr std::chrono::milliseconds RestoreWait{250};
// Sends the prepared bytes (what the terminal takes within RestoreWait), sets the saved modes back
// and discards what was typed if asked to. Async-signal-safe; does nothing when the terminal is
// not claimed, nor when the process is not in the terminal's foreground process group.
void RestoreTerminal();

// Writes all of `data`, retrying after a signal or a partial write. Async-signal-safe.
void WriteAll(int fd, const char* data, std::size_t size);

}  // namespace zentharo
