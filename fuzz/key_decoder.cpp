// The key decoder fed any bytes, with timeouts between them where the input says. The first byte
// chooses the decoder (bit 0: UTF-8) and the check (bits 1 and 2); the second is the byte value
// that stands for a timeout instead of being fed.
//  - Every key is well formed: characters are codes 32 to 255, Ctrl+letters the bytes that have
//    no key of their own, function keys F1 to F12, and no other key carries a code.
//  - One byte gives at most two keys (a cut-off character, then the byte's own key), a timeout at
//    most one (Esc, or a character it cuts off), and after a timeout the decoder waits for nothing.
//  - After any bytes, a timeout brings it back: typed text and a key sequence then decode exactly.
//  - An escape sequence of any parameters and intermediates ends at its final byte and gives at
//    most one key, and a CSI sequence never gives a typed character.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

using zentharo::Key;
using zentharo::KeyCode;
using zentharo::KeyDecoder;

void Check(bool holds, const char* what, std::size_t at) {
  if (holds) return;
  std::fprintf(stderr, "%s, at input byte %zu\n", what, at);
  std::abort();
}

bool WellFormed(const Key& key) {
  switch (key.Kind) {
    case KeyCode::Character:
      return key.Code >= 32;
    case KeyCode::Function:
      return key.Code >= 1 && key.Code <= 12;
    case KeyCode::Control:
      // 3 is the break key, 8 Backspace, 9 Tab, 10 and 13 Enter.
      return key.Code >= 1 && key.Code <= 26 && key.Code != 3 && key.Code != 8 && key.Code != 9 &&
             key.Code != 10 && key.Code != 13;
    case KeyCode::EndOfInput:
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

void Feed(KeyDecoder& decoder, std::string_view bytes) {
  for (const char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c));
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
  Feed(decoder, "a7\x1b[1;5D\x1bOH\x1b[3~z");
  decoder.Timeout();
  Drain(decoder, size, &keys);
  const std::vector<Key> expected{{KeyCode::Character, 'a'}, {KeyCode::Character, '7'},
                                  {KeyCode::CtrlLeft, 0},    {KeyCode::Home, 0},
                                  {KeyCode::Delete, 0},      {KeyCode::Character, 'z'}};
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
  if (final == '[' && parameters == 0 && intermediates == 0) final = ']';  // ESC [ [ goes on
  decoder.Feed(final);
  Check(!decoder.Waiting(), "a sequence did not end at its final byte", i);
  std::vector<Key> keys;
  Drain(decoder, i, &keys);
  Check(keys.size() <= 1, "a sequence gave more than one key", i);
  if (csi && !keys.empty()) {
    Check(keys[0].Kind != KeyCode::Character && keys[0].Kind != KeyCode::Unmappable,
          "a CSI sequence typed a character", i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  KeyDecoder decoder((data[0] & 1) != 0);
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
