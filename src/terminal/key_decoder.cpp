#include "terminal/key_decoder.h"

#include "terminal/cp437.h"

namespace zentharo {

namespace {

constexpr std::uint8_t EscapeByte = 0x1B;
constexpr std::uint8_t BreakByte = 0x03;
constexpr std::uint8_t LastControlLetter = 0x1A;  // Ctrl+Z
constexpr int LargestParameter = 9999;

// A typed character: its code page 437 code where it has a glyph there that can be entered.
Key CharacterKey(char32_t character) {
  const auto code = UnicodeToCp437(character);
  if (!code || *code < 0x20) return Key{KeyCode::Unmappable, 0};
  return Key{KeyCode::Character, *code};
}

// The xterm modifier parameter is 1 plus a bit set: 1 Shift, 2 Alt, 4 Ctrl.
bool HasCtrl(int modifier) {
  return modifier >= 2 && ((modifier - 1) & 4) != 0;
}

// Ctrl with a key that has a Ctrl form of its own; other keys stay as they are.
Key WithCtrl(KeyCode kind, bool ctrl) {
  if (ctrl) {
    switch (kind) {
      case KeyCode::Left:
        return Key{KeyCode::CtrlLeft, 0};
      case KeyCode::Right:
        return Key{KeyCode::CtrlRight, 0};
      case KeyCode::Home:
        return Key{KeyCode::CtrlHome, 0};
      case KeyCode::End:
        return Key{KeyCode::CtrlEnd, 0};
      default:
        break;
    }
  }
  return Key{kind, 0};
}

// The final letters of the cursor keys, alike in CSI and SS3 form.
std::optional<KeyCode> CursorKey(std::uint8_t final) {
  switch (final) {
    case 'A':
      return KeyCode::Up;
    case 'B':
      return KeyCode::Down;
    case 'C':
      return KeyCode::Right;
    case 'D':
      return KeyCode::Left;
    case 'H':
      return KeyCode::Home;
    case 'F':
      return KeyCode::End;
    default:
      return std::nullopt;
  }
}

// F1 to F4 as SS3 P to S (and CSI 1;m P to S with a modifier).
int FunctionLetter(std::uint8_t final) {
  return final >= 'P' && final <= 'S' ? final - 'P' + 1 : 0;
}

// The key of "CSI n ~" (and of rxvt's "CSI n ^", "CSI n $", "CSI n @").
std::optional<Key> NumberedKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return Key{KeyCode::Home, 0};
    case 2:
      return Key{KeyCode::Insert, 0};
    case 3:
      return Key{KeyCode::Delete, 0};
    case 4:
    case 8:
      return Key{KeyCode::End, 0};
    default:
      break;
  }
  int function = 0;
  if (number >= 11 && number <= 15)
    function = number - 10;  // F1 to F5
  else if (number >= 17 && number <= 21)
    function = number - 11;  // F6 to F10
  else if (number == 23 || number == 24)
    function = number - 12;  // F11, F12
  if (function == 0) return std::nullopt;
  return Key{KeyCode::Function, static_cast<std::uint8_t>(function)};
}

// The keypad in application mode: SS3 M is its Enter, SS3 j to y its operators and digits.
std::optional<Key> KeypadKey(std::uint8_t final) {
  if (final == 'M') return Key{KeyCode::Enter, 0};
  if (final == 'X') return Key{KeyCode::Character, '='};
  if (final >= 'p' && final <= 'y') {
    return Key{KeyCode::Character, static_cast<std::uint8_t>('0' + (final - 'p'))};
  }
  if (final >= 'j' && final <= 'o') {
    constexpr char operators[] = "*+,-./";
    return Key{KeyCode::Character, static_cast<std::uint8_t>(operators[final - 'j'])};
  }
  return std::nullopt;
}

// xterm "CSI n ~" and "CSI n;m ~"; rxvt marks Ctrl with ^, Ctrl+Shift with @, Shift with $.
std::optional<Key> NumberedSequenceKey(std::uint8_t final, const std::array<int, 2>& parameters,
                                       std::size_t count) {
  if (final != '~' && final != '^' && final != '@' && final != '$') return std::nullopt;
  if (count == 0 || (count == 2 && final != '~')) return std::nullopt;
  const auto key = NumberedKey(parameters[0]);
  if (!key) return std::nullopt;
  const bool ctrl = final == '^' || final == '@' || (count == 2 && HasCtrl(parameters[1]));
  return key->Kind == KeyCode::Function ? *key : WithCtrl(key->Kind, ctrl);
}

}  // namespace

