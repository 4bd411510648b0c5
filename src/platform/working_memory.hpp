// Memory held for a whole run, obtained with malloc: its lack shows as a null
// pointer and not as an exception, which with no memory left could not even
// be thrown.
#pragma once

#include <cstddef>

namespace korveld::platform {

class WorkingMemory {
 public:
  WorkingMemory() = default;
  // Touched throughout, so that the memory is really there and not only
  // promised.
  explicit WorkingMemory(std::size_t bytes);
  ~WorkingMemory();
  WorkingMemory(WorkingMemory&& other) noexcept;
  WorkingMemory& operator=(WorkingMemory&& other) noexcept;
  WorkingMemory(const WorkingMemory&) = delete;
  WorkingMemory& operator=(const WorkingMemory&) = delete;

  // Whether the bytes asked for are there; none asked for are always there.
  bool obtained() const { return size_ == 0 || block_ != nullptr; }
  std::size_t size() const { return block_ == nullptr ? 0 : size_; }

 private:
  void* block_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace korveld::platform
