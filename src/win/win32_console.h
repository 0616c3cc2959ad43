#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include "win/console_api.h"

namespace zentharo {

// The real console of the process (Windows only): standard output's screen buffer, the console's
// input (standard input, or CONIN$ when the keys come from a pipe or a file), and the control
// handler, installed for as long as this lives. Ctrl+C and Ctrl+Break only wake the key loop,
// which takes the break path itself; a close, logoff or shutdown gives the console back by
// RestoreConsole before Windows ends the process, and so does a crash that can be caught.
class Win32Console final : public ConsoleApi {
 public:
  Win32Console();
  ~Win32Console() override;
  Win32Console(const Win32Console&) = delete;
  Win32Console& operator=(const Win32Console&) = delete;

  bool GetMode(Side side, std::uint32_t& mode) override;
  bool SetMode(Side side, std::uint32_t mode) override;
  unsigned OutputCodePage() override;
  bool SetOutputCodePage(unsigned codePage) override;
  void Write(std::string_view bytes) override;
  Size WindowSize() override;
  Ready Wait(int timeout) override;
  std::size_t ReadEvents(std::span<ConsoleEvent> events) override;
  void FlushInput() override;
  StreamRead ReadStream(std::span<std::uint8_t> buffer) override;
  bool TakeBreak() override;
  bool KeysFromConsole() override { return keysFromConsole_; }

  // What has been read of standard input when it is not the console, and whether it has ended.
  struct StreamBytes {
    std::mutex Lock;
    std::string Bytes;
    bool Ended = false;
  };

 private:
  void* output_;
  void* input_;    // the console's input; null when there is none
  bool ownInput_;  // input_ was opened here (CONIN$)
  bool keysFromConsole_;
  std::shared_ptr<StreamBytes> stream_;  // null when the keys are the console's
  std::terminate_handler previousTerminate_ = nullptr;
};

}  // namespace zentharo
