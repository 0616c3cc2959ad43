/*
 * Checks the bytes that VtRenderer writes, in two ways. Most tests compare them with exact strings
 * through Painted, which keeps a frame, a renderer and the last output together. The random test
 * feeds them to VtScreen, a small terminal interpreter, and Difference then compares that screen
 * with the frame FrameMaker made. Renderer and screen both carry cursor, colours and cells from
 * one render to the next, so each output has to be applied once and in order.
 */
#include "terminal/vt_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "support/pc_colours.h"
#include "support/utf8.h"
#include "terminal/cp437.h"

// A namespace of its own, so that a build that compiles a test program as one file sees no two
// helpers of one name.
namespace zentharo::vt_renderer_tests {
namespace {

using testing::Utf8Of;

constexpr std::uint8_t WhiteOnBlue = 0x1F;   // 15 on 1
constexpr std::uint8_t YellowOnBlue = 0x1E;  // 14 on 1

// The top byte is set, which a colour built from three components of up to 255 never has, so a
// cell left in the terminal's default colours does not pass for black.
constexpr std::uint32_t DefaultColour = 0xFF000000;

// The interpreter's colours, worked out in the test support apart from the code under test.
std::uint32_t Xterm256Rgb(int entry) {
  return testing::Packed(testing::XtermRgb(entry));
}
// ANSI colour 0 to 15 shows the PC colour with red and blue swapped (ANSI 1 is red, PC 1 blue).
std::uint32_t AnsiRgb(int ansi) {
  // Swapping red and blue is its own inverse, so AnsiOfPc serves for the way back too. The bright
  // bit is kept apart: ANSI 9 is 1 with 8, which gives PC 4 with 8, light red.
  return testing::Packed(testing::PcRgb(testing::AnsiOfPc(ansi & 7) | (ansi & 8)));
}

// A terminal with autowrap off, 80x25, that understands only what a renderer should send. Any
// other byte, an unknown sequence or a move off the screen fails the test.
class VtScreen {
 public:
  struct TermCell {
    char32_t Glyph = U' ';
    std::uint32_t Foreground = DefaultColour;
    std::uint32_t Background = DefaultColour;
    bool Blink = false;
    // Compares all four fields, so two blanks that differ only in foreground or blink count as
    // different.
    friend bool operator==(const TermCell&, const TermCell&) = default;
  };

  explicit VtScreen(bool utf8) : utf8_(utf8) {}

  // Takes one character, control or sequence at a time, with i at the start of the next. Cursor,
  // colours and cells last from call to call, but a sequence or character cut off at the end of
  // the bytes is a failure and is not continued by the next call. A failed ASSERT returns from
  // here at once, leaving the rest unapplied.
  void Apply(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<std::uint8_t>(bytes[i]);
      if (byte == 0x1B) {
        i = Sequence(bytes, i + 1);
      } else if (byte == '\r') {
        column_ = 1;
        ++i;
      } else if (byte == '\n') {
        ASSERT_LT(row_, 25) << "a line feed on the last row would scroll";
        // The column stays as it is, so reaching the start of the next row takes a carriage return
        // as well.
        ++row_;
        ++i;
      } else if (byte == '\b') {
        ASSERT_GT(column_, 1);
        --column_;
        ++i;
      } else if (byte < 0x20 || byte == 0x7F) {
        FAIL() << "control byte " << int(byte) << " sent";
      } else {
        char32_t glyph = byte;
        std::size_t length = 1;
        if (byte >= 0x80) {
          ASSERT_TRUE(utf8_) << "a byte above ASCII sent to an ASCII terminal";
          length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
          ASSERT_LE(i + length, bytes.size());
          // Keeps the lead byte's own bits. For 0xE2 the length is 3 and the mask 0x7F >> 3 =
          // 0x0F, which leaves 2; the bytes 95 and 94 then bring it to 0x2554.
          glyph = byte & (0x7F >> length);
          for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            ASSERT_EQ(next & 0xC0, 0x80) << "broken UTF-8";
            glyph = glyph << 6 | (next & 0x3F);
          }
        }
        Put(glyph);
        i += length;
      }
    }
  }

