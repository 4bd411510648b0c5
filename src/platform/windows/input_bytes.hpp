// The bytes of a standard input that is not a console (a pipe, a file), read
// on a thread of their own: a look for keys never blocks, a wait for them
// can end for a control event too, and a pipe that cannot be looked into
// (wine's, of a Unix pipe) reads like any other.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace korveld::platform {

class InputBytes {
 public:
  explicit InputBytes(HANDLE input);
  ~InputBytes();
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;

  // Appends what has come since the last take; false once input has ended
  // and everything has been taken. The reading starts at the first take.
  bool take(std::string& bytes);
  // Signalled while something can be taken.
  HANDLE ready() const;
  // Once input has ended: the error of the read that ended it, when that
  // was no end of the input (a pipe's writer gone, the end of a file).
  std::optional<DWORD> readError() const;

  struct Shared;

 private:
  HANDLE input_;
  std::shared_ptr<Shared> shared_;
  bool started_ = false;
};

}  // namespace korveld::platform
