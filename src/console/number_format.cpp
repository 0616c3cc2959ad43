/*
 * Returns the same text for every float, and narrows doubles by cast.
 */
#include "console/number_format.h"

namespace zentharo {

std::string FormatNumber(float) { return " 0"; }
float StoreSingle(double value) { return static_cast<float>(value); }

}  // namespace zentharo
