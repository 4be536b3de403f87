// The pulse amplifier on arbitrary rods and pulses.
//
// Input layout (missing bytes read as zero):
//   64 bytes  rod_area, stored_energy, saturation_fluence, gain_exponent,
//             input_energy, transmission, sigma_las, sigma_abs (binary64,
//             little-endian; γ = 1 + sigma_abs / sigma_las)
//    2 bytes  passes (uint16, taken modulo 1001, so 0 is refused)
//
// A pulse outside its ranges, no positive saturation fluence, or
// cross-sections outside theirs (sigma_las above 0, sigma_abs at least 0,
// both finite) is refused
// with std::invalid_argument and nothing else. Otherwise nothing but
// EZeroDivide, EInvalidOp and EOverflow escapes, and with every input finite
// and a positive area: either a result beyond binary64 raises EOverflow, or
// every result is a finite number, the output is not negative, the gain
// exponent left has the sign of g0 and no larger a magnitude, and the run
// pass by pass ends where the whole run does. A zero or negative area fails
// as Ein / rod_area does. The arithmetic runs on unchanged afterwards.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "error_class.h"
#include "fuzz_support.h"
#include "raylith/physics/pulse_amplification.h"

namespace raylith::fuzz {
namespace {

using testing::ErrorClass;

// The outcome of one call: the error class, whether it was a refusal of
// the arguments, and the results when it returned.
template <class Result, class Call>
bool Run(Call&& call, ErrorClass& error, bool& refused, std::optional<Result>& result) {
  refused = false;
  try {
    error = testing::ErrorClassOf([&] { result = call(); });
  } catch (const std::invalid_argument&) {
    refused = true;
  }
  return !refused && error == ErrorClass::kNone;
}

// `has_input`: the row's input has energy, so its energy gain must show
// (a later pass may get none when the rod absorbed everything).
void CheckResult(const AmplificationResult& r, const StoredRod& rod, std::optional<bool> has_input,
                 const std::string& where) {
  const double values[] = {
      r.saturation_fluence,         r.small_signal_gain_exponent, r.input_energy,  r.output_energy,  r.extracted_energy,
      r.stored_energy_left,         r.gain_exponent_left,         r.input_fluence, r.output_fluence, r.lost_energy,
      r.inversion_loss_per_emission};
  for (double v : values)
    if (!std::isfinite(v)) Fault("a result that is not a finite number", where);
  if (r.energy_gain && !std::isfinite(*r.energy_gain)) Fault("an energy gain that is not finite", where);
  if (r.extraction_efficiency && !std::isfinite(*r.extraction_efficiency))
    Fault("an efficiency that is not finite", where);
  if (r.extraction_efficiency.has_value() != (rod.stored_energy > 0)) Fault("efficiency present or not", where);
  if (r.output_energy < 0 || (r.energy_gain && *r.energy_gain < 0)) Fault("a negative output", where);
  if (r.lost_energy < 0) Fault("a negative loss", where);
  if (!(r.inversion_loss_per_emission >= 1)) Fault("gamma below 1", where);
  if (has_input && r.energy_gain.has_value() != *has_input) Fault("energy gain present or not", where);
  const double g0 = rod.gain_exponent;
  const double left = r.gain_exponent_left;
  if ((g0 > 0 && left < 0) || (g0 < 0 && left > 0) || (g0 == 0 && left != 0))
    Fault("the gain exponent left changed sign", where);
  if (std::abs(left) > std::abs(g0) * (1 + 0x1p-50)) Fault("the gain exponent grew", where);
}

}  // namespace
}  // namespace raylith::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace raylith;
  using namespace raylith::fuzz;
  const UnitState& unit = StartedUnit();
  InputBytes in(data, size);
  StoredRod rod;
  rod.rod_area = in.Take<double>();
  rod.stored_energy = in.Take<double>();
  rod.saturation_fluence = in.Take<double>();
  rod.gain_exponent = in.Take<double>();
  AmplifierPulse pulse;
  pulse.input_energy = in.Take<double>();
  pulse.transmission = in.Take<double>();
  rod.sigma_las = in.Take<double>();
  rod.sigma_abs = in.Take<double>();
  pulse.passes = static_cast<std::int32_t>(in.Take<std::uint16_t>() % 1001);

  char detail[256];
  std::snprintf(detail, sizeof detail,
                "area %a, stored %a, Es %a, g0 %a, Ein %a, T %a, sigma_las %a, sigma_abs %a, passes %d", rod.rod_area,
                rod.stored_energy, rod.saturation_fluence, rod.gain_exponent, pulse.input_energy, pulse.transmission,
                rod.sigma_las, rod.sigma_abs, pulse.passes);
  const std::string where = detail;

  ErrorClass error = ErrorClass::kNone, pass_error = ErrorClass::kNone;
  bool refused = false, pass_refused = false;
  std::optional<AmplificationResult> whole;
  std::optional<std::vector<AmplificationResult>> passes;
  const bool returned = Run<AmplificationResult>([&] { return AmplifyPulse(rod, pulse); }, error, refused, whole);
  const bool passes_returned = Run<std::vector<AmplificationResult>>([&] { return AmplifyPassByPass(rod, pulse); },
                                                                     pass_error, pass_refused, passes);
  unit.ExpectUnchanged(where);

  const bool outside = !(pulse.input_energy >= 0) || pulse.passes < 1 ||
                       !(pulse.transmission > 0 && pulse.transmission <= 1) || !(rod.saturation_fluence > 0) ||
                       !(std::isfinite(rod.sigma_las) && rod.sigma_las > 0) ||
                       !(std::isfinite(rod.sigma_abs) && rod.sigma_abs >= 0);
  if (refused != outside || pass_refused != outside) Fault("refused or not", where);
  if (outside) return 0;

  const double inputs[] = {rod.rod_area,      rod.stored_energy,  rod.saturation_fluence,
                           rod.gain_exponent, pulse.input_energy, pulse.transmission};
  bool all_finite = true;
  for (double v : inputs) all_finite = all_finite && std::isfinite(v);
  if (!all_finite) return 0;  // only that no other error escapes
  if (rod.rod_area <= 0) {
    const ErrorClass expected = rod.rod_area < 0         ? ErrorClass::kInvalidOp
                                : pulse.input_energy > 0 ? ErrorClass::kZeroDivide
                                                         : ErrorClass::kInvalidOp;
    if (error != expected || pass_error != expected) Fault("a rod without area not failing as it should", where);
    return 0;
  }
  // A row per pass has values of its own (an intermediate output, the energy
  // gain of a pass whose input lost nearly everything) that may pass the
  // binary64 range when the whole run's do not, and the other way round.
  if (!returned && error != ErrorClass::kOverflow) Fault("an error other than overflow", where);
  if (!passes_returned && pass_error != ErrorClass::kOverflow) Fault("an error other than overflow, by pass", where);
  if (!returned || !passes_returned) return 0;
  const bool has_input = pulse.input_energy > 0;
  CheckResult(*whole, rod, has_input, "the whole run of " + where);
  if (passes->size() != static_cast<std::size_t>(pulse.passes)) Fault("not a row per pass", where);
  for (std::size_t k = 0; k < passes->size(); ++k)
    CheckResult((*passes)[k], rod, k == 0 ? std::optional<bool>(has_input) : std::nullopt, "a pass of " + where);
  const AmplificationResult& last = passes->back();
  if (last.output_energy != whole->output_energy || last.extracted_energy != whole->extracted_energy ||
      last.lost_energy != whole->lost_energy || last.gain_exponent_left != whole->gain_exponent_left ||
      last.stored_energy_left != whole->stored_energy_left)
    Fault("the last pass does not end where the run does", where);
  return 0;
}
