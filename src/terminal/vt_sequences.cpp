/*
 * Builds the byte sequences for cursor moves, colour changes and erasing, and reports what each
 * would cost. It keeps no state: callers pass in the current position and pen, and output is
 * appended to their string. Moves are chosen by building the candidates and keeping the shortest,
 * and their length is measured from the built bytes. Pen and erase lengths are calculated
 * separately, so a change to the bytes written there needs the same change in the length function.
 */
#include "terminal/vt_sequences.h"

namespace zentharo::vt {

namespace {

// Must agree with AppendNumber, which writes 0 as one digit.
std::size_t DigitCount(int number) {
  std::size_t digits = 1;
  while (number >= 10) {
    number /= 10;
    ++digits;
  }
  return digits;
}

// Takes no negative numbers. Digits come out last first (255 gives 5, 5, 2), so they are buffered
// and then written backwards.
void AppendNumber(int number, std::string& out) {
  char digits[12];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) out += digits[--count];
}

// CSI with one number that is left out when it is 1: "\e[nA" and the like.
void AppendCount(int count, char final, std::string& out) {
  out += "\x1b[";
  if (count != 1) AppendNumber(count, out);
  out += final;
}

// CSI with one number always written.
void AppendWithNumber(int number, char final, std::string& out) {
  out += "\x1b[";
  AppendNumber(number, out);
  out += final;
}

// Parameters left out count as 1: the top left is ESC [ H, and row 5, column 1 is ESC [ 5 H.
void AppendCursorPosition(int row, int column, std::string& out) {
  out += "\x1b[";
  if (row != 1 || column != 1) AppendNumber(row, out);
  if (column != 1) {
    out += ';';
    AppendNumber(column, out);
  }
  out += 'H';
}

// The shortest move along one row.
void AppendHorizontal(int from, int to, std::string& out) {
  if (from == to) return;
  if (to == 1) {
    out += '\r';
    return;
  }
  std::string relative;
  if (to > from) {
    AppendCount(to - from, 'C', relative);
  } else if (from - to <= 3) {
    relative.assign(static_cast<std::size_t>(from - to), '\b');
  } else {
    AppendCount(from - to, 'D', relative);
  }
  std::string absolute;
  AppendWithNumber(to, 'G', absolute);
  // From column 70 to 5, ESC [ 65 D is 5 bytes and ESC [ 5 G is 4, so the absolute form wins.
  out += relative.size() <= absolute.size() ? relative : absolute;
}

void KeepShorter(std::string& best, const std::string& candidate) {
  if (candidate.size() < best.size()) best = candidate;
}

void AppendColour(bool foreground, int colour, ColourMode colours, std::string& out) {
  switch (colours) {
    case ColourMode::TrueColour: {
      const Rgb rgb = PcColour(colour);
      out += foreground ? "38;2;" : "48;2;";
      AppendNumber(rgb.Red, out);
      out += ';';
      AppendNumber(rgb.Green, out);
      out += ';';
      AppendNumber(rgb.Blue, out);
      break;
    }
    case ColourMode::Palette256:
      out += foreground ? "38;5;" : "48;5;";
      AppendNumber(Palette256Of(colour), out);
      break;
    case ColourMode::Ansi16:
      AppendNumber((foreground ? (colour >= 8 ? 90 : 30) : 40) + AnsiColourOf(colour), out);
      break;
  }
}

std::size_t ColourLength(int colour, ColourMode colours) {
  switch (colours) {
    case ColourMode::TrueColour: {
      const Rgb rgb = PcColour(colour);
      // 7 is the five bytes of "38;2;" plus the two semicolons between the components.
      return 7 + DigitCount(rgb.Red) + DigitCount(rgb.Green) + DigitCount(rgb.Blue);
    }
    case ColourMode::Palette256:
      return 5 + DigitCount(Palette256Of(colour));
    case ColourMode::Ansi16:
      break;
  }
  return 2;
}

}  // namespace

Pen PenOf(std::uint8_t attribute) {
  return Pen{attribute & 0x0F, (attribute >> 4) & 0x07, (attribute & 0x80) != 0};
}

// A default pen's -1 matches no colour from PenOf, so the first change after a reset sends both
// colours. `to` must hold real colours, since -1 has no code here.
void AppendPenChange(const Pen& from, const Pen& to, ColourMode colours, std::string& out) {
  if (from == to) return;
  out += "\x1b[";
  bool first = true;
  const auto separate = [&] {
    if (!first) out += ';';
    first = false;
  };
  if (from.Blink != to.Blink) {
    separate();
    out += to.Blink ? "5" : "25";
  }
  if (from.Foreground != to.Foreground) {
    separate();
    AppendColour(true, to.Foreground, colours, out);
  }
  if (from.Background != to.Background) {
    separate();
    AppendColour(false, to.Background, colours, out);
  }
  out += 'm';
}

std::size_t PenChangeLength(const Pen& from, const Pen& to, ColourMode colours) {
  if (from == to) return 0;
  std::size_t length = 2;  // ESC [
  std::size_t parameters = 0;
  if (from.Blink != to.Blink) {
    length += to.Blink ? 1 : 2;
    ++parameters;
  }
  if (from.Foreground != to.Foreground) {
    length += ColourLength(to.Foreground, colours);
    ++parameters;
  }
  if (from.Background != to.Background) {
    length += ColourLength(to.Background, colours);
    ++parameters;
  }
  // The pens differ, so there is at least one parameter and the subtraction cannot wrap. Blink on
  // alone gives 2 + 1 + 0 + 1 = 4, as in ESC [ 5 m.
  return length + (parameters - 1) + 1;  // separators and the final m
}

void AppendMove(bool known, int fromRow, int fromColumn, int row, int column, std::string& out) {
  std::string best;
  AppendCursorPosition(row, column, best);
  // With the position unknown, relative moves have no starting point, so the absolute one stands.
  if (known) {
    if (fromRow == row && fromColumn == column) return;
    std::string candidate;
    if (fromRow != row) {
      std::string relative;
      if (row > fromRow) {
        AppendCount(row - fromRow, 'B', relative);
      } else {
        AppendCount(fromRow - row, 'A', relative);
      }
      std::string absolute;
      AppendWithNumber(row, 'd', absolute);
      candidate = relative.size() <= absolute.size() ? relative : absolute;
    }
    // The vertical moves keep the column, so the horizontal part still starts at fromColumn.
    AppendHorizontal(fromColumn, column, candidate);
    KeepShorter(best, candidate);
    if (row == fromRow + 1) {
      // CR LF: to column 1 of the next row (never used on the last row, so it cannot scroll).
      candidate = "\r\n";
      AppendHorizontal(1, column, candidate);
      // From (5, 10) to (6, 1), CR LF takes 2 bytes against 4 for either other way.
      KeepShorter(best, candidate);
    }
  }
  out += best;
}

std::size_t MoveLength(bool known, int fromRow, int fromColumn, int row, int column) {
  std::string move;
  AppendMove(known, fromRow, fromColumn, row, column, move);
  return move.size();
}

void AppendErase(int count, std::string& out) {
  AppendWithNumber(count, 'X', out);
}

std::size_t EraseLength(int count) {
  // ESC, [ and X, plus the count, which is written even when it is 1.
  return 3 + DigitCount(count);
}

}  // namespace zentharo::vt
