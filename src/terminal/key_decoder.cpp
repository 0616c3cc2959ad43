#include "terminal/key_decoder.h"

#include "terminal/cp437.h"
#include "terminal/protocol_keys.h"

namespace zentharo {

namespace {

constexpr std::uint8_t BreakByte = 0x03;
constexpr std::uint8_t BellByte = 0x07;
constexpr std::uint8_t CancelByte = 0x18;         // CAN
constexpr std::uint8_t LastControlLetter = 0x1A;  // Ctrl+Z, also SUB
constexpr std::uint8_t EscapeByte = 0x1B;
constexpr char32_t StringTerminator = 0x9C;  // ST in its 8-bit form
constexpr int LargestParameter = 0x10FFFF;   // a code point, in a keyboard protocol's report
constexpr std::size_t MostParameterBytes = 16;
constexpr int MouseReportBytes = 3;  // button, column and row, after ESC [ M
constexpr int ModifyOtherKeys = 27;  // the first number of xterm's modifyOtherKeys reports

// A typed character: its code page 437 code where it has a glyph there that can be entered.
Key CharacterKey(char32_t character) {
  const auto code = UnicodeToCp437(character);
  if (!code || *code < 0x20) return Key{KeyKind::Unmappable, 0};
  return Key{KeyKind::Character, *code};
}

// How many continuation bytes a UTF-8 lead byte announces; 0 for a byte that leads nothing.
int ContinuationsAfter(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

// The bits of the code point a lead byte holds.
char32_t LeadBits(std::uint8_t lead, int continuations) {
  return lead & (0x7Fu >> (continuations + 1));
}

}  // namespace

void KeyDecoder::Push(KeyKind kind, std::uint8_t code) {
  Push(Key{kind, code});
}

void KeyDecoder::Push(Key key) {
  if (count_ == keys_.size()) return;  // the ring is full: the key is dropped
  keys_[(first_ + count_) % keys_.size()] = key;
  ++count_;
}

void KeyDecoder::Reset() {
  state_ = State::Ground;
  sequence_ = Sequence{};
  remaining_ = 0;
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
    case State::Sequence:
      FeedSequence(byte);
      break;
    case State::String:
      FeedString(byte);
      break;
    case State::StringEscape:
      Reset();
      if (byte == '\\') {
        EndString();  // a backslash is ST, the string's end
      } else {
        FeedEscape(byte);
      }
      break;
    case State::Mouse:
      if (--remaining_ == 0) Reset();
      break;
    case State::Utf8:
      FeedUtf8(byte);
      break;
  }
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (const char byte : bytes) Feed(static_cast<std::uint8_t>(byte));
}

void KeyDecoder::FeedGround(std::uint8_t byte) {
  if (byte == EscapeByte) {
    Reset();
    state_ = State::Escape;
  } else if (byte < 0x80) {
    PushAsciiKey(byte);
    // The LF some terminals send after a CR is part of the same Enter.
    afterCarriageReturn_ = byte == '\r';
  } else if (utf8_) {
    StartUtf8(byte);
  } else if (byte >= 0xA0) {
    Push(CharacterKey(byte));  // Latin-1: the byte is the code point
  } else {
    Push(KeyKind::Unmappable);
  }
}

// The key an ASCII byte stands for on its own.
void KeyDecoder::PushAsciiKey(std::uint8_t byte) {
  switch (byte) {
    case EscapeByte:
      Push(KeyKind::Escape);
      return;
    case '\r':
    case '\n':
      Push(KeyKind::Enter);
      return;
    case 0x7F:
    case 0x08:
      Push(KeyKind::Backspace);
      return;
    case '\t':
      Push(KeyKind::Tab);
      return;
    case BreakByte:
      Push(KeyKind::Break);
      return;
    default:
      break;
  }
  if (byte >= 0x01 && byte <= LastControlLetter) {
    Push(KeyKind::Control, byte);
  } else if (byte >= 0x20) {
    Push(KeyKind::Character, byte);
  }
  // NUL and 0x1C to 0x1F: no key of the console
}

void KeyDecoder::FeedEscape(std::uint8_t byte) {
  switch (byte) {
    case '[':
      StartSequence(Introducer::Csi);
      return;
    case 'O':
      StartSequence(Introducer::Ss3);
      return;
    case ']':  // OSC
    case 'P':  // DCS
    case 'X':  // SOS
    case '^':  // PM
    case '_':  // APC
      // A string: what terminals send as replies (colours, titles, versions, settings).
      StartString(byte);
      return;
    default:
      break;
  }
  // A byte that begins no sequence: the Esc was a key of its own, typed just before this one (or
  // sent by a terminal that sends Alt+key as Esc and the key). Neither is lost.
  Push(KeyKind::Escape);
  state_ = State::Ground;
  FeedGround(byte);
}

void KeyDecoder::StartSequence(Introducer start) {
  Reset();
  state_ = State::Sequence;
  sequence_.Start = start;
}

// ESC [ or ESC O, parameter bytes (0x30 to 0x3F), intermediate bytes (0x20 to 0x2F) and a final
// byte (0x40 to 0x7E); the table of key sequences says which key, if any, the whole stands for.
void KeyDecoder::FeedSequence(std::uint8_t byte) {
  if (byte < 0x20 || byte >= 0x7F) {
    // A control or high byte cannot be part of a sequence: what came before is dropped and the
    // byte is taken on its own.
    Reset();
    FeedGround(byte);
    return;
  }
  Sequence& sequence = sequence_;
  const bool wellFormed = !sequence.Malformed && sequence.Intermediates == 0;
  // The Linux console sends F1 to F5 as ESC [ [ and a letter, where "[" would otherwise be the
  // final byte of a CSI sequence: after ESC [ [ whatever byte comes next is the final one, a
  // parameter or intermediate byte too.
  if (sequence.Start != Introducer::Linux) {
    if (byte >= 0x30 && byte <= 0x3F) {
      FeedParameter(byte);
      return;
    }
    if (byte < 0x30) {
      // An intermediate byte: no key sends one, except that rxvt ends its Shift forms with "$"
      // ("CSI 7 $"). A report such as "CSI ? 1 ; 2 $ y" goes on to its final byte and is
      // dropped.
      if (byte == '$' && wellFormed) {
        if (const auto key = SequenceKey(sequence.Start, sequence.Parameters, byte)) {
          Reset();
          Push(*key);
          return;
        }
      }
      ++sequence.Intermediates;
      return;
    }
    if (byte == '[' && sequence.Start == Introducer::Csi && sequence.ParameterBytes == 0 &&
        wellFormed) {
      sequence.Start = Introducer::Linux;
      return;
    }
  }
  const Sequence ended = sequence;
  Reset();
  EndSequence(ended, byte);
}

// A sequence has come to its final byte: a key, the start of a mouse report, the device
// attributes reply, or nothing.
void KeyDecoder::EndSequence(const Sequence& ended, std::uint8_t final) {
  if (ended.Start == Introducer::Csi && ended.Marker == '?' && final == 'c' &&
      ended.Intermediates == 0) {
    attributesReplied_ = true;  // however many parameters it has
    return;
  }
  if (ended.Malformed || ended.Intermediates != 0) return;
  const SequenceParameters& parameters = ended.Parameters;
  if (ended.Start == Introducer::Csi && final == 'u' && parameters.Count >= 1) {
    PushProtocolKey(parameters.Values[0], parameters.Values[1]);  // kitty's "CSI code;mods u"
    return;
  }
  if (ended.Start == Introducer::Csi && final == '~' && parameters.Count == 3 &&
      parameters.Values[0] == ModifyOtherKeys) {
    PushProtocolKey(parameters.Values[2], parameters.Values[1]);  // "CSI 27;mods;code ~"
    return;
  }
  if (ended.Start == Introducer::Csi && ended.ParameterBytes == 0 && final == 'M') {
    state_ = State::Mouse;  // an X10 mouse report: ESC [ M and three bytes of any value
    remaining_ = MouseReportBytes;
    return;
  }
  if (const auto key = SequenceKey(ended.Start, ended.Parameters, final)) Push(*key);
}

// A key reported by a keyboard protocol: the keys its legacy bytes would be.
void KeyDecoder::PushProtocolKey(int code, int modifiers) {
  const auto key = ProtocolKeyOf(code, modifiers);
  if (!key) return;
  if (key->Escape) Push(KeyKind::Escape);
  // A reported Enter is the whole key: no LF of a CR LF pair follows it.
  if (key->Character < 0x80) {
    PushAsciiKey(static_cast<std::uint8_t>(key->Character));
  } else {
    Push(CharacterKey(key->Character));
  }
}

void KeyDecoder::FeedParameter(std::uint8_t byte) {
  Sequence& sequence = sequence_;
  SequenceParameters& parameters = sequence.Parameters;
  if (++sequence.ParameterBytes == 1 && byte >= '<') sequence.Marker = byte;
  if (sequence.ParameterBytes > MostParameterBytes) sequence.Malformed = true;
  if (sequence.Malformed) return;
  if (byte == ';') {
    if (parameters.Count == 0) parameters.Count = 1;
    if (++parameters.Count > parameters.Values.size()) sequence.Malformed = true;
  } else if (byte <= '9') {
    if (parameters.Count == 0) parameters.Count = 1;
    int& value = parameters.Values[parameters.Count - 1];
    value = value * 10 + (byte - '0');
    if (value > LargestParameter) sequence.Malformed = true;
  } else {
    sequence.Malformed = true;  // a private marker or sub-parameter: not a key
  }
}

// An OSC, DCS, SOS, PM or APC string ends at BEL, at ESC \ or at an 8-bit ST, and CAN or SUB
// cancel it, as in terminals. No reply holds a control byte, so any other control byte ends the
// string too and is taken as the key it is (Enter, Backspace, a break), and an ESC that does not
// begin ST begins whatever follows it: text typed after a lone ESC ] is lost only until the next
// such key, or the timeout. Nothing of the string is kept but the first bytes of what may be a
// reply to the cursor queries, so its length costs nothing.
void KeyDecoder::FeedString(std::uint8_t byte) {
  switch (byte) {
    case BellByte:
      EndString();
      Reset();
      return;
    case CancelByte:
    case LastControlLetter:  // SUB
      Reset();
      return;
    case EscapeByte:
      Reset();
      state_ = State::StringEscape;
      return;
    default:
      break;
  }
  if (byte < 0x20 || byte == 0x7F) {
    Reset();
    FeedGround(byte);
    return;
  }
  if (!utf8_) {
    if (byte == StringTerminator) {
      EndString();
      Reset();
      return;
    }
    KeepStringByte(byte);
    return;
  }
  // In UTF-8 the string's characters are followed, so that a continuation byte 0x9C is text and
  // ST is either the lone byte 0x9C or the character U+009C.
  if (remaining_ > 0 && byte >= 0x80 && byte <= 0xBF) {
    KeepStringByte(byte);
    codePoint_ = (codePoint_ << 6) | (byte & 0x3Fu);
    if (--remaining_ == 0 && codePoint_ == StringTerminator) {
      EndString();
      Reset();
    }
    return;
  }
  if (byte == StringTerminator) {
    EndString();
    Reset();
    return;
  }
  KeepStringByte(byte);
  remaining_ = ContinuationsAfter(byte);
  codePoint_ = LeadBits(byte, remaining_);
}

void KeyDecoder::StartString(std::uint8_t introducer) {
  Reset();
  state_ = State::String;
  stringIntroducer_ = introducer;
  keepingString_ = true;
  string_.Clear();
}

// A reply to the cursor queries is short printable ASCII: a string with anything else is not one.
void KeyDecoder::KeepStringByte(std::uint8_t byte) {
  if (keepingString_) keepingString_ = string_.Append(byte);
}

// A string has ended (not been cut short): the replies to the cursor queries are kept.
void KeyDecoder::EndString() {
  if (!keepingString_) return;
  keepingString_ = false;
  const std::string_view text = string_.View();
  if (stringIntroducer_ == ']' && text.starts_with("12;")) {
    colourReply_.Assign(text.substr(3));
  } else if (stringIntroducer_ == 'P' && (text.starts_with("1$r") || text.starts_with("0$r")) &&
             text.ends_with(" q")) {
    // "1$r" marks a valid request; older xterms wrote "0$r" for it.
    styleReply_.Assign(text.substr(3));
  }
}

bool KeyDecoder::ReplyText::Append(std::uint8_t byte) {
  if (byte < 0x20 || byte > 0x7E || length_ == bytes_.size()) return false;
  bytes_[length_++] = static_cast<char>(byte);
  return true;
}

void KeyDecoder::ReplyText::Assign(std::string_view text) {
  length_ = 0;
  for (const char c : text) Append(static_cast<std::uint8_t>(c));
}

void KeyDecoder::StartUtf8(std::uint8_t lead) {
  remaining_ = ContinuationsAfter(lead);
  if (remaining_ == 0) {
    Push(KeyKind::Unmappable);  // a stray continuation byte, or no UTF-8 lead at all
    state_ = State::Ground;
    return;
  }
  codePoint_ = LeadBits(lead, remaining_);
  lowest_ = 0x80;
  highest_ = 0xBF;
  if (lead == 0xE0) lowest_ = 0xA0;   // no overlong forms
  if (lead == 0xED) highest_ = 0x9F;  // no surrogates
  if (lead == 0xF0) lowest_ = 0x90;
  if (lead == 0xF4) highest_ = 0x8F;  // nothing beyond U+10FFFF
  state_ = State::Utf8;
}

void KeyDecoder::FeedUtf8(std::uint8_t byte) {
  if (byte < lowest_ || byte > highest_) {
    // The character is cut short: it cannot be typed, and the byte starts something new.
    Push(KeyKind::Unmappable);
    state_ = State::Ground;
    FeedGround(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3Fu);
  lowest_ = 0x80;
  highest_ = 0xBF;
  if (--remaining_ > 0) return;
  state_ = State::Ground;
  Push(CharacterKey(codePoint_));
}

void KeyDecoder::Discard() {
  Timeout();
  while (Next()) {
  }
}

void KeyDecoder::Timeout() {
  // A lone Esc, also one that cut a string short, is the Esc key.
  if (state_ == State::Escape || state_ == State::StringEscape) Push(KeyKind::Escape);
  // A character cut short by the timeout is cut short as by another byte: it cannot be typed.
  if (state_ == State::Utf8) Push(KeyKind::Unmappable);
  // "CSI M" with nothing after it is st's Ctrl+Delete: a mouse report's three bytes come with the
  // CSI M, in the same write.
  if (state_ == State::Mouse && remaining_ == MouseReportBytes) Push(KeyKind::Delete);
  afterCarriageReturn_ = false;
  Reset();
}

bool KeyDecoder::Waiting() const {
  return state_ != State::Ground || afterCarriageReturn_;
}

std::optional<Key> KeyDecoder::Next() {
  if (count_ == 0) return std::nullopt;
  const Key key = keys_[first_];
  first_ = (first_ + 1) % keys_.size();
  --count_;
  return key;
}

}  // namespace zentharo
