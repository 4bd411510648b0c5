/*
 * Passes text to the page's script by pointer and length, and keeps one WorkingMemory that each
 * reservation replaces.
 */
#include "platform/web/web_host.hpp"

#include "platform/web/web_imports.hpp"

namespace korveld::platform {

void WebHost::writeStandardOutput(std::string_view text) { webWriteOutput(text.data(), text.size()); }

bool WebHost::reserveMemory(std::size_t bytes) {
  reserved_ = WorkingMemory(bytes);
  return reserved_.obtained();
}

}  // namespace korveld::platform
