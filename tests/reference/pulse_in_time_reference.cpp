/*
 * Reference figures for a pulse amplified over several passes, with every quantity held as a
 * 384-bit BigFloat. The Twin constructor first steps the whole-pulse fluence through the passes to
 * fix each pass's gain G = e^g, and At then replays the same passes on the intensity and
 * cumulative fluence at one instant. Run samples the output power on a grid, refines the peak by
 * golden-section search and finds the half-maximum points by bisection, rounding results to double
 * only at the end. Each public function builds a fresh Twin, so the gain sweep is redone per call.
 */
#include "pulse_in_time_reference.h"

#include <stdexcept>
#include <vector>

#include "big_float.h"

namespace raylith::reference {

namespace {

constexpr long kBits = 384;
// The grid has kGridSteps + 1 samples spread evenly across the span chosen in GridTime.
constexpr int kGridSteps = 800;
constexpr double kGridReach = 8;  // widths either side of the input's centre
// The golden-section search stops at 2^-kSearchBits of the width, and Crossing at 2^-(2
// kSearchBits).
constexpr long kSearchBits = 150;

// One instant of the last pass's output.
struct Output {
  BigFloat power;    // W, the last pass's
  BigFloat fluence;  // J/cm^2, the last pass's cumulative
};

class Twin {
 public:
  explicit Twin(const PulseInTimeCase& c)
      : c_(c),
        one_(kBits, 1.0),
        width_(kBits, c.width_ns),
        area_(kBits, c.rod_area),
        energy_(kBits, c.input_energy),
        transmission_(kBits, c.transmission),
        fsat_(kBits),
        half_width_(kBits) {
    // Fsat = saturation_fluence / γ with γ = 1 + sigma_abs / sigma_las.
    const BigFloat gamma = one_ + BigFloat(kBits, c.sigma_abs) / BigFloat(kBits, c.sigma_las);
    fsat_ = BigFloat(kBits, c.saturation_fluence) / gamma;
    half_width_ = width_ / BigFloat(kBits, 2.0);
    // The gain each pass meets: g' = g − (Fout − Fin) / Fsat on the whole pulse.
    BigFloat fin = energy_ / area_, g(kBits, c.gain_exponent);
    // Each gain is stored before g is lowered, so gains_[k] is the gain pass k meets; the
    // transmitted output becomes the next pass's input fluence.
    for (std::int32_t k = 0; k < c.passes; ++k) {
      gains_.push_back(Exp(g));
      const BigFloat fout = FluenceOut(fin, gains_.back());
      g = g - (fout - fin) / fsat_;
      fin = transmission_ * fout;
    }
  }

  // s(t) and S(t) for unit energy, t and τ in ns.
  void Shape(const BigFloat& t, BigFloat& rate, BigFloat& cumulative) const {
    const BigFloat two(kBits, 2.0);
    switch (c_.shape) {
      case TimeShape::kGaussian: {
        // τ = 2σ √(2 ln 2); s = e^(−t²/2σ²) / (σ √(2π)); S = (1 + erf(t/σ√2)) / 2
        const BigFloat sigma = width_ / (two * Sqrt(two * Ln2(kBits)));
        rate = Exp(-(t * t) / (two * sigma * sigma)) / (sigma * Sqrt(two * Pi(kBits)));
        // (1 + erf(x)) / 2 is computed as erfc(−x) / 2.
        cumulative = Apply(mpfr_erfc, -(t / (sigma * Sqrt(two)))) / two;
        return;
      }
      case TimeShape::kSech2: {
        // τ = 2T acosh √2; s = sech²(t/T) / 2T; S = (1 + tanh(t/T)) / 2
        const BigFloat big_t = width_ / (two * Apply(mpfr_acosh, Sqrt(two)));
        const BigFloat sech = Apply(mpfr_sech, t / big_t);
        rate = sech * sech / (two * big_t);
        cumulative = (one_ + Apply(mpfr_tanh, t / big_t)) / two;
        return;
      }
      case TimeShape::kSquare:
        // Outside the box the rate is zero and the cumulative fluence is 0 before it and 1 after
        // it.
        if (t < -half_width_ || t > half_width_) {
          rate = BigFloat(kBits, 0.0);
          cumulative = BigFloat(kBits, t > half_width_ ? 1.0 : 0.0);
        } else {
          rate = one_ / width_;
          cumulative = (t + half_width_) / width_;
        }
        return;
    }
  }

  Output At(const BigFloat& t) const {
    BigFloat s(kBits), cumulative(kBits);
    Shape(t, s, cumulative);
    // energy / area scales the unit-energy shape into J/cm² per ns.
    BigFloat intensity = energy_ / area_ * s, fluence = energy_ / area_ * cumulative;
    for (std::size_t k = 0; k < gains_.size(); ++k) {
      // Transmission is applied before every pass but the first, as in the constructor.
      if (k > 0) intensity = transmission_ * intensity, fluence = transmission_ * fluence;
      const BigFloat& gain = gains_[k];
      // The intensity uses the fluence entering this pass, so it must be computed before the
      // fluence is advanced on the next line.
      intensity = intensity / (one_ - (one_ - one_ / gain) * Exp(-(fluence / fsat_)));
      fluence = FluenceOut(fluence, gain);
    }
    // Multiplying by the area and by 1e9 turns J/cm² per ns into watts.
    return {area_ * intensity * BigFloat(kBits, 1e9), fluence};
  }

