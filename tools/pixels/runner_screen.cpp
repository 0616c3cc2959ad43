/*
 * Parses the text output of the screen runner back into a Frame, so that a screenshot can be
 * compared with it cell by cell. ReadRunnerScreen finds the last heading, takes the cursor from
 * it, then builds the table from legend letters to attributes, which must be complete before the
 * cells are filled. Each cell joins a character code from the text rows with the attribute of the
 * letter at the same place in the colour map.
 */
#include "runner_screen.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "support/utf8.h"
#include "terminal/cp437.h"

namespace zentharo::pixels {

namespace {

// The code page 437 codes of a row as the screen runner prints it (each code's character in
// UTF-8, code 0 as a blank), read back by the same encoding; nullopt for bytes no code prints as.
std::optional<std::vector<std::uint8_t>> Cp437Codes(std::string_view line) {
  static const std::map<std::string, std::uint8_t, std::less<>> codes = [] {
    std::map<std::string, std::uint8_t, std::less<>> table;
    // Code 0 is left out because it prints as a blank, so a blank never reads back as 0. Where two
    // codes print alike, emplace keeps the lower.
    for (int code = 1; code < 256; ++code) {
      table.emplace(testing::Utf8Of(Cp437ToUnicode(static_cast<std::uint8_t>(code))),
                    static_cast<std::uint8_t>(code));
    }
    return table;
  }();
  std::vector<std::uint8_t> row;
  for (std::size_t at = 0; at < line.size();) {
    // Tries 1 to 4 bytes, the lengths of a UTF-8 character. No character's encoding begins
    // another's, so the first match is the right one.
    std::size_t length = 1;
    while (length <= 4 && codes.find(line.substr(at, length)) == codes.end()) ++length;
    if (length > 4) return std::nullopt;
    row.push_back(codes.find(line.substr(at, length))->second);
    at += length;
  }
  return row;
}

// The cursor of a heading "=== ... (cursor ROW,COLUMN SHAPE) ===".
bool ReadCursor(const std::string& heading, Frame& frame) {
  // Searches from the end, since the cursor closes the heading, after its free text.
  const auto at = heading.rfind("(cursor ");
  if (at == std::string::npos) return false;
  int row = 0;
  int column = 0;
  char shape[16] = {};
  if (std::sscanf(heading.c_str() + at, "(cursor %d,%d %15[a-z])", &row, &column, shape) != 3) {
    return false;
  }
  frame.CursorRow = row;
  frame.CursorColumn = column;
  const std::string_view name = shape;
  frame.Cursor = name == "underline" ? CursorShape::Underline
                 : name == "block"   ? CursorShape::Block
                                     : CursorShape::Hidden;
  // The column may be one past the last. The frame is already changed when this fails, so the
  // caller must drop it.
  return row >= 1 && row <= Frame::Rows && column >= 1 && column <= Frame::Columns + 1;
}

}  // namespace

std::optional<Frame> ReadRunnerScreen(const std::string& text, std::string& error) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t start = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("=== ")) start = i;
  }
  const std::size_t colours = start + 1 + Frame::Rows;
  if (start == lines.size() || colours + Frame::Rows >= lines.size() ||
      lines[colours] != "--- colours ---") {
    error = "no whole screen in the screen runner's output";
    return std::nullopt;
  }
  Frame frame;
  if (!ReadCursor(lines[start], frame)) {
    error = "no cursor in the heading: " + lines[start];
    return std::nullopt;
  }
  // The legend: "A = 15 on 1 (bright white on blue)", ", blinking" before the bracket's end.
  std::map<char, std::uint8_t> attributes;
  for (std::size_t i = colours + 1 + Frame::Rows; i < lines.size(); ++i) {
    char letter = 0;
    int foreground = 0;
    int background = 0;
    // The first line of another form ends the legend.
    if (std::sscanf(lines[i].c_str(), "%c = %d on %d", &letter, &foreground, &background) != 3) {
      break;
    }
    const bool blinking = lines[i].find(", blinking)") != std::string::npos;
    // Packs blink into bit 7, background into bits 4 to 6 and foreground into bits 0 to 3: "15 on
    // 1" gives 0x1F, or 0x9F when blinking.
    attributes[letter] = static_cast<std::uint8_t>((blinking ? 0x80 : 0) | (background & 7) << 4 |
                                                   (foreground & 15));
  }
  for (int row = 1; row <= Frame::Rows; ++row) {
    const auto codes = Cp437Codes(lines[start + static_cast<std::size_t>(row)]);
    const std::string& letters = lines[colours + static_cast<std::size_t>(row)];
    // The text is counted in decoded codes, as a character may take several bytes, while the map
    // has one byte per cell.
    if (!codes || codes->size() != Frame::Columns || letters.size() != Frame::Columns) {
      error = "row " + std::to_string(row) + " is not 80 code page 437 characters";
      return std::nullopt;
    }
    for (int column = 1; column <= Frame::Columns; ++column) {
      const auto index = static_cast<std::size_t>(column - 1);
      const auto attribute = attributes.find(letters[index]);
      if (attribute == attributes.end()) {
        error = "row " + std::to_string(row) + " column " + std::to_string(column) + ": no colour";
        return std::nullopt;
      }
      frame.At(row, column) = Cell{(*codes)[index], attribute->second};
    }
  }
  return frame;
}

}  // namespace zentharo::pixels
