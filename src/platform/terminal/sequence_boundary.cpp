/*
 * A state machine fed one byte at a time. feed moves the kept state past what was sent; toFinish
 * runs a copy over the next bytes, so that asking changes nothing.
 */
#include "platform/terminal/sequence_boundary.hpp"

namespace korveld::platform {

namespace {

constexpr std::uint8_t escape = 0x1B;

// In Escape [ 0 m the 0 lies below 0x40 and is passed over; the m ends the sequence.
bool finalByte(std::uint8_t value) { return value >= 0x40 && value <= 0x7E; }
bool continuation(std::uint8_t value) { return (value & 0xC0) == 0x80; }

}  // namespace

void SequenceBoundary::feed(std::string_view sent) {
  for (char value : sent) step(static_cast<std::uint8_t>(value));
}

std::size_t SequenceBoundary::toFinish(std::string_view next) const {
  SequenceBoundary rest = *this;
  for (std::size_t count = 0; count < next.size(); ++count) {
    const auto value = static_cast<std::uint8_t>(next[count]);
    // A character broken off already ends before the byte that breaks it.
    if (rest.state_ == State::ground || (rest.state_ == State::utf8 && !continuation(value))) return count;
    rest.step(value);
  }
  // The next bytes ran out first: all of them are needed, and what was begun may still be open.
  return next.size();
}

void SequenceBoundary::step(std::uint8_t value) {
  switch (state_) {
    case State::ground:
      ground(value);
      return;
    case State::escape:
      state_ = value == '[' ? State::csi : State::ground;
      return;
    case State::csi:
      if (finalByte(value)) state_ = State::ground;
      return;
    case State::utf8:
      if (!continuation(value)) {
        state_ = State::ground;
        // The byte that broke the character is read afresh, for it may be Escape or start another
        // character.
        ground(value);
      } else if (--remaining_ == 0) {
        state_ = State::ground;
      }
      return;
  }
}

void SequenceBoundary::ground(std::uint8_t value) {
  if (value == escape) {
    state_ = State::escape;
  } else if (value >= 0xC0) {
    // Continuation bytes still due: 0xE2 leaves 2, 0xF0 leaves 3.
    remaining_ = value >= 0xF0 ? 3 : value >= 0xE0 ? 2 : 1;
    state_ = State::utf8;
  }
}

}  // namespace korveld::platform
