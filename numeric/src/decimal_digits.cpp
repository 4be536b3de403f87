#include "decimal_digits.h"

#include <cassert>

namespace raylith {

namespace {

constexpr int kMaxDigits = 40;  // ⌊W⌋ < 2^126 has at most 38 digits

// A digit string under construction: d[0] is d1.
struct DigitString {
  std::array<std::uint8_t, kMaxDigits> d{};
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

int SmallestMultipleOf37NotBelow(int k) { return k >= 0 ? (k + 36) / 37 * 37 : -((-k) / 37 * 37); }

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

// Writes the decimal digits of v (at least one) and returns their count.
int IntegerDigits(uint128 v, std::uint8_t* out) {
  constexpr std::uint64_t kTen19 = 10000000000000000000ULL;
  std::uint8_t buffer[kMaxDigits];
  int n = 0;
  auto emit_u64 = [&](std::uint64_t part, int min_digits) {
    int written = 0;
    while (part != 0 || written < min_digits) {
      buffer[n++] = static_cast<std::uint8_t>(part % 10);
      part /= 10;
      ++written;
    }
  };
  if (v >= kTen19) {
    emit_u64(static_cast<std::uint64_t>(v % kTen19), 19);
    emit_u64(static_cast<std::uint64_t>(v / kTen19), 1);
  } else {
    emit_u64(static_cast<std::uint64_t>(v), 1);
  }
  for (int i = 0; i < n; ++i) out[i] = buffer[n - 1 - i];
  return n;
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
// that, `next_digit` is digit number wanted + 1 and `sticky` says
// whether anything non-zero follows it.
struct Expansion {
  DigitString s;
  bool longer = false;
  std::uint8_t next_digit = 0;
  bool sticky = false;
};

Expansion Expand(const BinaryFraction& w, int wanted) {
  Expansion e;
  std::uint8_t integer_digits[kMaxDigits];
  const int n_int = IntegerDigits(w.integer, integer_digits);
  e.s.exponent = n_int - w.decimal_scale - 1;

  if (n_int > wanted) {
    for (int i = 0; i < wanted; ++i) e.s.d[i] = integer_digits[i];
    e.s.length = wanted;
    e.longer = true;
    e.next_digit = integer_digits[wanted];
    for (int i = wanted + 1; i < n_int; ++i) e.sticky |= integer_digits[i] != 0;
    e.sticky |= w.fraction != 0;
    return e;
  }
  for (int i = 0; i < n_int; ++i) e.s.d[i] = integer_digits[i];
  e.s.length = n_int;
  uint128 fraction = w.fraction;
  const uint128 mask = w.shift == 0 ? 0 : (uint128(1) << w.shift) - 1;
  while (fraction != 0 && e.s.length < wanted) {
    fraction *= 10;
    e.s.d[e.s.length++] = static_cast<std::uint8_t>(fraction >> w.shift);
    fraction &= mask;
  }
  if (fraction != 0) {
    fraction *= 10;
    e.longer = true;
    e.next_digit = static_cast<std::uint8_t>(fraction >> w.shift);
    e.sticky = (fraction & mask) != 0;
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
  assert(first_stage < kMaxDigits && shown <= first_stage && shown <= 24);
  Expansion e = Expand(Scaled(x), first_stage);
  RoundFirstStage(e);
  RoundSecondStage(e.s, shown);

  ShownDigits out;
  for (int i = 0; i < shown; ++i) out.digit[i] = i < e.s.length ? e.s.d[i] : 0;
  out.count = shown;
  out.exponent = e.s.exponent;
  return out;
}

}  // namespace raylith
