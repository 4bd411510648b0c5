// The Windows realisation against a real console: what the display writes is
// read back from the console's cells, keys are put into the console's input
// as the keyboard makes them, and the control events come from the system.
// It needs a console of its own (under wine, a pseudo-terminal); the tests
// that would reach other programs on a shared console skip there.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "designer/run_korveld.hpp"
#include "platform/native_run.hpp"
#include "platform/windows/windows_session.hpp"

namespace korveld::platform {
namespace {

// Under wine a process that the system's own Ctrl-C handler ends exits with
// status 0, as if every test had passed; this handler, the first installed
// and so the last asked, keeps the process, so that the test fails instead.
BOOL WINAPI outlive(DWORD) { return TRUE; }
// Initialised before main runs any test, and so before a session can install a handler. The result
// is kept for SetUp to assert.
const bool outlivesControlEvents = SetConsoleCtrlHandler(outlive, TRUE) != 0;

// These names reach the console even when the standard streams are redirected. Reading is asked
// for as well as writing, since the tests read cells back, and sharing lets several handles be
// open at once. The caller owns the handle, which is INVALID_HANDLE_VALUE on failure.
HANDLE openConsole(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     0, nullptr);
}

// Fields not set here, such as the scan code, stay zero from the initialiser.
INPUT_RECORD keyRecord(bool down, WORD virtualKey, wchar_t character, DWORD modifiers = 0) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = modifiers;
  return record;
}

// A press and its release, as a key typed on the console makes them.
std::vector<INPUT_RECORD> typed(WORD virtualKey, wchar_t character, DWORD modifiers = 0) {
  // Both records carry the same character and modifiers, so a reader that took releases for keys
  // would see every key twice.
  return {keyRecord(true, virtualKey, character, modifiers), keyRecord(false, virtualKey, character, modifiers)};
}

// Digits, '-' and Enter: what the flows here type.
WORD virtualKeyOf(char character) {
  if (character == '\r') return VK_RETURN;
  // The virtual key of a digit is its ASCII code, so '4' needs no more than the cast below. That
  // fails for '-', whose code 0x2D is the virtual key of Insert.
  if (character == '-') return VK_OEM_MINUS;
  return static_cast<WORD>(character);
}

// Each character adds a press and then a release, so "1\r4\r" becomes eight records in typing
// order.
std::vector<INPUT_RECORD> typedText(std::string_view text) {
  std::vector<INPUT_RECORD> records;
  for (const char character : text) {
    const WORD virtualKey = virtualKeyOf(character);
    const auto keys = typed(virtualKey, static_cast<wchar_t>(character));
    records.insert(records.end(), keys.begin(), keys.end());
  }
  return records;
}

// What a run must give back, read before and after it and compared field by field.
struct ConsoleModes {
  DWORD input = 0;
  DWORD output = 0;
  CONSOLE_CURSOR_INFO cursor{};
  std::wstring title;
  std::vector<COLORREF> palette;
};

