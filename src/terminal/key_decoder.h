#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "terminal/key.h"
#include "terminal/key_sequences.h"

namespace zentharo {

// Turns the bytes a terminal sends for keys into keys, one byte at a time. Pure: the caller feeds
// bytes and tells it when a short time has passed with no byte (which is how a lone Esc is told
// from the start of a sequence). Terminal replies and mouse reports are consumed as nothing.
class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  void Feed(std::uint8_t byte);
  // The bytes one after another, as they came.
  void Feed(std::string_view bytes);
  // No byte came within the timeout: a pending Esc becomes the Esc key, a UTF-8 character cut
  // short is an untypable character (as when another byte cuts it short), and a cut-off sequence
  // or string is dropped.
  void Timeout();
  // True while a sequence has begun and the decoder waits for more bytes.
  bool Waiting() const;
  // The next decoded key, if any.
  std::optional<Key> Next();
  // Throws away every key decoded and every sequence begun: type-ahead that must not count.
  void Discard();

 private:
  enum class State : std::uint8_t {
    Ground,
    Escape,    // ESC seen
    Sequence,  // a CSI or SS3 sequence: parameters, intermediates, then a final byte
    String,    // an OSC, DCS, SOS, PM or APC string, consumed up to its end
    Mouse,     // the three bytes of an X10 mouse report
    Utf8,      // inside a UTF-8 character
  };

  // The sequence under way.
  struct Sequence {
    Introducer Start = Introducer::Csi;
    SequenceParameters Parameters;
    std::size_t ParameterBytes = 0;
    std::size_t Intermediates = 0;
    bool Malformed =
        false;  // parameters that cannot be a key's: a private marker, too many, too large
  };

  void FeedGround(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedSequence(std::uint8_t byte);
  void FeedParameter(std::uint8_t byte);
  void FeedString(std::uint8_t byte);
  void FeedUtf8(std::uint8_t byte);
  void StartSequence(Introducer start);
  void StartUtf8(std::uint8_t lead, bool keep);
  void Push(KeyKind kind, std::uint8_t code = 0);
  void Reset();

  bool utf8_;
  State state_ = State::Ground;
  bool afterCarriageReturn_ = false;  // the last byte was CR: an LF now belongs to it
  Sequence sequence_;
  // The UTF-8 character under way, in the ground state or inside a string; and in a mouse
  // report, the bytes still to come.
  char32_t codePoint_ = 0;
  int remaining_ = 0;
  std::uint8_t lowest_ = 0x80;  // the range the next continuation byte must lie in
  std::uint8_t highest_ = 0xBF;
  bool keepCharacter_ = true;  // false for a character typed with Alt: decoded, then dropped
  std::deque<Key> keys_;
};

}  // namespace zentharo
