#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "terminal/key.h"

namespace zentharo {

// How a key sequence begins.
enum class Introducer : std::uint8_t {
  Csi,    // ESC [
  Ss3,    // ESC O
  Linux,  // ESC [ [ (the Linux console's F1 to F5)
};

// The numeric parameters of a sequence ("CSI 1;5C" has 1 and 5). Only sequences of at most three
// plain numbers can be keys (three only in modifyOtherKeys' "CSI 27;5;99~"); the decoder gives up
// on any other before it asks for a key.
struct SequenceParameters {
  std::size_t Count = 0;  // 0 when none is written, else 1 plus the number of ';'
  std::array<int, 3> Values{};
};

// The key a complete sequence stands for, if it is one of the keys of the console.
std::optional<Key> SequenceKey(Introducer start, const SequenceParameters& parameters,
                               std::uint8_t final);

}  // namespace zentharo
