// The key decoder fed any bytes, with timeouts between them where the input says. The first byte
// chooses the decoder (bit 0: UTF-8) and the check (bit 3: a reply, else bits 1 and 2); in a free
// run, the second is the byte value that stands for a timeout instead of being fed.
//  - Every key is well formed: characters are codes 32 to 255, Ctrl+letters the bytes that have
//    no key of their own, function keys F1 to F12, and no other key carries a code.
//  - One byte gives at most two keys (a cut-off character, then the byte's own key), a timeout at
//    most one (Esc, or a character it cuts off), and after a timeout the decoder waits for nothing.
//  - After any bytes, a timeout brings it back: typed text and a key sequence then decode exactly.
//  - An escape sequence of any parameters and intermediates ends at its final byte and gives at
//    most one key, and a CSI sequence never gives a typed character, except a keyboard
//    protocol's report (CSI ... u or ~), which may type one, after an Esc for Alt.
//  - A terminal reply (an OSC, DCS, SOS, PM or APC string of any text, ended by BEL, ESC \ or
//    ST) and an X10 mouse report give no key, and the key typed next comes through.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"
#include "terminal/utf8.h"

namespace {

using zentharo::Key;
using zentharo::KeyDecoder;
using zentharo::KeyKind;
using zentharo::Utf8Of;

void Check(bool holds, const char* what, std::size_t at) {
  if (holds) return;
  std::fprintf(stderr, "%s, at input byte %zu\n", what, at);
  std::abort();
}

bool WellFormed(const Key& key) {
  switch (key.Kind) {
    case KeyKind::Character:
      return key.Code >= 32;
    case KeyKind::Function:
      return key.Code >= 1 && key.Code <= 12;
    case KeyKind::Control:
      // 3 is the break key, 8 Backspace, 9 Tab, 10 and 13 Enter.
      return key.Code >= 1 && key.Code <= 26 && key.Code != 3 && key.Code != 8 && key.Code != 9 &&
             key.Code != 10 && key.Code != 13;
    case KeyKind::EndOfInput:
      return false;  // only the terminal knows its input has closed
    default:
      return key.Code == 0;
  }
}

// Takes every key out, checking each; returns how many there were.
std::size_t Drain(KeyDecoder& decoder, std::size_t at, std::vector<Key>* keys = nullptr) {
  std::size_t count = 0;
  while (const auto key = decoder.Next()) {
    Check(WellFormed(*key), "a malformed key", at);
    if (keys != nullptr) keys->push_back(*key);
    ++count;
  }
  return count;
}

// Any bytes and timeouts, then proof that the decoder has recovered.
void FreeRun(KeyDecoder& decoder, const std::uint8_t* data, std::size_t size,
             std::uint8_t timeout) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == timeout) {
      decoder.Timeout();
      Check(Drain(decoder, i) <= 1, "a timeout gave more than one key", i);
      Check(!decoder.Waiting(), "waiting after a timeout", i);
    } else {
      decoder.Feed(data[i]);
      Check(Drain(decoder, i) <= 2, "a byte gave more than two keys", i);
    }
  }
  decoder.Timeout();
  Drain(decoder, size);
  std::vector<Key> keys;
  decoder.Feed("a7\x1b[1;5D\x1bOH\x1b[3~z");
  decoder.Timeout();
  Drain(decoder, size, &keys);
  const std::vector<Key> expected{{KeyKind::Character, 'a'}, {KeyKind::Character, '7'},
                                  {KeyKind::CtrlLeft, 0},    {KeyKind::Home, 0},
                                  {KeyKind::Delete, 0},      {KeyKind::Character, 'z'}};
  Check(keys == expected, "keys after a timeout decoded wrongly", size);
}

