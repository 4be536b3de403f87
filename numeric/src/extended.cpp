#include "raylith/numeric/extended.h"

#include <cstring>

#include "raylith/numeric/errors.h"

namespace raylith {

ExtendedBits BitsOf(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  ExtendedBits bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.sign_exponent, bytes + 8, 2);
  return bits;
}

long double FromBits(ExtendedBits bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::memcpy(bytes + 8, &bits.sign_exponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

ExtendedClass Classify(ExtendedBits bits) {
  constexpr std::uint64_t kLeadingBit = 1ULL << 63;
  constexpr std::uint64_t kQuietBit = 1ULL << 62;
  const unsigned exponent = bits.BiasedExponent();
  if (exponent == 0) return bits.significand == 0 ? ExtendedClass::kZero : ExtendedClass::kSubnormal;
  if ((bits.significand & kLeadingBit) == 0) return ExtendedClass::kUnsupported;
  if (exponent != 0x7fff) return ExtendedClass::kNormal;
  if ((bits.significand & ~kLeadingBit) == 0) return ExtendedClass::kInfinity;
  return (bits.significand & kQuietBit) != 0 ? ExtendedClass::kQuietNaN : ExtendedClass::kSignalingNaN;
}

namespace {

ExtendedClass ClassOf(long double value) { return Classify(BitsOf(value)); }

bool IsQuietNaN(long double value) { return ClassOf(value) == ExtendedClass::kQuietNaN; }

// Operands the unit refuses outright: signalling NaNs and encodings that are
// no number at all.
bool IsRefusedOperand(long double value) {
  const ExtendedClass c = ClassOf(value);
  return c == ExtendedClass::kSignalingNaN || c == ExtendedClass::kUnsupported;
}

bool IsFinite(long double value) { return __builtin_isfinite(value); }

// Every raised error first puts the unit back into the start-up mode, so the
// next computation runs exactly as if nothing had failed.
template <class Error>
[[noreturn]] void Raise() {
  EstablishArithmeticMode();
  throw Error();
}

// A NaN came out. It is fine only when a quiet NaN went in and nothing
// refused went in with it; otherwise the operation was invalid.
long double CheckNaNResult(long double a, long double b, long double result) {
  if (IsRefusedOperand(a) || IsRefusedOperand(b)) Raise<EInvalidOp>();
  if (IsQuietNaN(a) || IsQuietNaN(b)) return result;
  Raise<EInvalidOp>();
}

}  // namespace

namespace detail {

bool IsNaNLike(long double value) {
  const ExtendedClass c = ClassOf(value);
  return c == ExtendedClass::kQuietNaN || c == ExtendedClass::kSignalingNaN || c == ExtendedClass::kUnsupported;
}

void RaiseUnordered() { Raise<EInvalidOp>(); }

long double CheckedSum(long double a, long double b, long double result) {
  if (__builtin_isnan(result)) return CheckNaNResult(a, b, result);
  if (IsFinite(a) && IsFinite(b)) Raise<EOverflow>();
  return result;
}

long double CheckedProduct(long double a, long double b, long double result) {
  if (__builtin_isnan(result)) return CheckNaNResult(a, b, result);
  if (IsFinite(a) && IsFinite(b)) Raise<EOverflow>();
  return result;
}

long double CheckedQuotient(long double a, long double b, long double result) {
  if (__builtin_isnan(result)) return CheckNaNResult(a, b, result);
  if (!IsFinite(a)) return result;
  if (b == 0.0L) Raise<EZeroDivide>();
  Raise<EOverflow>();
}

}  // namespace detail

double Extended::ToDouble() const {
  const double stored = static_cast<double>(value_);
  if (__builtin_isfinite(stored)) return stored;
  if (__builtin_isnan(stored)) {
    if (IsRefusedOperand(value_)) Raise<EInvalidOp>();
    return stored;
  }
  if (IsFinite(value_)) Raise<EOverflow>();
  return stored;
}

namespace {

// The x87 steps that the functions below are built from. Each delivers the
// unit's own result; the callers decide whether it is an error.
long double UnitSqrt(long double x) {
  long double r;
  asm("fsqrt" : "=t"(r) : "0"(x));
  return r;
}

// ST(1) × log2 ST(0) with ST(1) = ln 2: the logarithm in one step.
long double UnitLn(long double x) {
  long double r;
  asm("fldln2\n\tfxch\n\tfyl2x" : "=t"(r) : "0"(x) : "st(1)");
  return r;
}

long double UnitLog2e() {
  long double r;
  asm("fldl2e" : "=t"(r));
  return r;
}

long double UnitRoundToInteger(long double x) {
  long double r;
  asm("frndint" : "=t"(r) : "0"(x));
  return r;
}

// ST(1) × log2(ST(0) + 1) with ST(1) = ln 2: ln(1 + x) in one step, defined
// by the unit for |x| < 1 − √2/2.
long double UnitLnOnePlus(long double x) {
  long double r;
  asm("fldln2\n\tfxch\n\tfyl2xp1" : "=t"(r) : "0"(x) : "st(1)");
  return r;
}

// 2^x − 1, defined by the unit for −1 ≤ x ≤ 1.
long double UnitTwoToXMinusOne(long double x) {
  long double r;
  asm("f2xm1" : "=t"(r) : "0"(x));
  return r;
}

// x × 2^n for an integral n.
long double UnitScale(long double x, long double n) {
  long double r;
  asm("fscale" : "=t"(r) : "0"(x), "u"(n));
  return r;
}

Extended Abs(Extended x) { return Extended(__builtin_fabsl(x.Value())); }

Extended RoundToInteger(Extended x) {
  const long double r = UnitRoundToInteger(x.Value());
  if (IsRefusedOperand(x.Value())) Raise<EInvalidOp>();
  return Extended(r);
}

Extended TwoToXMinusOne(Extended x) {
  if (IsRefusedOperand(x.Value())) Raise<EInvalidOp>();
  return Extended(UnitTwoToXMinusOne(x.Value()));
}

Extended Scale(Extended x, Extended n) {
  const long double r = UnitScale(x.Value(), n.Value());
  if (__builtin_isnan(r)) return Extended(CheckNaNResult(x.Value(), n.Value(), r));
  if (__builtin_isinf(r) && IsFinite(x.Value())) Raise<EOverflow>();
  return Extended(r);
}

// The two halves of ln 2 that keep x − n·ln 2 accurate for large n.
constexpr double kLn2High = 0x1.62e42fee00000p-1;  // 0.6931471803691238
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;  // 1.9082149292705877e-10
// Below these magnitudes the unit's own steps for e^x − 1 and ln(1 + x) are
// defined (|x| · log2 e ≤ 1, and |x| < 1 − √2/2), with margin.
constexpr long double kExpm1UnitLimit = 0.693L;
constexpr long double kLog1pUnitLimit = 0.29L;
// Beyond this |n| the reduced argument is meaningless and the result is
// 2^n alone, which over- or underflows anyway.
constexpr long double kScaleLimit = 24576.0L;

}  // namespace

Extended Sqrt(Extended x) {
  const long double r = UnitSqrt(x.Value());
  if (!__builtin_isnan(r)) return Extended(r);
  return Extended(CheckNaNResult(x.Value(), 0.0L, r));
}

Extended Ln(Extended x) {
  const long double r = UnitLn(x.Value());
  if (__builtin_isfinite(r)) return Extended(r);
  if (__builtin_isnan(r)) return Extended(CheckNaNResult(x.Value(), 0.0L, r));
  if (x.Value() == 0.0L) Raise<EZeroDivide>();
  return Extended(r);
}

Extended Exp(Extended x) {
  const Extended log2e = UnitLog2e();
  const Extended n = RoundToInteger(x * log2e);
  const Extended r = x - n * kLn2High - n * kLn2Low;
  const Extended t = r * log2e;
  Extended u;
  if (Abs(t) <= Extended(1.0L)) {
    u = TwoToXMinusOne(t);
  } else if (Abs(n) < Extended(kScaleLimit)) {
    const Extended half = TwoToXMinusOne(t / Extended(2.0L));
    u = half * (half + Extended(2.0L));
  } else {
    u = Extended(0.0L);  // t is taken as 0
  }
  return Scale(u + Extended(1.0L), n);
}

Extended Expm1(Extended x) {
  // The comparison is false for a NaN, which Exp then refuses.
  if (__builtin_fabsl(x.Value()) <= kExpm1UnitLimit) return TwoToXMinusOne(x * UnitLog2e());
  // Here e^x ≥ 2 or e^x ≤ 1/2: subtracting 1 loses at most one bit.
  return Exp(x) - Extended(1.0L);
}

Extended Log1p(Extended x) {
  // The comparison is false for a NaN, which Ln then passes on or refuses.
  if (__builtin_fabsl(x.Value()) < kLog1pUnitLimit) return Extended(UnitLnOnePlus(x.Value()));
  // Here 1 + x is at least 0.71 from 1 either way: its rounding costs at most
  // a few units of the result.
  return Ln(Extended(1.0L) + x);
}

}  // namespace raylith
