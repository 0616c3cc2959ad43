#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "terminal/key.h"

namespace zentharo {

// Turns the bytes a terminal sends for keys into keys, one byte at a time. Pure: the caller feeds
// bytes and tells it when a short time has passed with no byte (which is how a lone Esc is told
// from the start of a sequence).
class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  void Feed(std::uint8_t byte);
  // No byte came within the timeout: a pending Esc becomes the Esc key, a cut-off sequence or
  // UTF-8 character is dropped.
  void Timeout();
  // True while a sequence has begun and the decoder waits for more bytes.
  bool Waiting() const;
  // The next decoded key, if any.
  std::optional<Key> Next();

 private:
  enum class State : std::uint8_t {
    Ground,
    Escape,         // ESC seen
    Csi,            // ESC [ and perhaps parameters
    Ss3,            // ESC O and perhaps parameters
    LinuxFunction,  // ESC [ [ (the Linux console's F1 to F5)
    Utf8,           // inside a UTF-8 character
  };

  void FeedGround(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedSequence(std::uint8_t byte);
  void FeedUtf8(std::uint8_t byte);
  void StartUtf8(std::uint8_t lead, bool keep);
  void FinishCsi(std::uint8_t final);
  void FinishSs3(std::uint8_t final);
  // The parameters of the sequence under way; false when they are not plain numbers.
  bool Parameters(std::array<int, 2>& values, std::size_t& count) const;
  void Push(KeyCode kind, std::uint8_t code = 0);
  void Reset();

  bool utf8_;
  State state_ = State::Ground;
  bool afterCarriageReturn_ = false;  // the last byte was CR: an LF now belongs to it
  // The sequence under way: parameter bytes, and whether it can no longer be a known key.
  std::array<std::uint8_t, 16> sequence_{};
  std::size_t length_ = 0;
  bool unknown_ = false;
  // The UTF-8 character under way.
  char32_t codePoint_ = 0;
  int continuations_ = 0;
  std::uint8_t lowest_ = 0x80;  // the range the next continuation byte must lie in
  std::uint8_t highest_ = 0xBF;
  bool keepCharacter_ = true;  // false for a character typed with Alt: decoded, then dropped
  std::deque<Key> keys_;
};

}  // namespace zentharo
