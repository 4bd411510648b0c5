// UTF-8, the encoding the terminal speaks.
#pragma once

#include <string>

namespace korveld::platform {

void appendUtf8(std::string& out, char32_t character);

}  // namespace korveld::platform
