// Takes the console as korveld does and then faults as its argument says,
// "access" (an access violation) or "abort", so that the console test can
// see what the fault leaves on the console. Exits with 10 instead when the
// console was not taken.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <variant>

#include "platform/windows/windows_session.hpp"

namespace {

// Installed before the program's own, which hands the fault on to it: the
// process ends with the fault's code at once, with no debugger (wine starts
// one whatever the error mode) and no dialog.
LONG WINAPI endAtOnce(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }

}  // namespace

int main(int argc, char** argv) {
  using korveld::platform::WindowsSession;
  SetUnhandledExceptionFilter(endAtOnce);
  auto opened = WindowsSession::open("korveld", korveld::platform::WorkingMemory(0));
  auto* session = std::get_if<std::unique_ptr<WindowsSession>>(&opened);
  if (session == nullptr || argc != 2) return 10;
  (*session)->display().placeCursor(0, 0);
  wchar_t title[16] = {};
  if (std::wstring_view(title, GetConsoleTitleW(title, 16)) != L"korveld") return 10;
  if (std::string_view(argv[1]) == "abort") std::abort();
  RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  return 10;
}
