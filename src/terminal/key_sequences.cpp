#include "terminal/key_sequences.h"

#include <array>

#include "terminal/protocol_keys.h"

namespace zentharo {

namespace {

// Whether a key's sequence may carry the xterm modifier parameter ("CSI 1;5C", "CSI 3;5~").
enum class Modifier : std::uint8_t {
  None,     // the sequence has no parameter but the key's number
  Allowed,  // with a modifier or without
  Needed,   // only with a modifier: the bare sequence is something else, or sent by nobody
};

struct KeySequence {
  Introducer Start;
  std::uint8_t Final;
  std::uint8_t Number;  // the first parameter ("CSI 3~" has 3); 0 for a key written without one
  Modifier Takes;
  Key Result;
};

constexpr auto Csi = Introducer::Csi;
constexpr auto Ss3 = Introducer::Ss3;
constexpr auto Linux = Introducer::Linux;
constexpr auto None = Modifier::None;
constexpr auto Allowed = Modifier::Allowed;
constexpr auto Needed = Modifier::Needed;

constexpr Key Character(char c) {
  return Key{KeyKind::Character, static_cast<std::uint8_t>(c)};
}
constexpr Key Function(int number) {
  return Key{KeyKind::Function, static_cast<std::uint8_t>(number)};
}

// Every key sequence the decoder knows. A sequence not here is no key of the console and is
// dropped whole (Page Up, Shift+Tab, keyboard protocols, reports).
constexpr std::array Sequences{
    KeySequence{Csi, 'A', 0, Allowed, {KeyKind::Up}},     // every terminal, normal cursor keys
    KeySequence{Csi, 'B', 0, Allowed, {KeyKind::Down}},   // every terminal, normal cursor keys
    KeySequence{Csi, 'C', 0, Allowed, {KeyKind::Right}},  // every terminal, normal cursor keys
    KeySequence{Csi, 'D', 0, Allowed, {KeyKind::Left}},   // every terminal, normal cursor keys
    KeySequence{Csi, 'H', 0, Allowed, {KeyKind::Home}},   // xterm, VTE, normal cursor keys
    KeySequence{Csi, 'F', 0, Allowed, {KeyKind::End}},    // xterm, VTE, normal cursor keys
    KeySequence{Ss3, 'A', 0, Allowed, {KeyKind::Up}},  // xterm, VTE, tmux, application cursor keys
    KeySequence{
        Ss3, 'B', 0, Allowed, {KeyKind::Down}},  // xterm, VTE, tmux, application cursor keys
    KeySequence{
        Ss3, 'C', 0, Allowed, {KeyKind::Right}},  // xterm, VTE, tmux, application cursor keys
    KeySequence{
        Ss3, 'D', 0, Allowed, {KeyKind::Left}},  // xterm, VTE, tmux, application cursor keys
    KeySequence{Ss3, 'H', 0, Allowed, {KeyKind::Home}},    // xterm, VTE, application cursor keys
    KeySequence{Ss3, 'F', 0, Allowed, {KeyKind::End}},     // xterm, VTE, application cursor keys
    KeySequence{Csi, '~', 1, Allowed, {KeyKind::Home}},    // tmux, screen, Linux console
    KeySequence{Csi, '~', 7, Allowed, {KeyKind::Home}},    // rxvt
    KeySequence{Csi, '~', 2, Allowed, {KeyKind::Insert}},  // every terminal
    KeySequence{Csi, '~', 3, Allowed, {KeyKind::Delete}},  // every terminal
    KeySequence{Csi, '~', 4, Allowed, {KeyKind::End}},     // tmux, screen, Linux console
    KeySequence{Csi, '~', 8, Allowed, {KeyKind::End}},     // rxvt
    KeySequence{Ss3, 'P', 0, Allowed, Function(1)},        // xterm, VTE, tmux, screen
    KeySequence{Ss3, 'Q', 0, Allowed, Function(2)},        // xterm, VTE, tmux, screen
    KeySequence{Ss3, 'R', 0, Allowed, Function(3)},        // xterm, VTE, tmux, screen
    KeySequence{Ss3, 'S', 0, Allowed, Function(4)},        // xterm, VTE, tmux, screen
    KeySequence{Csi, 'P', 0, Needed, Function(1)},         // xterm, VTE, with a modifier
    KeySequence{Csi, 'Q', 0, Needed, Function(2)},         // xterm, VTE, with a modifier
    KeySequence{Csi, 'R', 0, Needed, Function(3)},         // xterm, VTE, with a modifier
    KeySequence{Csi, 'S', 0, Needed, Function(4)},         // xterm, VTE, with a modifier
    KeySequence{Csi, '~', 11, Allowed, Function(1)},       // rxvt, PuTTY
    KeySequence{Csi, '~', 12, Allowed, Function(2)},       // rxvt, PuTTY
    KeySequence{Csi, '~', 13, Allowed, Function(3)},       // rxvt, PuTTY
    KeySequence{Csi, '~', 14, Allowed, Function(4)},       // rxvt, PuTTY
    KeySequence{Csi, '~', 15, Allowed, Function(5)},       // every terminal but the Linux console
    KeySequence{Csi, '~', 17, Allowed, Function(6)},       // every terminal
    KeySequence{Csi, '~', 18, Allowed, Function(7)},       // every terminal
    KeySequence{Csi, '~', 19, Allowed, Function(8)},       // every terminal
    KeySequence{Csi, '~', 20, Allowed, Function(9)},       // every terminal
    KeySequence{Csi, '~', 21, Allowed, Function(10)},      // every terminal
    KeySequence{Csi, '~', 23, Allowed, Function(11)},      // every terminal
    KeySequence{Csi, '~', 24, Allowed, Function(12)},      // every terminal
    // rxvt's Shift+F3 to Shift+F10 (its Shift+F1 and Shift+F2 are F11's and F12's bytes); the
    // numbers of F13 to F20, keys no PC keyboard has.
    KeySequence{Csi, '~', 25, Allowed, Function(3)},       // rxvt: Shift+F3
    KeySequence{Csi, '~', 26, Allowed, Function(4)},       // rxvt: Shift+F4
    KeySequence{Csi, '~', 28, Allowed, Function(5)},       // rxvt: Shift+F5
    KeySequence{Csi, '~', 29, Allowed, Function(6)},       // rxvt: Shift+F6
    KeySequence{Csi, '~', 31, Allowed, Function(7)},       // rxvt: Shift+F7
    KeySequence{Csi, '~', 32, Allowed, Function(8)},       // rxvt: Shift+F8
    KeySequence{Csi, '~', 33, Allowed, Function(9)},       // rxvt: Shift+F9
    KeySequence{Csi, '~', 34, Allowed, Function(10)},      // rxvt: Shift+F10
    KeySequence{Linux, 'A', 0, None, Function(1)},         // Linux console
    KeySequence{Linux, 'B', 0, None, Function(2)},         // Linux console
    KeySequence{Linux, 'C', 0, None, Function(3)},         // Linux console
    KeySequence{Linux, 'D', 0, None, Function(4)},         // Linux console
    KeySequence{Linux, 'E', 0, None, Function(5)},         // Linux console
    KeySequence{Csi, 'a', 0, None, {KeyKind::Up}},         // rxvt, Shift+Up
    KeySequence{Csi, 'b', 0, None, {KeyKind::Down}},       // rxvt, Shift+Down
    KeySequence{Csi, 'c', 0, None, {KeyKind::Right}},      // rxvt, Shift+Right
    KeySequence{Csi, 'd', 0, None, {KeyKind::Left}},       // rxvt, Shift+Left
    KeySequence{Ss3, 'a', 0, None, {KeyKind::Up}},         // rxvt, Ctrl+Up
    KeySequence{Ss3, 'b', 0, None, {KeyKind::Down}},       // rxvt, Ctrl+Down
    KeySequence{Ss3, 'c', 0, None, {KeyKind::CtrlRight}},  // rxvt, Ctrl+Right
    KeySequence{Ss3, 'd', 0, None, {KeyKind::CtrlLeft}},   // rxvt, Ctrl+Left
    // st with keypad-transmit off, where xterm's sequences would be "CSI 3~", "CSI 2~" and the
    // modifier forms. ("CSI M", st's Ctrl+Delete, is the start of a mouse report, and Delete
    // only when nothing follows it before the timeout.)
    KeySequence{Csi, 'P', 0, None, {KeyKind::Delete}},   // st: Delete
    KeySequence{Csi, 'K', 2, None, {KeyKind::Delete}},   // st: Shift+Delete ("CSI 2K")
    KeySequence{Csi, 'h', 4, None, {KeyKind::Insert}},   // st: Insert ("CSI 4h")
    KeySequence{Csi, 'l', 4, None, {KeyKind::Insert}},   // st: Shift+Insert ("CSI 4l")
    KeySequence{Csi, 'L', 0, None, {KeyKind::Insert}},   // st: Ctrl+Insert
    KeySequence{Csi, 'J', 2, None, {KeyKind::Home}},     // st: Shift+Home ("CSI 2J")
    KeySequence{Csi, 'K', 0, None, {KeyKind::End}},      // st: Shift+End
    KeySequence{Csi, 'J', 0, None, {KeyKind::CtrlEnd}},  // st: Ctrl+End
    // The application keypad, with keypad-transmit on; with a modifier too, as mlterm sends
    // Ctrl+4 ("SS3 0;5t"). rxvt-unicode, st and mlterm send the keypad's editing keys (Num Lock
    // off) with these bytes too: they are read as the digits on those keys.
    KeySequence{Ss3, 'M', 0, Allowed, {KeyKind::Enter}},  // application keypad: Enter
    KeySequence{Ss3, 'X', 0, Allowed, Character('=')},    // application keypad: =
    KeySequence{Ss3, 'j', 0, Allowed, Character('*')},    // application keypad: *
    KeySequence{Ss3, 'k', 0, Allowed, Character('+')},    // application keypad: +
    KeySequence{Ss3, 'l', 0, Allowed, Character(',')},    // application keypad: ,
    KeySequence{Ss3, 'm', 0, Allowed, Character('-')},    // application keypad: -
    KeySequence{Ss3, 'n', 0, Allowed, Character('.')},    // application keypad: .
    KeySequence{Ss3, 'o', 0, Allowed, Character('/')},    // application keypad: /
    KeySequence{Ss3, 'p', 0, Allowed, Character('0')},    // application keypad: 0
    KeySequence{Ss3, 'q', 0, Allowed, Character('1')},    // application keypad: 1
    KeySequence{Ss3, 'r', 0, Allowed, Character('2')},    // application keypad: 2
    KeySequence{Ss3, 's', 0, Allowed, Character('3')},    // application keypad: 3
    KeySequence{Ss3, 't', 0, Allowed, Character('4')},    // application keypad: 4
    KeySequence{Ss3, 'u', 0, Allowed, Character('5')},    // application keypad: 5
    KeySequence{Ss3, 'v', 0, Allowed, Character('6')},    // application keypad: 6
    KeySequence{Ss3, 'w', 0, Allowed, Character('7')},    // application keypad: 7
    KeySequence{Ss3, 'x', 0, Allowed, Character('8')},    // application keypad: 8
    KeySequence{Ss3, 'y', 0, Allowed, Character('9')},    // application keypad: 9
};

// Ctrl with a key that has a Ctrl form of its own; other keys stay as they are.
Key WithCtrl(Key key) {
  switch (key.Kind) {
    case KeyKind::Left:
      return Key{KeyKind::CtrlLeft};
    case KeyKind::Right:
      return Key{KeyKind::CtrlRight};
    case KeyKind::Home:
      return Key{KeyKind::CtrlHome};
    case KeyKind::End:
      return Key{KeyKind::CtrlEnd};
    default:
      return key;
  }
}

bool Matches(const KeySequence& row, std::size_t count, int number, bool modified) {
  if (row.Takes == None) {
    return !modified && count == (row.Number == 0 ? 0 : 1) && number == row.Number;
  }
  if (row.Takes == Needed && !modified) return false;
  // Before a modifier, a key without a number of its own is written as 1 ("CSI 1;5C").
  return number == row.Number || (row.Number == 0 && number == 1);
}

}  // namespace

// The modifier rule. The key's number comes first and the xterm modifier second ("CSI 3;5~",
// "CSI 1;5C"); old xterms write the modifier alone after SS3 ("ESC O 5 C"). rxvt marks the
// modifier by the final byte instead of "~": "^" Ctrl, "@" Ctrl+Shift, "$" Shift. Only Ctrl
// changes a key, and only the keys that have a Ctrl form.
std::optional<Key> SequenceKey(Introducer start, const SequenceParameters& parameters,
                               std::uint8_t final) {
  int number = 0;
  std::optional<int> modifier;
  if (parameters.Count > 2) return std::nullopt;
  if (parameters.Count == 2) {
    number = parameters.Values[0];
    modifier = parameters.Values[1];
  } else if (parameters.Count == 1) {
    if (start == Ss3) {
      modifier = parameters.Values[0];
    } else {
      number = parameters.Values[0];
    }
  }
  bool ctrl = modifier && ModifiersOf(*modifier).Ctrl;
  if (start == Csi && (final == '^' || final == '@' || final == '$')) {
    if (modifier) return std::nullopt;
    ctrl = final != '$';
    final = '~';
  }
  for (const KeySequence& row : Sequences) {
    if (row.Start != start || row.Final != final) continue;
    if (!Matches(row, parameters.Count, number, modifier.has_value())) continue;
    return ctrl ? WithCtrl(row.Result) : row.Result;
  }
  return std::nullopt;
}

}  // namespace zentharo
