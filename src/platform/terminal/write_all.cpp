/*
 * Repeats write from the first byte not yet taken, sleeping in poll while the descriptor would
 * block, until nothing is left, the descriptor refuses or goOn says to stop; writeAll is the same
 * loop with a goOn that never stops it.
 */
#include "platform/terminal/write_all.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace korveld::platform {

Written writeWhile(int descriptor, std::string_view bytes, const std::function<bool(std::string_view taken)>& goOn) {
  std::size_t count = 0;
  while (count < bytes.size()) {
    const std::string_view rest = bytes.substr(count);
    const ssize_t written = ::write(descriptor, rest.data(), rest.size());
    std::string_view taken;
    if (written > 0) {
      taken = rest.substr(0, static_cast<std::size_t>(written));
      count += taken.size();
    } else if (written < 0 && errno == EAGAIN) {
      // Someone else made the descriptor non-blocking.
      pollfd ready{descriptor, POLLOUT, 0};
      ::poll(&ready, 1, -1);
    } else if (written == 0 || errno != EINTR) {
      // Only a failed write sets errno, so a result of 0 reports error 0 and not a stale value.
      return {count, true, written < 0 ? errno : 0};
    }
    if (!goOn(taken)) break;
  }
  return {count, false, 0};
}

bool writeAll(int descriptor, std::string_view bytes) {
  return !writeWhile(descriptor, bytes, [](std::string_view) { return true; }).refused;
}

}  // namespace korveld::platform