  // Row and column count from 1: row 25, column 80 is index 24 * 80 + 79 = 1999, the last of the
  // 2000 cells.
  const TermCell& At(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
  }
  int Row() const { return row_; }
  int Column() const { return column_; }
  bool CursorVisible() const { return visible_; }
  int CursorStyle() const { return style_; }

 private:
  void Put(char32_t glyph) {
    cells_[Index()] = TermCell{glyph, foreground_, background_, blink_};
    // In column 80 the cursor stays put, so a further glyph would overwrite that cell.
    if (column_ < 80) ++column_;  // autowrap off
  }
  std::size_t Index() const { return static_cast<std::size_t>((row_ - 1) * 80 + column_ - 1); }

  // Reads the sequence after ESC at `at`; returns where the next byte is.
  std::size_t Sequence(const std::string& bytes, std::size_t at) {
    // EXPECT is used here because ASSERT only compiles in a function that returns void.
    EXPECT_LT(at, bytes.size());
    EXPECT_EQ(bytes[at], '[') << "only CSI sequences are sent";
    ++at;
    std::string parameters;
    // The first byte outside this set is taken as the final one. The space is let in for the
    // cursor style, as in "3 q".
    while (at < bytes.size() && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';' ||
                                 bytes[at] == '?' || bytes[at] == ' ')) {
      parameters += bytes[at++];
    }
    EXPECT_LT(at, bytes.size()) << "cut-off sequence";
    if (at >= bytes.size()) return at;
    const char final = bytes[at++];
    Execute(parameters, final);
    return at;
  }

  // A number left out reads as 0: an empty text gives {0}, and "38;;5" gives {38, 0, 5}. The text
  // should hold only digits and semicolons, as other characters would be added in as if they were
  // digits.
  static std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers{0};
    for (const char c : text) {
      if (c == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (c - '0');
      }
    }
    return numbers;
  }

  // The two forms with a question mark or a space are dealt with first and return, so the
  // assertion after them can reject every other use of those characters.
  void Execute(const std::string& parameters, char final) {
    if (parameters == "?25" && (final == 'h' || final == 'l')) {
      visible_ = final == 'h';
      return;
    }
    if (!parameters.empty() && parameters.back() == ' ' && final == 'q') {
      style_ = Numbers(parameters.substr(0, parameters.size() - 1))[0];
      return;
    }
    ASSERT_EQ(parameters.find_first_of("? "), std::string::npos) << parameters << final;
    const std::vector<int> p = Numbers(parameters);
    // For moves and erased characters a count that is missing or 0 means 1, so "\x1b[A" goes up
    // one row. 'J' and 'm' read p directly, because 0 has a meaning of its own there.
    const int count = p[0] == 0 ? 1 : p[0];
    switch (final) {
      case 'H':
        row_ = p[0] == 0 ? 1 : p[0];
        column_ = p.size() < 2 || p[1] == 0 ? 1 : p[1];
        break;
      case 'A':
        row_ -= count;
        break;
      case 'B':
        row_ += count;
        break;
      case 'C':
        column_ += count;
        break;
      case 'D':
        column_ -= count;
        break;
      case 'G':
        column_ = count;
        break;
      case 'd':
        row_ = count;
        break;
      case 'X':
        // Erased cells take the current colours (back colour erase) and do not blink.
        for (int c = column_; c < column_ + count && c <= 80; ++c) {
          // Only the cells change: the cursor stays where the erasing began, unlike after blanks
          // that are written.
          cells_[static_cast<std::size_t>((row_ - 1) * 80 + c - 1)] =
              TermCell{U' ', foreground_, background_, false};
        }
        break;
      case 'J':
        ASSERT_EQ(p[0], 2);
        // Clearing does not move the cursor, so a renderer has to send it home separately.
        cells_.fill(TermCell{U' ', foreground_, background_, false});
        break;
      case 'm':
        Graphics(p);
        break;
      default:
        FAIL() << "unexpected sequence " << parameters << final;
    }
    // A real terminal stops a move at the edge of the screen. Here the position is left as
    // computed and fails, so a renderer cannot lean on that.
    ASSERT_TRUE(row_ >= 1 && row_ <= 25 && column_ >= 1 && column_ <= 80)
        << "cursor moved off the screen to " << row_ << "," << column_;
  }

  // Parameters apply from left to right, and the colours and blink they set hold for every later
  // glyph and erase until changed.
  void Graphics(const std::vector<int>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      const int n = p[i];
      if (n == 0) {
        foreground_ = background_ = DefaultColour;
        blink_ = false;
      } else if (n == 5) {
        blink_ = true;
      } else if (n == 25) {
        blink_ = false;
      } else if (n >= 30 && n <= 37) {
        foreground_ = AnsiRgb(n - 30);
      } else if (n >= 90 && n <= 97) {
        // 93 is ANSI 11, which AnsiRgb turns into PC colour 14, yellow.
        foreground_ = AnsiRgb(n - 90 + 8);
      } else if (n >= 40 && n <= 47) {
        // The bright backgrounds 100 to 107 end in the failure below, as the top bit of a PC
        // attribute is read as blink here, leaving eight backgrounds.
        background_ = AnsiRgb(n - 40);
      } else if ((n == 38 || n == 48) && i + 1 < p.size()) {
        // The numbers after 38 or 48 belong to the colour, so i is moved past them. Otherwise the
        // 5 in "48;5;19" would be read as blink.
        std::uint32_t& target = n == 38 ? foreground_ : background_;
        if (p[i + 1] == 5 && i + 2 < p.size()) {
          target = Xterm256Rgb(p[i + 2]);
          i += 2;
        } else if (p[i + 1] == 2 && i + 4 < p.size()) {
          target = static_cast<std::uint32_t>(p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4]);
          i += 4;
        } else {
          FAIL() << "malformed extended colour";
        }
      } else {
        FAIL() << "unexpected SGR " << n;
      }
    }
  }

  bool utf8_;
  std::array<TermCell, 2000> cells_{};
  int row_ = 1;
  int column_ = 1;
  std::uint32_t foreground_ = DefaultColour;
  std::uint32_t background_ = DefaultColour;
  bool blink_ = false;
  // Starts visible, so a renderer that never hides the cursor is caught when the frame has it
  // hidden.
  bool visible_ = true;
  int style_ = 0;
};

