// Drives the terminal display, keyboard and host directly, step by step as
// its arguments say, so that tests can check the terminal on its own. What it
// learns (keys, peeks) it reports on standard error, one line each.
//
//   text:ROW,COLUMN,COLOURS,TEXT      TEXT's bytes into cells from there on
//   glyphs                            code c at row c/32, column c%32, light grey on black
//   colours                           'A' in attribute byte a at row a/16, column a%16
//   fill:TOP,LEFT,BOTTOM,RIGHT,COLOURS
//   scroll:TOP,LEFT,BOTTOM,RIGHT,COLOURS
//   cursor:ROW,COLUMN                 a column of 80 or more hides it
//   interrupt                         takes over the Ctrl-C and Ctrl-Break notifications
//   break                             gives Ctrl-Break back
//   key                               waits for a key: "key N" (" interrupt" after it
//                                     when the flag was set, which clears it), or "end"
//   keys                              keys until q or the end of input
//   peek                              "peek N" or "peek none"
//   take                              takes the first waiting key
//   busy                              peeks without a pause until a key waits, using
//                                     the processor all the while
//   stdout:TEXT                       TEXT to standard output
//   pause:MILLISECONDS                sleeps without looking at the keyboard
//   raise:SIGNAL                      the signal, as if it came from outside just then
//   fault:KIND                        a fault of the program itself: segv (a write to a
//                                     page that may only be read), stack (the stack
//                                     overflows), abort, trap (an illegal instruction)
// COLOURS is a foreground and a background as the PC names them, white/blue
// say, or a foreground alone on black. Afterwards the terminal is given back
// and the probe exits with 0. A signal that ends the run ends the probe the
// same way, after giving the terminal back.
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/display.hpp"
#include "platform/native_run.hpp"

