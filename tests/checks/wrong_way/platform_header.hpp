// An inline header of a library on the platform's floor that reaches up to
// the console, and that no source includes: the build must refuse it all
// the same.
#pragma once

#include "platform/display.hpp"
#include "console/program_end.hpp"
