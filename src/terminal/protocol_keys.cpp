#include "terminal/protocol_keys.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zentharo {

namespace {

constexpr char32_t LastCodePoint = 0x10FFFF;

// kitty's codes of its keys that have no character (Unicode's first private use area), and those
// among them that type one: the keypad's.
constexpr char32_t FirstKittyKey = 0xE000;
constexpr char32_t LastKittyKey = 0xF8FF;
struct KittyKey {
  char32_t Code;
  char32_t Character;
};
constexpr std::array KeypadKeys{
    KittyKey{57399, '0'}, KittyKey{57400, '1'}, KittyKey{57401, '2'}, KittyKey{57402, '3'},
    KittyKey{57403, '4'}, KittyKey{57404, '5'}, KittyKey{57405, '6'}, KittyKey{57406, '7'},
    KittyKey{57407, '8'}, KittyKey{57408, '9'}, KittyKey{57409, '.'}, KittyKey{57410, '/'},
    KittyKey{57411, '*'}, KittyKey{57412, '-'}, KittyKey{57413, '+'}, KittyKey{57414, '\r'},
    KittyKey{57415, '='}, KittyKey{57416, ','},
};

// The shifted character of a key of a US keyboard: the key's own, unshifted, first.
constexpr std::string_view Unshifted = "1234567890-=[]\\;',./`";
constexpr std::string_view Shifted = "!@#$%^&*()_+{}|:\"<>?~";

char32_t WithShift(char32_t key) {
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if (key < 0x80) {
    const std::size_t at = Unshifted.find(static_cast<char>(key));
    if (at != std::string_view::npos) return static_cast<unsigned char>(Shifted[at]);
  }
  return key;
}

bool IsLetter(char32_t key) {
  return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
}

}  // namespace

std::optional<ProtocolKey> ProtocolKeyOf(int code, int modifiers) {
  if (code <= 0 || static_cast<char32_t>(code) > LastCodePoint) return std::nullopt;
  auto key = static_cast<char32_t>(code);
  if (key >= FirstKittyKey && key <= LastKittyKey) {
    const auto* found = std::find_if(KeypadKeys.begin(), KeypadKeys.end(),
                                     [key](const KittyKey& row) { return row.Code == key; });
    if (found == KeypadKeys.end()) return std::nullopt;
    key = found->Character;
  }
  const KeyModifiers held = ModifiersOf(modifiers);
  if (held.Ctrl && IsLetter(key)) {
    key &= 0x1F;  // the control byte, Shift or not
  } else if (held.Shift) {
    key = WithShift(key);
  }
  return ProtocolKey{held.Alt, key};
}

}  // namespace zentharo
