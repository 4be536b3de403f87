// The amplifier twin against the worked values, computed by hand from the
// same formulas, before anything is compared with it.
#include "amplification_reference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace raylith::reference {
namespace {

// A worked value is given to 15 significant digits.
void ExpectWorked(std::optional<double> got, double worked, const char* what) {
  ASSERT_TRUE(got.has_value()) << what;
  EXPECT_NEAR(*got, worked, std::abs(worked) * 1e-14) << what;
}

// Nd:YAG, a rod of 0.6 cm (area 0.282743334 cm^2) storing 2 J, 0.1 J in.
constexpr AmplifierCase kYag{0.282743334, 2, 0.21210697197539302, 4, 33.348989338214139, 0.1, 1, 1};

TEST(AmplificationReference, YagOnePass) {
  const ExactRun run = ExactAmplification(kYag);
  const ExactResults& r = run.whole_run;
  ExpectWorked(r.saturation_fluence, 0.212106971975393, "Fsat");
  ExpectWorked(r.input_energy, 0.1, "input energy");
  ExpectWorked(r.output_energy, 2.08745679187358, "output energy");
  ExpectWorked(r.energy_gain, 20.8745679187358, "energy gain");
  ExpectWorked(r.extracted_energy, 1.98745679187358, "extracted");
  ExpectWorked(r.extraction_efficiency, 0.993728395936791, "efficiency");
  ExpectWorked(r.stored_energy_left, 0.0125432081264173, "stored energy left");
  ExpectWorked(r.gain_exponent_left, 0.209151657037446, "gain exponent left");
  ExpectWorked(r.input_fluence, 0.353677657348413, "input fluence");
  ExpectWorked(r.output_fluence, 7.38286827965883, "output fluence");
  ASSERT_EQ(run.passes.size(), 1u);
  EXPECT_EQ(run.passes[0].output_energy, r.output_energy);
  EXPECT_EQ(run.passes[0].gain_exponent_left, r.gain_exponent_left);
}

TEST(AmplificationReference, YagTwoPassesExtractNearlyEverything) {
  AmplifierCase c = kYag;
  c.passes = 2;
  const ExactRun run = ExactAmplification(c);
  ExpectWorked(run.whole_run.output_energy, 2.1, "output energy");
  ExpectWorked(run.whole_run.extraction_efficiency, 1, "efficiency");
  ExpectWorked(run.whole_run.gain_exponent_left, 1.44285656299421E-16, "gain exponent left");
  ExpectWorked(run.whole_run.stored_energy_left, 8.65307520033816E-18, "stored energy left");
  // The second pass starts from what the first put out; the whole run from
  // the pulse as given.
  ASSERT_EQ(run.passes.size(), 2u);
  ExpectWorked(run.passes[1].input_energy, 2.08745679187358, "second pass input");
  ExpectWorked(run.whole_run.energy_gain, 21, "energy gain of the run");
}

TEST(AmplificationReference, RubyTwoPassesWithLosses) {
  const AmplifierCase ruby{0.502654816, 3, 11.446685878962535, 3, 0.52140073824541877, 0.5, 2, 0.9};
  const ExactResults r = ExactAmplification(ruby).whole_run;
  ExpectWorked(r.saturation_fluence, 5.72334293948127, "Fsat");
  ExpectWorked(r.output_energy, 1.03038079700506, "output energy");
  ExpectWorked(r.energy_gain, 2.06076159401012, "energy gain");
  ExpectWorked(r.extracted_energy, 0.610192098950246, "extracted");
  ExpectWorked(r.extraction_efficiency, 0.406794732633498, "efficiency");
  ExpectWorked(r.stored_energy_left, 1.77961580209951, "stored energy left");
  ExpectWorked(r.gain_exponent_left, 0.309297664335965, "gain exponent left");
}

TEST(AmplificationReference, EmptyResultsAndPrecisionThatFollowsCancellation) {
  AmplifierCase c = kYag;
  c.input_energy = 0;
  c.stored_energy = 0;
  ExactResults r = ExactAmplification(c).whole_run;
  EXPECT_FALSE(r.energy_gain.has_value());
  EXPECT_FALSE(r.extraction_efficiency.has_value());
  EXPECT_EQ(r.output_energy, 0.0);
  EXPECT_EQ(r.gain_exponent_left, kYag.gain_exponent);

  // A pulse of 100 Fsat through g = 30 leaves about 30·e^−100 ≈ 1.1e-42 of
  // gain exponent: written as g − (Fout − Fin)/Fsat that needs some 170 bits
  // more than 53, so the twin must go past its first 200.
  c = {1, 1, 1, 4, 30, 100, 1, 1};
  const ExactRun run = ExactAmplification(c);
  EXPECT_GT(run.precision_bits, 400);
  // −ln(1 − e^−100 (1 − e^−30)) = e^−100 (1 − e^−30) to far below 1e-14.
  EXPECT_NEAR(run.whole_run.gain_exponent_left, 3.720075976020488e-44, 3.720075976020488e-44 * 1e-14);
}

}  // namespace
}  // namespace raylith::reference
