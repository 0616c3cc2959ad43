#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "win/console_api.h"

namespace zentharo {

// Console key records to the bytes the shared key decoder reads. A record with a character gives
// that character's UTF-8 (this is how a console with VT input sends its sequences, and how every
// console sends text); one without gives, for the keys the program knows (arrows, Home, End, Ins,
// Del, Page Up and Down, F1 to F12), the xterm sequence with its modifiers, so those keys work on
// a console without VT input as well. Key releases and other records give nothing, except the
// release of Alt that ends an Alt+numpad code, which carries its character.
class ConsoleKeys {
 public:
  // The longest bytes one press gives.
  static constexpr std::size_t MostBytes = 8;

  // Appends the bytes of one record, as often as it repeats while they fit, to `out` from `used`;
  // returns the new length.
  std::size_t Append(const ConsoleEvent& event, std::span<std::uint8_t> out, std::size_t used);

 private:
  // The bytes of one press into `bytes`; their count.
  std::size_t Press(const ConsoleEvent& event, std::span<std::uint8_t, MostBytes> bytes);

  char16_t high_ = 0;  // the first half of a surrogate pair, until its second comes
};

}  // namespace zentharo
