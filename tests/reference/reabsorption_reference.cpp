/*
 * Evaluates each reabsorption formula twice through MPFR, at 64 and at 256 bits, and returns both
 * results as a TwinValue. Each *At function writes one formula into a caller's Number at the given
 * precision. Twin runs it at both precisions: it reads the 64-bit result out as a long double and
 * rounds the 256-bit one once to a double.
 */
#include "reabsorption_reference.h"

#include <mpfr.h>

namespace raylith::reference {

namespace {

constexpr mpfr_rnd_t kNearest = MPFR_RNDN;
constexpr long kExtendedBits = 64;
constexpr long kExactBits = 256;

// An MPFR number at one precision, owned; every operation rounds to it.
class Number {
 public:
  Number(long bits, double value) {
    mpfr_init2(v_, bits);
    mpfr_set_d(v_, value, kNearest);  // exact
  }
  // A default copy would share the mpfr_t's storage, so both destructors would clear it.
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  ~Number() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

 private:
  mpfr_t v_;
};

// The formulas once, at either precision; the result is left in `r`.
void GammaAt(Number& r, const ReabsorbingMedium& m, long bits) {
  // The inputs are set at the working precision, so each MPFR call rounds its result to that
  // precision.
  const Number sigma_las(bits, m.sigma_las), sigma_abs(bits, m.sigma_abs);
  // Divide, then add one: in the 64-bit run that is two roundings, one after each step.
  mpfr_div(r.get(), sigma_abs.get(), sigma_las.get(), kNearest);
  mpfr_add_ui(r.get(), r.get(), 1, kNearest);
}

void OverGammaAt(Number& r, double value, const ReabsorbingMedium& m, long bits) {
  // Created only to hold γ; GammaAt overwrites its value.
  Number gamma(bits, 0.0);
  GammaAt(gamma, m, bits);
  const Number v(bits, value);
  mpfr_div(r.get(), v.get(), gamma.get(), kNearest);
}

void BleachingAt(Number& r, double rod_area, double rod_length, double ion_density, double hv_las,
                 const ReabsorbingMedium& m, long bits) {
  const Number area(bits, rod_area), length(bits, rod_length), density(bits, ion_density), hv(bits, hv_las);
  const Number sigma_las(bits, m.sigma_las), sigma_abs(bits, m.sigma_abs);
  Number share(bits, 0.0);
  // share = sigma_abs / (sigma_las + sigma_abs) is computed in place, which MPFR allows, with one
  // rounding after the sum and one after the quotient.
  mpfr_add(share.get(), sigma_las.get(), sigma_abs.get(), kNearest);
  mpfr_div(share.get(), sigma_abs.get(), share.get(), kNearest);
  // Multiplied left to right in the formula's order, rounded after each product, so changing the
  // order can change the 64-bit result.
  mpfr_mul(r.get(), area.get(), length.get(), kNearest);
  mpfr_mul(r.get(), r.get(), density.get(), kNearest);
  mpfr_mul(r.get(), r.get(), hv.get(), kNearest);
  mpfr_mul(r.get(), r.get(), share.get(), kNearest);
}

template <typename Formula>
TwinValue Twin(Formula formula) {
  Number steps(kExtendedBits, 0.0), exact(kExactBits, 0.0);
  formula(steps, kExtendedBits);
  formula(exact, kExactBits);
  return {mpfr_get_ld(steps.get(), kNearest), mpfr_get_d(exact.get(), kNearest)};
}

}  // namespace

TwinValue Gamma(const ReabsorbingMedium& m) {
  return Twin([&](Number& r, long bits) { GammaAt(r, m, bits); });
}

TwinValue AmplifierFsat(double saturation_fluence, const ReabsorbingMedium& m) {
  return Twin([&](Number& r, long bits) { OverGammaAt(r, saturation_fluence, m, bits); });
}

TwinValue Extractable(double stored_energy, const ReabsorbingMedium& m) {
  return Twin([&](Number& r, long bits) { OverGammaAt(r, stored_energy, m, bits); });
}

TwinValue Bleaching(double rod_area, double rod_length, double ion_density, double hv_las, const ReabsorbingMedium& m) {
  return Twin([&](Number& r, long bits) { BleachingAt(r, rod_area, rod_length, ion_density, hv_las, m, bits); });
}

}  // namespace raylith::reference
