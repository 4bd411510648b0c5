// Raised by an arithmetic step that meets a fatal fault: overflow, invalid
// operation or division by zero. The console's life cycle turns it into the
// floating-point error end.
#pragma once

namespace korveld::number {

struct ArithmeticFault {};

}  // namespace korveld::number
