#include "raylith/physics/pulse_amplification.h"

#include <cmath>
#include <stdexcept>

#include "frantz_nodvik.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/physics/reabsorption.h"

namespace raylith {

namespace {

// The run so far, in extended precision and in units of Fsat; rounded to
// binary64 only when a result is taken from it.
struct RunState {
  std::int32_t passes_done = 0;
  Extended first_input;    // x of the first pass
  Extended input;          // x of the latest pass
  Extended output;         // Fout / Fsat of the latest pass
  Extended extracted_sum;  // Σ (Fout − Fin) / Fsat
  Extended lost_sum;       // Σ (1 − T) · Fout / Fsat between two passes
  Extended gain_exponent;  // g left by the latest pass
};

// The binary64 inputs widened once, and everything that turns the units of
// Fsat back into energies and fluences.
class Amplifier {
 public:
  Amplifier(const StoredRod& rod, const AmplifierPulse& pulse) : rod_(rod), pulse_(pulse) {
    if (!(pulse.input_energy >= 0)) throw std::invalid_argument("the input energy must be 0 or more");
    if (pulse.passes < 1) throw std::invalid_argument("at least one pass");
    if (!(pulse.transmission > 0 && pulse.transmission <= 1))
      throw std::invalid_argument("the transmission must be in (0, 1]");
    if (!(rod.saturation_fluence > 0)) throw std::invalid_argument("the saturation fluence must be positive");
    if (!(std::isfinite(rod.sigma_las) && rod.sigma_las > 0 && std::isfinite(rod.sigma_abs) && rod.sigma_abs >= 0))
      throw std::invalid_argument("sigma_las must be above 0 and sigma_abs at least 0");
    if (Extended(rod.rod_area) < Extended(0.0L)) throw EInvalidOp();
    gamma_ = InversionLossPerEmission(rod.sigma_las, rod.sigma_abs);
    fsat_ = AmplifierSaturationFluence(rod.saturation_fluence, gamma_);
    first_fluence_ = Extended(pulse.input_energy) / rod.rod_area;
  }

  RunState Start() const {
    const Extended x = first_fluence_ / fsat_;
    return {0, x, x, Extended(0.0L), Extended(0.0L), Extended(0.0L), Extended(rod_.gain_exponent)};
  }

  // After the first pass, the input is what the previous one put out, times
  // the transmission; the rest, (1 − T) · Fout, is lost. 1 − T is exact for
  // every T in [1/2, 1], so a loss next to nothing keeps its digits.
  void Pass(RunState& run) const {
    if (run.passes_done > 0) {
      run.input = Extended(pulse_.transmission) * run.output;
      run.lost_sum = run.lost_sum + (Extended(1.0L) - Extended(pulse_.transmission)) * run.output;
    }
    const PassInSaturationUnits pass = AmplifyOnePass(run.input, run.gain_exponent);
    run.output = pass.output;
    run.extracted_sum = run.extracted_sum + pass.extracted;
    run.gain_exponent = pass.gain_left;
    ++run.passes_done;
  }

  // What goes in: the first pass's input for the whole run, the latest
  // pass's for a row per pass. The first pass's input energy is the one given.
  AmplificationResult Result(const RunState& run, bool whole_run) const {
    const bool first_pass_input = whole_run || run.passes_done == 1;
    const Extended input = whole_run ? run.first_input : run.input;
    const Extended area(rod_.rod_area);
    AmplificationResult r;
    r.inversion_loss_per_emission = gamma_.ToDouble();
    r.saturation_fluence = fsat_.ToDouble();
    r.small_signal_gain_exponent = rod_.gain_exponent;
    r.input_energy = first_pass_input ? pulse_.input_energy : (area * fsat_ * input).ToDouble();
    r.input_fluence = first_pass_input ? first_fluence_.ToDouble() : (fsat_ * input).ToDouble();
    r.output_energy = (area * fsat_ * run.output).ToDouble();
    r.output_fluence = (fsat_ * run.output).ToDouble();
    if (input > Extended(0.0L)) r.energy_gain = (run.output / input).ToDouble();
    const Extended extracted = area * fsat_ * run.extracted_sum;
    r.extracted_energy = extracted.ToDouble();
    r.lost_energy = (area * fsat_ * run.lost_sum).ToDouble();
    if (rod_.stored_energy > 0) {
      r.extraction_efficiency = (extracted / ExtractableEnergy(rod_.stored_energy, gamma_)).ToDouble();
    }
    r.stored_energy_left = (area * rod_.saturation_fluence * run.gain_exponent).ToDouble();
    r.gain_exponent_left = run.gain_exponent.ToDouble();
    return r;
  }

 private:
  StoredRod rod_;
  AmplifierPulse pulse_;
  Extended gamma_;
  Extended fsat_;
  Extended first_fluence_;
};

}  // namespace

AmplificationResult AmplifyPulse(const StoredRod& rod, const AmplifierPulse& pulse) {
  const Amplifier amplifier(rod, pulse);
  RunState run = amplifier.Start();
  while (run.passes_done < pulse.passes) amplifier.Pass(run);
  return amplifier.Result(run, true);
}

std::vector<AmplificationResult> AmplifyPassByPass(const StoredRod& rod, const AmplifierPulse& pulse) {
  const Amplifier amplifier(rod, pulse);
  RunState run = amplifier.Start();
  std::vector<AmplificationResult> passes;
  passes.reserve(static_cast<std::size_t>(pulse.passes));
  while (run.passes_done < pulse.passes) {
    amplifier.Pass(run);
    passes.push_back(amplifier.Result(run, false));
  }
  return passes;
}

}  // namespace raylith
