#include "raylith/physics/gaussian_beam.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "frantz_nodvik.h"
#include "raylith/numeric/extended.h"
#include "raylith/physics/reabsorption.h"

namespace raylith {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
// The rod's area is this literal times d²/4 (ComputeRodArea).
// Beyond |t| = 4 every weight is below 1e-35 of the largest.
constexpr long double kTanhSinhReach = 4.0L;
constexpr int kFirstLevel = 3;  // steps of 1/8
constexpr int kLastLevel = 12;
constexpr long double kWantedAgreement = 1e-17L;

// The integrand at one u, each divided by F_p u, in units of E.
struct Share {
  Extended output;
  Extended extracted;
  Extended lost;

  Share& operator+=(const Share& s) {
    output = output + s.output, extracted = extracted + s.extracted, lost = lost + s.lost;
    return *this;
  }
  Share Times(Extended w) const { return {output * w, extracted * w, lost * w}; }
};

Extended Abs(Extended z) { return z < Extended(0.0L) ? -z : z; }

class BeamIntegrand {
 public:
  BeamIntegrand(Extended peak_x, Extended g0, Extended transmission, std::int32_t passes)
      : peak_x_(peak_x), g0_(g0), transmission_(transmission), passes_(passes) {}

  Share At(Extended u) const {
    const Extended x_in = peak_x_ * u;
    Extended x = x_in, g = g0_;
    Share s{Extended(0.0L), Extended(0.0L), Extended(0.0L)};
    for (std::int32_t k = 0; k < passes_; ++k) {
      if (k > 0) {
        s.lost = s.lost + (Extended(1.0L) - transmission_) * s.output;
        x = transmission_ * s.output;
      }
      const PassInSaturationUnits pass = AmplifyOnePass(x, g);
      s.output = pass.output;
      s.extracted = s.extracted + pass.extracted;
      g = pass.gain_left;
    }
    return {s.output / x_in, s.extracted / x_in, s.lost / x_in};
  }

 private:
  Extended peak_x_, g0_, transmission_;
  std::int32_t passes_;
};

struct Quadrature {
  Share integral;
  Extended error;  // relative to the output's integral
};

// ∫ from a to 1 of f(u) du, tanh-sinh. With v = π/2 sinh t and e = e^(−2|v|),
// the node's distance from its nearer end is (1 − a) e / (1 + e) and its
// weight (π/2) cosh t · 4e / (1 + e)² · (1 − a)/2: no 1 − tanh anywhere.
Quadrature TanhSinh(const BeamIntegrand& f, Extended a) {
  const Extended one(1.0L), two(2.0L), length = one - a;
  auto node = [&](Extended t) {
    const Extended v = Extended(kPi / 2) * (Exp(t) - Exp(-t)) / two;
    const Extended e = Exp(-(two * Abs(v)));
    const Extended sum = one + e;
    const Extended from_end = length * e / sum;
    const Extended u = t < Extended(0.0L) ? a + from_end : one - from_end;
    const Extended weight = Extended(kPi / 2) * (Exp(t) + Exp(-t)) / two * Extended(4.0L) * e / (sum * sum);
    return f.At(u).Times(weight * length / two);
  };
  // Σ over t = k h for |t| ≤ reach; each level adds the odd multiples.
  Share sum = node(Extended(0.0L));
  Extended h(1.0L);
  for (long double t = 1; t <= kTanhSinhReach; ++t) sum += node(Extended(t)), sum += node(Extended(-t));
  Share previous = sum.Times(h);
  Extended error(1.0L);
  for (int level = 1; level <= kLastLevel; ++level) {
    h = h / two;
    for (Extended t = h; t < Extended(kTanhSinhReach); t = t + two * h) sum += node(t), sum += node(-t);
    const Share current = sum.Times(h);
    const Extended scale = Abs(current.output);
    Extended change = Abs(current.output - previous.output);
    const Extended other = Abs(current.extracted - previous.extracted) + Abs(current.lost - previous.lost);
    error = scale > Extended(0.0L) ? change / scale : Extended(0.0L);
    const bool settled = !(change + other > Extended(kWantedAgreement) * scale);
    previous = current;
    if (level >= kFirstLevel && settled) break;
  }
  return {previous, error};
}

}  // namespace

