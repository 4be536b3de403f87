#pragma once

#include <optional>

#include "raylith/physics/damage_ratio.h"
#include "raylith/physics/gaussian_beam.h"
#include "raylith/physics/pulse_amplification.h"
#include "raylith/physics/pulse_shape.h"
#include "raylith/physics/stored_rod.h"

namespace raylith {

// The amplifier with a pulse shaped in time, a beam shaped across the rod
// and the optics' damage fluence. A flat pulse and a flat beam are
// AmplifyPulse's model, and then `run` is AmplifyPulse's result bit for bit.
struct ShapedPulse {
  AmplifierPulse pulse;
  PulseInTime time;  // flat: no time
  BeamInSpace beam;  // flat: filling the rod
  std::optional<DamageThreshold> damage;
};

struct ShapedAmplification {
  AmplificationResult run;  // AmplifyPulse's, or AmplifyGaussianBeam's for a Gaussian beam
  // A pulse shaped in time; the output's three only for a flat beam (a
  // Gaussian beam's radii each have their own output pulse).
  std::optional<double> input_peak_power;   // W
  std::optional<double> output_peak_power;  // W
  std::optional<double> peak_shift_ns;      // the output's peak time minus the input's
  std::optional<double> output_width_ns;    // FWHM
  // Every beam: the first pass's peak input fluence, and the highest fluence
  // of any pass (on the axis of a Gaussian beam), J/cm^2.
  std::optional<double> input_peak_fluence;
  std::optional<double> peak_fluence;
  std::optional<double> clipped_energy;  // J, a Gaussian beam's part beyond the rod
  std::optional<double> damage_ratio;    // with a damage fluence: DamageRatio of peak_fluence
};

// Throws std::invalid_argument for what AmplifyPulse, AmplifyPulseInTime,
// AmplifyGaussianBeam or DamageRatio refuse.
ShapedAmplification AmplifyShapedPulse(const StoredRod& rod, const ShapedPulse& shaped);

}  // namespace raylith
