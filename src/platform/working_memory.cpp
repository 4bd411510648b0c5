/*
 * Owns one zero-filled malloc block, which moves from object to object and is freed by its last
 * holder.
 */
#include "platform/working_memory.hpp"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace korveld::platform {

WorkingMemory::WorkingMemory(std::size_t bytes) : block_(bytes == 0 ? nullptr : std::malloc(bytes)), size_(bytes) {
  if (block_ != nullptr) std::memset(block_, 0, bytes);
}

WorkingMemory::~WorkingMemory() { std::free(block_); }

WorkingMemory::WorkingMemory(WorkingMemory&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), size_(std::exchange(other.size_, 0)) {}

// The swap leaves the old block to other, whose destructor frees it; moving an object onto itself
// changes nothing.
WorkingMemory& WorkingMemory::operator=(WorkingMemory&& other) noexcept {
  std::swap(block_, other.block_);
  std::swap(size_, other.size_);
  return *this;
}

}  // namespace korveld::platform
