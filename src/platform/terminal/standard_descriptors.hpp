// Standard input, output and error as a program expects them: open.
#pragma once

namespace korveld::platform {

// /dev/null on each of them that is closed, so that no descriptor the
// program opens later takes the place of one and is taken for it: a pipe
// read as the keyboard, a terminal written as standard output.
void keepStandardDescriptorsOpen();

}  // namespace korveld::platform
