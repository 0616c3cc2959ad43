#pragma once

#include <string>

#include "terminal/key_decoder.h"
#include "terminal/terminal.h"
#include "terminal/vt_renderer.h"

namespace zentharo {

// The console shown in a browser page: the screen goes out as the same VT bytes a real terminal
// gets, to the page's terminal widget, and keys come back as the bytes the widget sends for them.
// Reading a key suspends the program (the page's event loop runs meanwhile) until bytes arrive.
class WebTerminal : public Terminal {
 public:
  WebTerminal();

  void Present(const Frame& frame) override;
  void Bell() override;
  Key ReadKey() override;
  void DiscardTypeAhead() override;
  void Pause(std::chrono::milliseconds duration) override;
  // Sends the page everything it has not yet been shown, then the bell if one is due.
  void Flush();

 private:
  VtRenderer renderer_;
  KeyDecoder decoder_;
  Frame wanted_{};
  bool changed_ = false;
  bool bellPending_ = false;
  std::string out_;
  std::string in_;
};

}  // namespace zentharo
