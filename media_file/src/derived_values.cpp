#include "derived_values.h"

#include <functional>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/reabsorption.h"

namespace raylith::media_file_detail {

namespace {

// Whether `compute` delivers its value without an arithmetic error.
bool CanBeFormed(const std::function<void()>& compute) {
  try {
    compute();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

std::optional<DerivedValueFault> FindDerivedValueFault(const UserMedium& medium) {
  // A medium the file accepts must show its report and compute its rows:
  // what overflows here would stop every command that reads it.
  // (h*c is about 2e-25, so no lambda_las from the smallest binary64 up
  // makes hv_las overflow today; the check stays with the call it guards.)
  ActiveMediumValues m;
  if (!CanBeFormed([&] { m = MediumValues(AsCatalogueEntry(medium)); }))
    return DerivedValueFault{"lambda_las", {}, "the photon energy hv_las = h*c / lambda_las"};
  // The report shows the wavelength in nm and the lifetime in microseconds.
  if (!CanBeFormed([&] { (Extended(m.lambda_las) * Extended(1e9)).ToDouble(); }))
    return DerivedValueFault{"lambda_las", {}, "the wavelength in nm, lambda_las * 1e9,"};
  if (!CanBeFormed([&] { (Extended(m.tau_las) * Extended(1e6)).ToDouble(); }))
    return DerivedValueFault{"tau_las", {}, "the lifetime in microseconds, tau_las * 1e6,"};
  if (!CanBeFormed([&] { ComputeSaturationFluence(m); }))
    return DerivedValueFault{"sigma_las", {"lambda_las"}, "the saturation fluence Es = hv_las / sigma_las"};
  // As the parameter report forms Is: from the extended quotient, not from Es.
  if (!CanBeFormed([&] { (Extended(m.hv_las) / m.sigma_las / m.tau_las).ToDouble(); }))
    return DerivedValueFault{"tau_las", {"lambda_las", "sigma_las"}, "the saturation intensity Is = Es / tau_las"};
  // The amplifier shows gamma.
  if (!CanBeFormed([&] { InversionLossPerEmission(m.sigma_las, m.sigma_abs).ToDouble(); }))
    return DerivedValueFault{"sigma_abs", {"sigma_las"}, "gamma = 1 + sigma_abs / sigma_las"};
  return std::nullopt;
}

}  // namespace raylith::media_file_detail
