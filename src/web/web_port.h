#pragma once

#include "terminal/vt_port.h"
#include "terminal/vt_terminal.h"

namespace zentharo {

// The key loop's port in a browser page: the screen goes out as the same VT bytes a real terminal
// gets, to the page's terminal widget, and keys come back as the bytes the page types for them.
// A read that waits suspends the program (the page's event loop runs meanwhile) until bytes
// arrive.
class WebPort : public VtPort {
 public:
  Read ReadInput(std::span<std::uint8_t> buffer, int timeout) override;
  Wake TakeWake() override { return {}; }
  void Write(std::string_view bytes) override;
  Size WindowSize() override { return {}; }  // the page always shows the whole console
  void DiscardInput() override;
  void Sleep(std::chrono::milliseconds duration) override;
  void PrepareRestore(std::string_view /*bytes*/) override {}  // a page has nothing to restore
  void Bell() override;
};

// How the page's terminal is driven: 24-bit colour; blanks written out rather than erased, since
// an erased cell loses its foreground colour, which the page's cursor takes when it stands there;
// a short escape wait, as the page's keys never arrive split; the bell rung by the page; no stop.
VtSettings WebSettings();

}  // namespace zentharo
