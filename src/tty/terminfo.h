#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentharo {

// What the program needs to know of a terminal type from its compiled terminfo entry.
struct TerminalCapabilities {
  bool CursorAddressing = false;  // cup
  bool AlternateScreen = false;   // smcup
  friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

// Reads a compiled terminfo entry (the legacy and the 32-bit number formats); nullopt when the
// bytes are not one.
std::optional<TerminalCapabilities> ParseTerminfo(std::span<const std::uint8_t> entry);

// Looks `term` up in the directories in order (each holding <first letter>/<name>, or the first
// letter's code in hexadecimal, as on macOS); nullopt when no entry is found or the name cannot be
// a file name.
std::optional<TerminalCapabilities> LookUpTerminfo(std::string_view term,
                                                   const std::vector<std::string>& directories);

}  // namespace zentharo
