#include "terminal/size_notice.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "terminal/frame.h"
#include "terminal/placement.h"
#include "terminal/vt_sequences.h"

namespace zentharo {

namespace {

constexpr int NoticeForeground = 15;  // bright white
constexpr int NoticeBackground = 1;   // blue
constexpr int WidestLine = 64;
// The most cells whose blanks are written out: more than a 4K screen holds in its smallest font.
constexpr long MostCellsWritten = 1L << 18;

std::vector<std::string> Paragraphs(int rows, int columns) {
  const std::string needed = std::to_string(Frame::Columns) + "x" + std::to_string(FewestRows);
  const std::string full = std::to_string(Frame::Columns) + "x" + std::to_string(Frame::Rows);
  return {
      "Zentharo needs a terminal of at least " + needed + "; this one is " +
          std::to_string(columns) + "x" + std::to_string(rows) + ".",
      "Enlarge the window and the full screen appears at once.",
      "Or press R to ask the terminal to resize itself to " + full +
          " (some terminals ignore this).",
      "Press Q, Esc or Ctrl+C to quit.",
  };
}

// Breaks the text at blanks into lines of at most `width` characters; a word longer than that is
// cut.
void Wrap(std::string_view text, std::size_t width, std::vector<std::string>& lines) {
  std::string line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> SizeNoticeLines(int rows, int columns) {
  // A margin of a column each side when there is room for one.
  const int width = std::clamp(columns > 20 ? columns - 2 : columns, 1, WidestLine);
  std::vector<std::string> lines;
  for (const std::string& paragraph : Paragraphs(rows, columns)) {
    if (!lines.empty()) lines.emplace_back();
    Wrap(paragraph, static_cast<std::size_t>(width), lines);
  }
  if (std::cmp_greater(lines.size(), rows)) {
    // Not room for everything: the empty lines go first.
    std::erase(lines, std::string());
  }
  return lines;
}

std::string SizeNoticeBytes(int rows, int columns, ColourMode colours) {
  std::string out = "\x1b[0m";
  vt::AppendPenChange(vt::Pen{}, vt::Pen{NoticeForeground, NoticeBackground, false}, colours, out);
  out += vt::HideCursor;
  const std::vector<std::string> lines = SizeNoticeLines(rows, columns);
  const int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
  const auto left = [columns](const std::string& line) {
    return std::max(0, (columns - static_cast<int>(line.size())) / 2);
  };
  if (static_cast<long>(rows) * columns > MostCellsWritten) {
    // A window of more cells than any screen has: the blue is the terminal's erase in the
    // notice's colours, and only the lines are written, so the bytes are those of the text.
    out += "\x1b[2J";
    for (std::size_t index = 0;
         index < lines.size() && top + index < static_cast<std::size_t>(rows); ++index) {
      out += "\x1b[" + std::to_string(top + static_cast<int>(index) + 1) + ";" +
             std::to_string(left(lines[index]) + 1) + "H";
      out += lines[index];
    }
    return out;
  }
  // Every cell is written, so the blue does not depend on how the terminal erases.
  for (int row = 0; row < rows; ++row) {
    std::string text;
    const int index = row - top;
    if (index >= 0 && index < static_cast<int>(lines.size())) {
      const std::string& line = lines[static_cast<std::size_t>(index)];
      text.assign(static_cast<std::size_t>(left(line)), ' ');
      text += line;
    }
    text.resize(static_cast<std::size_t>(columns), ' ');
    out += "\x1b[" + std::to_string(row + 1) + ";1H";
    out += text;
  }
  return out;
}

}  // namespace zentharo