// Holds console handles of its own, apart from the session's, so that the console can be inspected
// before the session opens and after it has given the console back. Rows and columns in the
// helpers count from the window's top left corner as it was in SetUp.
class WindowsConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(outlivesControlEvents);
    output_ = openConsole(L"CONOUT$");
    input_ = openConsole(L"CONIN$");
    ASSERT_NE(output_, INVALID_HANDLE_VALUE) << "no console";
    ASSERT_NE(input_, INVALID_HANDLE_VALUE) << "no console input";
    // Keys left over from an earlier test would otherwise be read ahead of those this test types.
    FlushConsoleInputBuffer(input_);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_NE(GetConsoleScreenBufferInfo(output_, &info), 0);
    // The window may lie anywhere in a larger buffer: with its top at buffer row 100, display row
    // 3 is buffer row 103.
    origin_ = {info.srWindow.Left, info.srWindow.Top};
  }
  void TearDown() override {
    // The session goes before the fixture's handles are closed.
    session_.reset();
    CloseHandle(input_);
    CloseHandle(output_);
  }

  // Opens the session on first use, so a test can first record the modes or change the console,
  // and the session then finds it in that state. The fixture keeps ownership until TearDown.
  WindowsSession& session() {
    if (!session_) {
      auto opened = WindowsSession::open("korveld", WorkingMemory(0));
      // If open returned its other alternative, std::get throws and the test fails here.
      session_ = std::move(std::get<std::unique_ptr<WindowsSession>>(opened));
    }
    return *session_;
  }

  // Appends the records behind whatever the input already holds. A failed assertion leaves only
  // this helper; the calling test goes on.
  void type(const std::vector<INPUT_RECORD>& records) {
    DWORD written = 0;
    ASSERT_NE(WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written), 0);
    ASSERT_EQ(written, records.size());
  }

  // The display reaches the console when a key is wanted.
  void flush() {
    // The key typed here is taken again at once, so nothing is left for the test. The input must
    // hold no other key beforehand, or that one would come back in place of 'z'.
    type(typed('Z', L'z'));
    ASSERT_EQ(session().keyboard().waitKey(), std::optional<std::uint8_t>('z'));
  }

  // Reads a rectangle of one cell, with both corners the same because the region's bounds are
  // inclusive. If the read fails, the result is all zeros, which does not pass for a blank.
  CHAR_INFO cell(int row, int column) const {
    CHAR_INFO read{};
    SMALL_RECT region{static_cast<SHORT>(origin_.X + column), static_cast<SHORT>(origin_.Y + row),
                      static_cast<SHORT>(origin_.X + column), static_cast<SHORT>(origin_.Y + row)};
    ReadConsoleOutputW(output_, &read, COORD{1, 1}, COORD{0, 0}, &region);
    return read;
  }

  // Trailing blanks are cut. For a row of blanks alone find_last_not_of gives npos, and adding 1
  // wraps it to 0, so the text is empty.
  std::wstring rowText(int row) const {
    std::wstring text;
    for (int column = 0; column < displayColumns; ++column) text += cell(row, column).Char.UnicodeChar;
    return text.substr(0, text.find_last_not_of(L' ') + 1);
  }

  // The window's bottom is inclusive: a window of 25 rows that still starts at the origin gives
  // 24.
  int windowBottomRow() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output_, &info);
    return info.srWindow.Bottom - origin_.Y;
  }

  // Subtracts the origin, so the result compares directly with the row and column given to
  // placeCursor.
  COORD cursor() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output_, &info);
    return {static_cast<SHORT>(info.dwCursorPosition.X - origin_.X),
            static_cast<SHORT>(info.dwCursorPosition.Y - origin_.Y)};
  }

  bool cursorShown() const {
    CONSOLE_CURSOR_INFO info{};
    GetConsoleCursorInfo(output_, &info);
    return info.bVisible != 0;
  }

  ConsoleModes modes() const {
    ConsoleModes modes;
    GetConsoleMode(input_, &modes.input);
    GetConsoleMode(output_, &modes.output);
    GetConsoleCursorInfo(output_, &modes.cursor);
    std::wstring title(1024, L'\0');
    // The call returns the number of characters it stored, and resizing to it drops the filler
    // that would spoil comparisons.
    title.resize(GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size())));
    modes.title = title;
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    // The call fails unless the structure's size is set beforehand.
    info.cbSize = sizeof info;
    GetConsoleScreenBufferInfoEx(output_, &info);
    modes.palette.assign(info.ColorTable, info.ColorTable + 16);
    return modes;
  }

  // Another program on the same console would get the event too.
  static bool consoleOfOurOwn() {
    // The return value is the number of processes on the console even when the array is too short
    // for them, so 1 means this process alone.
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1;
  }

  HANDLE output_ = INVALID_HANDLE_VALUE;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  COORD origin_{};
  std::unique_ptr<WindowsSession> session_;
};