void KeyDecoder::Push(KeyCode kind, std::uint8_t code) {
  keys_.push_back(Key{kind, code});
}

void KeyDecoder::Reset() {
  state_ = State::Ground;
  length_ = 0;
  unknown_ = false;
}

void KeyDecoder::Feed(std::uint8_t byte) {
  const bool afterCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = false;
  switch (state_) {
    case State::Ground:
      if (byte == '\n' && afterCarriageReturn) return;  // CR LF is one Enter
      FeedGround(byte);
      break;
    case State::Escape:
      FeedEscape(byte);
      break;
    case State::Csi:
    case State::Ss3:
    case State::LinuxFunction:
      FeedSequence(byte);
      break;
    case State::Utf8:
      FeedUtf8(byte);
      break;
  }
}

void KeyDecoder::FeedGround(std::uint8_t byte) {
  switch (byte) {
    case EscapeByte:
      Reset();
      state_ = State::Escape;
      return;
    case '\r':
      Push(KeyCode::Enter);
      afterCarriageReturn_ = true;
      return;
    case '\n':
      Push(KeyCode::Enter);
      return;
    case 0x7F:
    case 0x08:
      Push(KeyCode::Backspace);
      return;
    case '\t':
      Push(KeyCode::Tab);
      return;
    case BreakByte:
      Push(KeyCode::Break);
      return;
    default:
      break;
  }
  if (byte >= 0x01 && byte <= LastControlLetter) {
    Push(KeyCode::Control, byte);
  } else if (byte < 0x20) {
    // NUL and 0x1C to 0x1F: no key of the console
  } else if (byte < 0x7F) {
    Push(KeyCode::Character, byte);
  } else if (utf8_) {
    StartUtf8(byte, true);
  } else if (byte >= 0xA0) {
    keys_.push_back(CharacterKey(byte));  // Latin-1: the byte is the code point
  } else {
    Push(KeyCode::Unmappable);
  }
}

void KeyDecoder::FeedEscape(std::uint8_t byte) {
  if (byte == '[') {
    state_ = State::Csi;
  } else if (byte == 'O') {
    state_ = State::Ss3;
  } else if (byte == EscapeByte) {
    Push(KeyCode::Escape);  // Esc twice: the first is a key, the second may begin a sequence
  } else if (byte < 0x20 || byte == 0x7F) {
    // Alt with Enter, Backspace, Ctrl+C and the like: the key itself, so a break is never lost.
    state_ = State::Ground;
    FeedGround(byte);
  } else {
    // A character typed with Alt (ESC and the character's bytes): no key of the console, dropped
    // whole.
    state_ = State::Ground;
    if (byte >= 0x80 && utf8_) StartUtf8(byte, false);
  }
}

void KeyDecoder::FeedSequence(std::uint8_t byte) {
  const bool broken = byte < 0x20 || byte >= 0x7F;
  if (state_ == State::LinuxFunction) {
    Reset();
    if (byte >= 'A' && byte <= 'E')
      Push(KeyCode::Function, static_cast<std::uint8_t>(byte - 'A' + 1));
    if (broken) FeedGround(byte);
    return;
  }
  if (broken) {
    // A control or high byte cannot be part of a sequence: what came before is dropped and the
    // byte is taken on its own.
    Reset();
    FeedGround(byte);
    return;
  }
  if (byte >= 0x30 && byte <= 0x3F) {
    if (length_ < sequence_.size()) {
      sequence_[length_++] = byte;
    } else {
      unknown_ = true;
    }
    return;
  }
  if (byte < 0x30) {
    // An intermediate byte: no key sends one, except that rxvt ends its Shift forms with "$"
    // ("CSI 7 $"). A report such as "CSI ? 1 ; 2 $ y" goes on to its final byte and is dropped.
    std::array<int, 2> parameters{};
    std::size_t count = 0;
    if (byte == '$' && state_ == State::Csi && !unknown_ && Parameters(parameters, count) &&
        count == 1 && NumberedKey(parameters[0])) {
      state_ = State::Ground;
      FinishCsi(byte);
      Reset();
      return;
    }
    unknown_ = true;
    return;
  }
  if (state_ == State::Csi && byte == '[' && length_ == 0 && !unknown_) {
    state_ = State::LinuxFunction;
    return;
  }
  const State sequence = state_;
  state_ = State::Ground;
  if (!unknown_) {
    if (sequence == State::Csi) {
      FinishCsi(byte);
    } else {
      FinishSs3(byte);
    }
  }
  Reset();
}

