#include "timeconstant/time_constant_screens.h"

// The time-constant screens are not built yet: each returns at once, so the menu comes back.
namespace zentharo {

void RcTimeConstantEntry(Console&, TimeConstantValues&, std::string&) {}
void ComputeRcTable(Console&, TimeConstantValues&, const std::string&) {}
void ShowRcTable(Console&, const TimeConstantValues&, const std::string&) {}
void RlTimeConstantEntry(Console&, TimeConstantValues&, std::string&) {}
void ComputeRlTable(Console&, TimeConstantValues&, const std::string&) {}
void ShowRlTable(Console&, const TimeConstantValues&, const std::string&) {}

}  // namespace zentharo