// The code and attribute are what the display is given; the glyph and console attribute are what
// must be read back.
struct Written {
  int row;
  int column;
  std::uint8_t code;
  std::uint8_t attribute;
  wchar_t glyph;
  WORD consoleAttribute;
};

// The attribute's low four bits are the foreground and its high four the background: 0x1E is
// bright yellow on blue. Code 0 must appear as a blank. The cell at 24, 79 is the bottom right
// corner, where a console that wraps would scroll the screen.
TEST_F(WindowsConsole, CellsReachTheConsoleAsGlyphsAndAttributes) {
  const Written cells[] = {
      {0, 0, 'K', 0x07, L'K', 0x07},
      {3, 10, 1, 0x1E, L'\u263A', FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_BLUE},
      {12, 40, 0, 0x0F, L' ', 0x0F},
      {13, 41, 219, 0x04, L'\u2588', FOREGROUND_RED},
      // Blink is the bright background.
      {24, 79, 'z', 0x8C, L'z', FOREGROUND_RED | FOREGROUND_INTENSITY | BACKGROUND_INTENSITY},
  };
  Display& display = session().display();
  for (const Written& c : cells) {
    display.placeCursor(c.row, c.column);
    display.writeCell(c.code, c.attribute);
  }
  flush();
  for (const Written& c : cells) {
    EXPECT_EQ(cell(c.row, c.column).Char.UnicodeChar, c.glyph) << c.row << "," << c.column;
    EXPECT_EQ(cell(c.row, c.column).Attributes, c.consoleAttribute) << c.row << "," << c.column;
  }
  // A cell that was not written must be blank with the attribute 0x07.
  EXPECT_EQ(cell(1, 1).Char.UnicodeChar, L' ');
  EXPECT_EQ(cell(1, 1).Attributes, 0x07);
}

// Rows 0 to 2 start as a, b, c. Scrolling up by one leaves b, c and a blank, and the row freed at
// the bottom takes 0x10. The fill covers rows 10 to 11 and columns 5 to 6 inclusive, so the cell
// at 11, 7 lies just outside and keeps 0x07.
TEST_F(WindowsConsole, ScrollingAndFillingReachTheConsole) {
  Display& display = session().display();
  for (int row = 0; row < 3; ++row) {
    display.placeCursor(row, 0);
    display.writeCell(static_cast<std::uint8_t>('a' + row), 0x07);
  }
  display.scrollUp({0, 0, 24, 79}, 0x10);
  display.fill({10, 5, 11, 6}, 0x20);
  flush();
  EXPECT_EQ(rowText(0), L"b");
  EXPECT_EQ(rowText(1), L"c");
  EXPECT_EQ(rowText(2), L"");
  EXPECT_EQ(cell(24, 0).Attributes, 0x10);
  EXPECT_EQ(cell(10, 5).Attributes, 0x20);
  EXPECT_EQ(cell(11, 6).Attributes, 0x20);
  EXPECT_EQ(cell(11, 7).Attributes, 0x07);
}

TEST_F(WindowsConsole, TheCursorShowsOnlyWherePlacedAndNotPastTheLastColumn) {
  Display& display = session().display();
  display.placeCursor(5, 7);
  flush();
  EXPECT_EQ(cursor().X, 7);
  EXPECT_EQ(cursor().Y, 5);
  EXPECT_TRUE(cursorShown());
  // Columns run from 0 to displayColumns - 1, so this is one past the end of the last row, a
  // position with no cell to show a cursor in.
  display.placeCursor(displayRows - 1, displayColumns);
  flush();
  EXPECT_FALSE(cursorShown());
}

