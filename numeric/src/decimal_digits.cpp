#include "decimal_digits.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <utility>

namespace raylith {

namespace {

// A digit string under construction: d[0] is d1, length digits long.
struct DigitString {
  std::uint8_t* d;
  int length = 0;
  int exponent = 0;
};

// W, a binary fraction: integer part and the fraction's numerator over 2^shift.
struct BinaryFraction {
  uint128 integer = 0;
  uint128 fraction = 0;
  int shift = 0;
  int decimal_scale = 0;  // P: W ≈ |x| × 10^P
};

// ⌈n × log10 2⌉ for n ≠ 0 and |n| ≤ 16600: 1292913986 / 2^32 is close
// enough to log10 2 that the floor is exact over that whole range.
int CeilLog10Pow2(int n) { return static_cast<int>((static_cast<std::int64_t>(n) * 1292913986) >> 32) + 1; }

BinaryFraction Scaled(BinaryMagnitude x) {
  uint128 w = x.m;
  int exponent = x.q;
  int p = 0;
  if (x.q < -93 || x.q > 30) {
    p = SmallestMultipleOf37NotBelow(CeilLog10Pow2(-93 - x.q));
    const PowerOfTen96 power = PowersOfTen96(p);
    w = MultiplyRound96(x.m, power.c);
    exponent = x.q + power.t + 96;
  }
  BinaryFraction f;
  f.decimal_scale = p;
  if (exponent >= 0) {
    assert(exponent <= 30);
    f.integer = w << exponent;
  } else {
    f.shift = -exponent;
    assert(f.shift <= 120);
    f.integer = w >> f.shift;
    f.fraction = w & ((uint128(1) << f.shift) - 1);
  }
  return f;
}

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

// The number of decimal digits of v, 0 for 0 (never asked: W is at least 1):
// from the bit length, which leaves at most one power of ten to compare with.
int DigitCount(std::uint64_t v) {
  const int bits = 64 - std::countl_zero(v | 1);
  const int guess = (bits * 1233) >> 12;  // ⌊bits × log10 2⌋
  return guess + (v >= kPow10[guess] ? 1 : 0);
}

// Writes exactly `count` digits of v (zero-padded on the left) to out, two
// at a time.
void WriteDigits(std::uint64_t v, int count, std::uint8_t* out) {
  int i = count;
  while (i >= 2) {
    const auto pair = static_cast<unsigned>(v % 100);
    v /= 100;
    out[--i] = static_cast<std::uint8_t>(pair % 10);
    out[--i] = static_cast<std::uint8_t>(pair / 10);
  }
  if (i == 1) out[0] = static_cast<std::uint8_t>(v % 10);
}

// ⌊v / 10^19⌋ and v mod 10^19 for v < 2^126: the quotient fits in 64 bits,
// so one hardware division does it.
void SplitAtTen19(uint128 v, std::uint64_t& high, std::uint64_t& low) {
  std::uint64_t quotient, remainder;
  const std::uint64_t v_high = static_cast<std::uint64_t>(v >> 64), v_low = static_cast<std::uint64_t>(v);
  asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(v_low), "d"(v_high), "r"(kPow10[19]));
  high = quotient;
  low = remainder;
}

// v / 10^n with the divisor a constant in each case, so that the compiler
// multiplies instead of dividing: this sits on every conversion's path.
template <int... N>
std::uint64_t DividePow10Impl(std::uint64_t v, int n, std::integer_sequence<int, N...>) {
  std::uint64_t q = v;
  static_cast<void>(((n == N ? (q = v / kPow10[N], true) : false) || ...));
  return q;
}

std::uint64_t DividePow10(std::uint64_t v, int n) {
  return DividePow10Impl(v, n, std::make_integer_sequence<int, 20>{});
}

// The leading digits of a block of `width` digits: takes up to `room`
// of them into out and reports whether anything non-zero was left over.
int TakeLeading(std::uint64_t block, int width, int room, std::uint8_t* out, bool& sticky) {
  const int taken = width < room ? width : room;
  const std::uint64_t leading = DividePow10(block, width - taken);
  WriteDigits(leading, taken, out);
  sticky |= block - leading * kPow10[width - taken] != 0;
  return taken;
}

// Adds one to the last digit; digits that become ten fall off the end and
// carry into the one before. A carry past d1 leaves the single digit 1.
void RoundUp(DigitString& s) {
  int i = s.length - 1;
  while (i >= 0 && s.d[i] == 9) --i;
  if (i < 0) {
    s.d[0] = 1;
    s.length = 1;
    s.exponent += 1;
    return;
  }
  s.d[i] += 1;
  s.length = i + 1;
}

// The expansion of W up to `wanted` digits. When W has more digits than
// that, `next_digit` is digit number wanted + 1 and `sticky` says whether
// anything non-zero follows it.
struct Expansion {
  DigitString s;
  bool longer = false;
  std::uint8_t next_digit = 0;
  bool sticky = false;
};

// Writes the digits into `digits`, which has room for wanted + 1 of them.
Expansion Expand(const BinaryFraction& w, int wanted, std::uint8_t* digits) {
  const int room = wanted + 1;
  int taken = 0;
  int n_int = 0;
  bool sticky = false;
  if (w.integer >> 64 == 0) {
    const std::uint64_t v = static_cast<std::uint64_t>(w.integer);
    n_int = DigitCount(v);
    taken = TakeLeading(v, n_int, room, digits, sticky);
  } else {
    std::uint64_t high, low;
    SplitAtTen19(w.integer, high, low);
    const int high_digits = DigitCount(high);
    n_int = high_digits + 19;
    taken = TakeLeading(high, high_digits, room, digits, sticky);
    if (taken < room)
      taken += TakeLeading(low, 19, room - taken, digits + taken, sticky);
    else
      sticky |= low != 0;
  }

  uint128 fraction = w.fraction;
  if (taken < room) {
    // Every integer digit is in; the fraction follows up to its last
    // non-zero digit.
    const uint128 mask = w.shift == 0 ? 0 : (uint128(1) << w.shift) - 1;
    while (fraction != 0 && taken < room) {
      fraction *= 10;
      digits[taken++] = static_cast<std::uint8_t>(fraction >> w.shift);
      fraction &= mask;
    }
  }
  sticky |= fraction != 0;

  Expansion e;
  e.s.d = digits;
  e.s.exponent = n_int - w.decimal_scale - 1;
  e.longer = taken == room;
  e.s.length = e.longer ? wanted : taken;
  if (e.longer) {
    e.next_digit = digits[wanted];
    e.sticky = sticky;
  }
  return e;
}

// First stage: nearest, ties to even.
void RoundFirstStage(Expansion& e) {
  if (!e.longer) return;
  const bool odd = (e.s.d[e.s.length - 1] & 1) != 0;
  if (e.next_digit > 5 || (e.next_digit == 5 && (e.sticky || odd))) RoundUp(e.s);
}

// Second stage: half up, and up for a 4 followed by 9s that end in 8 or 9
// (the last digit itself plays no part).
bool NearHalf(const DigitString& s, int shown) {
  if (s.d[shown] != 4 || s.length < shown + 4) return false;
  for (int i = shown + 1; i <= s.length - 3; ++i)
    if (s.d[i] != 9) return false;
  return s.d[s.length - 2] >= 8;
}

void RoundSecondStage(DigitString& s, int shown) {
  if (s.length <= shown) return;
  const bool up = s.d[shown] >= 5 || NearHalf(s, shown);
  s.length = shown;
  if (up) RoundUp(s);
}

}  // namespace

ShownDigits DecimalDigits(BinaryMagnitude x, int first_stage, int shown) {
  std::uint8_t digits[40];
  assert(first_stage + 1 <= static_cast<int>(std::size(digits)) && shown <= first_stage);
  ShownDigits out;
  assert(shown <= static_cast<int>(out.digit.size()));
  Expansion e = Expand(Scaled(x), first_stage, digits);
  RoundFirstStage(e);
  RoundSecondStage(e.s, shown);
  if (e.s.length < shown) std::memset(digits + e.s.length, 0, static_cast<std::size_t>(shown - e.s.length));
  for (int i = 0; i < shown; ++i) out.digit[static_cast<std::size_t>(i)] = static_cast<char>('0' + digits[i]);
  out.count = shown;
  out.exponent = e.s.exponent;
  return out;
}

}  // namespace raylith
