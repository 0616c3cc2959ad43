// Runs the program on a scripted terminal from a key script and prints each screen the user would
// see: the text of the 25 rows, then a colour map with one letter per cell and its legend. With
// --svg DIR it also draws each of those screens as a picture in DIR. With --keys it runs nothing
// and prints the script's keys as the browser test presses them.
//
//   zentharo-screens [--every-key] [--final] [--svg DIR] [--keys] [SCRIPT]     (the script from
//   standard input without SCRIPT)

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "browser_keys.h"
#include "console/console.h"
#include "console/program_end.h"
#include "key_script.h"
#include "screen_svg.h"
#include "shell/run_program.h"
#include "support/answer_starts.h"
#include "support/utf8.h"
#include "terminal/cp437.h"
#include "terminal/scripted_terminal.h"

namespace {

using zentharo::Frame;

constexpr std::array<std::string_view, 16> ColourNames{
    "black",     "blue",          "green",     "cyan",         "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue",   "light green", "light cyan",
    "light red", "light magenta", "yellow",    "bright white",
};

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
      line += zentharo::testing::Utf8Of(code == 0 ? U' ' : zentharo::Cp437ToUnicode(code));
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

// Where the pictures go: DIR/NAME-01.svg ... for the screens, DIR/NAME.svg for the final one with
// --final (NAME-final.svg otherwise), NAME being the script's file name without its extension.
struct Pictures {
  std::filesystem::path Directory;
  std::string Name = "screen";

  bool Write(const Frame& frame, const std::string& suffix, const std::string& title) const {
    const std::filesystem::path path = Directory / (Name + suffix + ".svg");
    std::ofstream file(path, std::ios::binary);
    file << zentharo::ScreenSvg(frame, title);
    file.close();
    if (!file) {
      std::cerr << "zentharo-screens: cannot write " << path.string() << '\n';
      return false;
    }
    return true;
  }
};

std::string TwoDigits(int number) {
  return (number < 10 ? "-0" : "-") + std::to_string(number);
}

constexpr std::string_view Usage =
    "usage: zentharo-screens [--every-key] [--final] [--svg DIR] [--keys] [SCRIPT]\n";

struct Options {
  bool EveryKey = false;
  bool FinalOnly = false;
  bool KeysOnly = false;
  const char* Script = nullptr;        // standard input when null
  const char* SvgDirectory = nullptr;  // no pictures when null
};

// The options, or the exit status when the command line says to stop (--help, a wrong option).
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--every-key") {
      options.EveryKey = true;
    } else if (argument == "--final") {
      options.FinalOnly = true;
    } else if (argument == "--keys") {
      options.KeysOnly = true;
    } else if (argument == "--svg" && i + 1 < argc) {
      options.SvgDirectory = argv[++i];
    } else if (argument == "--help") {
      std::cout << Usage;
      return 0;
    } else if (argument.starts_with("--")) {
      std::cerr << Usage;
      return 2;
    } else {
      options.Script = argv[i];
    }
  }
  return std::nullopt;
}

// The key script's text, from its file or from standard input.
std::optional<std::string> ReadScript(const char* path) {
  std::stringstream text;
  if (path == nullptr) {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "zentharo-screens: cannot read " << path << '\n';
    return std::nullopt;
  }
  text << file.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const auto status = ParseOptions(argc, argv, options)) return *status;
  const auto text = ReadScript(options.Script);
  if (!text) return 2;
  std::string error;
  const auto script = zentharo::ParseKeyScript(*text, error);
  if (!script) {
    std::cerr << "zentharo-screens: " << error << '\n';
    return 2;
  }
  if (options.KeysOnly) {
    std::cout << zentharo::BrowserKeys(*script);
    return 0;
  }
  std::optional<Pictures> pictures;
  if (options.SvgDirectory != nullptr) {
    pictures.emplace();
    pictures->Directory = options.SvgDirectory;
    if (options.Script != nullptr) {
      pictures->Name = std::filesystem::path(options.Script).stem().string();
    }
    std::error_code ignored;
    std::filesystem::create_directories(pictures->Directory, ignored);
  }

  zentharo::ScriptedTerminal terminal(script->Bursts);
  int screen = 0;
  zentharo::testing::AnswerStarts answerStarts;
  bool written = true;
  Frame waiting;  // the screen shown while the last key was awaited
  terminal.BeforeRead = [&](const Frame& shown, const zentharo::Key& next) {
    waiting = shown;
    const bool starts = answerStarts.Next(next);
    if (!options.FinalOnly && (options.EveryKey || starts)) {
      const std::string heading = "screen " + std::to_string(++screen) +
                                  ", waiting for a key, bells so far " +
                                  std::to_string(terminal.Bells());
      PrintScreen(std::cout, shown, heading);
      if (pictures) written = pictures->Write(shown, TwoDigits(screen), heading) && written;
    }
  };
  zentharo::Console console(terminal);
  int status = -1;
  try {
    zentharo::RunProgram(console);
  } catch (const zentharo::ProgramEnded& ended) {
    status = ended.Status;
  }
  // When the script runs out, the last screen is the one that waits for the key never typed.
  const Frame& last = status == zentharo::ExitInputEnded ? waiting : console.Display().Contents();
  const std::string heading = "final screen, exit status " + std::to_string(status) + ", bells " +
                              std::to_string(terminal.Bells());
  PrintScreen(std::cout, last, heading);
  if (pictures)
    written = pictures->Write(last, options.FinalOnly ? "" : "-final", heading) && written;
  return written ? 0 : 1;
}
