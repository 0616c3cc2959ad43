#pragma once

#include <cstdint>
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
  bool utf8_;
  // further state: the bytes of the sequence under way, decoded keys not yet taken
};

}  // namespace zentharo
