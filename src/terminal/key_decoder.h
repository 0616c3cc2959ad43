#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "terminal/key.h"
#include "terminal/key_sequences.h"

namespace zentharo {

// Turns the bytes a terminal sends for keys into keys, one byte at a time. Pure: the caller feeds
// bytes and tells it when a short time has passed with no byte (which is how a lone Esc is told
// from the start of a sequence). Terminal replies and mouse reports are consumed as nothing, but
// for the replies to the cursor queries, whose contents are kept for the caller.
// The keys decoded wait in a ring of fixed size, so decoding never allocates; the caller takes
// them before feeding more than `Capacity` bytes (more than that many keys in waiting are dropped,
// as a full keyboard buffer drops them).
class KeyDecoder {
 public:
  static constexpr std::size_t Capacity = 8192;
  // The longest reply content kept; a longer string is no reply to the cursor queries.
  static constexpr std::size_t MostReplyBytes = 64;

  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  void Feed(std::uint8_t byte);
  // The bytes one after another, as they came.
  void Feed(std::string_view bytes);
  // No byte came within the timeout: a pending Esc becomes the Esc key, a UTF-8 character cut
  // short is an untypable character (as when another byte cuts it short), a lone "CSI M" is
  // Delete, any other cut-off sequence or string is dropped, and an LF after an Enter is a key of
  // its own again.
  void Timeout();
  // True while the decoder waits for more bytes: a sequence or character has begun, or an Enter
  // came as CR, whose LF (sent with it by some terminals) is part of it until the timeout.
  bool Waiting() const;
  // The next decoded key, if any.
  std::optional<Key> Next();
  // Throws away every key decoded and every sequence begun: type-ahead that must not count.
  void Discard();

  // What the terminal answered to the cursor queries, the latest of each kind: the colour of an
  // OSC 12 reply (what follows "12;", as "rgb:ffff/ffff/ffff"), the setting of a DECRQSS reply for
  // the cursor style (what follows "1$r", as "2 q"); empty when no such reply came. Only printable
  // ASCII is kept.
  std::string_view CursorColourReply() const { return colourReply_.View(); }
  std::string_view CursorStyleReply() const { return styleReply_.View(); }
  // A primary device attributes reply ("CSI ? ... c") has come.
  bool AttributesReplied() const { return attributesReplied_; }

 private:
  enum class State : std::uint8_t {
    Ground,
    Escape,        // ESC seen
    Sequence,      // a CSI or SS3 sequence: parameters, intermediates, then a final byte
    String,        // an OSC, DCS, SOS, PM or APC string, consumed up to its end
    StringEscape,  // ESC inside a string: a backslash after it ends the string (ST)
    Mouse,         // the three bytes of an X10 mouse report
    Utf8,          // inside a UTF-8 character
  };

  // The sequence under way.
  struct Sequence {
    Introducer Start = Introducer::Csi;
    std::uint8_t Marker = 0;  // a private marker ("<", "=", ">" or "?") before the parameters
    SequenceParameters Parameters;
    std::size_t ParameterBytes = 0;
    std::size_t Intermediates = 0;
    bool Malformed =
        false;  // parameters that cannot be a key's: a private marker, too many, too large
  };

  void FeedGround(std::uint8_t byte);
  void PushAsciiKey(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedSequence(std::uint8_t byte);
  void EndSequence(const Sequence& ended, std::uint8_t final);
  void PushProtocolKey(int code, int modifiers);
  void FeedParameter(std::uint8_t byte);
  void FeedString(std::uint8_t byte);
  void FeedUtf8(std::uint8_t byte);
  void StartString(std::uint8_t introducer);
  void KeepStringByte(std::uint8_t byte);
  void EndString();
  void StartSequence(Introducer start);
  void StartUtf8(std::uint8_t lead);
  void Push(KeyKind kind, std::uint8_t code = 0);
  void Push(Key key);
  void Reset();

  bool utf8_;
  State state_ = State::Ground;
  bool afterCarriageReturn_ = false;  // an Enter came as CR: an LF now belongs to it
  Sequence sequence_;
  // The UTF-8 character under way, in the ground state or inside a string; and in a mouse
  // report, the bytes still to come.
  char32_t codePoint_ = 0;
  int remaining_ = 0;
  std::uint8_t lowest_ = 0x80;  // the range the next continuation byte must lie in
  std::uint8_t highest_ = 0xBF;
  // Text of at most MostReplyBytes printable ASCII bytes.
  class ReplyText {
   public:
    std::string_view View() const { return {bytes_.data(), length_}; }
    void Clear() { length_ = 0; }
    bool Append(std::uint8_t byte);  // false when it is not printable or there is no room
    void Assign(std::string_view text);

   private:
    std::array<char, MostReplyBytes> bytes_{};
    std::size_t length_ = 0;
  };
  // The string under way, kept while it may be a reply to the cursor queries.
  std::uint8_t stringIntroducer_ = 0;
  bool keepingString_ = false;
  ReplyText string_;
  ReplyText colourReply_;
  ReplyText styleReply_;
  bool attributesReplied_ = false;
  std::array<Key, Capacity> keys_{};
  std::size_t first_ = 0;  // where the oldest key waits in the ring
  std::size_t count_ = 0;
};

}  // namespace zentharo
