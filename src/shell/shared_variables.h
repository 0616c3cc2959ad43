#pragma once

#include <string>

#include "timeconstant/time_constant_values.h"

namespace zentharo {

// The values that live across one pass of the menu loop rather than one screen.
struct SharedVariables {
  std::string MenuChoice;  // the selection as typed
  double MenuValue = 0;    // the selection converted to a number
  TimeConstantValues TimeConstant;
  std::string EntryAbandoned;  // "TRUE" after an M escape from a time-constant form
};

// Every shared text empty, every shared number 0.
inline void ResetAllVariables(SharedVariables& variables) {
  variables = SharedVariables{};
}

}  // namespace zentharo
