#include "platform/windows/windows_session.hpp"

#include <array>
#include <string>

#include "platform/windows/console_owner.hpp"
#include "platform/windows/control_events.hpp"
#include "platform/windows/fault_give_back.hpp"
#include "platform/windows/standard_text.hpp"
#include "platform/windows/system_message.hpp"

namespace korveld::platform {

namespace {

constexpr std::string_view closingLine = "korveld has ended. Press a key to close this window.";

// While the window is too small, a wait looks at its size this often.
constexpr DWORD sizeLook = 200;

HANDLE openConsole(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     0, nullptr);
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

bool keyPressed(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT || record.Event.KeyEvent.bKeyDown == 0) return false;
  std::deque<std::uint8_t> keys;
  ConsoleKeys().event({true, 1, record.Event.KeyEvent.wVirtualKeyCode,
                       static_cast<char16_t>(record.Event.KeyEvent.uChar.UnicodeChar),
                       record.Event.KeyEvent.dwControlKeyState},
                      keys);
  return !keys.empty();
}

}  // namespace

std::variant<std::unique_ptr<WindowsSession>, std::string> WindowsSession::open(std::string_view program, WorkingMemory memory) {
  OwnedHandle output(openConsole(L"CONOUT$"));
  if (output.get() == INVALID_HANDLE_VALUE) return std::string("needs a console to draw on; this process has none");
  OwnedHandle consoleInput(openConsole(L"CONIN$"));
  // Whether the console closes with the program is known only before anyone
  // else can join it.
  return std::make_unique<WindowsSession>(program, std::move(output), std::move(consoleInput), std::move(memory),
                                          consoleClosesWithProgram());
}

WindowsSession::WindowsSession(std::string_view program, OwnedHandle output, OwnedHandle consoleInput,
                               WorkingMemory memory, bool closesWithProgram)
    : NativeSession(display_, input_, std::move(memory)),
      output_(std::move(output)),
      consoleInput_(std::move(consoleInput)),
      standardOutput_(GetStdHandle(STD_OUTPUT_HANDLE)),
      keysFromConsole_(isConsole(GetStdHandle(STD_INPUT_HANDLE)) && consoleInput_.get() != INVALID_HANDLE_VALUE),
      outputToConsole_(isConsole(standardOutput_)),
      consoleOursAlone_(closesWithProgram),
      display_(program, output_.get()),
      input_(keysFromConsole_ ? consoleInput_.get() : GetStdHandle(STD_INPUT_HANDLE), keysFromConsole_) {
  display_.takenBy([this] { take(); });
}

WindowsSession::~WindowsSession() { restore(); }

// The handler comes first, so that no control event finds the console taken
// and nobody to give it back.
void WindowsSession::takeScreen() {
  controlEvents::install();
  settings_.take(consoleInput_.get(), output_.get(), keysFromConsole_);
  faultGiveBack::prepare(settings_.found());
  display_.begin(settings_.foundAttributes(), settings_.foundCursorSize());
}

void WindowsSession::finish() {
  attend();
  if (!running() || !consoleOursAlone_ || !keysFromConsole_) return;
  display_.showLastScreen();
  display_.writeBottomLine(closingLine);
  waitForAnyKey();
  // The window closed while the last screen was read.
  attend();
}

void WindowsSession::waitForAnyKey() {
  FlushConsoleInputBuffer(consoleInput_.get());
  const std::array<HANDLE, 2> ready{consoleInput_.get(), controlEvents::wakeEvent()};
  for (;;) {
    if (controlEvents::endingArrived()) return;
    WaitForMultipleObjects(static_cast<DWORD>(ready.size()), ready.data(), FALSE, INFINITE);
    INPUT_RECORD record{};
    DWORD read = 0;
    DWORD waiting = 0;
    while (GetNumberOfConsoleInputEvents(consoleInput_.get(), &waiting) != 0 && waiting > 0) {
      if (ReadConsoleInputW(consoleInput_.get(), &record, 1, &read) == 0) return;
      if (keyPressed(record)) return;
    }
  }
}

void WindowsSession::giveBackScreen() {
  display_.giveBack((settings_.foundOutputMode() & ENABLE_PROCESSED_OUTPUT) != 0);
  settings_.giveBack();
  faultGiveBack::withdraw();
  controlEvents::uninstall();
}

namespace {

// The system's words for an error; none for an error it never named.
std::string wordsFor(DWORD error) { return error == ERROR_SUCCESS ? std::string() : systemMessage(error); }

}  // namespace

std::optional<std::string> WindowsSession::writeFailure() const {
  if (const auto error = outputError_ ? outputError_ : display_.writeError()) return wordsFor(*error);
  return std::nullopt;
}

std::optional<std::string> WindowsSession::readFailure() const {
  if (const auto error = input_.readError()) return wordsFor(*error);
  return std::nullopt;
}

void WindowsSession::attend() {
  if (running() && controlEvents::endingArrived()) throw ConsoleEnding{};
}

void WindowsSession::block(PendingKeys& pending) {
  input_.wait(pending, display_.showingNotice() ? sizeLook : INFINITE, controlEvents::wakeEvent());
}

void WindowsSession::writeStandardOutput(std::string_view text) {
  if (!running() || !outputToConsole_) {
    display_.flush();
    const std::optional<DWORD> error = writeStandardText(standardOutput_, text);
    if (!outputError_) outputError_ = error;
    return;
  }
  // In the console's own colours and wrapping as it wraps text, from the
  // logical cursor on; the cursor stays after it.
  // A mode that could not be read is not set: it would be no mode at all.
  display_.beforeText();
  if (settings_.haveOutputMode()) SetConsoleMode(output_.get(), settings_.foundOutputMode());
  const std::optional<DWORD> error = writeStandardText(standardOutput_, text);
  if (!outputError_) outputError_ = error;
  if (settings_.haveOutputMode()) SetConsoleMode(output_.get(), settings_.programOutputMode());
  display_.afterText(!text.empty() && text.back() == '\n');
}

}  // namespace korveld::platform
