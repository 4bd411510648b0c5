// A keyboard's keys waiting to be taken, and the bytes that make them, for
// every keyboard that reads bytes: a sequence that has begun (an Escape, a
// UTF-8 character) waits for its rest, and is taken as it stands when its
// rest does not come in time or the input ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/key_decoder.hpp"

namespace korveld::platform {

// How long a sequence that has begun waits for its rest; the wait counts
// from when the keyboard first looks for the rest and finds nothing, so that
// a program busy meanwhile loses no sequence.
inline constexpr std::chrono::milliseconds restOfSequenceWait{50};

class PendingKeys {
 public:
  // The queue itself, for keys that come as keys, not as bytes.
  std::deque<std::uint8_t>& keys() { return keys_; }
  std::optional<std::uint8_t> next() const;
  void takeNext();

  // Bytes that came; bytes that follow a sequence that has begun are its rest.
  void feed(std::string_view bytes);
  // A look for bytes found none: once the wait has run out, a sequence that
  // has begun is a key of its own, before whatever comes after it.
  void foundNone();
  // The input has ended: a sequence that has begun is taken as it stands.
  void end();
  bool ended() const { return ended_; }
  // How long a wait for input may last before a sequence that has begun is
  // taken as it stands (its wait starts now if it had not); none while no
  // sequence has begun.
  std::optional<std::chrono::milliseconds> restWait();

 private:
  KeyDecoder decoder_;
  std::deque<std::uint8_t> keys_;
  std::optional<std::chrono::steady_clock::time_point> restDeadline_;
  bool ended_ = false;
};

}  // namespace korveld::platform
