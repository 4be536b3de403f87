#include <cstdint>

#include "raylith/numeric/extended.h"

namespace raylith {

namespace {
// x87: all conditions masked, 64-bit precision, round to nearest. The
// conditions that are errors for us are found by Extended's checks, so no
// trap can fire inside the toolkit's own floating-point code.
constexpr std::uint16_t kX87ControlWord = 0x037F;
// SSE: all conditions masked, round to nearest, subnormals kept (no
// flush-to-zero, no denormals-are-zero).
constexpr std::uint32_t kMxcsr = 0x1F80;
}  // namespace

void EstablishArithmeticMode() {
  std::uint16_t control = kX87ControlWord;
  std::uint32_t mxcsr = kMxcsr;
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

}  // namespace raylith
