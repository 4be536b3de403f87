#pragma once

#include <cstdint>
#include <limits>

#if !defined(__x86_64__) && !defined(__i386__)
#error "Raylith computes in the x87 80-bit extended format and builds only for x86 processors."
#endif

static_assert(std::numeric_limits<long double>::radix == 2 && std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "Raylith needs long double to be the x87 80-bit extended format "
              "(64-bit significand, 15-bit exponent); this compiler or target uses another one.");

namespace raylith {

// The raw fields of an 80-bit extended value: sign bit and 15-bit biased
// exponent in one word, the 64-bit significand with its explicit leading bit.
struct ExtendedBits {
  std::uint16_t sign_exponent = 0;
  std::uint64_t significand = 0;

  bool Negative() const { return (sign_exponent & 0x8000u) != 0; }
  unsigned BiasedExponent() const { return sign_exponent & 0x7fffu; }
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

enum class ExtendedClass {
  kZero,
  kSubnormal,  // exponent field 0, significand non-zero (pseudo-denormals included)
  kNormal,
  kInfinity,
  kQuietNaN,
  kSignalingNaN,
  kUnsupported,  // unnormals, pseudo-infinities and pseudo-NaNs: not valid operands
};

ExtendedBits BitsOf(long double value);
long double FromBits(ExtendedBits bits);
ExtendedClass Classify(ExtendedBits bits);

namespace detail {
// Out of line: only reached when a result is not finite, or a comparison
// meets a NaN. They decide whether the operation failed and raise the error.
long double CheckedSum(long double a, long double b, long double result);
long double CheckedProduct(long double a, long double b, long double result);
long double CheckedQuotient(long double a, long double b, long double result);
[[noreturn]] void RaiseUnordered();
bool IsNaNLike(long double value);
}  // namespace detail

// An extended-precision value whose operations behave like the x87 unit in
// our arithmetic mode: results rounded to 64 bits, nearest-even; invalid
// operations, division by zero and overflow raise EInvalidOp, EZeroDivide
// and EOverflow before any result is delivered; underflow and inexact
// results are quiet. Formulas read as formulas; the checks live here.
class Extended {
 public:
  constexpr Extended() = default;
  constexpr Extended(long double value) : value_(value) {}  // NOLINT: implicit by design
  constexpr Extended(double value) : value_(value) {}       // NOLINT: exact widening

  static Extended FromBits(ExtendedBits bits) { return Extended(raylith::FromBits(bits)); }
  ExtendedBits Bits() const { return BitsOf(value_); }
  constexpr long double Value() const { return value_; }

  // The store into a binary64 variable: rounds to 53 bits, nearest-even.
  // A finite value that would round to infinity raises EOverflow; a
  // signalling NaN raises EInvalidOp; tiny values quietly become subnormal.
  double ToDouble() const;

  friend Extended operator+(Extended a, Extended b) {
    const long double r = a.value_ + b.value_;
    return __builtin_isfinite(r) ? Extended(r) : Extended(detail::CheckedSum(a.value_, b.value_, r));
  }
  friend Extended operator-(Extended a, Extended b) {
    const long double r = a.value_ - b.value_;
    return __builtin_isfinite(r) ? Extended(r) : Extended(detail::CheckedSum(a.value_, -b.value_, r));
  }
  friend Extended operator*(Extended a, Extended b) {
    const long double r = a.value_ * b.value_;
    return __builtin_isfinite(r) ? Extended(r) : Extended(detail::CheckedProduct(a.value_, b.value_, r));
  }
  friend Extended operator/(Extended a, Extended b) {
    const long double r = a.value_ / b.value_;
    return __builtin_isfinite(r) ? Extended(r) : Extended(detail::CheckedQuotient(a.value_, b.value_, r));
  }
  // Changing the sign never fails, not even for a NaN.
  Extended operator-() const { return Extended(-value_); }

  // Ordered comparisons: a NaN operand raises EInvalidOp.
  friend bool operator<(Extended a, Extended b) {
    CheckOrdered(a, b);
    return a.value_ < b.value_;
  }
  friend bool operator>(Extended a, Extended b) {
    CheckOrdered(a, b);
    return a.value_ > b.value_;
  }
  friend bool operator<=(Extended a, Extended b) {
    CheckOrdered(a, b);
    return a.value_ <= b.value_;
  }
  friend bool operator>=(Extended a, Extended b) {
    CheckOrdered(a, b);
    return a.value_ >= b.value_;
  }

 private:
  static void CheckOrdered(Extended a, Extended b) {
    if (detail::IsNaNLike(a.value_) || detail::IsNaNLike(b.value_)) detail::RaiseUnordered();
  }

  long double value_ = 0.0L;
};

// Square root, correctly rounded to 64 bits; the root of a negative non-zero
// number raises EInvalidOp (the root of -0 is -0).
Extended Sqrt(Extended x);

// Natural logarithm formed as ln 2 × log2 x in one x87 step. ln 0 raises
// EZeroDivide; the logarithm of a negative number raises EInvalidOp.
Extended Ln(Extended x);

// e^x composed from x87 steps exactly as the program has always done it, so
// that the last bits of every full gain are reproducible.
Extended Exp(Extended x);

// e^x − 1, within a few units of the last place also where e^x is close
// to 1 (the unit's f2xm1 up to |x| = ln 2). Overflow, infinities and NaNs
// are treated as by Exp.
Extended Expm1(Extended x);

// ln(1 + x), within a few units of the last place also for x close to 0
// (the unit's fyl2xp1 where it is defined). x = −1 raises EZeroDivide,
// x < −1 EInvalidOp, as Ln does for 1 + x.
Extended Log1p(Extended x);

// Puts the floating-point unit into the program's arithmetic mode: 64-bit
// precision, rounding to nearest, no pending conditions. Start-up calls it,
// and so does every raised arithmetic error before it propagates. Hardware
// traps stay masked: the window toolkit computes on the same thread, and the
// conditions are detected by Extended instead.
void EstablishArithmeticMode();

}  // namespace raylith
