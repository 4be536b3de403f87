/*
 * Computes exact energies for a Gaussian beam through the amplifier. The constructor fixes three
 * quantities at 320 bits: Fsat as Es/γ, the peak fluence 2E/(πw²), and the edge value u_R =
 * e^(−2R²/w²) with R² = rod_area/π. At(u) runs every pass at the radius where F_in = F_p·u. Run
 * adds At over tanh-sinh nodes in t ∈ [−5, 5], halving the step each level and reusing the earlier
 * sum. It stops once successive output estimates agree to 2^-200, then rounds each result once to
 * binary64.
 */
#include "gaussian_beam_reference.h"

#include <stdexcept>

#include "big_float.h"

namespace raylith::reference {

namespace {

constexpr long kBits = 320;
constexpr double kReach = 5;  // weights below 2^-300 beyond |t| = 5
// The step goes no finer than 2^-14; if no level agrees by then, Run throws.
constexpr int kLastLevel = 14;
constexpr long kAgreementBits = 200;

struct Energies {
  BigFloat output, extracted, lost;
};

class Twin {
 public:
  explicit Twin(const GaussianBeamCase& c)
      : c_(c), one_(kBits, 1.0), fsat_(kBits), peak_(kBits), edge_(kBits), transmission_(kBits, c.transmission) {
    // γ = 1 + sigma_abs/sigma_las, so a case with sigma_abs = 0 uses Es unchanged as Fsat.
    const BigFloat gamma = one_ + BigFloat(kBits, c.sigma_abs) / BigFloat(kBits, c.sigma_las);
    fsat_ = BigFloat(kBits, c.saturation_fluence) / gamma;
    const BigFloat w(kBits, c.beam_radius), two(kBits, 2.0);
    peak_ = two * BigFloat(kBits, c.input_energy) / (Pi(kBits) * w * w);
    const BigFloat radius_squared = BigFloat(kBits, c.rod_area) / Pi(kBits);
    edge_ = Exp(-(two * radius_squared / (w * w)));
  }

  // The fluences at one radius, F_in = F_p u, through every pass: the
  // output, extracted and lost fluences of the whole run.
  Energies At(const BigFloat& u) const {
    BigFloat fin = peak_ * u, g(kBits, c_.gain_exponent), fout(kBits, 0.0);
    BigFloat extracted(kBits, 0.0), lost(kBits, 0.0);
    for (std::int32_t k = 0; k < c_.passes; ++k) {
      if (k > 0) {
        // From the second pass on, the transmission keeps T of the last output as the new input
        // and adds the remaining (1 − T) to the loss.
        lost = lost + (one_ - transmission_) * fout;
        fin = transmission_ * fout;
      }
      fout = fsat_ * Ln(one_ + Exp(g) * (Exp(fin / fsat_) - one_));
      extracted = extracted + (fout - fin);
      // The gain exponent falls by the fluence this pass extracted, measured in units of Fsat,
      // before the next pass reads it.
      g = g - (fout - fin) / fsat_;
    }
    return {fout, extracted, lost};
  }

  ExactGaussianBeam Run() const {
    // E = ∫ F 2πr dr = (π w²/2) ∫ F(u) du / u from u_R to 1.
    const BigFloat w(kBits, c_.beam_radius), two(kBits, 2.0);
    const BigFloat scale = Pi(kBits) * w * w / two;
    const BigFloat half_pi = Pi(kBits) / two, length = one_ - edge_;
    auto node = [&](const BigFloat& t, Energies& sum) {
      // u = u_R + (1 − u_R)(1 + tanh(π/2 sinh t))/2, du = (1 − u_R)/2 · π/2 cosh t sech²(π/2 sinh t) dt
      const BigFloat v = half_pi * Apply(mpfr_sinh, t);
      const BigFloat u = edge_ + length * (one_ + Apply(mpfr_tanh, v)) / two;
      const BigFloat sech = Apply(mpfr_sech, v);
      const BigFloat weight = length / two * half_pi * Apply(mpfr_cosh, t) * sech * sech / u;
      if (!(u > edge_) || !(one_ > u)) return;  // at an end to the last bit: the weight is nothing there
      const Energies e = At(u);
      sum.output = sum.output + e.output * weight;
      sum.extracted = sum.extracted + e.extracted * weight;
      sum.lost = sum.lost + e.lost * weight;
    };
    Energies sum{BigFloat(kBits, 0.0), BigFloat(kBits, 0.0), BigFloat(kBits, 0.0)};
    node(BigFloat(kBits, 0.0), sum);
    // Level 0 takes the integer nodes from −5 to 5 with step 1.
    for (double t = 1; t <= kReach; ++t) node(BigFloat(kBits, t), sum), node(BigFloat(kBits, -t), sum);
    BigFloat h(kBits, 1.0), previous = sum.output * h;
    for (int level = 1; level <= kLastLevel; ++level) {
      h = h / two;
      // Only odd multiples of the new h are added, because the even ones are already in sum. So
      // sum·h is the full trapezoid sum at step h; at h = 0.5 the new nodes are ±0.5, ±1.5, …,
      // ±4.5.
      for (BigFloat t = h; BigFloat(kBits, kReach) > t; t = t + two * h) node(t, sum), node(-t, sum);
      const BigFloat current = sum.output * h;
      BigFloat change = current - previous;
      mpfr_abs(change.get(), change.get(), MPFR_RNDN);
      BigFloat bound = current;
      mpfr_abs(bound.get(), bound.get(), MPFR_RNDN);
      mpfr_mul_2si(bound.get(), bound.get(), -kAgreementBits, MPFR_RNDN);
      previous = current;
      // The stop is allowed only from h = 1/16, and only the output sum is tested. The extracted
      // and lost sums ride on the same nodes.
      if (level >= 4 && !(change > bound)) {
        const Energies axis = At(one_);
        return {(scale * sum.output * h).Nearest(),
                (scale * sum.extracted * h).Nearest(),
                (scale * sum.lost * h).Nearest(),
                (BigFloat(kBits, c_.input_energy) * edge_).Nearest(),
                peak_.Nearest(),
                axis.output.Nearest()};
      }
    }
    // Reached only if all 14 levels pass without two estimates agreeing.
    throw std::runtime_error("the beam's integral did not settle");
  }

 private:
  GaussianBeamCase c_;
  BigFloat one_, fsat_, peak_, edge_, transmission_;
};

}  // namespace

ExactGaussianBeam ExactGaussianBeamRun(const GaussianBeamCase& c) { return Twin(c).Run(); }

}  // namespace raylith::reference