BeamProfile BeamProfileNamed(std::string_view name) {
  if (name == "flat") return BeamProfile::kFlat;
  if (name == "gaussian") return BeamProfile::kGaussian;
  throw std::invalid_argument("unknown beam \"" + std::string(name) + "\": the beams are flat and gaussian");
}

GaussianBeamResult AmplifyGaussianBeam(const StoredRod& rod, const AmplifierPulse& pulse, double beam_radius_cm) {
  if (!(std::isfinite(beam_radius_cm) && beam_radius_cm > 0))
    throw std::invalid_argument("the beam radius must be a positive number of cm");
  // The rod's and the pulse's checks and the constants they share.
  GaussianBeamResult r;
  r.run = AmplifyPulse(rod, pulse);
  const Extended one(1.0L), two(2.0L);
  const Extended gamma = InversionLossPerEmission(rod.sigma_las, rod.sigma_abs);
  const Extended fsat = AmplifierSaturationFluence(rod.saturation_fluence, gamma);
  const Extended w(beam_radius_cm), energy(pulse.input_energy), area(rod.rod_area);
  const Extended peak_fluence = two * energy / (Extended(kPi) * w * w);
  const Extended peak_x = peak_fluence / fsat;
  // The disc whose area is the rod's: a radius from the window's 3.1415926
  // would hold π / 3.1415926 of the stored energy, more than the rod has.
  const Extended rod_radius_squared = area / Extended(kPi);
  const Extended edge = Exp(-(two * rod_radius_squared / (w * w)));  // u at the rod's radius

  Extended output(0.0L), extracted(0.0L), lost(0.0L);
  if (peak_x > Extended(0.0L)) {
    const BeamIntegrand integrand(peak_x, Extended(rod.gain_exponent), Extended(pulse.transmission), pulse.passes);
    const Quadrature q = TanhSinh(integrand, edge);
    output = energy * q.integral.output;
    extracted = energy * q.integral.extracted;
    lost = energy * q.integral.lost;
    r.quadrature_error = q.error.ToDouble();
  }
  AmplificationResult& run = r.run;
  run.output_energy = output.ToDouble();
  run.energy_gain.reset();
  if (energy > Extended(0.0L)) run.energy_gain = (output / energy).ToDouble();
  run.extracted_energy = extracted.ToDouble();
  run.lost_energy = lost.ToDouble();
  run.extraction_efficiency.reset();
  if (rod.stored_energy > 0)
    run.extraction_efficiency = (extracted / ExtractableEnergy(rod.stored_energy, gamma)).ToDouble();
  const Extended g0(rod.gain_exponent);
  run.stored_energy_left = (area * rod.saturation_fluence * g0 - gamma * extracted).ToDouble();
  run.gain_exponent_left = (g0 - extracted / (area * fsat)).ToDouble();

  // On the axis: the flat-top recursion at F_p.
  r.input_peak_fluence = peak_fluence.ToDouble();
  run.input_fluence = r.input_peak_fluence;
  Extended x = peak_x, g = g0, highest = peak_fluence;
  for (std::int32_t k = 0; k < pulse.passes; ++k) {
    const PassInSaturationUnits pass = AmplifyOnePass(x, g);
    const Extended out = fsat * pass.output;
    r.pass_peak_fluence.push_back(out.ToDouble());
    if (out > highest) highest = out;
    x = Extended(pulse.transmission) * pass.output;
    g = pass.gain_left;
  }
  run.output_fluence = r.pass_peak_fluence.back();
  r.peak_fluence = highest.ToDouble();
  r.clipped_energy = (energy * edge).ToDouble();
  return r;
}

}  // namespace raylith