void KeyDecoder::StartUtf8(std::uint8_t lead, bool keep) {
  keepCharacter_ = keep;
  lowest_ = 0x80;
  highest_ = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    codePoint_ = lead & 0x1Fu;
    continuations_ = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    codePoint_ = lead & 0x0Fu;
    continuations_ = 2;
    if (lead == 0xE0) lowest_ = 0xA0;   // no overlong forms
    if (lead == 0xED) highest_ = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    codePoint_ = lead & 0x07u;
    continuations_ = 3;
    if (lead == 0xF0) lowest_ = 0x90;
    if (lead == 0xF4) highest_ = 0x8F;  // nothing beyond U+10FFFF
  } else {
    if (keep) Push(KeyCode::Unmappable);  // a stray continuation byte, or no UTF-8 lead at all
    state_ = State::Ground;
    return;
  }
  state_ = State::Utf8;
}

void KeyDecoder::FeedUtf8(std::uint8_t byte) {
  if (byte < lowest_ || byte > highest_) {
    // The character is cut short: it cannot be typed, and the byte starts something new.
    if (keepCharacter_) Push(KeyCode::Unmappable);
    state_ = State::Ground;
    FeedGround(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3Fu);
  lowest_ = 0x80;
  highest_ = 0xBF;
  if (--continuations_ > 0) return;
  state_ = State::Ground;
  if (keepCharacter_) keys_.push_back(CharacterKey(codePoint_));
}

bool KeyDecoder::Parameters(std::array<int, 2>& values, std::size_t& count) const {
  values = {0, 0};
  count = 0;
  if (length_ == 0) return true;
  count = 1;
  for (std::size_t i = 0; i < length_; ++i) {
    const std::uint8_t byte = sequence_[i];
    if (byte == ';') {
      if (++count > values.size()) return false;
    } else if (byte >= '0' && byte <= '9') {
      int& value = values[count - 1];
      value = value * 10 + (byte - '0');
      if (value > LargestParameter) return false;
    } else {
      return false;  // a private marker or sub-parameter: not a key
    }
  }
  return true;
}

void KeyDecoder::FinishCsi(std::uint8_t final) {
  std::array<int, 2> parameters{};
  std::size_t count = 0;
  if (!Parameters(parameters, count)) return;
  const bool plainFirst = parameters[0] <= 1;  // "CSI 1;5C": the first parameter is 1 or left out
  if (const auto kind = CursorKey(final)) {
    if (count <= 1 && plainFirst) keys_.push_back(WithCtrl(*kind, false));
    if (count == 2 && plainFirst) keys_.push_back(WithCtrl(*kind, HasCtrl(parameters[1])));
    return;
  }
  if (const int function = FunctionLetter(final); function > 0) {
    if (count == 2 && plainFirst) Push(KeyCode::Function, static_cast<std::uint8_t>(function));
    return;
  }
  if (final >= 'a' && final <= 'd') {
    // rxvt's Shift with the arrows
    constexpr KeyCode arrows[] = {KeyCode::Up, KeyCode::Down, KeyCode::Right, KeyCode::Left};
    if (count == 0) Push(arrows[final - 'a']);
    return;
  }
  if (const auto key = NumberedSequenceKey(final, parameters, count)) keys_.push_back(*key);
}

void KeyDecoder::FinishSs3(std::uint8_t final) {
  std::array<int, 2> parameters{};
  std::size_t count = 0;
  if (!Parameters(parameters, count)) return;
  // Old xterms send the modifier alone ("ESC O 5 C"), others after a 1 ("ESC O 1;5C").
  int modifier = 1;
  if (count == 1) modifier = parameters[0];
  if (count == 2) {
    if (parameters[0] > 1) return;
    modifier = parameters[1];
  }
  if (const auto kind = CursorKey(final)) {
    keys_.push_back(WithCtrl(*kind, HasCtrl(modifier)));
    return;
  }
  if (const int function = FunctionLetter(final); function > 0) {
    Push(KeyCode::Function, static_cast<std::uint8_t>(function));
    return;
  }
  if (count != 0) return;
  if (final >= 'a' && final <= 'd') {
    // rxvt's Ctrl with the arrows
    constexpr KeyCode arrows[] = {KeyCode::Up, KeyCode::Down, KeyCode::CtrlRight,
                                  KeyCode::CtrlLeft};
    Push(arrows[final - 'a']);
    return;
  }
  if (const auto key = KeypadKey(final)) keys_.push_back(*key);
}

void KeyDecoder::Timeout() {
  if (state_ == State::Escape) Push(KeyCode::Escape);
  Reset();
}

bool KeyDecoder::Waiting() const {
  return state_ != State::Ground;
}

std::optional<Key> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace zentharo
