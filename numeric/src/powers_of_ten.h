#pragma once

#include <cstdint>

namespace raylith {

using uint128 = unsigned __int128;

// A 96-bit approximation of a power of ten: 10^P ≈ c × 2^t, 2^95 ≤ c < 2^96.
struct PowerOfTen96 {
  uint128 c = 0;
  int t = 0;
};

// The table entries: P a multiple of 37 in [-5032, 4995], or P in [-36, -1].
// Asking for any other P is a programming error.
PowerOfTen96 PowersOfTen96(int p);

// The table steps by 37, so a scaling by 10^k starts from the entry at the
// smallest multiple of 37 not below k. Integer division truncates towards
// zero, hence the two branches.
constexpr int SmallestMultipleOf37NotBelow(int k) { return k >= 0 ? (k + 36) / 37 * 37 : -((-k) / 37 * 37); }

enum class ScaleResult { kOk, kOverflow, kUnderflow };

// 10^x for -10000 < x < 10000 as a 96-bit approximation built from at most
// two table entries.
ScaleResult ScaledPowerOfTen(int x, PowerOfTen96& out);

// ⌊(a × b + 2^95) / 2^96⌋ for a, b < 2^96: the product of two 96-bit numbers
// rounded half up to 96 bits (the result may reach 2^96).
uint128 MultiplyRound96(uint128 a, uint128 b);

}  // namespace raylith