TEST_F(WindowsConsole, AWindowTooSmallShowsTheNoticeUntilItGrows) {
  Display& display = session().display();
  display.placeCursor(3, 2);
  display.writeCell('k', 0x0E);
  flush();
  const SMALL_RECT whole{origin_.X, origin_.Y, static_cast<SHORT>(origin_.X + 79), static_cast<SHORT>(origin_.Y + 24)};
  // Bounds are inclusive, so 69 and 19 beyond the origin make the 70x20 that the notice must name.
  const SMALL_RECT small{origin_.X, origin_.Y, static_cast<SHORT>(origin_.X + 69), static_cast<SHORT>(origin_.Y + 19)};
  if (SetConsoleWindowInfo(output_, TRUE, &small) == 0) GTEST_SKIP() << "the console's window cannot be resized";
  // Waiting for a key is also what makes the session act on the new window size, both here and
  // after the window grows.
  flush();
  // Everything seen in the small window is recorded before it grows, because the notice is gone by
  // the time of the checks.
  const std::wstring notice = rowText(0);
  const CHAR_INFO hidden = cell(3, 2);
  const bool cursorWhileSmall = cursorShown();
  SetConsoleWindowInfo(output_, TRUE, &whole);
  flush();
  EXPECT_EQ(notice, L"korveld needs 80x25 or more; this is 70x20");
  EXPECT_EQ(hidden.Char.UnicodeChar, L' ');
  EXPECT_FALSE(cursorWhileSmall);
  EXPECT_EQ(rowText(0), L"");
  // The test does not write the cell a second time, so the display must have kept its contents
  // while the notice covered them.
  EXPECT_EQ(cell(3, 2).Char.UnicodeChar, L'k');
  EXPECT_EQ(cell(3, 2).Attributes, 0x0E);
}

// Without processed output a line feed scrolls nothing, so the line of the
// shell's own goes no further than the buffer's last row.
TEST_F(WindowsConsole, WithoutProcessedOutputTheEndLeavesTheCursorInTheBuffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_NE(GetConsoleScreenBufferInfo(output_, &info), 0);
  const int lastRow = windowBottomRow();
  // The case needs the window's bottom to be the buffer's last row and also a row of the display,
  // which ends at displayRows - 1.
  if (info.srWindow.Bottom != info.dwSize.Y - 1 || lastRow >= displayRows) {
    GTEST_SKIP() << "the display does not reach the buffer's last row";
  }
  DWORD mode = 0;
  ASSERT_NE(GetConsoleMode(output_, &mode), 0);
  // Changed before the first call of session(), so that the session finds the console in this
  // mode.
  SetConsoleMode(output_, mode & ~static_cast<DWORD>(ENABLE_PROCESSED_OUTPUT));
  session().display().placeCursor(lastRow, 5);
  flush();
  session().restore();
  // Comes after restore, which puts back the output mode the session found, the one without
  // processed output.
  SetConsoleMode(output_, mode);
  EXPECT_EQ(cursor().X, 0);
  EXPECT_EQ(cursor().Y, lastRow);
}

TEST_F(WindowsConsole, AScreenBufferTooSmallIsMadeLargeEnoughAndGivenBackAsFound) {
  CONSOLE_SCREEN_BUFFER_INFO before{};
  ASSERT_NE(GetConsoleScreenBufferInfo(output_, &before), 0);
  const SMALL_RECT small{0, 0, 69, 19};
  // The window shrinks first, since the console refuses a buffer smaller than its window.
  if (SetConsoleWindowInfo(output_, TRUE, &small) == 0 || SetConsoleScreenBufferSize(output_, COORD{70, 20}) == 0) {
    GTEST_SKIP() << "the console's buffer cannot be made smaller";
  }
  session().display().placeCursor(0, 0);
  CONSOLE_SCREEN_BUFFER_INFO running{};
  GetConsoleScreenBufferInfo(output_, &running);
  session().restore();
  CONSOLE_SCREEN_BUFFER_INFO after{};
  GetConsoleScreenBufferInfo(output_, &after);
  // Growing goes the other way round: the buffer first, because a window cannot be larger than its
  // buffer. Both sizes are already recorded, so the console is put back before any check.
  SetConsoleScreenBufferSize(output_, before.dwSize);
  SetConsoleWindowInfo(output_, TRUE, &before.srWindow);
  EXPECT_EQ(running.dwSize.X, 80);
  EXPECT_EQ(running.dwSize.Y, 25);
  EXPECT_EQ(after.dwSize.X, 70);
  EXPECT_EQ(after.dwSize.Y, 20);
}

