#include "terminal/tty_terminal.h"

namespace zentharo {

struct TtyTerminal::State {};

TtyTerminal::TtyTerminal() : state_(std::make_unique<State>()) {}
TtyTerminal::~TtyTerminal() = default;

std::unique_ptr<TtyTerminal> TtyTerminal::Open(std::string& error) {
  error = "the terminal layer is not built yet";
  return nullptr;
}

void TtyTerminal::Present(const Frame&) {}
void TtyTerminal::Bell() {}
Key TtyTerminal::ReadKey() { return Key{KeyCode::EndOfInput, 0}; }
void TtyTerminal::DiscardTypeAhead() {}
void TtyTerminal::Pause(std::chrono::milliseconds) {}

}  // namespace zentharo
