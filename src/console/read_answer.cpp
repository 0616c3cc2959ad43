#include "console/console.h"

namespace zentharo {

std::string Console::ReadAnswer(std::string_view prompt) {
  screen_.WriteText(prompt);
  return {};
}

}  // namespace zentharo
