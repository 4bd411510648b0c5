/*
 * Runs each byte through a state machine that keeps its place between calls, so a sequence may be
 * split across feeds. A byte that starts a key goes through ground, which hands a multi-byte
 * character to startUtf8; continueUtf8 then gathers its rest. A byte that cannot belong to the key
 * in progress closes that key and goes back to ground, so it still counts as input of its own.
 */
#include "platform/key_decoder.hpp"

#include "platform/cp437.hpp"

namespace korveld::platform {

namespace {

constexpr std::uint8_t escape = 0x1B;
constexpr std::uint8_t noCharacter = 0;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t enter = 13;

bool printable(std::uint8_t value) { return value >= 0x20 && value <= 0x7E; }
bool parameterOrIntermediate(std::uint8_t value) { return value >= 0x20 && value <= 0x3F; }
bool finalByte(std::uint8_t value) { return value >= 0x40 && value <= 0x7E; }
bool continuation(std::uint8_t value) { return (value & 0xC0) == 0x80; }

// Overlong forms, surrogates and values past Unicode are no characters.
std::uint8_t codeOf(char32_t character, char32_t smallest) {
  // The bytes E0 80 80 add up to 0, below the 0x800 where three-byte forms begin, and so give 0.
  if (character < smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    return noCharacter;
  }
  return cp437Code(character).value_or(noCharacter);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::deque<std::uint8_t>& keys) {
  for (char value : bytes) byte(static_cast<std::uint8_t>(value), keys);
}

void KeyDecoder::finish(std::deque<std::uint8_t>& keys) {
  if (state_ == State::ground) return;
  keys.push_back(state_ == State::escape ? escape : noCharacter);
  state_ = State::ground;
}

void KeyDecoder::byte(std::uint8_t value, std::deque<std::uint8_t>& keys) {
  // Every CR is an Enter, whatever state it finds, so the LF of a CR LF
  // line end (a script written elsewhere) is the same Enter.
  const bool lineEndsTwice = afterReturn_ && value == '\n';
  // Set anew by each byte, so only an LF directly after a CR is dropped, even across two feeds: CR
  // LF LF gives 13 twice.
  afterReturn_ = value == '\r';
  if (lineEndsTwice) return;
  switch (state_) {
    case State::ground:
      ground(value, keys);
      return;
    case State::escape:
      if (value == '[' || value == 'O') {
        state_ = value == '[' ? State::csi : State::lastByte;
        csiStarted_ = false;
      } else if (printable(value)) {
        // Alt with a key, which the PC reports without a character.
        keys.push_back(noCharacter);
        state_ = State::ground;
      } else {
        // Control bytes and bytes from 0x7F up continue no sequence, so the Escape was a key
        // itself: Escape, CR gives 27 and then 13.
        keys.push_back(escape);
        state_ = State::ground;
        ground(value, keys);
      }
      return;
    case State::csi:
      // Tested first because [ is also a final byte: Escape [ [ A would otherwise give 0 and then
      // a typed A.
      if (value == '[' && !csiStarted_) {
        state_ = State::lastByte;
      } else if (parameterOrIntermediate(value)) {
        csiStarted_ = true;
      } else {
        keys.push_back(noCharacter);
        state_ = State::ground;
        // A final byte is part of the sequence and is swallowed, so Escape [ 1 ; 5 C is a single
        // 0.
        if (!finalByte(value)) ground(value, keys);
      }
      return;
    case State::lastByte:
      if (value >= 0x30 && value <= 0x3F) return;
      keys.push_back(noCharacter);
      state_ = State::ground;
      if (!finalByte(value)) ground(value, keys);
      return;
    case State::utf8:
      continueUtf8(value, keys);
      return;
  }
}

void KeyDecoder::ground(std::uint8_t value, std::deque<std::uint8_t>& keys) {
  if (value == escape) {
    state_ = State::escape;
  } else if (value == 0x7F || value == 0x08) {
    keys.push_back(backspace);
  } else if (value == '\r' || value == '\n') {
    keys.push_back(enter);
  } else if (value < 0x80) {
    keys.push_back(value);
  } else {
    startUtf8(value, keys);
  }
}

void KeyDecoder::startUtf8(std::uint8_t lead, std::deque<std::uint8_t>& keys) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    character_ = lead & 0x1Fu;
    remaining_ = 1;
    smallest_ = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    character_ = lead & 0x0Fu;
    remaining_ = 2;
    smallest_ = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    character_ = lead & 0x07u;
    remaining_ = 3;
    smallest_ = 0x10000;
  } else {
    // 0x80 to 0xC1 and 0xF5 to 0xFF begin no valid character; each gives a 0 and the state stays
    // ground.
    keys.push_back(noCharacter);
    return;
  }
  state_ = State::utf8;
}

void KeyDecoder::continueUtf8(std::uint8_t value, std::deque<std::uint8_t>& keys) {
  if (!continuation(value)) {
    keys.push_back(noCharacter);
    state_ = State::ground;
    ground(value, keys);
    return;
  }
  // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
  character_ = (character_ << 6) | (value & 0x3Fu);
  if (--remaining_ > 0) return;
  keys.push_back(codeOf(character_, smallest_));
  state_ = State::ground;
}

}  // namespace korveld::platform
