// The operating system's side as tests see it: standard output collected in a
// string, memory that can be made short, and an interrupt flag a test can set.
#pragma once

#include <string>

#include "platform/host.hpp"

namespace korveld::platform {

class MemoryHost final : public Host {
 public:
  void writeStandardOutput(std::string_view text) override { standardOutput += text; }
  bool reserveMemory(std::size_t bytes) override { return bytes <= freeMemory; }
  void takeOverNotifications() override { notificationsTaken = true; }
  void giveBackBreak() override { breakGivenBack = true; }
  bool interruptRequested() const override { return interrupt; }
  void clearInterruptRequested() override { interrupt = false; }

  // The notification arriving: only effective once taken over.
  void requestInterrupt() { interrupt = interrupt || notificationsTaken; }

  std::string standardOutput;
  std::size_t freeMemory = 640 * 1024;
  bool notificationsTaken = false;
  bool breakGivenBack = false;
  bool interrupt = false;
};

}  // namespace korveld::platform
