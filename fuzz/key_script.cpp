// ParseKeyScript on any text. A script is refused only for a "<" without a ">" after it or an
// unknown name, with an error that says which; one that is read holds at most one key or pause a
// byte of the text, never the end of input nor a line-end or control code as a character, and
// written out again as a script (each key by its name, "<" as <lt>, a "#" that starts a line as
// <hash>, a pause as <Pause>) it reads back as the same keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "key_script.h"

namespace {

using zentharo::Key;
using zentharo::KeyKind;
using zentharo::KeyScript;
using zentharo::ParseKeyScript;

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The name a key is written with, or "" for a key no script holds.
std::string NameOf(const Key& key) {
  switch (key.Kind) {
    case KeyKind::Enter:
      return "Enter";
    case KeyKind::Backspace:
      return "BS";
    case KeyKind::Delete:
      return "Del";
    case KeyKind::Insert:
      return "Ins";
    case KeyKind::Left:
      return "Left";
    case KeyKind::Right:
      return "Right";
    case KeyKind::Up:
      return "Up";
    case KeyKind::Down:
      return "Down";
    case KeyKind::Home:
      return "Home";
    case KeyKind::End:
      return "End";
    case KeyKind::CtrlLeft:
      return "CtrlLeft";
    case KeyKind::CtrlRight:
      return "CtrlRight";
    case KeyKind::CtrlHome:
      return "CtrlHome";
    case KeyKind::CtrlEnd:
      return "CtrlEnd";
    case KeyKind::Escape:
      return "Esc";
    case KeyKind::Tab:
      return "Tab";
    case KeyKind::Break:
      return "Break";
    case KeyKind::Function:
      return "F" + std::to_string(key.Code);
    case KeyKind::Control:
      return std::string("Ctrl+") + static_cast<char>('A' - 1 + key.Code);
    default:
      return "";
  }
}

std::string Written(const KeyScript& script) {
  std::string text;
  for (std::size_t b = 0; b < script.Bursts.size(); ++b) {
    if (b > 0) text += "<Pause>";
    for (const Key& key : script.Bursts[b]) {
      const bool lineStart = text.empty() || text.back() == '\n';
      if (key.Kind == KeyKind::Character && key.Code == '<') {
        text += "<lt>";
      } else if (key.Kind == KeyKind::Character && key.Code == '#' && lineStart) {
        text += "<hash>";
      } else if (key.Kind == KeyKind::Character) {
        text += static_cast<char>(key.Code);
      } else {
        const std::string name = NameOf(key);
        Check(!name.empty(), "a key no script can hold");
        text += "<" + name + ">";
      }
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = ParseKeyScript(text, error);
  if (!script) {
    Check(error.starts_with("unclosed <") || error.starts_with("unknown key <"),
          "a script refused without saying why");
    Check(text.find('<') != std::string_view::npos, "a script without \"<\" refused");
    return 0;
  }
  Check(!script->Bursts.empty(), "a script without a burst");
  std::size_t count = script->Bursts.size() - 1;
  for (const auto& burst : script->Bursts) {
    count += burst.size();
    for (const Key& key : burst) {
      Check(key.Kind != KeyKind::EndOfInput && key.Kind != KeyKind::Unmappable,
            "a key a script cannot type");
      Check(key.Kind != KeyKind::Character || (key.Code != '\r' && key.Code != '\n'),
            "a line end typed as a character");
      Check(key.Kind != KeyKind::Function || (key.Code >= 1 && key.Code <= 12),
            "a function key out of range");
      Check(key.Kind != KeyKind::Control || (key.Code >= 1 && key.Code <= 26 && key.Code != 3),
            "a control key out of range");
    }
  }
  Check(count <= text.size(), "more keys than bytes");

  const std::string again = Written(*script);
  std::string againError;
  const auto reread = ParseKeyScript(again, againError);
  Check(reread.has_value(), "a script written out is refused");
  Check(reread->Bursts == script->Bursts, "a script written out reads back differently");
  return 0;
}
