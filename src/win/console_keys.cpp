#include "win/console_keys.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "terminal/protocol_keys.h"
#include "terminal/utf8.h"

namespace zentharo {

namespace {

// Windows' virtual key codes of the keys that have no character.
enum VirtualKey : std::uint16_t {
  Menu = 0x12,  // Alt
  Prior = 0x21,
  Next = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  Insert = 0x2D,
  Delete = 0x2E,
  F1 = 0x70,
  F12 = 0x7B,
};

// How xterm ends a key's sequence: CSI 1 ; m <final> for the cursor keys, F1 to F4 (SS3 <final>
// without modifiers), CSI <number> ; m ~ for the others.
struct KeySequence {
  std::uint16_t Key;
  char Final;        // the final byte; '~' after a number
  int Number;        // before '~'
  bool Ss3 = false;  // without modifiers, SS3 <final> rather than CSI <final>
};

constexpr std::array Sequences{
    KeySequence{Up, 'A', 1},           KeySequence{Down, 'B', 1},
    KeySequence{Right, 'C', 1},        KeySequence{Left, 'D', 1},
    KeySequence{Home, 'H', 1},         KeySequence{End, 'F', 1},
    KeySequence{Insert, '~', 2},       KeySequence{Delete, '~', 3},
    KeySequence{Prior, '~', 5},        KeySequence{Next, '~', 6},
    KeySequence{F1, 'P', 1, true},     KeySequence{F1 + 1, 'Q', 1, true},
    KeySequence{F1 + 2, 'R', 1, true}, KeySequence{F1 + 3, 'S', 1, true},
    KeySequence{F1 + 4, '~', 15},      KeySequence{F1 + 5, '~', 17},
    KeySequence{F1 + 6, '~', 18},      KeySequence{F1 + 7, '~', 19},
    KeySequence{F1 + 8, '~', 20},      KeySequence{F1 + 9, '~', 21},
    KeySequence{F1 + 10, '~', 23},     KeySequence{F12, '~', 24},
};

// xterm's modifier parameter of a key record's state (1, no modifier, is left out).
int Modifier(std::uint32_t state) {
  return ModifierParameter(
      KeyModifiers{.Shift = (state & console::ShiftPressed) != 0,
                   .Alt = (state & (console::LeftAltPressed | console::RightAltPressed)) != 0,
                   .Ctrl = (state & (console::LeftCtrlPressed | console::RightCtrlPressed)) != 0});
}

}  // namespace

std::size_t ConsoleKeys::Press(const ConsoleEvent& event,
                               std::span<std::uint8_t, MostBytes> bytes) {
  std::size_t count = 0;
  const auto put = [&](std::uint8_t byte) { bytes[count++] = byte; };
  const auto text = [&](std::string_view part) {
    for (const char c : part) put(static_cast<std::uint8_t>(c));
  };
  const char16_t unit = event.Character;
  if (unit != 0) {
    if (unit >= 0xD800 && unit < 0xDC00) {
      high_ = unit;
      return 0;
    }
    char32_t character = unit;
    if (unit >= 0xDC00 && unit < 0xE000) {
      if (high_ == 0) return 0;
      character = 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    high_ = 0;
    EncodeUtf8(character, put);
    return count;
  }
  const auto* sequence =
      std::find_if(Sequences.begin(), Sequences.end(),
                   [&](const KeySequence& s) { return s.Key == event.VirtualKey; });
  if (sequence == Sequences.end()) return 0;
  const int modifier = Modifier(event.KeyState);
  text(sequence->Ss3 && modifier == 1 ? "\x1bO" : "\x1b[");
  const auto number = [&](int value) {
    if (value >= 10) put(static_cast<std::uint8_t>('0' + value / 10));
    put(static_cast<std::uint8_t>('0' + value % 10));
  };
  if (sequence->Final == '~') {
    number(sequence->Number);
    if (modifier != 1) {
      put(';');
      number(modifier);
    }
  } else if (modifier != 1) {
    text("1;");
    number(modifier);
  }
  put(static_cast<std::uint8_t>(sequence->Final));
  return count;
}

std::size_t ConsoleKeys::Append(const ConsoleEvent& event, std::span<std::uint8_t> out,
                                std::size_t used) {
  if (event.Type != ConsoleEvent::Kind::Key) return used;
  // Alt+numpad: the character comes with the release of Alt.
  const bool composed = !event.KeyDown && event.VirtualKey == Menu && event.Character != 0;
  if (!event.KeyDown && !composed) return used;
  std::array<std::uint8_t, MostBytes> bytes{};
  const std::size_t count = Press(event, bytes);
  for (int time = 0; time < std::max<int>(event.Repeat, 1); ++time) {
    if (count == 0 || used + count > out.size()) break;
    std::copy_n(bytes.begin(), count, out.begin() + static_cast<std::ptrdiff_t>(used));
    used += count;
  }
  return used;
}

}  // namespace zentharo
