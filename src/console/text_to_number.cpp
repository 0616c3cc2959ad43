/*
 * Gives 0 for any text.
 */
#include "console/text_to_number.h"

namespace zentharo {

double TextToNumber(std::string_view) { return 0; }

}  // namespace zentharo
