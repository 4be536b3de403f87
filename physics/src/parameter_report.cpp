#include "raylith/physics/parameter_report.h"

#include "raylith/numeric/extended.h"
#include "raylith/numeric/format.h"
#include "raylith/physics/gain_relations.h"

namespace raylith {

namespace {
// Joules per electronvolt, the extended number nearest to 1.6e-19.
constexpr long double kJoulesPerElectronvolt = 0xbce5086492111aebp-126L;
constexpr double kNanometresPerMetre = 1e9;
constexpr double kMicrosecondsPerSecond = 1e6;
}  // namespace

double SaturationIntensity(const ActiveMediumValues& m) {
  return (Extended(m.hv_las) / m.sigma_las / m.tau_las).ToDouble();
}

std::array<std::string, 8> MediumParameterLines(const ActiveMediumValues& m, const NumberFormatSettings& f) {
  const Extended hv = m.hv_las;
  return {
      "sigma_las=" + FormatGeneral(m.sigma_las, f) + "cm^2",
      "lambda_las=" + FormatGeneral((m.lambda_las * Extended(kNanometresPerMetre)).ToDouble(), f) + "nm",
      "tau_las=" + FormatGeneral(m.tau_las, f) + "sec",
      "tau_las=" + FormatGeneral((m.tau_las * Extended(kMicrosecondsPerSecond)).ToDouble(), f) + "mcs",
      "hv_las=" + FormatGeneral(m.hv_las, f) + "J",
      // Shown from the extended quotient itself, never rounded to binary64.
      "hv_las=" + FormatGeneral(hv / kJoulesPerElectronvolt, f) + "eV",
      "Es=" + FormatGeneral(ComputeSaturationFluence(m), f) + "J/cm^2",
      "Is=" + FormatGeneral(SaturationIntensity(m), f) + "W/cm^2",
  };
}

}  // namespace raylith
