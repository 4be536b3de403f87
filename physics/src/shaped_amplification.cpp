/*
 * Amplifies a pulse that has a beam profile and a time shape, taking fluences from the flat-beam
 * or Gaussian-beam path and adding peak power and a damage ratio where the shapes allow.
 */
#include "raylith/physics/shaped_amplification.h"

#include <algorithm>
#include <vector>

namespace raylith {

ShapedAmplification AmplifyShapedPulse(const StoredRod& rod, const ShapedPulse& shaped) {
  ShapedAmplification r;
  const bool flat_beam = shaped.beam.profile == BeamProfile::kFlat;
  // A flat beam's peak fluence is the largest of the input and every pass's output, found by
  // running the amplifier again pass by pass.
  if (flat_beam) {
    r.run = AmplifyPulse(rod, shaped.pulse);
    // A uniform fluence: the highest is the first input or a pass's output.
    double highest = r.run.input_fluence;
    for (const AmplificationResult& pass : AmplifyPassByPass(rod, shaped.pulse))
      highest = std::max(highest, pass.output_fluence);
    r.input_peak_fluence = r.run.input_fluence;
    r.peak_fluence = highest;
  } else {
    const GaussianBeamResult beam = AmplifyGaussianBeam(rod, shaped.pulse, shaped.beam.radius_cm);
    r.run = beam.run;
    r.input_peak_fluence = beam.input_peak_fluence;
    r.peak_fluence = beam.peak_fluence;
    r.clipped_energy = beam.clipped_energy;
  }
  std::optional<double> pulse_width;
  if (shaped.time.shape != PulseShape::kFlat) {
    pulse_width = shaped.time.width_ns;
    r.input_peak_power = InputPeakPower(shaped.pulse.input_energy, shaped.time);
    // Only a flat beam gets output peak power, peak shift and width in time; a Gaussian beam
    // leaves them empty.
    if (flat_beam) {
      const PulseInTimeResult time = AmplifyPulseInTime(rod, shaped.pulse, shaped.time);
      r.output_peak_power = time.output_peak_power;
      r.peak_shift_ns = time.peak_shift_ns;
      r.output_width_ns = time.output_width_ns;
    }
  }
  // Both beam branches set peak_fluence; pulse_width stays empty for a flat time shape, so
  // DamageRatio then gets no width.
  if (shaped.damage) r.damage_ratio = DamageRatio(*r.peak_fluence, *shaped.damage, pulse_width);
  return r;
}

}  // namespace raylith
