#pragma once

#include <array>
#include <cstdint>

#include "terminal/key.h"

namespace zentharo::fuzzing {

// The key a fuzzer's byte stands for. Printable bytes and the code page 437 codes from 0xA0 are
// characters; 0x7F and the Ctrl+letter bytes are what a terminal's decoder gives for them, but
// unfiltered (Ctrl+C comes as a bare Ctrl+letter too); 0x80 to 0x9F are the keys without a
// character. NUL and 0x1C to 0x1F are character keys holding a control code, which the console
// must never enter.
inline Key KeyOfByte(std::uint8_t byte) {
  constexpr std::array<Key, 32> special{{
      {KeyKind::Backspace, 0},  {KeyKind::Delete, 0},     {KeyKind::Insert, 0},
      {KeyKind::Left, 0},       {KeyKind::Right, 0},      {KeyKind::Up, 0},
      {KeyKind::Down, 0},       {KeyKind::Home, 0},       {KeyKind::End, 0},
      {KeyKind::CtrlLeft, 0},   {KeyKind::CtrlRight, 0},  {KeyKind::CtrlHome, 0},
      {KeyKind::CtrlEnd, 0},    {KeyKind::Escape, 0},     {KeyKind::Tab, 0},
      {KeyKind::Unmappable, 0}, {KeyKind::Function, 1},   {KeyKind::Function, 2},
      {KeyKind::Function, 3},   {KeyKind::Function, 4},   {KeyKind::Function, 5},
      {KeyKind::Function, 6},   {KeyKind::Function, 7},   {KeyKind::Function, 8},
      {KeyKind::Function, 9},   {KeyKind::Function, 10},  {KeyKind::Function, 11},
      {KeyKind::Function, 12},  {KeyKind::Break, 0},      {KeyKind::Enter, 0},
      {KeyKind::Control, 0},    {KeyKind::EndOfInput, 0},
  }};
  if (byte >= 0x80 && byte <= 0x9F) return special[byte - 0x80];
  if (byte == '\r' || byte == '\n') return Key{KeyKind::Enter, 0};
  if (byte == 0x1B) return Key{KeyKind::Escape, 0};
  if (byte == 0x7F) return Key{KeyKind::Backspace, 0};
  if (byte >= 0x01 && byte <= 0x1A) return Key{KeyKind::Control, byte};
  return Key{KeyKind::Character, byte};
}

}  // namespace zentharo::fuzzing
