#pragma once

#include <chrono>

#include "terminal/frame.h"
#include "terminal/key.h"

namespace zentharo {

// What the console needs from the place it is shown on. The console keeps its own model of the
// screen and hands it over whenever the user could look at it; a terminal may send the change at
// once or later, but always before it blocks waiting for a key.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // The frame the user should now see.
  virtual void Present(const Frame& frame) = 0;
  // Sound the bell once (after whatever was presented before it).
  virtual void Bell() = 0;
  // Wait for the next key. Returns a key of kind EndOfInput, for ever after, once input has closed.
  virtual Key ReadKey() = 0;
  // Wait for one key, whatever it is, that only ends a wait before the program ends ("any key"):
  // where the terminal takes keys for itself (the keys of a size notice), here it takes none, so
  // any key ends the wait and the program ends as it would have.
  virtual Key ReadAnyKey() { return ReadKey(); }
  // Throw away every key typed but not yet read.
  virtual void DiscardTypeAhead() = 0;
  // Wait a short while without reading keys.
  virtual void Pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace zentharo
