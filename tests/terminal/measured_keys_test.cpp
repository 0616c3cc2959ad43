#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

// A namespace of its own, so that a build that compiles a test program as one file sees no two
// helpers of one name.
namespace zentharo::measured_keys_tests {

namespace {

// What a real terminal sent for one key, as tools/measure-keys recorded it.
struct Measured {
  const char* Terminal;
  const char* Keypad;  // keypad-transmit "off" or "on"
  const char* Typed;   // the X keysym typed, after "ctrl+" or "shift+" for a modifier
  const char* Bytes;   // in hex, "1b 5b 48"; empty where the terminal kept the key for itself
};

constexpr Measured Rows[] = {
#include "terminal/measured_keys.inc"
};

constexpr std::array Terminals{"xterm", "rxvt-unicode", "st",   "mlterm", "xfce4-terminal",
                               "kitty", "alacritty",    "foot", "tmux",   "screen"};

std::string Unhex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 2 <= hex.size(); i += 3) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

bool Unmodified(std::string_view typed) {
  return !typed.starts_with("ctrl+") && !typed.starts_with("shift+") && !typed.starts_with("KP_");
}

// The key of the console a typed key is: the keypad's editing keys are the editing keys, Shift
// changes nothing, and Ctrl only the keys that have a Ctrl form.
Key TypedKey(std::string_view typed) {
  bool ctrl = false;
  for (;;) {
    if (typed.starts_with("ctrl+")) {
      ctrl = true;
      typed.remove_prefix(5);
    } else if (typed.starts_with("shift+")) {
      typed.remove_prefix(6);
    } else {
      break;
    }
  }
  if (typed.starts_with("KP_")) typed.remove_prefix(3);
  struct Name {
    std::string_view Typed;
    KeyKind Plain;
    KeyKind WithCtrl;
  };
  constexpr std::array Names{
      Name{"Home", KeyKind::Home, KeyKind::CtrlHome},
      Name{"End", KeyKind::End, KeyKind::CtrlEnd},
      Name{"Insert", KeyKind::Insert, KeyKind::Insert},
      Name{"Delete", KeyKind::Delete, KeyKind::Delete},
      Name{"Up", KeyKind::Up, KeyKind::Up},
      Name{"Down", KeyKind::Down, KeyKind::Down},
      Name{"Left", KeyKind::Left, KeyKind::CtrlLeft},
      Name{"Right", KeyKind::Right, KeyKind::CtrlRight},
  };
  for (const Name& name : Names) {
    if (name.Typed == typed) return Key{ctrl ? name.WithCtrl : name.Plain};
  }
  if (typed.starts_with("F")) {
    return Key{KeyKind::Function,
               static_cast<std::uint8_t>(std::stoi(std::string(typed.substr(1))))};
  }
  ADD_FAILURE() << "no key is named " << typed;
  return Key{KeyKind::EndOfInput};
}

// Bytes that two keys share, and the key the decoder makes of them. With keypad-transmit on,
// rxvt-unicode, st and mlterm send the keypad's editing keys (Num Lock off) as the application
// keypad's digit keys, whose bytes the decoder reads as the digits, as the program's answers are
// numbers (and the program never turns keypad-transmit on itself).
struct Decided {
  std::string_view Bytes;
  char Chosen;
};
constexpr std::array Decisions{
    Decided{"1b 4f 70", '0'},           // keypad 0 and Ins
    Decided{"1b 4f 71", '1'},           // keypad 1 and End
    Decided{"1b 4f 72", '2'},           // keypad 2 and Down
    Decided{"1b 4f 74", '4'},           // keypad 4 and Left
    Decided{"1b 4f 76", '6'},           // keypad 6 and Right
    Decided{"1b 4f 77", '7'},           // keypad 7 and Home
    Decided{"1b 4f 78", '8'},           // keypad 8 and Up
    Decided{"1b 4f 6e", '.'},           // keypad . and Del
    Decided{"1b 4f 30 3b 35 71", '1'},  // keypad 1 and End, with Ctrl (mlterm)
    Decided{"1b 4f 30 3b 35 74", '4'},  // keypad 4 and Left, with Ctrl (mlterm)
    Decided{"1b 4f 30 3b 35 76", '6'},  // keypad 6 and Right, with Ctrl (mlterm)
    Decided{"1b 4f 30 3b 35 77", '7'},  // keypad 7 and Home, with Ctrl (mlterm)
};

// The key the bytes mean in that terminal: where it sends for a modified key exactly what it
// sends for a plain one (st's Ctrl+Home is its Home, rxvt-unicode's Shift+F1 its F11), the plain
// key; where two keys share the bytes, the one decided.
Key ExpectedKey(const Measured& row) {
  for (const Decided& decided : Decisions) {
    if (decided.Bytes == row.Bytes) {
      return Key{KeyKind::Character, static_cast<std::uint8_t>(decided.Chosen)};
    }
  }
  for (const Measured& other : Rows) {
    if (std::string_view(other.Terminal) == row.Terminal &&
        std::string_view(other.Keypad) == row.Keypad && Unmodified(other.Typed) &&
        std::string_view(other.Bytes) == row.Bytes) {
      return TypedKey(other.Typed);
    }
  }
  return TypedKey(row.Typed);
}

// Keys as text, for the messages: "{kind 9, code 0}" for each.
std::string Shown(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    text += "{kind " + std::to_string(static_cast<int>(key.Kind)) + ", code " +
            std::to_string(static_cast<int>(key.Code)) + "}";
  }
  return text;
}

