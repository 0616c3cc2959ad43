/*
 * Turns environment variables, the locale's character set and the terminfo entry into one
 * TtyEnvironment. ReadEnvironment supplies the process's own variables and locale; EnvironmentFrom
 * does the work through a lookup function, so it can run on made-up variables. A terminal that
 * cannot be used is reported through the text in Unusable.
 */
#include "tty/environment.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "terminal/shown_text.h"
#include "terminal/utf8.h"
#include "tty/terminfo.h"

namespace zentharo {

namespace {

bool IsUtf8(const char* codeset) {
  return codeset != nullptr && NamesUtf8(codeset);
}

// Where terminfo entries are looked for, in the order the curses library looks.
std::vector<std::string> TerminfoDirectories(const EnvironmentVariables& variable) {
  std::vector<std::string> directories;
  if (const char* own = variable("TERMINFO")) directories.emplace_back(own);
  if (const char* home = variable("HOME")) directories.push_back(std::string(home) + "/.terminfo");
  const std::vector<std::string> system{"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  if (const char* list = variable("TERMINFO_DIRS")) {
    std::string_view rest = list;
    for (;;) {
      // An empty entry stands for the system directories, so "/a::/b" gives /a, the three system
      // ones, /b, and then the three again from the insert after the loop. Repeats are not
      // removed.
      const std::size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      if (entry.empty()) {
        directories.insert(directories.end(), system.begin(), system.end());
      } else {
        directories.emplace_back(entry);
      }
      // Tested after the entry is stored, so the last one counts too, even the empty one after a
      // trailing colon.
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  directories.insert(directories.end(), system.begin(), system.end());
  return directories;
}

// ESCDELAY when it is a whole number of milliseconds up to a minute, else the default.
std::chrono::milliseconds EscapeDelayOf(const char* text) {
  constexpr long Longest = 60000;
  // An empty text has to be caught here: strtol would return 0 with end at the terminator, and it
  // would pass as a delay of 0.
  if (text == nullptr || *text == '\0') return TtyEnvironment{}.EscapeDelay;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // "250" gives 250 ms, while "50ms" stops at the m and "60001" is over the limit, so both give
  // the default. A number too large for long comes back as the largest long and fails the same
  // range test.
  if (*end != '\0' || value < 0 || value > Longest) return TtyEnvironment{}.EscapeDelay;
  return std::chrono::milliseconds(value);
}

}  // namespace

TtyEnvironment ReadEnvironment() {
  // Must come before nl_langinfo, which reports the character set of the locale in force; without
  // it that would be the plain C locale's.
  std::setlocale(LC_CTYPE, "");
  return EnvironmentFrom([](const char* name) -> const char* { return std::getenv(name); },
                         IsUtf8(nl_langinfo(CODESET)));
}

TtyEnvironment EnvironmentFrom(const EnvironmentVariables& variable, bool utf8) {
  TtyEnvironment environment;
  environment.Utf8 = utf8;
  const char* term = variable("TERM");
  environment.Colours = ChooseColourMode(variable("COLORTERM"), term);
  environment.GnuScreen = variable("STY") != nullptr;
  // Only presence counts: a variable that is set but empty is still a clue.
  const auto set = [&variable](const char* name) { return variable(name) != nullptr; };
  environment.Habits = HabitsFor(TerminalClues{
      .Term = term == nullptr ? "" : term,
      .XtermVersion = set("XTERM_VERSION"),
      .VteVersion = set("VTE_VERSION"),
      .KittyWindow = set("KITTY_WINDOW_ID"),
      .AlacrittyWindow = set("ALACRITTY_WINDOW_ID"),
      .Mlterm = set("MLTERM"),
      .Tmux = set("TMUX"),
      .GnuScreen = environment.GnuScreen,
  });
  environment.EscapeDelay = EscapeDelayOf(variable("ESCDELAY"));
  if (term == nullptr || *term == '\0') {
    environment.Unusable = "TERM is not set, so the terminal's type is not known";
    return environment;
  }
  const std::string_view type = term;
  const auto capabilities = LookUpTerminfo(type, TerminfoDirectories(variable));
  // A dumb terminal is refused even without a terminfo entry. Any other type without an entry
  // passes and keeps the default AlternateScreen, true.
  if (type == "dumb" || (capabilities && !capabilities->CursorAddressing)) {
    environment.Unusable =
        "the terminal (TERM=" + ShownText(type, utf8) + ") cannot move the cursor";
  }
  if (capabilities) environment.AlternateScreen = capabilities->AlternateScreen;
  return environment;
}

}  // namespace zentharo
