#include "web/web_port.h"

#include <emscripten.h>

namespace zentharo {

namespace {

// How long to wait after an Esc (or a cut-off sequence) for the rest of a key's bytes.
constexpr std::chrono::milliseconds EscapeWait{30};

// The page's side lives in Module.zentharo (web/page.js): write takes the VT bytes, bell
// flashes the screen, take hands over the key bytes already typed, read waits for some, sleep
// waits.

// NOLINTBEGIN: the bridge to the page is JavaScript inside macros
// clang-format off
EM_JS(void, PageWrite, (const char* data, int size),
      { Module.zentharo.write(HEAPU8.slice(data, data + size)); });

EM_JS(void, PageBell, (), { Module.zentharo.bell(); });

EM_JS(int, PageTake, (void* buffer, int capacity), {
  const bytes = Module.zentharo.take(capacity);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

EM_JS(void, PageDiscard, (), { Module.zentharo.discard(); });

// Waits up to `timeout` milliseconds (for ever when negative) for key bytes; returns how many
// were copied (0 when the time ran out).
EM_ASYNC_JS(int, PageRead, (void* buffer, int capacity, int timeout), {
  const bytes = await Module.zentharo.read(capacity, timeout);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

EM_ASYNC_JS(void, PageSleep, (int milliseconds), { await Module.zentharo.sleep(milliseconds); });
// clang-format on
// NOLINTEND

}  // namespace

VtSettings WebSettings() {
  VtSettings settings;
  settings.Render = RenderOptions{ColourMode::TrueColour, true, false};
  settings.EscapeDelay = EscapeWait;
  settings.BellByte = false;
  settings.Suspends = false;
  return settings;
}

// Bytes already typed are taken at once; only a read that may wait suspends the program.
VtPort::Read WebPort::ReadInput(std::span<std::uint8_t> buffer, int timeout) {
  const int capacity = static_cast<int>(buffer.size());
  const int count =
      timeout == 0 ? PageTake(buffer.data(), capacity) : PageRead(buffer.data(), capacity, timeout);
  Read read;
  if (count > 0) {
    read.Got = Read::Kind::Bytes;
    read.Count = static_cast<std::size_t>(count);
  }
  return read;
}

void WebPort::Write(std::string_view bytes) {
  PageWrite(bytes.data(), static_cast<int>(bytes.size()));
}

void WebPort::DiscardInput() {
  PageDiscard();
}

void WebPort::Sleep(std::chrono::milliseconds duration) {
  PageSleep(static_cast<int>(duration.count()));
}

void WebPort::Bell() {
  PageBell();
}

}  // namespace zentharo