// Ansi16 expects the exact PC colours, as TrueColour does, because AnsiRgb shows each ANSI colour
// as its PC counterpart. Only Palette256 has to make do with the nearest entry, looked up once for
// all 16 colours.
std::uint32_t ExpectedRgb(int colour, ColourMode mode) {
  static const std::array<std::uint32_t, 16> nearest = [] {
    std::array<std::uint32_t, 16> table{};
    for (int c = 0; c < 16; ++c) {
      table[static_cast<std::size_t>(c)] = Xterm256Rgb(testing::NearestXterm(c));
    }
    return table;
  }();
  if (mode == ColourMode::Palette256) return nearest[static_cast<std::size_t>(colour)];
  return testing::Packed(testing::PcRgb(colour));
}

// Compares what the interpreter shows with the frame; returns a description of the first
// difference, or an empty text.
std::string Difference(const VtScreen& screen, const Frame& frame, const RenderOptions& options) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell& cell = frame.At(row, column);
      const char32_t glyph = !options.Utf8    ? static_cast<char32_t>(Cp437ToAscii(cell.Code))
                             : cell.Code == 0 ? U' '
                                              : Cp437ToUnicode(cell.Code);
      // Blanks are held to their whole attribute as well. One with the blink bit has to be
      // written, since an erased cell does not blink in VtScreen.
      const VtScreen::TermCell expected{glyph, ExpectedRgb(cell.Attribute & 15, options.Colours),
                                        ExpectedRgb((cell.Attribute >> 4) & 7, options.Colours),
                                        (cell.Attribute & 0x80) != 0};
      if (screen.At(row, column) != expected) {
        return "cell " + std::to_string(row) + "," + std::to_string(column) + " (code " +
               std::to_string(cell.Code) + ", attribute " + std::to_string(cell.Attribute) + ")";
      }
    }
  }
  // While the cursor is hidden its position and style do not matter, so a renderer may leave it
  // anywhere.
  if (frame.Cursor == CursorShape::Hidden) {
    if (screen.CursorVisible()) return "cursor shown";
    return "";
  }
  if (!screen.CursorVisible()) return "cursor hidden";
  // A frame's cursor may be in column 81, just past the row, where the terminal can only show it
  // in column 80.
  if (screen.Row() != frame.CursorRow || screen.Column() != std::min(frame.CursorColumn, 80)) {
    return "cursor at " + std::to_string(screen.Row()) + "," + std::to_string(screen.Column());
  }
  // DECSCUSR 3 is the blinking underline and 1 the blinking block.
  const int style = frame.Cursor == CursorShape::Underline ? 3 : 1;
  if (screen.CursorStyle() != style) return "cursor style " + std::to_string(screen.CursorStyle());
  return "";
}

