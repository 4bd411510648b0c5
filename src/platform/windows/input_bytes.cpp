#include "platform/windows/input_bytes.hpp"

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace korveld::platform {

namespace {

// The reader stops while this much waits to be taken, so that input that
// never ends (a pipe from a program that only writes) cannot fill memory.
constexpr std::size_t mostWaiting = 4096;

}  // namespace

struct InputBytes::Shared {
  std::mutex mutex;
  std::condition_variable taken;
  std::string bytes;
  bool ended = false;
  std::optional<DWORD> error;
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);

  ~Shared() { CloseHandle(ready); }
};

namespace {

void readAll(HANDLE input, const std::shared_ptr<InputBytes::Shared>& shared) {
  std::array<char, 256> buffer{};
  for (;;) {
    DWORD read = 0;
    const bool ok = ReadFile(input, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) != 0;
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    std::unique_lock lock(shared->mutex);
    if (!ok || read == 0) {
      if (!ok && error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) shared->error = error;
      shared->ended = true;
      SetEvent(shared->ready);
      return;
    }
    shared->bytes.append(buffer.data(), read);
    SetEvent(shared->ready);
    shared->taken.wait(lock, [&] { return shared->bytes.size() < mostWaiting; });
  }
}

}  // namespace

InputBytes::InputBytes(HANDLE input) : input_(input), shared_(std::make_shared<Shared>()) {}

// A thread blocked in a read cannot be joined; it keeps the shared state
// alive until the process ends.
InputBytes::~InputBytes() = default;

bool InputBytes::take(std::string& bytes) {
  if (!started_) {
    started_ = true;
    std::thread(readAll, input_, shared_).detach();
  }
  const std::lock_guard lock(shared_->mutex);
  bytes += shared_->bytes;
  shared_->bytes.clear();
  shared_->taken.notify_one();
  if (!shared_->ended) ResetEvent(shared_->ready);
  return !shared_->ended;
}

HANDLE InputBytes::ready() const { return shared_->ready; }

std::optional<DWORD> InputBytes::readError() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->ended ? shared_->error : std::nullopt;
}

}  // namespace korveld::platform
