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
      {KeyCode::Backspace, 0},  {KeyCode::Delete, 0},     {KeyCode::Insert, 0},
      {KeyCode::Left, 0},       {KeyCode::Right, 0},      {KeyCode::Up, 0},
      {KeyCode::Down, 0},       {KeyCode::Home, 0},       {KeyCode::End, 0},
      {KeyCode::CtrlLeft, 0},   {KeyCode::CtrlRight, 0},  {KeyCode::CtrlHome, 0},
      {KeyCode::CtrlEnd, 0},    {KeyCode::Escape, 0},     {KeyCode::Tab, 0},
      {KeyCode::Unmappable, 0}, {KeyCode::Function, 1},   {KeyCode::Function, 2},
      {KeyCode::Function, 3},   {KeyCode::Function, 4},   {KeyCode::Function, 5},
      {KeyCode::Function, 6},   {KeyCode::Function, 7},   {KeyCode::Function, 8},
      {KeyCode::Function, 9},   {KeyCode::Function, 10},  {KeyCode::Function, 11},
      {KeyCode::Function, 12},  {KeyCode::Break, 0},      {KeyCode::Enter, 0},
      {KeyCode::Control, 0},    {KeyCode::EndOfInput, 0},
  }};
  if (byte >= 0x80 && byte <= 0x9F) return special[byte - 0x80];
  if (byte == '\r' || byte == '\n') return Key{KeyCode::Enter, 0};
  if (byte == 0x1B) return Key{KeyCode::Escape, 0};
  if (byte == 0x7F) return Key{KeyCode::Backspace, 0};
  if (byte >= 0x01 && byte <= 0x1A) return Key{KeyCode::Control, byte};
  return Key{KeyCode::Character, byte};
}

}  // namespace zentharo::fuzzing