// A renderer that has painted the all-blank grey frame (cursor hidden); its terminal cursor
// ends at row 25, column 1 and its colours are 7 on 0.
struct Painted {
  explicit Painted(RenderOptions options = {}) : Renderer(options) { Renderer.Render(Shown, Out); }

  std::string Render() {
    // Emptied first, so the text returned is this render's alone. Until the first call, Out still
    // holds the first paint.
    Out.clear();
    Renderer.Render(Shown, Out);
    return Out;
  }

  Frame Shown{};
  VtRenderer Renderer;
  std::string Out;
};

TEST(VtRenderer, FirstPaintClearsThenPaintsEveryRow) {
  Painted painted;
  // The reset comes before the clear because erasing uses the current colours. The colours of the
  // blank cells, 7 on 0, are then set once and hold for all 25 rows.
  std::string expected = "\x1b[0m\x1b[2J\x1b[?25l\x1b[H\x1b[38;2;170;170;170;48;2;0;0;0m\x1b[80X";
  for (int row = 2; row <= 25; ++row) expected += "\r\n\x1b[80X";
  EXPECT_EQ(painted.Out, expected);
}

TEST(VtRenderer, NothingIsSentWhenNothingChanged) {
  Painted painted;
  EXPECT_EQ(painted.Render(), "");
  painted.Shown.Cursor = CursorShape::Underline;
  // Sends the cursor and its shape; the output is dropped, and the next render must find nothing
  // left to send.
  painted.Render();
  EXPECT_EQ(painted.Render(), "");
}

TEST(VtRenderer, OneCellChange) {
  Painted painted;
  painted.Shown.At(5, 10).Code = 'A';
  // The cell keeps the colours the first paint left set, so a move and the glyph are enough.
  EXPECT_EQ(painted.Render(), "\x1b[5;10HA");
}

