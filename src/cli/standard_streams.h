#pragma once

#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace zentharo {

// The command line's answers on the process's standard output and standard error. Standard
// output is flushed after each text, so a failed write (a full disk, a closed descriptor) is
// known before the program ends.
class StandardStreams final : public CommandLineOutput {
 public:
  std::string Out(std::string_view text) override;
  void Err(std::string_view text) override;
  // Takes the character set from the environment (LC_ALL, LC_CTYPE, LANG); on Windows, from the
  // console's output code page.
  bool ShowsUtf8() override;
};

}  // namespace zentharo
