#include "raylith/numeric/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "error_class.h"
#include "raylith/numeric/errors.h"

namespace raylith {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
// Exponent field all ones with the two top significand bits set: a quiet NaN, the top bit being
// the format's explicit integer bit.
const long double kQuietNaN = FromBits({0x7fff, 0xC000000000000000ULL});
const long double kSignalingNaN = FromBits({0x7fff, 0x8000000000000001ULL});
// The exponent of 1.0 with the explicit integer bit clear: an unnormal, which the table expects to
// raise kInvalidOp as an operand.
const long double kUnnormal = FromBits({0x3fff, 0x4000000000000000ULL});

using testing::ErrorClass;
using testing::ErrorClassOf;

// One table row: name labels a failing expectation, operation runs the computation and discards
// its result, and expected is the class ErrorClassOf must report, kNone meaning no error at all.
struct FailureCase {
  std::string name;
  std::function<void()> operation;
  ErrorClass expected;
};

TEST(Extended, FailingConditions) {
  // zero is +0, so -zero gives -0; 1/0 and -1/-0 both count as division by zero, whereas 0/0 is
  // invalid and inf/0 is quiet because the dividend is already infinite.
  const Extended zero(0.0L), one(1.0L), two(2.0L), inf(kInf), nan(kQuietNaN), snan(kSignalingNaN);
  // All 64 significand bits set at the top finite exponent, so doubling it, adding it to itself or
  // dividing by 0.5 overflows even the extended range.
  const Extended big(0x1.fffffffffffffffep16383L);
  const FailureCase cases[] = {
      {"1 / 0", [&] { (void)(one / zero); }, ErrorClass::kZeroDivide},
      {"-1 / -0", [&] { (void)(-one / -zero); }, ErrorClass::kZeroDivide},
      {"0 / 0", [&] { (void)(zero / zero); }, ErrorClass::kInvalidOp},
      {"inf / inf", [&] { (void)(inf / inf); }, ErrorClass::kInvalidOp},
      {"inf / 0", [&] { (void)(inf / zero); }, ErrorClass::kNone},
      {"1 / inf", [&] { (void)(one / inf); }, ErrorClass::kNone},
      {"0 * inf", [&] { (void)(zero * inf); }, ErrorClass::kInvalidOp},
      {"inf - inf", [&] { (void)(inf - inf); }, ErrorClass::kInvalidOp},
      {"inf + -inf", [&] { (void)(inf + -inf); }, ErrorClass::kInvalidOp},
      {"inf + inf", [&] { (void)(inf + inf); }, ErrorClass::kNone},
      {"max * 2", [&] { (void)(big * two); }, ErrorClass::kOverflow},
      {"max + max", [&] { (void)(big + big); }, ErrorClass::kOverflow},
      {"max / 0.5", [&] { (void)(big / Extended(0.5L)); }, ErrorClass::kOverflow},
      {"-max - max", [&] { (void)(-big - big); }, ErrorClass::kOverflow},
      {"nan + 1", [&] { (void)(nan + one); }, ErrorClass::kNone},
      {"nan / 0", [&] { (void)(nan / zero); }, ErrorClass::kNone},
      {"snan + 1", [&] { (void)(snan + one); }, ErrorClass::kInvalidOp},
      {"snan * 1", [&] { (void)(snan * one); }, ErrorClass::kInvalidOp},
      {"unnormal + 1", [&] { (void)(Extended(kUnnormal) + one); }, ErrorClass::kInvalidOp},
      {"ln 0", [&] { (void)Ln(zero); }, ErrorClass::kZeroDivide},
      {"ln -0", [&] { (void)Ln(-zero); }, ErrorClass::kZeroDivide},
      {"ln -1", [&] { (void)Ln(-one); }, ErrorClass::kInvalidOp},
      {"ln -inf", [&] { (void)Ln(-inf); }, ErrorClass::kInvalidOp},
      {"ln nan", [&] { (void)Ln(nan); }, ErrorClass::kNone},
      {"ln inf", [&] { (void)Ln(inf); }, ErrorClass::kNone},
      {"sqrt -1", [&] { (void)Sqrt(-one); }, ErrorClass::kInvalidOp},
      {"sqrt -inf", [&] { (void)Sqrt(-inf); }, ErrorClass::kInvalidOp},
      {"sqrt -0", [&] { (void)Sqrt(-zero); }, ErrorClass::kNone},
      {"sqrt nan", [&] { (void)Sqrt(nan); }, ErrorClass::kNone},
      {"nan > 1", [&] { (void)(nan > one); }, ErrorClass::kInvalidOp},
      {"1 < nan", [&] { (void)(one < nan); }, ErrorClass::kInvalidOp},
      {"inf > 1", [&] { (void)(inf > one); }, ErrorClass::kNone},
      {"store 1e308 * 10", [&] { (void)(Extended(1e308) * Extended(10.0)).ToDouble(); }, ErrorClass::kOverflow},
      {"store -1e308 * 10", [&] { (void)(Extended(-1e308) * Extended(10.0)).ToDouble(); }, ErrorClass::kOverflow},
      {"store inf", [&] { (void)inf.ToDouble(); }, ErrorClass::kNone},
      {"store nan", [&] { (void)nan.ToDouble(); }, ErrorClass::kNone},
      {"store snan", [&] { (void)snan.ToDouble(); }, ErrorClass::kInvalidOp},
      {"exp nan", [&] { (void)Exp(nan); }, ErrorClass::kInvalidOp},
      {"exp inf", [&] { (void)Exp(inf); }, ErrorClass::kInvalidOp},
      {"exp -inf", [&] { (void)Exp(-inf); }, ErrorClass::kInvalidOp},
      {"exp 12000", [&] { (void)Exp(Extended(12000.0L)); }, ErrorClass::kOverflow},
      {"expm1 12000", [&] { (void)Expm1(Extended(12000.0L)); }, ErrorClass::kOverflow},
      {"expm1 nan", [&] { (void)Expm1(nan); }, ErrorClass::kInvalidOp},
      {"expm1 -20000", [&] { (void)Expm1(Extended(-20000.0L)); }, ErrorClass::kNone},
      {"log1p -1", [&] { (void)Log1p(-one); }, ErrorClass::kZeroDivide},
      {"log1p -2", [&] { (void)Log1p(-two); }, ErrorClass::kInvalidOp},
      {"log1p nan", [&] { (void)Log1p(nan); }, ErrorClass::kNone},
      {"log1p inf", [&] { (void)Log1p(inf); }, ErrorClass::kNone},
      {"exp -20000", [&] { (void)Exp(Extended(-20000.0L)); }, ErrorClass::kNone},
  };
  // Streaming c.name makes a failing row identify itself, and the loop carries on through the rest
  // of the table.
  for (const FailureCase& c : cases) EXPECT_EQ(ErrorClassOf(c.operation), c.expected) << c.name;
}

// Each error must be caught as EMathError with this exact message and must also be an EExternal,
// checked by dynamic_cast.
TEST(Extended, MessagesAndFamily) {
  const struct {
    std::function<void()> operation;
    const char* message;
  } cases[] = {
      {[] { (void)(Extended(1.0L) / Extended(0.0L)); }, "Floating point division by zero"},
      {[] { (void)(Extended(0.0L) / Extended(0.0L)); }, "Invalid floating point operation"},
      {[] { (void)(Extended(1e308) * Extended(10.0)).ToDouble(); }, "Floating point overflow"},
  };
  for (const auto& c : cases) {
    try {
      c.operation();
      // Reached only when the operation returned normally; the failure is recorded and the loop
      // continues.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const EMathError& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_NE(dynamic_cast<const EExternal*>(&e), nullptr);
    }
  }
}

TEST(Extended, IntermediateResultsUseTheExtendedRange) {
  // 1e308 × 10 / 10 within one formula does not overflow; the store is fine.
  EXPECT_EQ((Extended(1e308) * Extended(10.0) / Extended(10.0)).ToDouble(), 1e308);
  // Underflow on the store is quiet.
  EXPECT_EQ((Extended(1e-300) * Extended(1e-300)).ToDouble(), 0.0);
  // 2^-1060 lies in the double subnormal range, above 2^-1074, so the store keeps it exactly; only
  // 1e-600, below every double, becomes 0.
  EXPECT_EQ((Extended(0x1p-1000) * Extended(0x1p-60)).ToDouble(), 0x1p-1060);
  // Two roundings: to 64 bits by the operation, to 53 by the store.
  const Extended third = Extended(1.0L) / Extended(3.0L);
  // 1/3 = 1.0101…₂ × 2^-2, giving exponent 0x3fff − 2 = 0x3ffd and a significand of repeating 1010
  // bits; the dropped bits 1010… are more than half, so the last hex digit rounds from A to B.
  EXPECT_EQ(third.Bits(), (ExtendedBits{0x3ffd, 0xAAAAAAAAAAAAAAABULL}));
  EXPECT_EQ(third.ToDouble(), 0x1.5555555555555p-2);
}

TEST(Extended, StoreOverflowThreshold) {
  // 2^1024 - 2^970 is the first magnitude that rounds to infinity.
  const Extended below = FromBits({0x43fe, 0xFFFFFFFFFFFFFBFFULL});  // just under the halfway point
  // 0x43fe is 0x3fff + 1023. The 53 kept bits are all ones and the first of the 11 dropped bits is
  // set with the rest clear, an exact tie. The kept last bit is odd, so ties to even rounds up to
  // 2^1024 and overflows.
  const Extended halfway = FromBits({0x43fe, 0xFFFFFFFFFFFFFC00ULL});
  // Here the first dropped bit is clear, so the value rounds down to the largest double without
  // error.
  EXPECT_EQ(below.ToDouble(), std::numeric_limits<double>::max());
  EXPECT_THROW(halfway.ToDouble(), EOverflow);
  // Negation flips only the sign, so the negative tie must overflow the same way.
  EXPECT_THROW((-halfway).ToDouble(), EOverflow);
}

TEST(Extended, ErrorsLeaveNoTraceOnLaterComputations) {
  const Extended a(1.0L), b(3.0L);
  // These failures run first, so any precision or rounding state they left behind would still be
  // in effect for the two exact checks below.
  EXPECT_THROW((void)(a / Extended(0.0L)), EZeroDivide);
  EXPECT_THROW((void)Ln(Extended(-1.0L)), EInvalidOp);
  EXPECT_THROW((void)Exp(Extended(12000.0L)), EOverflow);
  // A precision or rounding mode left behind by a failure would move the
  // last bits of both. ln 10 = 2.3025850929940456840179914546843642076...,
  // times 2^62 that is 0x935D8DDDAAA8AC16.EA...: nearest rounds up.
  EXPECT_EQ((a / b).Bits(), (ExtendedBits{0x3ffd, 0xAAAAAAAAAAAAAAABULL}));
  EXPECT_EQ(Ln(Extended(10.0L)).Bits(), (ExtendedBits{0x4000, 0x935D8DDDAAA8AC17ULL}));
}

TEST(Extended, LogarithmAndExponential) {
  // ln 1 and exp 0 must come out exact, not merely close.
  EXPECT_EQ(Ln(Extended(1.0L)).Value(), 0.0L);
  EXPECT_EQ(Ln(Extended(10.0)).ToDouble(), 2.302585092994046);
  EXPECT_EQ(Exp(Extended(0.0L)).Value(), 1.0L);
  // e^-20000 lies below the smallest subnormal, so the result is exactly 0, matching the quiet
  // "exp -20000" row.
  EXPECT_EQ(Exp(Extended(-20000.0L)).Value(), 0.0L);
  // The square root of -0 keeps its sign: sign bit set, exponent and significand zero.
  EXPECT_EQ(Sqrt(Extended(-0.0L)).Bits(), (ExtendedBits{0x8000, 0}));
  // exp of the logarithm of small integers comes back within one unit.
  for (int i = 1; i < 200; ++i) {
    const long double back = Exp(Ln(Extended(static_cast<long double>(i)))).Value();
    // i · 2^-60 is a relative bound of 2^-60 for every i, a few units of the 64-bit significand.
    EXPECT_NEAR(back, i, i * 0x1p-60L) << i;
  }
  // Far into the subnormal range the result underflows quietly.
  const Extended tiny = Exp(Extended(-11390.0L));
  // 11390 / ln 2 ≈ 16432, so the result is about 2^-16432, below the smallest normal 2^-16382 but
  // above the smallest subnormal 2^-16445.
  EXPECT_EQ(Classify(tiny.Bits()), ExtendedClass::kSubnormal);
}

TEST(Extended, ExponentialBoundary) {
  // ln of the largest extended number is about 11356.5234.
  EXPECT_NO_THROW((void)Exp(Extended(11356.5L)));
  // ln of the largest extended number is about 11356.5234, so 11356.5 lies below it and 11356.53
  // above it.
  EXPECT_THROW((void)Exp(Extended(11356.53L)), EOverflow);
}

// Both keep their relative accuracy next to 0, where e^x − 1 and ln(1 + x)
// written directly lose every digit, and stay within a few units on both
// sides of the point where they leave the unit's own steps. The values are
// worked to 40 digits.
TEST(Extended, ExpMinusOneAndLogOfOnePlus) {
  // 0.693 and 0.694 lie on either side of ln 2 ≈ 0.69315, where e^x − 1 passes 1; −0.693 and
  // −0.694 lie on either side of −ln 2, where it passes −0.5. A tiny argument such as 1e-4000 must
  // come back as itself.
  const struct {
    long double x;
    long double expm1;
  } exponentials[] = {
      {1e-10L, 1.00000000005000000000166666667e-10L},          {-1e-10L, -9.99999999950000000001666666667e-11L},
      {0.5L, 0.648721270700128146848650787814163571654L},      {1, 1.718281828459045235360287471352662497757L},
      {-1, -0.6321205588285576784044762298385391325542L},      {2, 6.389056098930650227230427460575007813180L},
      {-50, -0.9999999999999999999998071250152036082217L},     {1e-4000L, 1e-4000L},
      {0.693L, 0.999705660541163898568848296096909180658L},    {0.694L, 1.001706366387902947542407897373673074651L},
      {-0.693L, -0.4999264043042323421828308775408784423923L}, {-0.694L, -0.5004262279464550290062119407418210076320L},
  };
  for (const auto& c : exponentials)
    EXPECT_NEAR(Expm1(c.x).Value(), c.expm1, std::abs(c.expm1) * 0x1p-61L) << static_cast<double>(c.x);
  // Expm1 of -0 keeps the sign bit.
  EXPECT_EQ(Expm1(Extended(-0.0L)).Bits(), (ExtendedBits{0x8000, 0}));
  // e^-20000 underflows to 0, so the result is exactly -1, with no error as in the table.
  EXPECT_EQ(Expm1(Extended(-20000.0L)).Value(), -1.0L);

  // 0.28 and 0.29 straddle x ≈ 0.284, where log1p passes 0.25, and −0.28 and −0.29 straddle x ≈
  // −0.283, where it passes −1/3. log1p of 1e4000 is 4000 · ln 10.
  const struct {
    long double x;
    long double log1p;
  } logarithms[] = {
      {1e-10L, 9.999999999500000000033333333330833333334e-11L},
      {-1e-10L, -1.000000000050000000003333333333583333333e-10L},
      {0.25L, 0.2231435513142097557662950903098345033746L},
      {-0.25L, -0.2876820724517809274392190059938274315035L},
      {1, 0.6931471805599453094172321214581765680755L},
      {-0.5L, -0.6931471805599453094172321214581765680755L},
      {1e4000L, 9210.340371976182736071965818737456830404L},
      {1e-4000L, 1e-4000L},
      {0.28L, 0.2468600779315257978846419408385075613263L},
      {0.29L, 0.2546422183735807468321048408996443250044L},
      {-0.28L, -0.3285040669720360569937960711491473016807L},
      {-0.29L, -0.3424903089467759467065283768556943184426L},
  };
  for (const auto& c : logarithms)
    EXPECT_NEAR(Log1p(c.x).Value(), c.log1p, std::abs(c.log1p) * 0x1p-61L) << static_cast<double>(c.x);
  // log1p of +0 must be exactly 0.
  EXPECT_EQ(Log1p(Extended(0.0L)).Value(), 0.0L);
}

}  // namespace
}  // namespace raylith