TEST(VtRenderer, ColoursAreSetOnlyWhenTheyChange) {
  struct Case {
    ColourMode Mode;
    const char* YellowOnBlue;
  };
  // PC colour 14 is 255,255,85 and its nearest palette entry 227 is 255,255,95. In ANSI numbers it
  // is bright 3, sent as 93, and PC 1 is ANSI 4, sent as 44.
  const Case cases[] = {
      {ColourMode::TrueColour, "\x1b[38;2;255;255;85;48;2;0;0;170m"},
      {ColourMode::Palette256, "\x1b[38;5;227;48;5;19m"},
      {ColourMode::Ansi16, "\x1b[93;44m"},
  };
  for (const Case& c : cases) {
    Painted painted(RenderOptions{c.Mode, true});
    painted.Shown.At(5, 10).Code = 'A';
    painted.Render();
    painted.Shown.At(5, 10).Attribute = YellowOnBlue;
    // Writing the A left the cursor in column 11, hence the backspace. The glyph is sent again
    // because a cell takes new colours only by being rewritten.
    EXPECT_EQ(painted.Render(), std::string("\b") + c.YellowOnBlue + "A");
    // The next cell in the same colours needs no new colours.
    painted.Shown.At(5, 11) = Cell{'B', YellowOnBlue};
    EXPECT_EQ(painted.Render(), "B");
    // Blink on, then off again: only the blink changes.
    painted.Shown.At(5, 11).Attribute = YellowOnBlue | 0x80;
    EXPECT_EQ(painted.Render(), "\b\x1b[5mB");
    painted.Shown.At(5, 11).Attribute = YellowOnBlue;
    EXPECT_EQ(painted.Render(), "\b\x1b[25mB");
  }
}

TEST(VtRenderer, Ansi16BrightForegroundsAndAllBackgrounds) {
  Painted painted(RenderOptions{ColourMode::Ansi16, true});
  painted.Shown.At(1, 1) = Cell{'x', 0x48};  // 8 on 4: dark grey on red
  // Foregrounds from 8 up are sent as 90 and on, so 8 is 90. Background 4 is the PC's red, ANSI 1,
  // so 41.
  EXPECT_EQ(painted.Render(), "\x1b[H\x1b[90;41mx");
  painted.Shown.At(1, 2) = Cell{'y', 0x76};  // 6 on 7: brown on grey
  EXPECT_EQ(painted.Render(), "\x1b[33;47my");
}

TEST(VtRenderer, CursorMoves) {
  struct Step {
    int Row;
    int Column;
    const char* Bytes;
  };
  // Absolute moves where they are shortest; a blank written again where that beats a move; a
  // cursor past the end of the row shown in column 80.
  const Step steps[] = {
      {12, 80, "\x1b[12;80H"}, {12, 78, "\b\b"},    {12, 70, "\x1b[8D"},    {12, 1, "\r"},
      {11, 1, "\x1b[A"},       {13, 1, "\x1b[2B"},  {14, 5, "\r\n\x1b[4C"}, {14, 6, " "},
      {14, 15, "\x1b[9C"},     {20, 15, "\x1b[6B"}, {1, 15, "\x1b[1d"},     {1, 1, "\r"},
      {3, 81, "\x1b[3;80H"},   {1, 1, "\x1b[H"},
  };
  Painted painted;
  painted.Shown.Cursor = CursorShape::Underline;
  painted.Shown.CursorRow = 10;
  painted.Shown.CursorColumn = 20;
  EXPECT_EQ(painted.Render(), "\x1b[10;20H\x1b[3 q\x1b[?25h");
  // Each step starts where the last one ended, so adding or reordering steps changes the bytes
  // expected after them. From 12,78 to 12,70 "\x1b[8D" takes 4 bytes against 8 backspaces. From
  // 14,5 to 14,6 one blank beats the 3 bytes of "\x1b[C", and it does no harm as that cell is
  // already blank in the current colours.
  for (const Step& step : steps) {
    painted.Shown.CursorRow = step.Row;
    painted.Shown.CursorColumn = step.Column;
    EXPECT_EQ(painted.Render(), step.Bytes) << "to " << step.Row << "," << step.Column;
  }
}

TEST(VtRenderer, CursorHideShowAndShape) {
  Painted painted;
  painted.Shown.Cursor = CursorShape::Block;
  EXPECT_EQ(painted.Render(), "\x1b[H\x1b[1 q\x1b[?25h");  // the cursor of a new frame is at 1,1
  painted.Shown.Cursor = CursorShape::Hidden;
  EXPECT_EQ(painted.Render(), "\x1b[?25l");
  painted.Shown.Cursor = CursorShape::Block;
  EXPECT_EQ(painted.Render(), "\x1b[?25h");  // the shape was kept
  painted.Shown.Cursor = CursorShape::Underline;
  // The cursor is already visible and has not moved, so the shape alone is sent.
  EXPECT_EQ(painted.Render(), "\x1b[3 q");
}

