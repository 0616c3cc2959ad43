#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "cli/command_line.h"

namespace zentharo::testing {

// Collects what the command line writes; Out fails with the given reason when one is set.
class RecordedOutput final : public CommandLineOutput {
 public:
  explicit RecordedOutput(std::string failure = "") : failure_(std::move(failure)) {}
  std::string Out(std::string_view text) override {
    out += text;
    return failure_;
  }
  void Err(std::string_view text) override { err += text; }
  bool ShowsUtf8() override { return utf8; }

  std::string out;
  std::string err;
  bool utf8 = true;

 private:
  std::string failure_;
};

}  // namespace zentharo::testing
