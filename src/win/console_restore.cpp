#include "win/console_restore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

namespace zentharo {

namespace {

enum class State : std::uint8_t { Free, Held, Restoring, Restored };

// Everything the control handler needs to give the console back. It is the Windows port's one
// global besides the control handler's own flags, and cannot be avoided: Windows runs the handler
// on a thread of its own, which has no other way to reach the console. Api and Saved are written
// only while the state is Free. The bytes are kept twice: the program writes the copy not in use,
// then makes it the one in use, so a restore that starts meanwhile finds a whole copy.
struct RestoreRecord {
  ConsoleApi* Api = nullptr;
  SavedConsole Saved;
  std::array<std::array<char, ConsoleRestoreCapacity>, 2> Bytes{};
  std::array<std::size_t, 2> Length{};
  std::atomic<int> Current{0};
  std::atomic<State> Now{State::Free};
};

RestoreRecord Record;

}  // namespace

bool ClaimConsole(ConsoleApi& api, const SavedConsole& saved) {
  if (Record.Now.load() != State::Free) return false;
  Record.Api = &api;
  Record.Saved = saved;
  Record.Length = {};
  Record.Now.store(State::Held);
  return true;
}

bool ConsoleHeld() {
  return Record.Now.load() == State::Held;
}

void ReleaseConsole() {
  Record.Now.store(State::Free);
}

void PrepareConsoleRestore(std::string_view bytes) {
  const int next = 1 - Record.Current.load();
  const auto index = static_cast<std::size_t>(next);
  const std::size_t length = std::min(bytes.size(), ConsoleRestoreCapacity);
  std::copy_n(bytes.data(), length, Record.Bytes[index].data());
  Record.Length[index] = length;
  Record.Current.store(next);
}

void RestoreConsole() {
  State held = State::Held;
  if (!Record.Now.compare_exchange_strong(held, State::Restoring)) {
    while (Record.Now.load() == State::Restoring) std::this_thread::yield();
    return;
  }
  ConsoleApi& api = *Record.Api;
  const SavedConsole& saved = Record.Saved;
  const auto index = static_cast<std::size_t>(Record.Current.load());
  // The bytes first, while the console still takes VT sequences.
  api.Write(std::string_view(Record.Bytes[index].data(), Record.Length[index]));
  api.SetMode(ConsoleApi::Side::Output, saved.OutputMode);
  if (saved.HasInputMode) api.SetMode(ConsoleApi::Side::Input, saved.InputMode);
  if (saved.OutputCodePage != 0) api.SetOutputCodePage(saved.OutputCodePage);
  if (saved.DiscardTyped) api.FlushInput();
  Record.Now.store(State::Restored);
}

}  // namespace zentharo
