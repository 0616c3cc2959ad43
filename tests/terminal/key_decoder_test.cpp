/*
 * Feeds raw terminal input to a KeyDecoder and compares the keys that come out with tables written
 * by hand. Rows of Case go through ExpectAll to Decode, which gives each row a fresh decoder,
 * takes the keys out after every byte and ends with a timeout, so rows share no state. Other tests
 * drive the decoder directly, because there the moment matters: whether it still waits, what the
 * timeout settles, which replies are kept and what becomes of keys left in the ring. Expected
 * character codes are those of code page 437, not Unicode.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A namespace of its own, so that a build that compiles a test program as one file sees no two
// helpers of one name.
namespace zentharo::key_decoder_tests {

// The casts print both fields as numbers; a std::uint8_t streamed as it is would appear as a
// character, perhaps an unprintable one.
void PrintTo(const Key& key, std::ostream* os) {
  *os << "{kind " << static_cast<int>(key.Kind) << ", code " << static_cast<int>(key.Code) << "}";
}

namespace {

// The code stays 0 for kinds that carry none. Control is given the value of its control byte, such
// as 11 for Ctrl+K.
Key K(KeyKind kind, std::uint8_t code = 0) {
  return Key{kind, code};
}
// The code is one of code page 437, which agrees with ASCII from 32 to 126: C('A') is 65, while e
// acute is C(130) and not 233.
Key C(std::uint8_t code) {
  return Key{KeyKind::Character, code};
}
Key F(std::uint8_t number) {
  return Key{KeyKind::Function, number};
}
// Expected once for a well-formed character that has no code to type, and also for malformed or
// cut-short input, so that such input is not silently lost.
const Key Unmappable = K(KeyKind::Unmappable);

// Feeds the bytes, then lets the timeout pass, and returns every key decoded.
std::vector<Key> Decode(const std::string& bytes, bool utf8 = true) {
  KeyDecoder decoder(utf8);
  std::vector<Key> keys;
  for (const char byte : bytes) {
    // The keys are taken out after every byte, so a long row cannot fill the ring and lose keys
    // that way.
    decoder.Feed(static_cast<std::uint8_t>(byte));
    while (const auto key = decoder.Next()) keys.push_back(*key);
  }
  // The timeout settles what the last byte left open: a lone Esc becomes the Escape key and a
  // character cut short becomes Unmappable. Without this call a row ending in Esc would miss its
  // last key.
  decoder.Timeout();
  while (const auto key = decoder.Next()) keys.push_back(*key);
  return keys;
}

// One row: the bytes as a terminal sends them and the exact keys in order. An empty Keys list
// means that the bytes must be swallowed without a trace.
struct Case {
  const char* Name;
  // A string built from a plain literal stops at the first NUL, so a row that holds one has to
  // pass its length. The NUL row passes 7: a, the NUL, four control bytes and b.
  std::string Bytes;
  std::vector<Key> Keys;
};

// The flag picks the input encoding for the whole table, true for UTF-8 and false for Latin-1. A
// failed row does not stop the others, and its name is in the message.
void ExpectAll(const std::vector<Case>& cases, bool utf8 = true) {
  for (const Case& c : cases) EXPECT_EQ(Decode(c.Bytes, utf8), c.Keys) << c.Name;
}

TEST(KeyDecoder, CharactersAndControlBytes) {
  // CR gives Enter at once and an LF right after it is swallowed, but just one: CR LF LF is two
  // Enters, and so is CR x LF. An LF that comes first does not swallow a CR. Some literals are
  // split in two because a hex escape would take a following b as one more digit.
  ExpectAll({
      {"printable ASCII", "Az 1~", {C('A'), C('z'), C(' '), C('1'), C('~')}},
      {"CR", "\r", {K(KeyKind::Enter)}},
      {"LF", "\n", {K(KeyKind::Enter)}},
      {"CR LF is one Enter", "\r\n", {K(KeyKind::Enter)}},
      {"CR CR", "\r\r", {K(KeyKind::Enter), K(KeyKind::Enter)}},
      {"LF CR", "\n\r", {K(KeyKind::Enter), K(KeyKind::Enter)}},
      {"CR LF LF", "\r\n\n", {K(KeyKind::Enter), K(KeyKind::Enter)}},
      {"CR then a character then LF", "\rx\n", {K(KeyKind::Enter), C('x'), K(KeyKind::Enter)}},
      {"DEL", "\x7f", {K(KeyKind::Backspace)}},
      {"BS", "\b", {K(KeyKind::Backspace)}},
      {"Tab", "\t", {K(KeyKind::Tab)}},
      {"Ctrl+C", "\x03", {K(KeyKind::Break)}},
      {"Ctrl+A", "\x01", {K(KeyKind::Control, 1)}},
      {"Ctrl+K", "\x0b", {K(KeyKind::Control, 11)}},
      {"Ctrl+N", "\x0e", {K(KeyKind::Control, 14)}},
      {"Ctrl+Z", "\x1a", {K(KeyKind::Control, 26)}},
      {"NUL and 0x1C to 0x1F are dropped",
       std::string("a\0\x1c\x1d\x1e\x1f"
                   "b",
                   7),
       {C('a'), C('b')}},
  });
}

TEST(KeyDecoder, Utf8) {
  // E2 95 94 carries 0x2, 0x15 and 0x14, which make U+2554, code 201. The number of Unmappable
  // keys shows where decoding gave up: E2 95 is a valid beginning, so cutting it short costs one
  // key, while in E0 80 80 the second byte is already not allowed after E0, so the lead and both
  // stray bytes count separately. The same goes for ED A0 and F4 90. The smiley has code 1, but a
  // Character key does not carry a code below 32.
  ExpectAll({
      {"e acute", "\xc3\xa9", {C(130)}},
      {"double top left corner", "\xe2\x95\x94", {C(201)}},
      {"micro sign", "\xc2\xb5", {C(230)}},
      {"Greek mu", "\xce\xbc", {C(230)}},
      {"no-break space", "\xc2\xa0", {C(255)}},
      {"house", "\xe2\x8c\x82", {C(127)}},
      {"euro sign has no code", "\xe2\x82\xac", {Unmappable}},
      {"smiley has only a code below 32", "\xe2\x98\xba", {Unmappable}},
      {"four-byte character", "\xf0\x9f\x98\x80", {Unmappable}},
      {"C1 control", "\xc2\x85", {Unmappable}},
      {"stray continuation byte", "\x80", {Unmappable}},
      {"cut short by ASCII",
       "\xc3"
       "a",
       {Unmappable, C('a')}},
      {"cut short by Enter", "\xe2\x95\r", {Unmappable, K(KeyKind::Enter)}},
      {"overlong slash", "\xc0\xaf", {Unmappable, Unmappable}},
      {"overlong three bytes", "\xe0\x80\x80", {Unmappable, Unmappable, Unmappable}},
      {"surrogate", "\xed\xa0\x80", {Unmappable, Unmappable, Unmappable}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {Unmappable, Unmappable, Unmappable, Unmappable}},
      {"invalid byte", "\xff", {Unmappable}},
      {"cut off by the timeout", "\xc3", {Unmappable}},
      {"three bytes cut off by the timeout", "\xe2\x95", {Unmappable}},
      {"characters in a row",
       "\xc3\xa9"
       "a\xc3\xbc",
       {C(130), C('a'), C(129)}},
  });
}

TEST(KeyDecoder, Latin1) {
  ExpectAll(
      {
          {"e acute", "\xe9", {C(130)}},
          {"micro sign", "\xb5", {C(230)}},
          {"no-break space", "\xa0", {C(255)}},
          {"currency sign has no code", "\xa4", {Unmappable}},
          {"C1 byte", "\x85", {Unmappable}},
          {"UTF-8 bytes are two Latin-1 characters", "\xc3\xa9", {Unmappable, Unmappable}},
          {"ASCII", "a\r", {C('a'), K(KeyKind::Enter)}},
      },
      false);
}

// An Esc followed at once by a byte that begins no sequence is Esc and then that byte's key: a
// key typed quickly after Esc, or Alt+key from a terminal that sends Esc first.
TEST(KeyDecoder, EscapeThenAnyKeyIsBothKeys) {
  const Key Esc = K(KeyKind::Escape);
  // Escape comes out before whatever the next byte turns into, even when that is an unfinished
  // character that the timeout ends. A second Esc settles the first and then waits in its place,
  // so it can still begin a sequence. Inside a string Esc is held back: with a backslash it is the
  // terminator and no key, with q the string is dropped and both are keys. An octal escape takes
  // at most three digits, so the 1 after 033 is a character of its own.
  ExpectAll({
      {"lone Esc", "\033", {Esc}},
      {"Esc twice", "\033\033", {Esc, Esc}},
      {"Esc twice then a sequence", "\033\033[A", {Esc, K(KeyKind::Up)}},
      {"Esc then digits", "\0331000\r", {Esc, C('1'), C('0'), C('0'), C('0'), K(KeyKind::Enter)}},
      {"Esc then a letter", "\033a", {Esc, C('a')}},
      {"Esc then a letter that is no introducer", "\033x1", {Esc, C('x'), C('1')}},
      {"Esc then punctuation", "\033\\ ~", {Esc, C('\\'), C(' '), C('~')}},
      {"Esc then a UTF-8 character", "\033\xc3\xa9", {Esc, C(130)}},
      {"Esc then a character cut off by the timeout", "\033\xc3", {Esc, Unmappable}},
      {"Esc then a character cut short", "\033\xc3z", {Esc, Unmappable, C('z')}},
      {"Esc then Enter", "\033\r", {Esc, K(KeyKind::Enter)}},
      {"Esc then Ctrl+C", "\033\x03", {Esc, K(KeyKind::Break)}},
      {"Esc then Backspace", "\033\x7f", {Esc, K(KeyKind::Backspace)}},
      {"Esc then Ctrl+A", "\033\x01", {Esc, K(KeyKind::Control, 1)}},
      {"Esc then Tab", "\033\t", {Esc, K(KeyKind::Tab)}},
      {"string ended by ESC \\ then a key", "\033]x\033\\5", {C('5')}},
      {"string cut short by Esc and a key", "\033]x\033q", {Esc, C('q')}},
  });
  // In Latin-1 the byte E9 is a whole character, so it needs no further bytes after the Esc.
  ExpectAll({{"Latin-1: Esc then e acute", "\033\xe9", {Esc, C(130)}}}, false);
}

TEST(KeyDecoder, XtermSequences) {
  // The modifier parameter is 1 plus Shift 1, Alt 2 and Ctrl 4: 5 is Ctrl, 6 is Ctrl+Shift, and 2
  // and 3 hold no Ctrl. Ctrl makes a different key of Left, Right, Home and End; the other keys
  // tested here ignore it. After SS3 a single number is the modifier, as in O5C. Keypad finals lie
  // 0x40 above their character: p (0x70) is 0 (0x30), k is plus and n is the point.
  ExpectAll({
      {"CSI up", "\033[A", {K(KeyKind::Up)}},
      {"CSI down", "\033[B", {K(KeyKind::Down)}},
      {"CSI right", "\033[C", {K(KeyKind::Right)}},
      {"CSI left", "\033[D", {K(KeyKind::Left)}},
      {"CSI home", "\033[H", {K(KeyKind::Home)}},
      {"CSI end", "\033[F", {K(KeyKind::End)}},
      {"SS3 up", "\033OA", {K(KeyKind::Up)}},
      {"SS3 down", "\033OB", {K(KeyKind::Down)}},
      {"SS3 right", "\033OC", {K(KeyKind::Right)}},
      {"SS3 left", "\033OD", {K(KeyKind::Left)}},
      {"SS3 home", "\033OH", {K(KeyKind::Home)}},
      {"SS3 end", "\033OF", {K(KeyKind::End)}},
      {"insert", "\033[2~", {K(KeyKind::Insert)}},
      {"delete", "\033[3~", {K(KeyKind::Delete)}},
      {"ctrl right", "\033[1;5C", {K(KeyKind::CtrlRight)}},
      {"ctrl left", "\033[1;5D", {K(KeyKind::CtrlLeft)}},
      {"ctrl home", "\033[1;5H", {K(KeyKind::CtrlHome)}},
      {"ctrl end", "\033[1;5F", {K(KeyKind::CtrlEnd)}},
      {"ctrl shift right", "\033[1;6C", {K(KeyKind::CtrlRight)}},
      {"shift right is right", "\033[1;2C", {K(KeyKind::Right)}},
      {"alt left is left", "\033[1;3D", {K(KeyKind::Left)}},
      {"ctrl up is up", "\033[1;5A", {K(KeyKind::Up)}},
      {"ctrl delete is delete", "\033[3;5~", {K(KeyKind::Delete)}},
      {"ctrl end, numbered", "\033[4;5~", {K(KeyKind::CtrlEnd)}},
      {"old xterm ctrl right", "\033O5C", {K(KeyKind::CtrlRight)}},
      {"SS3 ctrl left", "\033O1;5D", {K(KeyKind::CtrlLeft)}},
      {"F1", "\033OP", {F(1)}},
      {"F2", "\033OQ", {F(2)}},
      {"F3", "\033OR", {F(3)}},
      {"F4", "\033OS", {F(4)}},
      {"shift F1", "\033[1;2P", {F(1)}},
      {"F5", "\033[15~", {F(5)}},
      {"F6", "\033[17~", {F(6)}},
      {"F7", "\033[18~", {F(7)}},
      {"F8", "\033[19~", {F(8)}},
      {"F9", "\033[20~", {F(9)}},
      {"F10", "\033[21~", {F(10)}},
      {"F11", "\033[23~", {F(11)}},
      {"F12", "\033[24~", {F(12)}},
      {"ctrl F5", "\033[15;5~", {F(5)}},
      {"keypad enter", "\033OM", {K(KeyKind::Enter)}},
      {"keypad digits", "\033Op\033Oy", {C('0'), C('9')}},
      {"keypad plus and point", "\033Ok\033On", {C('+'), C('.')}},
      {"mlterm ctrl keypad 4", "\033O0;5t", {C('4')}},
      {"keypad 7 with the modifier alone", "\033O5w", {C('7')}},
      {"a key, then text", "\033[Dab", {K(KeyKind::Left), C('a'), C('b')}},
  });
}

TEST(KeyDecoder, TmuxRxvtAndLinuxConsole) {
  // In rxvt the final byte holds the modifier: tilde none, ^ Ctrl, $ Shift, @ both. Lower-case
  // arrows depend on the introducer: SS3 c is Ctrl+Right, CSI c is Shift+Right. Parameters
  // separate keys that share a final: CSI P is Delete, CSI 1;2P is F1. CSI M also begins a mouse
  // report, so it becomes Delete only when the timeout passes with nothing after it.
  ExpectAll({
      {"tmux home", "\033[1~", {K(KeyKind::Home)}},
      {"tmux end", "\033[4~", {K(KeyKind::End)}},
      {"tmux ctrl right", "\033[1;5C", {K(KeyKind::CtrlRight)}},
      {"F1 numbered", "\033[11~", {F(1)}},
      {"F4 numbered", "\033[14~", {F(4)}},
      {"rxvt home", "\033[7~", {K(KeyKind::Home)}},
      {"rxvt end", "\033[8~", {K(KeyKind::End)}},
      {"rxvt ctrl home", "\033[7^", {K(KeyKind::CtrlHome)}},
      {"rxvt ctrl end", "\033[8^", {K(KeyKind::CtrlEnd)}},
      {"rxvt ctrl right", "\033Oc", {K(KeyKind::CtrlRight)}},
      {"rxvt ctrl left", "\033Od", {K(KeyKind::CtrlLeft)}},
      {"rxvt ctrl up", "\033Oa", {K(KeyKind::Up)}},
      {"rxvt ctrl down", "\033Ob", {K(KeyKind::Down)}},
      {"rxvt shift right", "\033[c", {K(KeyKind::Right)}},
      {"rxvt shift left", "\033[d", {K(KeyKind::Left)}},
      {"rxvt ctrl delete", "\033[3^", {K(KeyKind::Delete)}},
      {"rxvt shift home", "\033[7$", {K(KeyKind::Home)}},
      {"rxvt ctrl shift end", "\033[8@", {K(KeyKind::CtrlEnd)}},
      {"rxvt ctrl F1", "\033[11^", {F(1)}},
      {"rxvt ctrl page up", "\033[5^", {}},
      {"rxvt shift F3", "\033[25~", {F(3)}},
      {"rxvt shift F4", "\033[26~", {F(4)}},
      {"rxvt shift F5", "\033[28~", {F(5)}},
      {"rxvt shift F10", "\033[34~", {F(10)}},
      {"rxvt ctrl shift F6", "\033[29@", {F(6)}},
      {"no key of the numbers between", "\033[27~\033[30~", {}},
      {"linux F1", "\033[[A", {F(1)}},
      {"linux F2", "\033[[B", {F(2)}},
      {"linux F3", "\033[[C", {F(3)}},
      {"linux F4", "\033[[D", {F(4)}},
      {"linux F5", "\033[[E", {F(5)}},
      {"linux F6", "\033[17~", {F(6)}},
      {"linux insert", "\033[2~", {K(KeyKind::Insert)}},
      {"st delete", "\033[P", {K(KeyKind::Delete)}},
      {"st shift delete", "\033[2K", {K(KeyKind::Delete)}},
      {"st insert", "\033[4h", {K(KeyKind::Insert)}},
      {"st shift insert", "\033[4l", {K(KeyKind::Insert)}},
      {"st ctrl insert", "\033[L", {K(KeyKind::Insert)}},
      {"st shift home", "\033[2J", {K(KeyKind::Home)}},
      {"st shift end", "\033[K", {K(KeyKind::End)}},
      {"st ctrl end", "\033[J", {K(KeyKind::CtrlEnd)}},
      {"st ctrl delete, then the timeout", "\033[M", {K(KeyKind::Delete)}},
      {"F1 with Shift is still F1, not Delete", "\033[1;2P", {F(1)}},
  });
}

TEST(KeyDecoder, UnknownAndMalformedSequencesAreDroppedWhole) {
  // Once an introducer has come, the Esc is no longer a key: a broken or cut-off sequence gives
  // nothing for it, and a control byte that breaks in is decoded afresh. An overlong sequence is
  // still swallowed up to its final byte, or its remaining digits would be typed. CSI 5C is no
  // arrow, since a single number after CSI is not a modifier, unlike after SS3. One byte after CSI
  // M is enough to make it a mouse report, so the timeout then gives no Delete.
  ExpectAll({
      {"page up", "\033[5~", {}},
      {"page down", "\033[6~x", {C('x')}},
      {"shift tab", "\033[Z", {}},
      {"bracketed paste marks", "\033[200~ab\033[201~", {C('a'), C('b')}},
      {"device attributes reply", "\033[?1;2c", {}},
      {"mouse report", "\033[<0;12;5M", {}},
      {"three parameters", "\033[1;2;3C", {}},
      {"huge number", "\033[99999~", {}},
      {"unknown final", "\033[12;5Z", {}},
      {"unknown linux form", "\033[[Fz", {C('z')}},
      {"intermediate byte", "\033[ A", {}},
      {"key with a count", "\033[5C", {}},
      {"cut off by the timeout", "\033[1;5", {}},
      {"SS3 cut off", "\033O", {}},
      {"broken by Enter", "\033[1\r", {K(KeyKind::Enter)}},
      {"broken by a new sequence", "\033[\033[A", {K(KeyKind::Up)}},
      {"SS3 broken by Esc", "\033O\033", {K(KeyKind::Escape)}},
      {"too long", "\033[" + std::string(40, '1') + "~a", {C('a')}},
      {"erase-display form with another number", "\033[1J", {}},
      {"st's Ctrl+Delete stays a mouse report's start", "\033[M!!!7", {C('7')}},
      {"a mouse report cut off by the timeout", "\033[M!", {}},
      {"mode report with $", "\033[?1;2$y", {}},
      {"$ after a number that is no key", "\033[5$x", {}},
  });
}

// What terminals send that is no key: each is consumed whole, and the key after it comes through.
TEST(KeyDecoder, RepliesAndMouseReportsAreConsumedAsNothing) {
  // The 5 or other key behind each reply shows that the decoder stopped at the right byte. A 0x9C
  // byte ends a string when it stands alone or is the character C2 9C, but not as the second byte
  // of C3 9C. An X10 report takes exactly three bytes after CSI M whatever they are, so 03, CR and
  // Esc there are coordinates and not keys. CAN and SUB end a string without giving a key, while
  // Enter, Ctrl+C, Backspace and Esc end it and still count, so an unended string cannot swallow
  // them.
  ExpectAll({
      {"OSC colour reply ended by BEL", "\033]11;rgb:0000/0000/0000\a5", {C('5')}},
      {"OSC colour reply ended by ESC \\", "\033]11;rgb:0000/0000/0000\033\\5", {C('5')}},
      {"OSC title ended by the 8-bit ST",
       "\033]l+title\x9c"
       "5",
       {C('5')}},
      {"OSC title ended by ST as a character",
       "\033]l+title\xc2\x9c"
       "5",
       {C('5')}},
      {"OSC title holding a 0x9C byte in a character", "\033]l\xc3\x9cx\a5", {C('5')}},
      {"DCS setting reply", "\033P1$r0m\033\\\r", {K(KeyKind::Enter)}},
      {"XTVERSION reply", "\033P>|xterm(390)\033\\\033[D", {K(KeyKind::Left)}},
      {"SOS string", "\033Xtext\033\\1", {C('1')}},
      {"PM string", "\033^text\033\\1", {C('1')}},
      {"APC graphics reply", "\033_Gi=1;OK\033\\1", {C('1')}},
      {"X10 mouse report", "\033[M !!7", {C('7')}},
      {"X10 mouse report far right and down",
       "\033[M#\xff\xe0"
       "7",
       {C('7')}},
      {"X10 mouse report with control bytes", "\033[M\x03\r\0337", {C('7')}},
      {"two replies in a row", "\033]10;rgb:ffff/ffff/ffff\a\033]11;rgb:0/0/0\a8", {C('8')}},
      {"cancelled by CAN",
       "\033]11;rgb\x18"
       "5",
       {C('5')}},
      {"cancelled by SUB",
       "\033P1$r\x1a"
       "5",
       {C('5')}},
      {"never ended: Enter ends it and is Enter",
       "\033]title\rab",
       {K(KeyKind::Enter), C('a'), C('b')}},
      {"never ended: a break ends it and breaks", "\033Pxy\x03", {K(KeyKind::Break)}},
      {"never ended: Backspace ends it", "\033_xy\x7f", {K(KeyKind::Backspace)}},
      {"never ended: an arrow ends it", "\033]title\033[A", {K(KeyKind::Up)}},
      {"never ended: Esc ends it and is Esc", "\033]title\033", {K(KeyKind::Escape)}},
      {"cut off by the timeout", "\033]11;rgb:00", {}},
  });
  // E9 begins no longer character in Latin-1, so the 9C after it is the terminator; in UTF-8 it
  // would be taken as a continuation byte.
  ExpectAll(
      {
          {"OSC title in Latin-1 ended by the 8-bit ST",
           "\033]l\xe9t\xe9\x9c"
           "5",
           {C('5')}},
          {"X10 mouse report", "\033[M !!7", {C('7')}},
      },
      false);
}

// What a terminal left in kitty's keyboard protocol or xterm's modifyOtherKeys sends: the keys
// their legacy bytes would be, so Ctrl+C is still the break and a digit still a digit.
TEST(KeyDecoder, KeyboardProtocolReportsAreTheirLegacyKeys) {
  // Ctrl keeps the low five bits of a letter: 99 gives 3, the break, and 107 gives 11. Kitty sends
  // the unshifted key, so Shift has to be applied, 97 to A and 49 to the exclamation mark;
  // modifyOtherKeys sends 33, already shifted. Alt puts an Escape key in front. Modifier 9 is 1
  // plus 8 for Super, which is ignored. 1114112 is 0x110000, one past the last code point. The
  // trailing 1 in some rows shows that nothing beyond the report was swallowed.
  ExpectAll({
      {"kitty Ctrl+C", "\033[99;5u", {K(KeyKind::Break)}},
      {"kitty Ctrl+K, a control byte", "\033[107;5u", {K(KeyKind::Control, 11)}},
      {"kitty Ctrl+Shift+C", "\033[99;6u", {K(KeyKind::Break)}},
      {"kitty Esc", "\033[27u", {K(KeyKind::Escape)}},
      {"kitty Enter", "\033[13u", {K(KeyKind::Enter)}},
      {"kitty Enter then LF: the LF is a key of its own",
       "\033[13u\n",
       {K(KeyKind::Enter), K(KeyKind::Enter)}},
      {"kitty Tab", "\033[9u", {K(KeyKind::Tab)}},
      {"kitty Backspace", "\033[127u", {K(KeyKind::Backspace)}},
      {"kitty digit, report-all mode", "\033[49u", {C('1')}},
      {"kitty digit with no modifier written", "\033[49;1u", {C('1')}},
      {"kitty Shift+a", "\033[97;2u", {C('A')}},
      {"kitty Shift+1 on a US keyboard", "\033[49;2u", {C('!')}},
      {"kitty Alt+x", "\033[120;3u", {K(KeyKind::Escape), C('x')}},
      {"kitty Super+a: Super ignored", "\033[97;9u", {C('a')}},
      {"kitty keypad 5", "\033[57404u", {C('5')}},
      {"kitty keypad Enter", "\033[57414u", {K(KeyKind::Enter)}},
      {"kitty e acute", "\033[233u", {C(0x82)}},
      {"kitty Caps Lock: no key", "\033[57358u1", {C('1')}},
      {"kitty beyond Unicode: no key", "\033[1114112u1", {C('1')}},
      {"CSI u alone is no key", "\033[u1", {C('1')}},
      {"modifyOtherKeys Ctrl+C", "\033[27;5;99~", {K(KeyKind::Break)}},
      {"modifyOtherKeys Shift+1", "\033[27;2;33~", {C('!')}},
      {"modifyOtherKeys Alt+Enter", "\033[27;3;13~", {K(KeyKind::Escape), K(KeyKind::Enter)}},
      {"three numbers are no other key", "\033[1;2;3A1", {C('1')}},
  });
  // A report ends at its final byte: the decoder then waits for nothing more.
  for (const char* report : {"\033[13u", "\033[27;5;13~", "\033[27u", "\033[120;3u"}) {
    KeyDecoder decoder(true);
    decoder.Feed(report);
    // A raw CR leaves the decoder waiting for an LF and a raw Esc for a sequence. The same keys
    // sent as reports must start neither wait.
    EXPECT_FALSE(decoder.Waiting()) << report;
  }
}

// The replies to the cursor queries are consumed as nothing too, but their contents are kept for
// the key loop; any other string, a cut-off one, or one too long or not ASCII, is not one of them.
TEST(KeyDecoder, TheRepliesToTheCursorQueriesAreKept) {
  // One row: the bytes fed and what must be kept of them. An empty string means that no such reply
  // was kept.
  struct Reply {
    const char* Name;
    std::string Bytes;
    std::string Colour;  // what is kept of an OSC 12 reply
    std::string Style;   // and of a DECRQSS reply for the cursor style
    bool Attributes;     // a primary device attributes reply came
    bool Utf8 = true;
  };
  // The limit counts the string's contents from the 12 on, and "12;" takes three bytes of it. This
  // colour therefore fills the limit exactly and is kept; with one more f the whole reply is
  // discarded, not shortened.
  const std::string longest(KeyDecoder::MostReplyBytes - 3, 'f');
  // Both 0 and 1 are accepted before $r, as terminals differ in which one means a valid setting.
  // Device attributes count only with the ? marker, so the forms with > or with no marker leave
  // the flag unset. A reply must reach its terminator to be kept.
  const std::vector<Reply> cases = {
      {"colour ended by ST", "\033]12;rgb:ffff/0000/8080\033\\", "rgb:ffff/0000/8080", "", false},
      {"colour ended by BEL", "\033]12;rgb:ff/00/80\a", "rgb:ff/00/80", "", false},
      {"colour ended by the 8-bit ST", "\033]12;rgb:1/2/3\x9c", "rgb:1/2/3", "", false, false},
      {"style", "\033P1$r2 q\033\\", "", "2 q", false},
      {"style, the older form", "\033P0$r4 q\033\\", "", "4 q", false},
      {"xterm's device attributes", "\033[?64;1;2;6;9;15;16;17;18;21;22;28c", "", "", true},
      {"libvterm's device attributes", "\033[?1;2c", "", "", true},
      {"all three", "\033]12;rgb:0/0/0\a\033P1$r1 q\033\\\033[?62c", "rgb:0/0/0", "1 q", true},
      {"the last colour counts", "\033]12;rgb:1/1/1\a\033]12;rgb:2/2/2\a", "rgb:2/2/2", "", false},
      {"64 bytes", "\033]12;" + longest + "\a", longest, "", false},
      {"65 bytes", "\033]12;" + longest + "f\a", "", "", false},
      {"not ASCII", "\033]12;rgb:\xc3\xa9/0/0\a", "", "", false},
      {"another colour", "\033]11;rgb:0/0/0\a", "", "", false},
      {"another setting", "\033P1$r0m\033\\", "", "", false},
      {"a setting not valid", "\033P0$r\033\\", "", "", false},
      {"cut off by CAN", "\033]12;rgb:0/0/0\x18", "", "", false},
      {"cut off by Enter", "\033]12;rgb:0/0/0\r", "", "", false},
      {"cut off by an Esc", "\033]12;rgb:0/0/0\033x", "", "", false},
      {"cut off by the timeout", "\033]12;rgb:0/0/0", "", "", false},
      {"secondary device attributes", "\033[>41;379;0c", "", "", false},
      {"no marker", "\033[1;2c", "", "", false},
  };
  for (const Reply& c : cases) {
    KeyDecoder decoder(c.Utf8);
    decoder.Feed(c.Bytes);
    // An unfinished string is given up here, and the part already collected must not show up as a
    // reply.
    decoder.Timeout();
    EXPECT_EQ(decoder.CursorColourReply(), c.Colour) << c.Name;
    EXPECT_EQ(decoder.CursorStyleReply(), c.Style) << c.Name;
    EXPECT_EQ(decoder.AttributesReplied(), c.Attributes) << c.Name;
    std::vector<Key> keys;
    while (const auto key = decoder.Next()) keys.push_back(*key);
    // The last byte tells which rows end in a key: CR is Enter, and x follows the Esc that broke
    // the string off. CAN is the byte 0x18, not the letter, and gives no key. A new row whose
    // bytes end in CR or x for another reason would break this test.
    const bool cutByKey = c.Bytes.back() == '\r' || c.Bytes.back() == 'x';
    EXPECT_EQ(keys.empty(), !cutByKey) << c.Name;
  }
}

// A string that never ends is given up at the timeout, as a cut-off sequence is.
TEST(KeyDecoder, AStringNeverEndedLastsOnlyUntilTheTimeout) {
  KeyDecoder decoder(true);
  // The std::string keeps the literal's closing NUL out of the loop, which would otherwise be fed
  // too.
  for (const char byte : std::string("\033]11;rgb")) decoder.Feed(static_cast<std::uint8_t>(byte));
  EXPECT_TRUE(decoder.Waiting());
  decoder.Timeout();
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(decoder.Next(), std::nullopt);
  // If the string were still open, this 4 would be swallowed as part of it.
  decoder.Feed('4');
  EXPECT_EQ(decoder.Next(), std::optional<Key>(C('4')));
}

// A UTF-8 character cut short cannot be typed, whether another byte or the timeout ends it.
TEST(KeyDecoder, ACutShortCharacterEndsAlikeByAByteOrByTheTimeout) {
  // E2 95 begins a three-byte character, so two bytes make one Unmappable and not two.
  const std::vector<Key> expected{Unmappable, C('a')};
  for (const bool timeout : {false, true}) {
    KeyDecoder decoder(true);
    std::vector<Key> keys;
    decoder.Feed(0xE2);
    decoder.Feed(0x95);
    if (timeout) {
      // With the timeout the Unmappable is settled here, before the a arrives; without it the a
      // settles it. The keys must not differ.
      decoder.Timeout();
      EXPECT_FALSE(decoder.Waiting());
    }
    decoder.Feed('a');
    while (const auto key = decoder.Next()) keys.push_back(*key);
    EXPECT_EQ(keys, expected) << (timeout ? "by the timeout" : "by a byte");
  }
}

TEST(KeyDecoder, WaitingWhileASequenceIsIncomplete) {
  KeyDecoder decoder(true);
  EXPECT_FALSE(decoder.Waiting());
  // Esc may be a key or the start of a sequence, so nothing can come out until another byte or the
  // timeout decides.
  decoder.Feed(0x1B);
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_EQ(decoder.Next(), std::nullopt);  // not yet a lone Esc
  for (const char byte : std::string("[1;5")) {
    decoder.Feed(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(decoder.Waiting());
  }
  // C is the final byte that completes the sequence, and modifier 5 makes it Ctrl+Right without
  // any timeout.
  decoder.Feed('C');
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(decoder.Next(), std::optional<Key>(K(KeyKind::CtrlRight)));
  decoder.Feed(0xC3);
  EXPECT_TRUE(decoder.Waiting());
  decoder.Feed(0xA9);
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(decoder.Next(), std::optional<Key>(C(130)));
  // Waiting does not mean that a key is being held back: after CR the key can be taken at once,
  // and the wait only decides what a following LF means.
  decoder.Feed('\r');
  EXPECT_TRUE(decoder.Waiting());  // an LF may follow, though Enter is already out
  EXPECT_EQ(decoder.Next(), std::optional<Key>(K(KeyKind::Enter)));
  // This timeout must give no key of its own; the Escape expected next would otherwise come
  // second.
  decoder.Timeout();
  EXPECT_FALSE(decoder.Waiting());
  decoder.Feed(0x1B);
  decoder.Timeout();
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(decoder.Next(), std::optional<Key>(K(KeyKind::Escape)));
  EXPECT_EQ(decoder.Next(), std::nullopt);
}

// The LF that some terminals send after CR for Enter belongs to it only until the timeout: a
// Ctrl+J typed later is an Enter of its own.
TEST(KeyDecoder, AnLfJoinsTheCrBeforeItOnlyUntilTheTimeout) {
  KeyDecoder decoder(true);
  std::vector<Key> keys;
  decoder.Feed('\r');
  decoder.Feed('\n');  // in the same burst: one Enter
  decoder.Feed('\r');
  decoder.Timeout();
  decoder.Feed('\n');  // after the wait: an Enter of its own
  while (const auto key = decoder.Next()) keys.push_back(*key);
  const Key Enter = K(KeyKind::Enter);
  // The two CRs give one Enter each and the late LF gives the third. An LF swallowed in the wrong
  // place, or not swallowed in the right one, changes the count.
  EXPECT_EQ(keys, (std::vector<Key>{Enter, Enter, Enter}));
}

// The keys wait in a ring of fixed size: more keys than it holds are dropped, the rest come out in
// order, also across the ring's end.
TEST(KeyDecoder, KeysBeyondTheRingAreDroppedAndTheRestComeInOrder) {
  KeyDecoder decoder(true);
  // Nothing is taken out during this loop, so the last five keys find the ring full.
  for (std::size_t i = 0; i < KeyDecoder::Capacity + 5; ++i) decoder.Feed('7');
  std::size_t taken = 0;
  while (decoder.Next()) ++taken;
  // The full capacity is usable: no slot is kept free to tell a full ring from an empty one.
  EXPECT_EQ(taken, KeyDecoder::Capacity);
  std::vector<Key> keys;
  for (int round = 0; round < 3; ++round) {
    // One key fewer than the ring holds makes the starting slot shift from round to round, so
    // later rounds run across the end. The digits repeat from 0 to 9, which shows a swapped or
    // repeated key.
    for (std::size_t i = 0; i < KeyDecoder::Capacity - 1; ++i) decoder.Feed('0' + i % 10);
    keys.clear();
    while (const auto key = decoder.Next()) keys.push_back(*key);
    // An assertion that stops the test, since comparing positions means little once a key is
    // missing.
    ASSERT_EQ(keys.size(), KeyDecoder::Capacity - 1);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], C('0' + i % 10)) << i;
  }
}

}  // namespace
}  // namespace zentharo::key_decoder_tests
