// The page as the program's host: standard output goes to the page's text
// below the screen. A page has no interrupt notification, so Ctrl-C reaches
// the program only as key 3.
#pragma once

#include <cstddef>

#include "platform/host.hpp"
#include "platform/working_memory.hpp"

namespace korveld::platform {

class WebHost final : public Host {
 public:
  void writeStandardOutput(std::string_view text) override;
  bool reserveMemory(std::size_t bytes) override;
  void takeOverNotifications() override {}
  void giveBackBreak() override {}
  bool interruptRequested() const override { return false; }
  void clearInterruptRequested() override {}

 private:
  WorkingMemory reserved_;
};

}  // namespace korveld::platform
