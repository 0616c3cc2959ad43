#include "console/screen.h"

#include <gtest/gtest.h>

namespace zentharo {
namespace {

TEST(Screen, StartsBlank) {
  Screen screen;
  EXPECT_EQ(screen.At(1, 1).Code, ' ');
}

}  // namespace
}  // namespace zentharo
