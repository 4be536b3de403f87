#include "time_profile.h"

#include <cmath>

namespace raylith {

namespace {

// 2 √(ln 2): a Gaussian's FWHM over its 1/e half-width, τ / (σ √2).
constexpr long double kGaussianWidthRatio = 1.665109222315395512706329289790402095L;
constexpr long double kSqrtPi = 1.772453850905516027298167483341145183L;
// ln(1 + √2) = acosh(√2): where sech² is 1/2, so τ = 2T ln(1 + √2).
constexpr long double kSech2HalfPoint = 0.881373587019543025232609324979792309L;

// erfc on the extended format: glibc's erfcl, within a few units of the
// last place of the extended format (its own tables say 5 at most; the
// reference tests hold the shapes to MPFR's erf).
Extended Erfc(Extended z) { return Extended(erfcl(z.Value())); }

Extended Abs(Extended z) { return z < Extended(0.0L) ? -z : z; }

// The Gaussian in a = t / (σ √2) = 2 √(ln 2) t / τ.
ShapeAt GaussianAt(Extended t, Extended width) {
  const Extended a = Extended(kGaussianWidthRatio) * t / width;
  const Extended rate = Exp(-(a * a)) * kGaussianWidthRatio / (Extended(kSqrtPi) * width);
  // (1 + erf a) / 2 = erfc(−a) / 2: no cancellation in the leading edge.
  const Extended cumulative = Erfc(-a) / Extended(2.0L);
  // −t / σ² = −2 a · 2 √(ln 2) / τ
  const Extended log_slope = -(Extended(2.0L) * a * kGaussianWidthRatio / width);
  return {rate, cumulative, log_slope};
}

// sech² in u = t / T = 2 ln(1 + √2) t / τ, with e^(−2|u|) alone, which
// never overflows: sech² u = 4 e^(−2|u|) / (1 + e^(−2|u|))², and
// (1 + tanh u) / 2 = 1 / (1 + e^(−2u)), the logistic function.
ShapeAt Sech2At(Extended t, Extended width) {
  const Extended u = Extended(2.0L) * kSech2HalfPoint * t / width;
  const Extended one(1.0L);
  const Extended e = Exp(-(Extended(2.0L) * Abs(u)));
  const Extended sum = one + e;
  const Extended sech2 = Extended(4.0L) * e / (sum * sum);
  const Extended rate = Extended(kSech2HalfPoint) * sech2 / width;
  const Extended cumulative = u < Extended(0.0L) ? e / sum : one / sum;
  // −2 tanh(u) / T, tanh |u| = −(e^(−2|u|) − 1) / (1 + e^(−2|u|))
  const Extended tanh_abs = -Expm1(-(Extended(2.0L) * Abs(u))) / sum;
  const Extended tanh_u = u < Extended(0.0L) ? -tanh_abs : tanh_abs;
  const Extended log_slope = -(Extended(4.0L) * kSech2HalfPoint * tanh_u / width);
  return {rate, cumulative, log_slope};
}

ShapeAt SquareAt(Extended t, Extended width) {
  const Extended half = width / Extended(2.0L);
  if (t < -half) return {Extended(0.0L), Extended(0.0L), Extended(0.0L)};
  if (t > half) return {Extended(0.0L), Extended(1.0L), Extended(0.0L)};
  return {Extended(1.0L) / width, (t + half) / width, Extended(0.0L)};
}

}  // namespace

ShapeAt TimeProfile::At(Extended t) const {
  switch (shape_) {
    case PulseShape::kGaussian: return GaussianAt(t, width_);
    case PulseShape::kSech2: return Sech2At(t, width_);
    default: return SquareAt(t, width_);
  }
}

Extended TimeProfile::PeakRate() const {
  switch (shape_) {
    case PulseShape::kGaussian: return Extended(kGaussianWidthRatio) / (Extended(kSqrtPi) * width_);
    case PulseShape::kSech2: return Extended(kSech2HalfPoint) / width_;
    default: return Extended(1.0L) / width_;
  }
}

Extended TimeProfile::Reach(Extended drop) const {
  switch (shape_) {
    // e^(−a²) = e^(−drop)
    case PulseShape::kGaussian: return Sqrt(drop) * width_ / kGaussianWidthRatio;
    // cosh u = e^(drop/2): u = drop/2 + ln(1 + √(1 − e^(−drop)))
    case PulseShape::kSech2: {
      const Extended u = drop / Extended(2.0L) + Log1p(Sqrt(-Expm1(-drop)));
      return u * width_ / (Extended(2.0L) * kSech2HalfPoint);
    }
    default: return width_ / Extended(2.0L);
  }
}

}  // namespace raylith
