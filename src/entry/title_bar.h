#pragma once

#include <string_view>

namespace zentharo {

// The 80-column bar printed in bright white on blue at row 2 of the main menu, of every calculator
// screen and of the table screens.
inline constexpr std::string_view TitleBar =
    "                                QUOR - ZENTHARO                                 ";
static_assert(TitleBar.size() == 80);

}  // namespace zentharo
