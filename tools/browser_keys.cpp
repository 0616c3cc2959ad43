#include "browser_keys.h"

#include <string_view>

#include "support/utf8.h"
#include "terminal/cp437.h"

namespace zentharo {

namespace {

// The browser's name of every key but characters, Function and Control (empty: no key).
std::string_view NamedKey(KeyCode kind) {
  switch (kind) {
    case KeyCode::Enter:
      return "Enter";
    case KeyCode::Backspace:
      return "Backspace";
    case KeyCode::Delete:
      return "Delete";
    case KeyCode::Insert:
      return "Insert";
    case KeyCode::Left:
      return "ArrowLeft";
    case KeyCode::Right:
      return "ArrowRight";
    case KeyCode::Up:
      return "ArrowUp";
    case KeyCode::Down:
      return "ArrowDown";
    case KeyCode::Home:
      return "Home";
    case KeyCode::End:
      return "End";
    case KeyCode::CtrlLeft:
      return "Control+ArrowLeft";
    case KeyCode::CtrlRight:
      return "Control+ArrowRight";
    case KeyCode::CtrlHome:
      return "Control+Home";
    case KeyCode::CtrlEnd:
      return "Control+End";
    case KeyCode::Escape:
      return "Escape";
    case KeyCode::Tab:
      return "Tab";
    case KeyCode::Break:
      return "Control+KeyC";
    default:
      return {};
  }
}

void AppendKey(const Key& key, std::string& out) {
  if (key.Kind == KeyCode::Character) {
    out += "text ";
    out += testing::Utf8Of(key.Code == 0 ? U' ' : Cp437ToUnicode(key.Code));
  } else if (key.Kind == KeyCode::Function) {
    out += "key F" + std::to_string(key.Code);
  } else if (key.Kind == KeyCode::Control) {
    out += "key Control+Key";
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
    if (burst > 0) out += "pause\n";
    for (const Key& key : script.Bursts[burst]) AppendKey(key, out);
  }
  return out;
}

}  // namespace zentharo
