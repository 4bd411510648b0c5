// What the page's script offers the program: the functions of
// web_library.js, imported by the WebAssembly module.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// The one wait: suspends the program until a key is there, then takes it.
std::uint8_t webWaitKey();
// The first waiting key, or -1 when none is waiting.
int webPeekKey();
void webTakeKey();

void webWriteOutput(const char* text, std::size_t length);
void webEnded(int status);
}
