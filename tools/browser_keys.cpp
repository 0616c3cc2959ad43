/*
 * Turns a parsed key script into lines of text for a browser test to press. BrowserKeys walks the
 * bursts in order and hands each key to AppendKey, which adds one line to the shared output
 * string, asking NamedKey where neither a character nor a number decides the text. A key without a
 * browser equivalent adds no line.
 */
#include "browser_keys.h"

#include <string_view>

#include "support/utf8.h"
#include "terminal/cp437.h"

namespace zentharo {

namespace {

// The browser's name of every key but characters, Function and Control (empty: no key).
std::string_view NamedKey(KeyKind kind) {
  switch (kind) {
    case KeyKind::Enter:
      return "Enter";
    case KeyKind::Backspace:
      return "Backspace";
    case KeyKind::Delete:
      return "Delete";
    case KeyKind::Insert:
      return "Insert";
    case KeyKind::Left:
      return "ArrowLeft";
    case KeyKind::Right:
      return "ArrowRight";
    case KeyKind::Up:
      return "ArrowUp";
    case KeyKind::Down:
      return "ArrowDown";
    case KeyKind::Home:
      return "Home";
    case KeyKind::End:
      return "End";
    case KeyKind::CtrlLeft:
      return "Control+ArrowLeft";
    case KeyKind::CtrlRight:
      return "Control+ArrowRight";
    case KeyKind::CtrlHome:
      return "Control+Home";
    case KeyKind::CtrlEnd:
      return "Control+End";
    case KeyKind::Escape:
      return "Escape";
    case KeyKind::Tab:
      return "Tab";
    case KeyKind::Break:
      return "Control+KeyC";
    default:
      return {};
  }
}

void AppendKey(const Key& key, std::string& out) {
  if (key.Kind == KeyKind::Character) {
    out += "text ";
    // Code 0 is sent as a space; other codes go from code page 437 to Unicode, then UTF-8.
    out += testing::Utf8Of(key.Code == 0 ? U' ' : Cp437ToUnicode(key.Code));
  } else if (key.Kind == KeyKind::Function) {
    out += "key F" + std::to_string(key.Code);
  } else if (key.Kind == KeyKind::Control) {
    out += "key Control+Key";
    // Control codes count from 1 for A, so code 2 gives "Control+KeyB".
    out += static_cast<char>('A' + key.Code - 1);
  } else if (const auto name = NamedKey(key.Kind); !name.empty()) {
    out += "key ";
    out += name;
  } else {
    return;  // no key makes it (end of input, a character with no glyph)
  }
  out += '\n';
}

}  // namespace

std::string BrowserKeys(const KeyScript& script) {
  std::string out;
  for (std::size_t burst = 0; burst < script.Bursts.size(); ++burst) {
    // Written between bursts, not after the last: three bursts give two pauses, and an empty burst
    // still keeps its pause.
    if (burst > 0) out += "pause\n";
    for (const Key& key : script.Bursts[burst]) AppendKey(key, out);
  }
  return out;
}

}  // namespace zentharo
