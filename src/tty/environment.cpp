#include "tty/environment.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>

namespace zentharo {

namespace {

bool IsUtf8(const char* codeset) {
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

}  // namespace

TtyEnvironment ReadEnvironment() {
  std::setlocale(LC_CTYPE, "");
  TtyEnvironment environment;
  environment.Utf8 = IsUtf8(nl_langinfo(CODESET));
  environment.Colours = ChooseColourMode(std::getenv("COLORTERM"), std::getenv("TERM"));
  environment.GnuScreen = std::getenv("STY") != nullptr;
  return environment;
}

}  // namespace zentharo
