#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zentharo {

// What the key loop needs of a platform: its bytes in and out, the window's size, a clock, and the
// few things only the platform can do. Each call is one small step; the loop decides when.
class VtPort {
 public:
  using Clock = std::chrono::steady_clock;

  struct Read {
    enum class Kind : std::uint8_t { Nothing, Bytes, Closed };
    Kind Got = Kind::Nothing;  // Closed: the input has ended and nothing more will come
    std::size_t Count = 0;     // the bytes copied, with Bytes
    bool Woken = false;        // a wake-up came (see TakeWake)
  };
  struct Wake {
    bool Resized = false;  // the window's size may have changed
    bool Resumed =
        false;  // the process was stopped and continued: the terminal is to be taken again
  };
  struct Size {
    int Rows = 0;  // 0: not known (taken to be large enough)
    int Columns = 0;
  };

  virtual ~VtPort() = default;

  // Waits up to `timeout` milliseconds (-1: for ever, 0: not at all) for key bytes or a wake-up,
  // and copies the bytes there into `buffer`.
  virtual Read ReadInput(std::span<std::uint8_t> buffer, int timeout) = 0;
  // What woke the loop since it last asked.
  virtual Wake TakeWake() = 0;
  // Sends the bytes, all of them, in one write where the platform can.
  virtual void Write(std::string_view bytes) = 0;
  virtual Size WindowSize() = 0;
  // Throws away the bytes typed but not yet read.
  virtual void DiscardInput() = 0;
  // Ctrl+Z: whether the process may stop here; Stop hands the terminal back and returns once the
  // process has been continued, Resume takes the terminal again (after a stop, or a continue). A
  // platform without job control (a browser, Windows) keeps these: Ctrl+Z is a key like another.
  virtual bool CanStop() { return false; }
  virtual void Stop() {}
  virtual void Resume() {}
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
  // The steady clock, unless a test keeps time of its own.
  virtual Clock::time_point Now() { return Clock::now(); }
  // The bytes that give the terminal back on every way out, kept ready for the platform's restore.
  virtual void PrepareRestore(std::string_view bytes) = 0;
  // Rings the bell, where the platform has no bell byte (the loop sends BEL otherwise).
  virtual void Bell() {}
};

}  // namespace zentharo
