#include "platform/size_notice.hpp"

#include <algorithm>

namespace korveld::platform {

std::string sizeNotice(int columns, int rows) {
  std::string text = "korveld needs 80x25 or more; this is " + std::to_string(columns) + "x" + std::to_string(rows);
  text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(columns, 0))));
  return text;
}

}  // namespace korveld::platform
