#pragma once

namespace zentharo {

// Thrown to end the program: it unwinds every screen back to main, which returns Status, so the
// terminal is always restored on the way out.
struct ProgramEnded {
  int Status = 0;
};

inline constexpr int ExitAfterQuit = 0;
inline constexpr int ExitInputEnded = 1;
inline constexpr int ExitAfterBreak = 130;

}  // namespace zentharo
