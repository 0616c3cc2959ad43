/*
 * Puts the command line's answers on the C library's stdout and stderr, and finds out whether they
 * may hold UTF-8.
 */
#include "cli/standard_streams.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <langinfo.h>
#endif

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "terminal/utf8.h"

namespace zentharo {

std::string StandardStreams::Out(std::string_view text) {
  // Successful calls need not clear errno, so an older error could otherwise be reported.
  errno = 0;
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  // fwrite may only fill the buffer; the flush is what reveals a full disk.
  if (std::fflush(stdout) == 0 && written == text.size() && std::ferror(stdout) == 0) return {};
  const int error = errno;
  return error != 0 ? std::strerror(error) : "write error";
}

void StandardStreams::Err(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

#if defined(_WIN32)
// On Windows the console's output code page says how the bytes are shown.
bool StandardStreams::ShowsUtf8() {
  return GetConsoleOutputCP() == CP_UTF8;
}
#else
bool StandardStreams::ShowsUtf8() {
  // Programs start in the "C" locale, whose character set nl_langinfo would otherwise report.
  std::setlocale(LC_CTYPE, "");
  const char* const codeset = nl_langinfo(CODESET);
  return codeset != nullptr && NamesUtf8(codeset);
}
#endif

}  // namespace zentharo
