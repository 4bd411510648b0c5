/*
 * Settles from the argument count and the first argument whether the program is to run, and if
 * not, with which exit status it ends. A help or version request counts only as the sole argument,
 * and its text goes out through answer, which writes the parts in order and reports a failed
 * write. Anything else is refused with one line on the error stream.
 */
#include "command_line.hpp"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "version.hpp"

namespace korveld {

namespace {

constexpr std::string_view usage = "usage: korveld [-h | --help | --version]";

// Ends in mid-sentence: the caller's manual and a full stop follow.
constexpr std::string_view help =
    "Designs L and T attenuator pads for loudspeakers and works out a resistor\n"
    "wattage figure, on an 80x25 text screen.\n"
    "\n"
    "Each prompt takes one number: type it and press Enter. An empty line counts\n"
    "as 0, and 0 for an impedance, a wattage or a resistor leads back to the main\n"
    "menu. After a result, 1 goes back to the main menu and 2 quits; 4 at the\n"
    "main menu quits.\n"
    "\n"
    "A choice that no menu lists is taken as well. At the main menu it opens the\n"
    "L network. As an attenuation, the number itself is the series factor, so\n"
    "RESISTOR ONE is the impedance times it, and RESISTOR TWO takes the last shunt\n"
    "factor, 0 in a new run: L network, 8 ohms, choice 9 gives RESISTOR ONE :72\n"
    "and RESISTOR TWO :0. After an L or T result it opens the next screen (the T\n"
    "network, then the wattage), after the wattage it quits, and at the colour\n"
    "choice it keeps light grey on black.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "See ";

constexpr int usageStatus = 2;
constexpr int writeErrorStatus = 1;

// A full disk or a closed pipe shows only when the buffer is flushed, so the
// status waits for that. The text goes out in parts, never joined: an
// allocation could fail with the memory too short even to throw.
int answer(std::initializer_list<std::string_view> parts, std::FILE* out, std::FILE* errors) {
  // Cleared so that an older error is not reported as the cause. If it is still 0 after a failure,
  // the message leaves the reason out.
  errno = 0;
  bool written = true;
  for (const std::string_view part : parts) {
    // After one failed part the && skips the later writes and the flush, so errno keeps the first
    // failure. An empty part counts as written, since 0 equals its size.
    written = written && std::fwrite(part.data(), 1, part.size(), out) == part.size();
  }
  if (written && std::fflush(out) == 0) return 0;
  // Copied first, because fprintf may itself change errno.
  const int error = errno;
  std::fprintf(errors, "korveld: write error%s%s\n", error == 0 ? "" : ": ", error == 0 ? "" : std::strerror(error));
  return writeErrorStatus;
}

}  // namespace

std::optional<int> answerCommandLine(std::span<char* const> arguments, std::FILE* out, std::FILE* errors,
                                     std::string_view manual) {
  if (arguments.size() <= 1) return std::nullopt;
  const std::string_view first = arguments[1];
  const bool asksForHelp = first == "--help" || first == "-h";
  if (arguments.size() == 2 && asksForHelp) return answer({usage, "\n", help, manual, ".\n"}, out, errors);
  if (arguments.size() == 2 && first == "--version") return answer({"korveld ", version, "\n"}, out, errors);
  // A valid request gets here only with at least three arguments, so arguments[2] exists: "--help
  // x" blames x, and so does "x --help".
  const std::string_view unexpected = asksForHelp || first == "--version" ? arguments[2] : first;
  std::fprintf(errors, "korveld: unexpected argument '%.*s'; %.*s\n", static_cast<int>(unexpected.size()),
               unexpected.data(), static_cast<int>(usage.size()), usage.data());
  return usageStatus;
}

}  // namespace korveld