// "CSI M", st's Ctrl+Delete, is told from the start of a mouse report only by the pause after it.
bool NeedsPause(std::string_view bytes) {
  return bytes == "1b 5b 4d";
}

// The keys the decoder makes of the sequences fed one after another, with the timeout passing
// after those that need a pause and at the end.
std::string Decoded(const std::vector<std::string_view>& sequences) {
  KeyDecoder decoder(true);
  std::vector<Key> keys;
  for (const std::string_view hex : sequences) {
    decoder.Feed(Unhex(hex));
    if (NeedsPause(hex)) decoder.Timeout();
  }
  decoder.Timeout();
  while (const auto key = decoder.Next()) keys.push_back(*key);
  return Shown(keys);
}

std::string Describe(const Measured& row) {
  return std::string(row.Terminal) + ", keypad-transmit " + row.Keypad + ", " + row.Typed + ": " +
         row.Bytes;
}

TEST(MeasuredKeys, EveryTerminalWasMeasuredInBothModes) {
  for (const char* terminal : Terminals) {
    for (const std::string_view keypad : {"off", "on"}) {
      int rows = 0;
      for (const Measured& row : Rows) {
        if (row.Terminal == std::string_view(terminal) && row.Keypad == keypad) ++rows;
      }
      EXPECT_GT(rows, 0) << terminal << ", keypad-transmit " << keypad;
    }
  }
}

// Every sequence measured is the one key typed; a key the terminal kept for itself is skipped.
TEST(MeasuredKeys, EachSequenceIsTheKeyTyped) {
  int decoded = 0;
  for (const Measured& row : Rows) {
    if (std::string_view(row.Bytes).empty()) continue;
    EXPECT_EQ(Decoded({row.Bytes}), Shown({ExpectedKey(row)})) << Describe(row);
    ++decoded;
  }
  EXPECT_GT(decoded, 0);
}

// Typed one after another, as fast as the terminal sends them, no sequence takes in the next (but
// for the pause that tells st's Ctrl+Delete from a mouse report).
TEST(MeasuredKeys, ATerminalsSequencesInARowAreTheKeysInOrder) {
  std::set<std::string> seen;
  for (const Measured& first : Rows) {
    const std::string mode = std::string(first.Terminal) + " " + first.Keypad;
    if (!seen.insert(mode).second) continue;
    std::vector<std::string_view> sequences;
    std::vector<Key> keys;
    for (const Measured& row : Rows) {
      if (std::string(row.Terminal) + " " + row.Keypad != mode) continue;
      if (std::string_view(row.Bytes).empty()) continue;
      sequences.emplace_back(row.Bytes);
      keys.push_back(ExpectedKey(row));
    }
    EXPECT_EQ(Decoded(sequences), Shown(keys)) << mode;
  }
}

}  // namespace

}  // namespace zentharo::measured_keys_tests
