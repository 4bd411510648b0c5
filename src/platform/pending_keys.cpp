/*
 * Feeds bytes to the decoder and gives a sequence that has begun a deadline, which the first empty
 * look or the first restWait sets and new bytes clear.
 */
#include "platform/pending_keys.hpp"

#include "platform/deadline.hpp"

namespace korveld::platform {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

std::optional<std::uint8_t> PendingKeys::next() const {
  if (keys_.empty()) return std::nullopt;
  return keys_.front();
}

void PendingKeys::takeNext() {
  if (!keys_.empty()) keys_.pop_front();
}

void PendingKeys::feed(std::string_view bytes) {
  decoder_.feed(bytes, keys_);
  restDeadline_.reset();
}

void PendingKeys::foundNone() {
  if (!decoder_.incomplete()) return;
  if (!restDeadline_) {
    // The first empty look only starts the wait; a look at or after the deadline, 50 ms on, ends
    // the sequence.
    restDeadline_ = Clock::now() + restOfSequenceWait;
  } else if (Clock::now() >= *restDeadline_) {
    decoder_.finish(keys_);
    restDeadline_.reset();
  }
}

void PendingKeys::end() {
  ended_ = true;
  decoder_.finish(keys_);
}

std::optional<std::chrono::milliseconds> PendingKeys::restWait() {
  if (!decoder_.incomplete()) return std::nullopt;
  if (!restDeadline_) restDeadline_ = Clock::now() + restOfSequenceWait;
  return timeUntil(*restDeadline_);
}

}  // namespace korveld::platform