  BigFloat Power(const BigFloat& t) const { return At(t).power; }

  BigFloat InputPeakPower() const {
    BigFloat rate(kBits), cumulative(kBits);
    Shape(BigFloat(kBits, 0.0), rate, cumulative);
    // Every shape is centred on t = 0, where its unit rate is highest.
    return energy_ * rate * BigFloat(kBits, 1e9);
  }

  BigFloat GridTime(int i) const {
    // The square's grid spans only the box, the others ±8 widths: i = 0 gives −span, i = 400 gives
    // 0, i = 800 gives +span.
    const BigFloat span = c_.shape == TimeShape::kSquare ? half_width_ : width_.Times(kGridReach);
    return span * BigFloat(kBits, (2.0 * i - kGridSteps) / kGridSteps);
  }

  ExactPulseInTime Run() const {
    std::vector<BigFloat> powers;
    int best = 0;
    for (int i = 0; i <= kGridSteps; ++i) {
      powers.push_back(Power(GridTime(i)));
      // The strict comparison keeps the first of equal samples.
      if (powers.back() > powers[static_cast<std::size_t>(best)]) best = i;
    }
    // A best sample on either end of the grid means the peak may lie beyond it; the square is
    // exempt because its grid ends at the box's edges.
    if (c_.shape != TimeShape::kSquare && (best == 0 || best == kGridSteps))
      throw std::runtime_error("the output's peak lies beyond the twin's grid");
    // Golden-section search between the best sample's neighbours.
    BigFloat a = GridTime(best > 0 ? best - 1 : 0), b = GridTime(best < kGridSteps ? best + 1 : kGridSteps);
    // ratio ≈ 0.618, so p and q sit at 0.382 and 0.618 of [a, b], and each step reuses one of the
    // two power evaluations.
    const BigFloat ratio = (Sqrt(BigFloat(kBits, 5.0)) - one_) / BigFloat(kBits, 2.0);
    const BigFloat tolerance = width_ * Exp2(-kSearchBits);
    BigFloat p = b - ratio * (b - a), q = a + ratio * (b - a);
    BigFloat fp = Power(p), fq = Power(q);
    while (b - a > tolerance) {
      // When fp < fq the maximum lies in [p, b], so a moves up to p.
      if (fp < fq) {
        a = p, p = q, fp = fq, q = a + ratio * (b - a), fq = Power(q);
      } else {
        b = q, q = p, fq = fp, p = b - ratio * (b - a), fp = Power(p);
      }
    }
    const BigFloat peak_time = (a + b) / BigFloat(kBits, 2.0);
    const BigFloat peak = Power(peak_time);
    const BigFloat half = peak / BigFloat(kBits, 2.0);
    // The half-maximum points: the first grid samples below half either
    // side, or the square's edges where it never falls that low.
    int left = best, right = best;
    while (left > 0 && !(powers[static_cast<std::size_t>(left)] < half)) --left;
    while (right < kGridSteps && !(powers[static_cast<std::size_t>(right)] < half)) ++right;
    const bool left_low = powers[static_cast<std::size_t>(left)] < half;
    const bool right_low = powers[static_cast<std::size_t>(right)] < half;
    // A missed crossing falls back to the box's edge.
    const BigFloat start = left_low ? Crossing(GridTime(left), peak_time, half) : -half_width_;
    const BigFloat end = right_low ? Crossing(GridTime(right), peak_time, half) : half_width_;
    return {InputPeakPower().Nearest(), peak.Nearest(), peak_time.Nearest(), (end - start).Nearest()};
  }

 private:
  // F_out = Fsat ln(1 + G (e^(F_in/Fsat) − 1)).
  BigFloat FluenceOut(const BigFloat& fin, const BigFloat& gain) const {
    return fsat_ * Ln(one_ + gain * (Exp(fin / fsat_) - one_));
  }

  static BigFloat Exp2(long exponent) {
    BigFloat r(kBits, 1.0);
    mpfr_mul_2si(r.get(), r.get(), exponent, MPFR_RNDN);
    return r;
  }

  // Where the power passes half between low (below half) and high (above).
  BigFloat Crossing(BigFloat low, BigFloat high, const BigFloat& half) const {
    // The distance is taken as an absolute value because low may lie on either side of high.
    const BigFloat tolerance = width_ * Exp2(-2 * kSearchBits);
    const BigFloat two(kBits, 2.0);
    while ((high > low ? high - low : low - high) > tolerance) {
      const BigFloat mid = (low + high) / two;
      (Power(mid) < half ? low : high) = mid;
    }
    return (low + high) / two;
  }

  PulseInTimeCase c_;
  BigFloat one_, width_, area_, energy_, transmission_, fsat_, half_width_;
  std::vector<BigFloat> gains_;
};

}  // namespace

// Each call builds a fresh Twin, so the gain sweep is redone per call.
ExactPulseInTime ExactPulseThroughPasses(const PulseInTimeCase& c) { return Twin(c).Run(); }

double ExactCumulativeOutputFluence(const PulseInTimeCase& c, double time_ns) {
  return Twin(c).At(BigFloat(kBits, time_ns)).fluence.Nearest();
}

}  // namespace raylith::reference
