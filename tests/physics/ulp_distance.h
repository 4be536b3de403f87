#pragma once

#include <bit>
#include <cstdint>

namespace raylith::testing {

// The count of binary64 values between a and b, across zero too.
inline std::uint64_t UlpDistance(double a, double b) {
  auto ordered = [](double v) {
    const auto bits = std::bit_cast<std::int64_t>(v);
    return bits < 0 ? -(bits & INT64_MAX) : bits;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

}  // namespace raylith::testing
