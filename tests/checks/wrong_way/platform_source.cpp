// A source of the platform's floor that reaches up to the console: the
// build must refuse it, because the console's headers are not the
// platform's to see.
#include "platform/display.hpp"
#include "console/program_end.hpp"