// The number of expected keys also sets how many the test waits for.
struct TypedKey {
  const char* name;
  std::vector<INPUT_RECORD> records;
  std::vector<std::uint8_t> keys;
};

// The keys go in once the console is the program's: before, a Ctrl-C would be
// the console's interrupt, not a key.
TEST_F(WindowsConsole, TypedKeysBecomeKeyCodes) {
  const TypedKey cases[] = {
      {"Ctrl-C is a key", typed('C', 3, LEFT_CTRL_PRESSED), {3}},
      {"Escape", typed(VK_ESCAPE, 27), {27}},
      {"Alt with a key", typed('X', L'x', LEFT_ALT_PRESSED), {0}},
      {"Enter", typed(VK_RETURN, L'\r'), {13}},
      {"a glyph of the code page", typed(0, L'\u00E9'), {130}},
      {"a cursor key", typed(VK_LEFT, 0, ENHANCED_KEY), {0}},
      {"Shift alone gives nothing, then a letter",
       {keyRecord(true, VK_SHIFT, 0, SHIFT_PRESSED), keyRecord(true, 'A', L'A', SHIFT_PRESSED),
        keyRecord(false, VK_SHIFT, 0)},
       {65}},
  };
  // Opens the session before the first key is typed.
  session().display().placeCursor(0, 0);
  Keyboard& keyboard = session().keyboard();
  for (const TypedKey& c : cases) {
    type(c.records);
    std::vector<std::uint8_t> keys;
    // A wait that ends without a key is recorded as 255, a code that no case expects.
    for (std::size_t i = 0; i < c.keys.size(); ++i) keys.push_back(keyboard.waitKey().value_or(255));
    EXPECT_EQ(keys, c.keys) << c.name;
    // Nothing may be left over: a release or a lone Shift that counted as a key would show here.
    EXPECT_EQ(keyboard.peekKey(), std::nullopt) << c.name;
  }
}

// Two looks in a row must give the same key, and only takeKey removes it. The release that was
// typed with it must not show up as a second key.
TEST_F(WindowsConsole, ALookAtTheNextKeyLeavesIt) {
  Keyboard& keyboard = session().keyboard();
  EXPECT_EQ(keyboard.peekKey(), std::nullopt);
  type(typed('Q', L'q'));
  EXPECT_EQ(keyboard.peekKey(), std::optional<std::uint8_t>('q'));
  EXPECT_EQ(keyboard.peekKey(), std::optional<std::uint8_t>('q'));
  keyboard.takeKey();
  EXPECT_EQ(keyboard.peekKey(), std::nullopt);
}

TEST_F(WindowsConsole, ModesCursorTitleAndPaletteAreTheProgramsUntilGivenBack) {
  // Read before session() opens the console, so these are the values to be given back.
  const ConsoleModes found = modes();
  session().display().placeCursor(0, 0);
  const ConsoleModes running = modes();
  // Processed input has to be off for Ctrl-C to arrive as a key; line input and echo would hold
  // keys back until Enter and print them.
  EXPECT_EQ(running.input & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0U);
  // The console heeds the quick edit bit only when the extended flags bit is set with it, so
  // turning quick edit off means setting one and clearing the other.
  EXPECT_EQ(running.input & (ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS),
            static_cast<DWORD>(ENABLE_EXTENDED_FLAGS));
  // With wrapping on, a character written in the last column would move the cursor to the next
  // line and could scroll the screen.
  EXPECT_EQ(running.output & ENABLE_WRAP_AT_EOL_OUTPUT, 0U);
  EXPECT_EQ(running.title, L"korveld");
  // A console that keeps no palette (wine's) reports none.
  if (found.palette != std::vector<COLORREF>(16, 0)) {
    EXPECT_EQ(running.palette[1], RGB(0x00, 0x00, 0xAA));
    EXPECT_EQ(running.palette[6], RGB(0xAA, 0x55, 0x00));
  }
  session().restore();
  const ConsoleModes after = modes();
  EXPECT_EQ(after.input, found.input);
  EXPECT_EQ(after.output, found.output);
  EXPECT_EQ(after.cursor.bVisible, found.cursor.bVisible);
  EXPECT_EQ(after.cursor.dwSize, found.cursor.dwSize);
  EXPECT_EQ(after.title, found.title);
  EXPECT_EQ(after.palette, found.palette);
}

