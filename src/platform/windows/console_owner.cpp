#include "platform/windows/console_owner.hpp"

#include <windows.h>

#include <array>

namespace korveld::platform {

namespace {

// Wine's ntdll has functions of its own that Windows' lacks.
bool underWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

bool consoleClosesWithProgram() {
  std::array<DWORD, 2> processes{};
  const DWORD count = GetConsoleProcessList(processes.data(), static_cast<DWORD>(processes.size()));
  return count == 1 && !underWine();
}

}  // namespace korveld::platform
