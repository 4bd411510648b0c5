#include "console/significand_rounding.hpp"