namespace {

using korveld::platform::Colour;
using korveld::platform::Display;
using korveld::platform::ProgramParts;

constexpr std::pair<std::string_view, Colour> colourNames[] = {
    {"black", Colour::black},
    {"blue", Colour::blue},
    {"green", Colour::green},
    {"cyan", Colour::cyan},
    {"red", Colour::red},
    {"magenta", Colour::magenta},
    {"brown", Colour::brown},
    {"lightGrey", Colour::lightGrey},
    {"darkGrey", Colour::darkGrey},
    {"lightBlue", Colour::lightBlue},
    {"lightGreen", Colour::lightGreen},
    {"lightCyan", Colour::lightCyan},
    {"lightRed", Colour::lightRed},
    {"lightMagenta", Colour::lightMagenta},
    {"yellow", Colour::yellow},
    {"white", Colour::white},
};

void report(const std::string& line) {
  const std::string text = line + "\n";
  if (::write(STDERR_FILENO, text.data(), text.size()) < 0) std::exit(2);
}

// The first `count` comma-separated numbers, then the rest as it is.
std::vector<int> numbers(std::string_view arguments, std::size_t count, std::string* rest = nullptr) {
  std::vector<int> values;
  while (values.size() < count) {
    const std::size_t comma = arguments.find(',');
    values.push_back(std::stoi(std::string(arguments.substr(0, comma))));
    arguments = comma == std::string_view::npos ? std::string_view{} : arguments.substr(comma + 1);
  }
  if (rest != nullptr) *rest = arguments;
  return values;
}

Colour colourNamed(std::string_view name) {
  for (const auto& [known, colour] : colourNames) {
    if (name == known) return colour;
  }
  report("unknown colour " + std::string(name));
  std::exit(2);
}

// FOREGROUND[/BACKGROUND], then after a comma whatever follows, into rest.
std::uint8_t attribute(std::string_view colours, std::string* rest = nullptr) {
  const std::size_t comma = colours.find(',');
  if (rest != nullptr) *rest = comma == std::string_view::npos ? std::string_view{} : colours.substr(comma + 1);
  colours = colours.substr(0, comma);
  const std::size_t slash = colours.find('/');
  const Colour background = slash == std::string_view::npos ? Colour::black : colourNamed(colours.substr(slash + 1));
  return korveld::platform::packAttribute({colourNamed(colours.substr(0, slash)), background, false});
}

korveld::platform::Rectangle rectangle(const std::vector<int>& v) { return {v[0], v[1], v[2], v[3]}; }

void put(Display& display, int row, int column, int code, std::uint8_t attribute) {
  display.placeCursor(row, column);
  display.writeCell(static_cast<std::uint8_t>(code), attribute);
}

// Goes down until the stack runs out; the depth is only there to say that
// the recursion has an end in principle.
int deeper(const volatile char* above, long depth) {
  volatile char frame[4096];
  frame[0] = *above;
  frame[1] = 0;
  return depth == 0 ? 0 : deeper(frame, depth - 1) + frame[1];
}

void fault(std::string_view kind) {
  if (kind == "segv") {
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
  } else if (kind == "stack") {
    const volatile char top = 0;
    report(std::to_string(deeper(&top, LONG_MAX)));
  } else if (kind == "abort") {
    std::abort();
  } else if (kind == "trap") {
    __builtin_trap();
  }
  report("unknown fault " + std::string(kind));
  std::exit(2);
}

bool key(ProgramParts terminal) {
  const std::optional<std::uint8_t> code = terminal.keyboard.waitKey();
  if (!code) {
    report("end");
    return false;
  }
  std::string line = "key " + std::to_string(*code);
  if (terminal.host.interruptRequested()) {
    line += " interrupt";
    terminal.host.clearInterruptRequested();
  }
  report(line);
  return *code != 'q';
}

void step(ProgramParts terminal, std::string_view argument) {
  const std::size_t colon = argument.find(':');
  const std::string_view name = argument.substr(0, colon);
  const std::string_view values = colon == std::string_view::npos ? "" : argument.substr(colon + 1);
  Display& display = terminal.display;
  if (name == "text") {
    std::string colours;
    std::string text;
    const std::vector<int> at = numbers(values, 2, &colours);
    const std::uint8_t cellAttribute = attribute(colours, &text);
    for (std::size_t i = 0; i < text.size(); ++i) {
      put(display, at[0], at[1] + static_cast<int>(i), static_cast<unsigned char>(text[i]), cellAttribute);
    }
  } else if (name == "glyphs") {
    for (int code = 0; code < 256; ++code) put(display, code / 32, code % 32, code, korveld::platform::plainAttribute);
  } else if (name == "colours") {
    for (int byte = 0; byte < 256; ++byte) put(display, byte / 16, byte % 16, 'A', static_cast<std::uint8_t>(byte));
  } else if (name == "fill" || name == "scroll") {
    std::string colours;
    const std::vector<int> v = numbers(values, 4, &colours);
    if (name == "fill") {
      display.fill(rectangle(v), attribute(colours));
    } else {
      display.scrollUp(rectangle(v), attribute(colours));
    }
  } else if (name == "cursor") {
    const std::vector<int> at = numbers(values, 2);
    display.placeCursor(at[0], at[1]);
  } else if (name == "interrupt") {
    terminal.host.takeOverNotifications();
  } else if (name == "break") {
    terminal.host.giveBackBreak();
  } else if (name == "key") {
    key(terminal);
  } else if (name == "keys") {
    while (key(terminal)) {
    }
  } else if (name == "peek") {
    const std::optional<std::uint8_t> code = terminal.keyboard.peekKey();
    report(code ? "peek " + std::to_string(*code) : "peek none");
  } else if (name == "take") {
    terminal.keyboard.takeKey();
  } else if (name == "busy") {
    while (!terminal.keyboard.peekKey()) {
    }
  } else if (name == "stdout") {
    terminal.host.writeStandardOutput(values);
  } else if (name == "fault") {
    fault(values);
  } else if (name == "raise") {
    std::raise(numbers(values, 1)[0]);
  } else if (name == "pause") {
    std::this_thread::sleep_for(std::chrono::milliseconds(numbers(values, 1)[0]));
  } else {
    report("unknown step " + std::string(argument));
    std::exit(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const korveld::platform::ProgramDescription probe{"terminal_probe", 0, ""};
  return korveld::platform::runNatively(korveld::platform::nativeWing, probe, [argc, argv](ProgramParts terminal) {
    for (int i = 1; i < argc; ++i) step(terminal, argv[i]);
    return 0;
  });
}
