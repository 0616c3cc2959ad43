// Runs the program on a scripted terminal from a key script and prints each screen the user would
// see: the text of the 25 rows, then a colour map with one letter per cell and its legend.
//
//   zentharo-screens [--every-key] [--final] [SCRIPT]     (the script from standard input without
//   SCRIPT)

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/program_end.h"
#include "shell/run_program.h"
#include "terminal/cp437.h"
#include "terminal/key_script.h"
#include "terminal/scripted_terminal.h"

namespace {

using zentharo::Frame;

constexpr std::string_view ColourNames[16] = {
    "black",     "blue",          "green",     "cyan",         "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue",   "light green", "light cyan",
    "light red", "light magenta", "yellow",    "bright white",
};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string CursorText(const Frame& frame) {
  const char* shape = frame.Cursor == zentharo::CursorShape::Hidden      ? "hidden"
                      : frame.Cursor == zentharo::CursorShape::Underline ? "underline"
                                                                         : "block";
  return "cursor " + std::to_string(frame.CursorRow) + "," + std::to_string(frame.CursorColumn) +
         " " + shape;
}

void PrintScreen(std::ostream& out, const Frame& frame, const std::string& heading) {
  out << "=== " << heading << " (" << CursorText(frame) << ") ===\n";
  for (int row = 1; row <= Frame::Rows; ++row) {
    std::string line;
    for (int column = 1; column <= Frame::Columns; ++column) {
      const auto code = frame.At(row, column).Code;
      AppendUtf8(line, code == 0 ? U' ' : zentharo::Cp437ToUnicode(code));
    }
    out << line << '\n';
  }
  out << "--- colours ---\n";
  constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::map<int, char> letters;
  std::string legend;
  for (int row = 1; row <= Frame::Rows; ++row) {
    std::string line;
    for (int column = 1; column <= Frame::Columns; ++column) {
      const int attribute = frame.At(row, column).Attribute;
      auto found = letters.find(attribute);
      if (found == letters.end()) {
        const char letter = letters.size() < Letters.size() ? Letters[letters.size()] : '?';
        found = letters.emplace(attribute, letter).first;
        const int foreground = attribute & 15;
        const int background = (attribute >> 4) & 7;
        std::ostringstream entry;
        entry << letter << " = " << foreground << " on " << background << " ("
              << ColourNames[foreground] << " on " << ColourNames[background]
              << ((attribute & 0x80) != 0 ? ", blinking" : "") << ")\n";
        legend += entry.str();
      }
      line += found->second;
    }
    out << line << '\n';
  }
  out << legend;
}

}  // namespace

int main(int argc, char** argv) {
  bool everyKey = false;
  bool finalOnly = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--every-key") {
      everyKey = true;
    } else if (argument == "--final") {
      finalOnly = true;
    } else if (argument == "--help") {
      std::cout << "usage: zentharo-screens [--every-key] [--final] [SCRIPT]\n";
      return 0;
    } else {
      path = argv[i];
    }
  }
  std::stringstream text;
  if (path != nullptr) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::cerr << "zentharo-screens: cannot read " << path << '\n';
      return 2;
    }
    text << file.rdbuf();
  } else {
    text << std::cin.rdbuf();
  }
  std::string error;
  const auto script = zentharo::ParseKeyScript(text.str(), error);
  if (!script) {
    std::cerr << "zentharo-screens: " << error << '\n';
    return 2;
  }

  zentharo::ScriptedTerminal terminal(script->Bursts);
  int screen = 0;
  bool answerStarts = true;
  terminal.BeforeRead = [&](const Frame& shown, const zentharo::Key& next) {
    if (!finalOnly && (everyKey || answerStarts)) {
      PrintScreen(std::cout, shown,
                  "screen " + std::to_string(++screen) + ", waiting for a key, bells so far " +
                      std::to_string(terminal.Bells()));
    }
    answerStarts = next.Kind == zentharo::KeyCode::Enter || next.Kind == zentharo::KeyCode::Break;
  };
  zentharo::Console console(terminal);
  int status = -1;
  try {
    zentharo::RunProgram(console);
  } catch (const zentharo::ProgramEnded& ended) {
    status = ended.Status;
  }
  PrintScreen(std::cout, console.Model().View(),
              "final screen, exit status " + std::to_string(status) + ", bells " +
                  std::to_string(terminal.Bells()));
  return 0;
}
