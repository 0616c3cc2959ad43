#include "web/web_terminal.h"

#include <emscripten.h>

#include <string_view>

namespace zentharo {

namespace {

// How long to wait after an Esc (or a cut-off sequence) for the rest of a key's bytes.
constexpr int EscapeWaitMilliseconds = 30;
constexpr int ReadChunk = 4096;
// Autowrap off, since the renderer writes into column 80 and expects the cursor to stay there.
constexpr char ScreenModes[] = "\x1b[?7l";

// The page's side lives in Module.zentharo (web/page.js): write takes the VT bytes, bell
// flashes the screen, take hands over the key bytes already typed, read waits for some, sleep
// waits.

// NOLINTBEGIN: the bridge to the page is JavaScript inside macros
// clang-format off
EM_JS(void, PageWrite, (const char* data, int size),
      { Module.zentharo.write(HEAPU8.slice(data, data + size)); });

EM_JS(void, PageBell, (), { Module.zentharo.bell(); });

EM_JS(int, PageTake, (char* buffer, int capacity), {
  const bytes = Module.zentharo.take(capacity);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

EM_JS(void, PageDiscard, (), { Module.zentharo.discard(); });

// Waits up to `timeout` milliseconds (for ever when negative) for key bytes; returns how many
// were copied (0 when the time ran out).
EM_ASYNC_JS(int, PageRead, (char* buffer, int capacity, int timeout), {
  const bytes = await Module.zentharo.read(capacity, timeout);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

EM_ASYNC_JS(void, PageSleep, (int milliseconds), { await Module.zentharo.sleep(milliseconds); });
// clang-format on
// NOLINTEND

}  // namespace

// Blanks are written out rather than erased, since an erased cell loses its foreground colour,
// which the page's cursor takes when it stands there.
WebTerminal::WebTerminal()
    : renderer_(RenderOptions{ColourMode::TrueColour, true, false}),
      decoder_(true),
      out_(ScreenModes) {
  in_.resize(ReadChunk);
}

void WebTerminal::Present(const Frame& frame) {
  wanted_ = frame;
  changed_ = true;
}

void WebTerminal::Bell() {
  bellPending_ = true;
}

void WebTerminal::Flush() {
  if (changed_) {
    renderer_.Render(wanted_, out_);
    changed_ = false;
  }
  if (!out_.empty()) PageWrite(out_.data(), static_cast<int>(out_.size()));
  out_.clear();
  if (bellPending_) {
    PageBell();
    bellPending_ = false;
  }
}

Key WebTerminal::ReadKey() {
  for (;;) {
    if (const auto key = decoder_.Next()) return *key;
    // Bytes already typed are taken before anything is drawn, so a paste is drawn once.
    int count = PageTake(in_.data(), ReadChunk);
    if (count == 0) {
      Flush();
      count = PageRead(in_.data(), ReadChunk, decoder_.Waiting() ? EscapeWaitMilliseconds : -1);
    }
    if (count == 0) {
      decoder_.Timeout();
      continue;
    }
    decoder_.Feed(std::string_view(in_.data(), static_cast<std::size_t>(count)));
  }
}

void WebTerminal::DiscardTypeAhead() {
  PageDiscard();
  decoder_.Discard();
}

void WebTerminal::Pause(std::chrono::milliseconds duration) {
  Flush();
  if (duration.count() > 0) PageSleep(static_cast<int>(duration.count()));
}

}  // namespace zentharo