// ESC [ or ESC O, parameter bytes (0x30 to 0x3F), intermediate bytes (0x20 to 0x2F, "$" left
// out: rxvt ends keys with it), and a final byte (0x40 to 0x7E), all taken from the input.
void OneSequence(KeyDecoder& decoder, const std::uint8_t* data, std::size_t size, bool csi) {
  std::size_t i = 0;
  decoder.Feed(0x1B);
  decoder.Feed(csi ? '[' : 'O');
  const std::size_t parameters = size > 0 ? data[i++] % 24 : 0;
  const std::size_t intermediates = i < size ? data[i++] % 3 : 0;
  for (std::size_t n = 0; n < parameters && i < size; ++n) decoder.Feed(0x30 + data[i++] % 16);
  for (std::size_t n = 0; n < intermediates && i < size; ++n) {
    auto byte = static_cast<std::uint8_t>(0x20 + data[i++] % 16);
    if (byte == '$') byte = '!';
    decoder.Feed(byte);
  }
  auto final = static_cast<std::uint8_t>(0x40 + (i < size ? data[i] % 63 : 0));
  if (parameters == 0 && intermediates == 0) {
    if (final == '[') final = ']';         // ESC [ [ goes on
    if (csi && final == 'M') final = 'L';  // ESC [ M is a mouse report, three bytes longer
  }
  decoder.Feed(final);
  Check(!decoder.Waiting(), "a sequence did not end at its final byte", i);
  std::vector<Key> keys;
  Drain(decoder, i, &keys);
  // A keyboard protocol's report (CSI ... u, CSI 27;... ~) is the key its legacy bytes would be:
  // a character, or with Alt an Esc before it.
  const bool report = csi && intermediates == 0 && (final == 'u' || final == '~');
  if (report && keys.size() == 2) {
    Check(keys[0] == Key{KeyKind::Escape, 0}, "a report's first key of two is not Esc", i);
    keys.erase(keys.begin());
  }
  Check(keys.size() <= 1, "a sequence gave more than one key", i);
  if (csi && !report && !keys.empty()) {
    Check(keys[0].Kind != KeyKind::Character && keys[0].Kind != KeyKind::Unmappable,
          "a CSI sequence typed a character", i);
  }
}

// A reply or a mouse report, then a typed character.
void OneReply(KeyDecoder& decoder, const std::uint8_t* data, std::size_t size, bool utf8) {
  if (size < 2) return;
  const std::size_t kind = data[0] % 5;
  const std::size_t terminator = data[1] % 4;
  std::string bytes = "\x1b";
  if (kind == 4) {
    bytes += "[M";
    for (std::size_t i = 2; i < 5; ++i) bytes += static_cast<char>(i < size ? data[i] : ' ');
  } else {
    bytes += "]PX^_"[kind];
    for (std::size_t i = 2; i < size; ++i) {
      std::uint8_t byte = data[i];
      if (byte < 0x20) byte |= 0x40;                 // no control byte in a reply
      if (byte == 0x7F || byte == 0x9C) byte = '?';  // nor DEL or ST
      if (byte >= 0x80 && utf8) {
        bytes += Utf8Of(byte);  // the character U+0080 to U+00FF
      } else {
        bytes += static_cast<char>(byte);
      }
    }
    constexpr std::string_view terminators[] = {"\x07", "\x1b\\", "\x9c", "\xc2\x9c"};
    bytes += terminators[!utf8 && terminator == 3 ? 2 : terminator];
  }
  decoder.Feed(bytes);
  Check(!decoder.Waiting(), "a reply did not end at its end", size);
  Check(Drain(decoder, size) == 0, "a reply gave a key", size);
  std::vector<Key> keys;
  decoder.Feed("a");
  Drain(decoder, size, &keys);
  Check(keys == std::vector<Key>{{KeyKind::Character, 'a'}}, "the key after a reply was lost",
        size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  KeyDecoder decoder(utf8);
  if ((data[0] & 8) != 0) {
    OneReply(decoder, data + 1, size - 1, utf8);
    return 0;
  }
  switch ((data[0] >> 1) & 3) {
    case 0:
    case 1:
      FreeRun(decoder, data + 2, size - 2, data[1]);
      break;
    case 2:
      OneSequence(decoder, data + 1, size - 1, true);
      break;
    case 3:
      OneSequence(decoder, data + 1, size - 1, false);
      break;
  }
  return 0;
}
