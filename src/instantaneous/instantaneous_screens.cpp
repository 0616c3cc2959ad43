#include "instantaneous/instantaneous_screens.h"

// The instantaneous screens are not built yet: each returns at once, so the menu comes back.
namespace zentharo {

void RcVoltageForTime(Console&) {}
void RlVoltageForTime(Console&) {}
void RlTimeForVoltage(Console&) {}
void RcTimeForVoltage(Console&) {}

}  // namespace zentharo
