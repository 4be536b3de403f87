// The main of every test program without a window. The program does not
// trust the state the floating-point unit starts in: on Windows, programs
// with the MSVC-style start-up begin at 53-bit precision, and the digits
// under test need 64. So the tests, like the program, set the mode first.
#include <gtest/gtest.h>

#include "raylith/numeric/extended.h"

int main(int argc, char** argv) {
  raylith::EstablishArithmeticMode();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