TEST(VtRenderer, BoxGlyphsInUtf8AndAscii) {
  for (const bool utf8 : {true, false}) {
    Painted painted(RenderOptions{ColourMode::TrueColour, utf8});
    painted.Shown.At(3, 1).Code = 201;
    painted.Shown.At(3, 2).Code = 205;
    painted.Shown.At(3, 3).Code = 187;
    painted.Shown.At(4, 1).Code = 186;
    // "\x1b[3H" leaves out the column, which then is 1. The moves are the same in both modes, as a
    // glyph fills one column however many bytes it takes.
    const std::string expected = utf8 ? "\x1b[3H" + Utf8Of(U'\u2554') + Utf8Of(U'\u2550') +
                                            Utf8Of(U'\u2557') + "\r\n" + Utf8Of(U'\u2551')
                                      : std::string("\x1b[3H+=+\r\n|");
    EXPECT_EQ(painted.Render(), expected) << (utf8 ? "UTF-8" : "ASCII");
  }
}

TEST(VtRenderer, BottomRightCellLeavesTheCursorInColumn80) {
  Painted painted;
  painted.Shown.At(25, 80).Code = 'X';
  // The first paint ended in row 25, column 1, so 79 columns to the right is column 80.
  EXPECT_EQ(painted.Render(), "\x1b[79CX");
  // Autowrap is off: the cursor is still in column 80, one step right of column 79.
  painted.Shown.At(25, 79).Code = 'Y';
  painted.Shown.At(25, 80).Code = 'Z';
  EXPECT_EQ(painted.Render(), "\bYZ");
}

TEST(VtRenderer, EchoOfATypedCharacterIsOneByte) {
  Painted painted;
  for (int column = 31; column <= 40; ++column)
    painted.Shown.At(20, column).Attribute = WhiteOnBlue;
  painted.Shown.Cursor = CursorShape::Underline;
  painted.Shown.CursorRow = 20;
  painted.Shown.CursorColumn = 32;
  // Sets the field's colours and brings the cursor to column 32. From then on each typed character
  // finds both in place, and writing it moves the cursor to where the frame wants it next.
  painted.Render();
  for (const char typed : {'3', '4', '5'}) {
    painted.Shown.At(20, painted.Shown.CursorColumn).Code = static_cast<std::uint8_t>(typed);
    ++painted.Shown.CursorColumn;
    EXPECT_EQ(painted.Render(), std::string(1, typed));
  }
}

TEST(VtRenderer, InvalidateRepaintsEverything) {
  Painted painted;
  const std::string first = painted.Out;
  painted.Renderer.Invalidate();
  // The same bytes as the first paint, reset and clear included, so nothing the terminal showed
  // before is relied on.
  EXPECT_EQ(painted.Render(), first);
}

TEST(VtRenderer, LongRunsOfBlanksAreErasedAndShortOnesWritten) {
  Painted painted;
  for (int column = 1; column <= 80; ++column) painted.Shown.At(2, column).Attribute = WhiteOnBlue;
  painted.Shown.At(3, 1).Attribute = WhiteOnBlue;
  painted.Shown.At(3, 2).Attribute = WhiteOnBlue;
  // Erasing 80 blanks takes the 5 bytes of "\x1b[80X", while two blanks are shorter written out
  // than as the 4 bytes of "\x1b[2X".
  EXPECT_EQ(painted.Render(), "\x1b[2H\x1b[38;2;255;255;255;48;2;0;0;170m\x1b[80X\r\n  ");
}

// Random frames made of the characters and colours the screens use, and some of any code.
class FrameMaker {
 public:
  // A seed repeats the same frames with the same standard library, but uniform_int_distribution
  // may give other numbers in another one.
  explicit FrameMaker(unsigned seed) : random_(seed) {}

