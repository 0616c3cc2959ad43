#pragma once

#include <string>

#include "terminal/colours.h"
#include "terminal/frame.h"

namespace zentharo {

struct RenderOptions {
  ColourMode Colours = ColourMode::TrueColour;
  bool Utf8 = true;
};

// Turns frames into the VT/xterm bytes that bring a terminal from what it shows to what it should
// show. It remembers what it last sent (cells, cursor position, colours, cursor visibility and
// shape), so each call sends only the difference. Pure: it never touches a file descriptor.
class VtRenderer {
 public:
  explicit VtRenderer(RenderOptions options) : options_(options) {}

  // Appends to `out` the bytes that make the terminal show `wanted`.
  void Render(const Frame& wanted, std::string& out);
  // What the terminal shows is unknown (first paint, resize, resume): the next Render clears the
  // terminal and paints every cell.
  void Invalidate();

 private:
  RenderOptions options_;
  // further state: the frame shown, the terminal's cursor and colours, validity
};

}  // namespace zentharo
