// A handle closed when its owner goes, also when the owner's constructor
// throws halfway.
#pragma once

#include <windows.h>

#include <utility>

namespace korveld::platform {

class OwnedHandle {
 public:
  // INVALID_HANDLE_VALUE, what CreateFileW gives on failure, owns nothing.
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  OwnedHandle& operator=(OwnedHandle&&) = delete;
  ~OwnedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) CloseHandle(handle_);
  }

  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace korveld::platform