  Cell RandomCell() {
    static constexpr std::uint8_t codes[] = {' ', ' ', ' ', 'A', 'z', '7', '.', 201, 187, 186, 200,
                                             188, 205, 196, 179, 0,   255, 219, 1,   127, 130};
    static constexpr std::uint8_t attributes[] = {0x30, 0x1F, 0x70, 0x9E, 0x00, 0x07, 0x1E};
    Cell cell;
    // One cell in four may have any code at all. The others come from the list, where sizeof gives
    // the number of entries because each is one byte.
    cell.Code = Pick(4) == 0 ? static_cast<std::uint8_t>(Pick(256)) : codes[Pick(sizeof codes)];
    cell.Attribute =
        Pick(4) == 0 ? static_cast<std::uint8_t>(Pick(256)) : attributes[Pick(sizeof attributes)];
    return cell;
  }

  // A new frame: all random, or the last with some cells, runs and the cursor changed.
  Frame Next(const Frame& last) {
    Frame frame = last;
    if (Pick(5) == 0) {
      for (Cell& cell : frame.Cells) cell = RandomCell();
    } else {
      const int changes = 1 + Pick(12);
      for (int n = 0; n < changes; ++n) {
        const int row = 1 + Pick(25);
        const int column = 1 + Pick(80);
        // 81 - column is the number of columns left, this one included, so a run never passes
        // column 80: from column 78 it is 1 to 3 cells long.
        const int length = Pick(3) == 0 ? 1 + Pick(81 - column) : 1;
        const Cell cell = RandomCell();
        for (int c = column; c < column + length; ++c) {
          // About two in three cells of a run share one value, which mixes stretches of equal
          // cells with breaks in them.
          frame.At(row, c) = Pick(3) == 0 ? RandomCell() : cell;
        }
      }
      // The corner cell, where the cursor cannot move on, would seldom be hit by chance, so it
      // gets changes of its own.
      if (Pick(4) == 0) frame.At(25, 80) = RandomCell();
    }
    frame.Cursor = static_cast<CursorShape>(Pick(3));
    frame.CursorRow = 1 + Pick(25);
    // 1 to 81, to take in the cursor just past the end of a row.
    frame.CursorColumn = 1 + Pick(81);
    return frame;
  }

  // Gives 0 to choices - 1. choices must be at least 1, as 0 - 1 would wrap round to the largest
  // size_t.
  int Pick(std::size_t choices) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, choices - 1)(random_));
  }

 private:
  std::mt19937 random_;
};

TEST(VtRenderer, AnyFrameAfterAnyFrameIsShownExactly) {
  const RenderOptions modes[] = {
      {ColourMode::TrueColour, true, true}, {ColourMode::Palette256, true, true},
      {ColourMode::Ansi16, true, true},     {ColourMode::TrueColour, false, true},
      {ColourMode::Ansi16, false, false},   {ColourMode::Palette256, true, false},
  };
  unsigned seed = 1;
  for (const RenderOptions& options : modes) {
    FrameMaker maker(seed++);
    VtRenderer renderer(options);
    VtScreen screen(options.Utf8);
    Frame frame{};
    for (int step = 0; step < 200; ++step) {
      // Built on the last frame, so that small updates are tested along with whole new screens.
      // The screen is never reset, so a wrong cell left by one step is also found by later ones.
      frame = maker.Next(frame);
      if (maker.Pick(40) == 0) renderer.Invalidate();
      std::string out;
      renderer.Render(frame, out);
      screen.Apply(out);
      // A failed ASSERT in Apply returns from Apply alone, so the test has to stop itself here.
      if (HasFatalFailure()) return;
      const std::string difference = Difference(screen, frame, options);
      ASSERT_EQ(difference, "") << "mode " << int(options.Colours) << " utf8 " << options.Utf8
                                << " erase " << options.EraseCharacters << " step " << step;
    }
  }
}

}  // namespace
}  // namespace zentharo::vt_renderer_tests
