// Console key records to the bytes the shared key decoder reads, and from there to keys.
#include "win/console_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"
#include "win/fake_console.h"

namespace zentharo {
namespace {

using testing::KeyPress;

// One side stands in for Shift, Ctrl and Alt, but the console reports left and right Ctrl as
// separate bits, so the right one has its own case to show that either gives the same modifier
// digit.
constexpr std::uint32_t Shift = console::ShiftPressed;
constexpr std::uint32_t Ctrl = console::LeftCtrlPressed;
constexpr std::uint32_t RightCtrl = console::RightCtrlPressed;
constexpr std::uint32_t Alt = console::LeftAltPressed;

// One ConsoleKeys takes the whole list, since a surrogate pair arrives as two records and its
// first half must be remembered until the second. Only the bytes up to the final count are
// returned, so the unused rest of the buffer never shows in a comparison.
std::string BytesOf(const std::vector<ConsoleEvent>& events, std::size_t room = 64) {
  ConsoleKeys keys;
  std::vector<std::uint8_t> out(room);
  std::size_t used = 0;
  // Append is given the bytes used so far and returns the new total, not the number it added, so
  // each record's bytes follow the last one's.
  for (const ConsoleEvent& event : events) used = keys.Append(event, out, used);
  return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(used)};
}

// Key code and character stay as they were, which the Alt numpad case depends on: a release of key
// 18 that carries a character gives that character, while the other releases give nothing.
ConsoleEvent Released(ConsoleEvent event) {
  event.KeyDown = false;
  return event;
}

// A held key can arrive as one record with a count, so a single 'a' record with 3 here must come
// out as three bytes.
ConsoleEvent Repeated(ConsoleEvent event, std::uint16_t times) {
  event.Repeat = times;
  return event;
}

struct RecordCase {
  const char* Name;
  std::vector<ConsoleEvent> Events;
  std::string_view Bytes;  // xterm's bytes for the same keys
};

// The digit after the semicolon is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl: Shift gives 2,
// Ctrl gives 5 and all three give 8. An arrow without a modifier has no digits, so a modified one
// gains a leading 1 as well, as in ESC [1;5D.
TEST(ConsoleKeys, RecordsGiveTheBytesOfTheSameKeys) {
  const std::vector<RecordCase> cases{
      // wine's records for Up and '5', as it delivers them
      {"up without a character", {KeyPress(38, 0)}, "\x1b[A"},
      {"digit with its character", {KeyPress(53, u'5')}, "5"},
      {"down right left",
       {KeyPress(40, 0), KeyPress(39, 0), KeyPress(37, 0)},
       "\x1b[B\x1b[C\x1b[D"},
      {"home end", {KeyPress(36, 0), KeyPress(35, 0)}, "\x1b[H\x1b[F"},
      {"insert delete", {KeyPress(45, 0), KeyPress(46, 0)}, "\x1b[2~\x1b[3~"},
      {"page up and down", {KeyPress(33, 0), KeyPress(34, 0)}, "\x1b[5~\x1b[6~"},
      {"f1 to f4",
       {KeyPress(112, 0), KeyPress(113, 0), KeyPress(114, 0), KeyPress(115, 0)},
       "\x1bOP\x1bOQ\x1bOR\x1bOS"},
      {"f5 f10 f11 f12",
       {KeyPress(116, 0), KeyPress(121, 0), KeyPress(122, 0), KeyPress(123, 0)},
       "\x1b[15~\x1b[21~\x1b[23~\x1b[24~"},
      {"ctrl left", {KeyPress(37, 0, Ctrl)}, "\x1b[1;5D"},
      {"right ctrl end", {KeyPress(35, 0, RightCtrl)}, "\x1b[1;5F"},
      {"ctrl home", {KeyPress(36, 0, Ctrl)}, "\x1b[1;5H"},
      {"shift f5", {KeyPress(116, 0, Shift)}, "\x1b[15;2~"},
      {"ctrl f1", {KeyPress(112, 0, Ctrl)}, "\x1b[1;5P"},
      {"ctrl shift alt delete", {KeyPress(46, 0, Ctrl | Shift | Alt)}, "\x1b[3;8~"},
      {"ctrl letter with its control character", {KeyPress('A', 0x01, Ctrl)}, "\x01"},
      {"ctrl c as a key", {KeyPress('C', 0x03, Ctrl)}, "\x03"},
      {"enter backspace escape tab",
       {KeyPress(13, u'\r'), KeyPress(8, 8), KeyPress(27, 27), KeyPress(9, u'\t')},
       "\r\x08\x1b\t"},
      {"latin small e acute", {KeyPress(0, u'\u00e9')}, "\xc3\xa9"},
      {"box drawing", {KeyPress(0, u'\u2550')}, "\xe2\x95\x90"},
      {"a surrogate pair", {KeyPress(0, 0xD83D), KeyPress(0, 0xDE00)}, "\xf0\x9f\x98\x80"},
      {"a lone second half", {KeyPress(0, 0xDE00), KeyPress(53, u'5')}, "5"},
      {"releases give nothing", {Released(KeyPress(53, u'5')), Released(KeyPress(38, 0))}, ""},
      {"shift and ctrl alone give nothing", {KeyPress(16, 0, Shift), KeyPress(17, 0, Ctrl)}, ""},
      {"alt numpad code on the release of alt", {Released(KeyPress(18, u'\u00e9'))}, "\xc3\xa9"},
      {"a repeated key", {Repeated(KeyPress('A', u'a'), 3)}, "aaa"},
      {"a repeated arrow", {Repeated(KeyPress(37, 0), 2)}, "\x1b[D\x1b[D"},
  };
  for (const RecordCase& c : cases) {
    EXPECT_EQ(BytesOf(c.Events), c.Bytes) << c.Name;
  }
}

// An arrow takes three bytes, so a room of 8 holds two of them and leaves two bytes unused instead
// of starting a third. Letters take one byte each and fill a room of 4 exactly.
TEST(ConsoleKeys, ARepeatStopsAtTheRoomLeftAndNeverSplitsAKey) {
  EXPECT_EQ(BytesOf({Repeated(KeyPress(37, 0), 5)}, 8), "\x1b[D\x1b[D");
  EXPECT_EQ(BytesOf({Repeated(KeyPress('A', u'a'), 9)}, 4), "aaaa");
}

// Joins the two halves: a record becomes bytes, and the decoder must turn those bytes into the key
// that was pressed. Byte 0x03 has to arrive as Break, not as a character, and the three bytes of
// U+2550 as the single code 205.
TEST(ConsoleKeys, TheDecoderReadsTheRecordsBytesAsTheKeys) {
  struct DecodedCase {
    ConsoleEvent Event;
    Key Expected;
  };
  const std::vector<DecodedCase> cases{
      {KeyPress(38, 0), Key{KeyKind::Up}},
      {KeyPress(40, 0), Key{KeyKind::Down}},
      {KeyPress(36, 0), Key{KeyKind::Home}},
      {KeyPress(35, 0), Key{KeyKind::End}},
      {KeyPress(45, 0), Key{KeyKind::Insert}},
      {KeyPress(46, 0), Key{KeyKind::Delete}},
      {KeyPress(37, 0, Ctrl), Key{KeyKind::CtrlLeft}},
      {KeyPress(39, 0, Ctrl), Key{KeyKind::CtrlRight}},
      {KeyPress(36, 0, Ctrl), Key{KeyKind::CtrlHome}},
      {KeyPress(35, 0, Ctrl), Key{KeyKind::CtrlEnd}},
      {KeyPress(116, 0), Key{KeyKind::Function, 5}},
      {KeyPress(123, 0), Key{KeyKind::Function, 12}},
      {KeyPress('C', 0x03, Ctrl), Key{KeyKind::Break}},
      {KeyPress(53, u'5'), Key{KeyKind::Character, '5'}},
      {KeyPress(0, u'\u2550'), Key{KeyKind::Character, 205}},  // CP437's double horizontal line
  };
  for (const DecodedCase& c : cases) {
    // A new decoder for each case, so nothing left over from one sequence can change how the next
    // is read.
    KeyDecoder decoder(true);
    for (const char byte : BytesOf({c.Event})) decoder.Feed(static_cast<std::uint8_t>(byte));
    // ESC alone is a key and also the start of longer sequences, so the decoder is told that no
    // more bytes are coming before it is asked for the key.
    decoder.Timeout();
    const auto key = decoder.Next();
    ASSERT_TRUE(key.has_value()) << c.Event.VirtualKey;
    EXPECT_EQ(*key, c.Expected) << c.Event.VirtualKey;
  }
}

}  // namespace
}  // namespace zentharo
