/*
 * Builds the eight lines that describe a medium. The numbers are formatted first, and each is then
 * framed by the label and unit at the same index in kLineFrames, so the two arrays must keep one
 * order.
 */
#include "raylith/physics/parameter_report.h"

#include "raylith/numeric/extended.h"
#include "raylith/numeric/format.h"
#include "raylith/physics/gain_relations.h"

namespace raylith {

namespace {
// Joules per electronvolt, the extended number nearest to 1.6e-19.
constexpr long double kJoulesPerElectronvolt = 0xbce5086492111aebp-126L;
// lambda_las is held in metres and shown in nanometres; tau_las is held in seconds and also shown
// in microseconds.
constexpr double kNanometresPerMetre = 1e9;
constexpr double kMicrosecondsPerSecond = 1e6;
// Each line's label and unit, around its number.
struct LineFrame {
  const char* label;
  const char* unit;
};
// tau_las and hv_las each take two lines, one per unit.
constexpr std::array<LineFrame, 8> kLineFrames = {{
    {"sigma_las=", "cm^2"},
    {"lambda_las=", "nm"},
    {"tau_las=", "sec"},
    {"tau_las=", "mcs"},
    {"hv_las=", "J"},
    {"hv_las=", "eV"},
    {"Es=", "J/cm^2"},
    {"Is=", "W/cm^2"},
}};
}  // namespace

// Is = hv / (sigma_las · tau_las), which is Es divided by the lifetime.
double SaturationIntensity(const ActiveMediumValues& m) {
  return (Extended(m.hv_las) / m.sigma_las / m.tau_las).ToDouble();
}

std::array<std::string, 8> MediumParameterNumbers(const ActiveMediumValues& m, const NumberFormatSettings& f) {
  const Extended hv = m.hv_las;
  return {
      FormatGeneral(m.sigma_las, f),
      FormatGeneral((m.lambda_las * Extended(kNanometresPerMetre)).ToDouble(), f),
      FormatGeneral(m.tau_las, f),
      FormatGeneral((m.tau_las * Extended(kMicrosecondsPerSecond)).ToDouble(), f),
      FormatGeneral(m.hv_las, f),
      // Shown from the extended quotient itself, never rounded to binary64.
      FormatGeneral(hv / kJoulesPerElectronvolt, f),
      FormatGeneral(ComputeSaturationFluence(m), f),
      FormatGeneral(SaturationIntensity(m), f),
  };
}

std::array<std::string, 8> MediumParameterLines(const ActiveMediumValues& m, const NumberFormatSettings& f) {
  std::array<std::string, 8> lines = MediumParameterNumbers(m, f);
  // No space is inserted, so a line reads as "Es=", then the number, then "J/cm^2".
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = kLineFrames[i].label + lines[i] + kLineFrames[i].unit;
  return lines;
}

}  // namespace raylith