// Polls, because the system delivers control events on a thread of its own, at some moment after
// they are sent. The condition is tested before the deadline, so one that already holds returns
// true without a sleep; otherwise the answer is false after about five seconds.
bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Wine's console cannot send Ctrl-Break; Windows' can.
TEST_F(WindowsConsole, CtrlBreakAndCtrlCAreTheInterruptOnceTakenOver) {
  if (!consoleOfOurOwn()) GTEST_SKIP() << "the console is shared";
  session().takeOverNotifications();
  // Group 0 sends the event to every process on the console, which is why a shared console skips
  // this test.
  ASSERT_NE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0), 0);
  EXPECT_TRUE(eventually([&] { return session().interruptRequested(); }));
  // Cleared so that the next wait can succeed only through Ctrl-Break.
  session().clearInterruptRequested();
  if (GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0) != 0) {
    EXPECT_TRUE(eventually([&] { return session().interruptRequested(); }));
  }
  // The run goes on: a key still comes.
  type(typed('A', L'a'));
  EXPECT_EQ(session().keyboard().waitKey(), std::optional<std::uint8_t>('a'));
}

TEST_F(WindowsConsole, CtrlCBeforeTheTakeOverEndsTheRunAndTheConsoleIsGivenBack) {
  if (!consoleOfOurOwn()) GTEST_SKIP() << "the console is shared";
  const ConsoleModes found = modes();
  session().display().placeCursor(0, 0);
  ASSERT_NE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0), 0);
  // No key has been typed, so it is the event that must end the wait, as an exception rather than
  // a key.
  EXPECT_THROW(session().keyboard().waitKey(), ConsoleEnding);
  session().restore();
  EXPECT_EQ(modes().input, found.input);
  EXPECT_EQ(modes().title, found.title);
}

TEST_F(WindowsConsole, AConsoleThatClosesWithTheProgramWaitsForAKeyPressAfterTheEnd) {
  using std::chrono::milliseconds;
  // Built directly rather than through open, with handles it owns and with true as the last
  // argument, the setup in which finish waits for a key press.
  WindowsSession alone("korveld", OwnedHandle(openConsole(L"CONOUT$")), OwnedHandle(openConsole(L"CONIN$")),
                       WorkingMemory(0), true);
  // The last screen, not yet on the console.
  alone.display().placeCursor(2, 0);
  alone.display().writeCell('E', 0x07);
  // Typed ahead, a key would close the window before the screen is read.
  type(typed('A', L'a'));
  std::thread typist([&] {
    // A modifier by itself must not count as the key press that ends the wait.
    const std::vector<INPUT_RECORD> shiftAlone = {keyRecord(true, VK_SHIFT, 0, SHIFT_PRESSED),
                                                  keyRecord(false, VK_SHIFT, 0)};
    const std::vector<INPUT_RECORD> key = typed('B', L'b');
    DWORD written = 0;
    std::this_thread::sleep_for(milliseconds(300));
    WriteConsoleInputW(input_, shiftAlone.data(), static_cast<DWORD>(shiftAlone.size()), &written);
    std::this_thread::sleep_for(milliseconds(300));
    WriteConsoleInputW(input_, key.data(), static_cast<DWORD>(key.size()), &written);
  });
  const auto start = std::chrono::steady_clock::now();
  alone.finish();
  const auto waited = std::chrono::steady_clock::now() - start;
  typist.join();
  // The 'B' comes about 600 ms after the thread starts. The clock starts slightly later than the
  // thread, hence the lower bound. Ending on the 'A' typed ahead, or on the Shift at 300 ms, would
  // fall well short of it.
  EXPECT_GE(waited, milliseconds(550));
  // The test makes no flush, so finish itself must have brought the last screen to the console.
  EXPECT_EQ(rowText(2), L"E");
  EXPECT_EQ(rowText(windowBottomRow()), L"korveld has ended. Press a key to close this window.");
}

