/*
 * Parses the text of a key script into bursts of keys, and plain text into a flat list.
 * ParseKeyScript makes one pass over the bytes, dropping comment lines, sending plain characters
 * through CharacterKey and bracketed names through KeyNamed, and adding each key to the last
 * burst. The first bad name ends the parse without a script.
 */
#include "key_script.h"

#include <array>
#include <cstdint>
#include <utility>

namespace zentharo {

namespace {

struct NamedKey {
  std::string_view Name;
  Key Value;
};

constexpr std::array<NamedKey, 18> NamedKeys{{
    {"Enter", {KeyKind::Enter, 0}},
    {"Esc", {KeyKind::Escape, 0}},
    {"Tab", {KeyKind::Tab, 0}},
    {"BS", {KeyKind::Backspace, 0}},
    {"Del", {KeyKind::Delete, 0}},
    {"Ins", {KeyKind::Insert, 0}},
    {"Left", {KeyKind::Left, 0}},
    {"Right", {KeyKind::Right, 0}},
    {"Up", {KeyKind::Up, 0}},
    {"Down", {KeyKind::Down, 0}},
    {"Home", {KeyKind::Home, 0}},
    {"End", {KeyKind::End, 0}},
    {"CtrlLeft", {KeyKind::CtrlLeft, 0}},
    {"CtrlRight", {KeyKind::CtrlRight, 0}},
    {"CtrlHome", {KeyKind::CtrlHome, 0}},
    {"CtrlEnd", {KeyKind::CtrlEnd, 0}},
    {"Break", {KeyKind::Break, 0}},
    {"lt", {KeyKind::Character, '<'}},
}};

std::optional<Key> KeyNamed(std::string_view name) {
  for (const auto& named : NamedKeys) {
    if (named.Name == name) return named.Value;
  }
  if (name == "hash") return Key{KeyKind::Character, '#'};
  // The letter's place in the alphabet is its code: Ctrl+A is 1, Ctrl+Z 26. Ctrl+C, 3, becomes the
  // same key as <Break>.
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl+" && name[5] >= 'A' && name[5] <= 'Z') {
    const auto letter = static_cast<std::uint8_t>(name[5] - 'A' + 1);
    if (letter == 3) return Key{KeyKind::Break, 0};
    return Key{KeyKind::Control, letter};
  }
  // One or two digits may follow the F, so the number stays below 100; F0 and F13 fall through to
  // nullopt.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int number = 0;
    for (const char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    if (number >= 1 && number <= 12)
      return Key{KeyKind::Function, static_cast<std::uint8_t>(number)};
  }
  return std::nullopt;
}

Key CharacterKey(char c) {
  if (c == '\r' || c == '\n') return Key{KeyKind::Enter, 0};
  // The cast keeps bytes above 127 as codes 128 to 255 where char is signed.
  return Key{KeyKind::Character, static_cast<std::uint8_t>(c)};
}

}  // namespace

// Brackets and "#" have no meaning here, and CR LF gives two ENTERs, unlike in a script.
std::vector<Key> TypedKeys(std::string_view text) {
  std::vector<Key> keys;
  keys.reserve(text.size());
  for (const char c : text) keys.push_back(CharacterKey(c));
  return keys;
}

std::optional<KeyScript> ParseKeyScript(std::string_view text, std::string& error) {
  KeyScript script;
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (lineStart && c == '#') {
      const auto end = text.find('\n', i);
      if (end == std::string_view::npos) break;
      // Stops on the line end, which the loop then steps over: a comment types no ENTER, and
      // lineStart stays true for the next line.
      i = end;
      continue;
    }
    lineStart = c == '\n';
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is one line end
    if (c != '<') {
      script.Bursts.back().push_back(CharacterKey(c));
      continue;
    }
    const auto close = text.find('>', i);
    if (close == std::string_view::npos) {
      error = "unclosed < in key script";
      return std::nullopt;
    }
    const auto name = text.substr(i + 1, close - i - 1);
    i = close;
    if (name == "Pause") {
      // Later keys go to this new burst; a <Pause> at the very end leaves it empty.
      script.Bursts.emplace_back();
      continue;
    }
    const auto key = KeyNamed(name);
    if (!key) {
      error = "unknown key <" + std::string(name) + "> in key script";
      return std::nullopt;
    }
    script.Bursts.back().push_back(*key);
  }
  return script;
}

}  // namespace zentharo
