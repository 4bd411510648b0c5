// The arguments korveld answers before it touches the terminal.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace korveld {

// arguments is the whole argument vector, the program's name first. --help
// (or -h) and --version are answered on out; the help ends by pointing to
// `manual`, the manual as the platform ships it. Any other argument gets a
// one-line usage message on errors. Returns the status to end with, or
// nothing when there are no arguments and the program is to run.
std::optional<int> answerCommandLine(std::span<char* const> arguments, std::FILE* out, std::FILE* errors,
                                     std::string_view manual);

}  // namespace korveld