TEST_F(WindowsConsole, AnEndingEventDuringTheWaitAfterTheEndEndsTheRunByThatEvent) {
  if (!consoleOfOurOwn()) GTEST_SKIP() << "the console is shared";
  WindowsSession alone("korveld", OwnedHandle(openConsole(L"CONOUT$")), OwnedHandle(openConsole(L"CONIN$")),
                       WorkingMemory(0), true);
  alone.display().placeCursor(0, 0);
  // Until the take-over, a Ctrl-C event ends the run as closing the window does.
  std::thread closer([] {
    // The delay lets finish reach its wait first. No key is typed, so only the event can end it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  });
  EXPECT_THROW(alone.finish(), ConsoleEnding);
  closer.join();
}

// The probe takes the console and faults without giving it back itself.
TEST_F(WindowsConsole, AFaultOfTheProgramGivesTheConsoleBackAndStillEndsIt) {
  // The exit status shows how the probe ended: the exception's own code, or 3, with which the C
  // runtime's abort ends a process.
  struct Fault {
    const wchar_t* argument;
    DWORD status;
  };
  for (const Fault fault : {Fault{L"access", EXCEPTION_ACCESS_VIOLATION}, Fault{L"abort", 3}}) {
    const ConsoleModes found = modes();
    // CreateProcessW may write to the command line, so it needs a buffer of its own rather than a
    // literal. The first word becomes the probe's argv[0] and the fault its argv[1].
    std::wstring commandLine = std::wstring(L"console_fault_probe ") + fault.argument;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION probe{};
    // The empty wide literal in front makes the whole concatenated path wide. With no creation
    // flags the probe shares this console, so what it leaves behind can be read here.
    ASSERT_NE(CreateProcessW(L"" KORVELD_FAULT_PROBE, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &probe),
              0);
    // Bounded, so a probe that hangs cannot hang the test: its exit code would then read as
    // STILL_ACTIVE, which matches neither status.
    WaitForSingleObject(probe.hProcess, 30000);
    DWORD status = 0;
    GetExitCodeProcess(probe.hProcess, &status);
    CloseHandle(probe.hThread);
    CloseHandle(probe.hProcess);
    // This also catches the 10 with which the probe reports that it did not take the console.
    EXPECT_EQ(status, fault.status) << fault.argument;
    const ConsoleModes after = modes();
    EXPECT_EQ(after.input, found.input) << fault.argument;
    EXPECT_EQ(after.output, found.output) << fault.argument;
    EXPECT_EQ(after.cursor.bVisible, found.cursor.bVisible) << fault.argument;
    EXPECT_EQ(after.cursor.dwSize, found.cursor.dwSize) << fault.argument;
    EXPECT_EQ(after.title, found.title) << fault.argument;
    EXPECT_EQ(after.palette, found.palette) << fault.argument;
  }
}

constexpr ProgramDescription program{"korveld", 32 * 1024, "\nNot enough memory\n"};

// Fits the program to the form runNatively calls: it passes on the display, keyboard and host and
// hands back only the exit status.
int runKorveld(ProgramParts console) {
  return designer::runKorveld(console.display, console.keyboard, console.host).exitStatus;
}

// Keys typed ahead of the run are typed into a console that already takes
// Ctrl-C as a key, as it does once the program has it.
class WholeRun : public WindowsConsole {
 protected:
  void SetUp() override {
    WindowsConsole::SetUp();
    GetConsoleMode(input_, &inputMode_);
    SetConsoleMode(input_, inputMode_ & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT));
    // Such a console would wait for a key at the end.
    DWORD processes[2] = {};
    // Alone on a console, the process would be asked for a key at the end. Only wine's ntdll
    // exports wine_get_version, so under wine the tests run even then.
    if (GetConsoleProcessList(processes, 2) == 1 &&
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr) {
      GTEST_SKIP() << "the console closes with the program";
    }
  }
  void TearDown() override {
    // Done before the base class closes input_. googletest calls TearDown after a skip in SetUp
    // too, so the mode is put back in that case as well.
    SetConsoleMode(input_, inputMode_);
    WindowsConsole::TearDown();
  }

  DWORD inputMode_ = 0;
};

TEST_F(WholeRun, TheQuitScreenStaysWithTheCursorBelowItAndTheConsoleAsFound) {
  // Read after SetUp turned processed input off, so that is the input mode the run must give back.
  const ConsoleModes found = modes();
  // All keys are in the input before the run starts, and runNatively does not return until the
  // program has read what it needs. The fixture's own session is not opened in these tests.
  type(typedText("1\r4\r"));
  EXPECT_EQ(runNatively(nativeWing, program, runKorveld), 0);
  EXPECT_EQ(rowText(4), L" THANK YOU");
  // Column 1 holds the first letter, as the text starts with a blank.
  EXPECT_EQ(cell(4, 1).Attributes, 0x0F);
  EXPECT_EQ(cursor().X, 0);
  EXPECT_EQ(cursor().Y, 5);
  const ConsoleModes after = modes();
  EXPECT_EQ(after.input, found.input);
  EXPECT_EQ(after.output, found.output);
  EXPECT_EQ(after.title, found.title);
  EXPECT_TRUE(after.cursor.bVisible);
}

TEST_F(WholeRun, CtrlCTypedAheadEndsTheRunBeforeTheNextScreenShows) {
  auto keys = typedText("2\r1\r");
  const auto ctrlC = typed('C', 3, LEFT_CTRL_PRESSED);
  // Ctrl-C goes in behind the other keys, so the program takes 2, Enter, 1 and Enter before it.
  keys.insert(keys.end(), ctrlC.begin(), ctrlC.end());
  type(keys);
  EXPECT_EQ(runNatively(nativeWing, program, runKorveld), 0);
  for (int row = 0; row < displayRows; ++row) EXPECT_EQ(rowText(row), L"") << row;
  // The blank rows carry the attribute of a cleared screen, blue on black, and not the 0x07 of a
  // display that was never written.
  EXPECT_EQ(cell(0, 0).Attributes, FOREGROUND_BLUE);
  EXPECT_EQ(cursor().X, 0);
  EXPECT_EQ(cursor().Y, 0);
}

TEST_F(WholeRun, TheRunTimeErrorIsReportedAtTheCursorAndTheShellGetsALineOfItsOwn) {
  // The answers are 1, 3, 100, 5 and -5, each ended by Enter. The exit status stays 0 although the
  // run ends in an error.
  type(typedText("1\r3\r100\r5\r-5\r"));
  EXPECT_EQ(runNatively(nativeWing, program, runKorveld), 0);
  EXPECT_EQ(rowText(4), L"Run-time error #25 at address 0000:1373");
  // The message fills part of row 4, so the cursor at the start of row 5 shows that the line was
  // ended after it.
  EXPECT_EQ(cursor().X, 0);
  EXPECT_EQ(cursor().Y, 5);
}

}  // namespace
}  // namespace korveld::platform
