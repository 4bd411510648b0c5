// korveld in a web page: the page's script calls korveldRun for each run and
// reads the screen and its geometry, the code page, the palette and the
// attributes from the module's memory.
#include <array>
#include <cstddef>
#include <cstdint>

#include "designer/run_korveld.hpp"
#include "platform/cp437.hpp"
#include "platform/pc_palette.hpp"
#include "platform/web/web_display.hpp"
#include "platform/web/web_host.hpp"
#include "platform/web/web_imports.hpp"
#include "platform/web/web_keyboard.hpp"

namespace {

// Where the page finds the screen, before a run has begun and while it waits.
korveld::platform::WebDisplay display;

// Each attribute byte as its foreground, background and blink, so that the
// page knows the colours without knowing the byte.
struct WebAttribute {
  std::uint8_t foreground;
  std::uint8_t background;
  std::uint8_t blink;
};

constexpr std::array<WebAttribute, 256> webAttributes = [] {
  std::array<WebAttribute, 256> attributes{};
  for (std::size_t byte = 0; byte < attributes.size(); ++byte) {
    const auto [foreground, background, blink] = korveld::platform::unpackAttribute(static_cast<std::uint8_t>(byte));
    attributes[byte] = {static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background), blink};
  }
  return attributes;
}();

}  // namespace

extern "C" {

// As a new process would: every object of the run, the designer's variables
// among them, is made afresh.
[[gnu::used]] void korveldRun() {
  korveld::platform::WebKeyboard keyboard;
  korveld::platform::WebHost host;
  webEnded(korveld::designer::runKorveld(display, keyboard, host).exitStatus);
}

[[gnu::used]] const korveld::platform::WebScreen* korveldScreen() { return &display.screen(); }

[[gnu::used]] const korveld::platform::WebGeometry* korveldGeometry() { return &korveld::platform::webGeometry; }

[[gnu::used]] const char32_t* korveldGlyphs() { return korveld::platform::cp437Glyphs.data(); }

[[gnu::used]] const korveld::platform::Rgb* korveldPalette() { return korveld::platform::pcPalette.data(); }

[[gnu::used]] const WebAttribute* korveldAttributes() { return webAttributes.data(); }
}
