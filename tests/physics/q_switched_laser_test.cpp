#include "raylith/physics/q_switched_laser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace raylith {
namespace {

// A four-level rod (γ = 1): 0.5 J stored in 0.3 cm^2, Nd:YAG's Es and
// sigma_las.
StoredRod Rod(double gain_exponent) { return {0.3, 0.5, 0.667, 2.8e-19, 0, gain_exponent}; }

void ExpectRelative(double got, double expected, const char* what) {
  EXPECT_NEAR(got, expected, 2e-14 * std::abs(expected)) << what;
}

// Worked by hand (50-digit decimal arithmetic, Newton's method for η), not
// taken from a publication: the rod above with g0 = ln 2 − ln 0.98 typed
// as 0.7133498878774648, a 2 % loss, R = 0.5 and l' = 30 cm, so that
// 2 g0 = δc + L and r = 2 to 16 digits. Then r η = −ln(1 − η) gives the
// textbook η(2) = 0.79681213002002, about 80 % of the inversion used.
TEST(QSwitchedLaser, WorkedCaseAtTwiceThreshold) {
  const QSwitchedPulse p = ComputeQSwitchedPulse(Rod(0.7133498878774648), {0.02, 0.5, 30});
  ASSERT_TRUE(p.above_threshold);
  ExpectRelative(p.threshold_ratio, 2.0, "r");
  ExpectRelative(p.energy_utilisation, 0.79681213002002006567, "eta");
  ExpectRelative(p.round_trip_time_ns, 2.0013845711889122975, "t_r");
  ExpectRelative(p.photon_lifetime_ns, 2.8056141946610902282, "tau_c");
  ExpectRelative(p.output_energy, 0.38712284865054457734, "E_out");
  ExpectRelative(p.extraction_efficiency, 0.77424569730108915469, "efficiency");
  ExpectRelative(p.peak_power, 26568377.924912504070, "P");
  ASSERT_TRUE(p.pulse_width_ns);
  ExpectRelative(*p.pulse_width_ns, 14.570812329779047440, "width");
  ExpectRelative(p.output_fluence, 1.2904094955018152578, "fluence");
  ExpectRelative(p.z, 70.619236983041351479, "z");
  ASSERT_TRUE(p.optimum_reflectivity && p.optimum_output_energy && p.optimum_extraction_efficiency &&
              p.optimum_peak_power && p.optimum_pulse_width_ns);
  ExpectRelative(*p.optimum_reflectivity, 0.73332219690787357853, "R_opt");
  ExpectRelative(*p.optimum_output_energy, 0.46277712128807408899, "E_opt");
  ExpectRelative(*p.optimum_extraction_efficiency, 0.92555424257614817797, "optimum efficiency");
  ExpectRelative(*p.optimum_peak_power, 33295480.419589314370, "optimum P");
  ExpectRelative(*p.optimum_pulse_width_ns, 13.899097278554368086, "optimum width");
}

// "optimum" computes every value at R_opt: the same digits as the optimum's
// own columns.
TEST(QSwitchedLaser, OptimumAskedForGivesTheOptimumsValues) {
  const QSwitchedPulse p = ComputeQSwitchedPulse(Rod(0.7133498878774648), {0.02, std::nullopt, 30});
  ASSERT_TRUE(p.optimum_reflectivity);
  EXPECT_EQ(p.reflectivity, *p.optimum_reflectivity);
  EXPECT_EQ(p.output_energy, *p.optimum_output_energy);
  EXPECT_EQ(p.extraction_efficiency, *p.optimum_extraction_efficiency);
  EXPECT_EQ(p.peak_power, *p.optimum_peak_power);
  EXPECT_EQ(p.pulse_width_ns, p.optimum_pulse_width_ns);
  // 1 − η = 1/z at the optimum; the root is found at R_opt, not set.
  ExpectRelative(p.energy_utilisation, 0.98583955246868297299, "eta at R_opt");
}

// At R_opt the root of r η = −ln(1 − η) is 1 − 1/z, and no coupler of a
// fine sweep from threshold to 1 gives more energy than E_opt, while the
// best of the sweep comes close to it.
TEST(QSwitchedLaser, OptimumIdentities) {
  for (const double loss : {0.001, 0.02, 0.1, 0.5}) {
    for (const double z : {1.01, 1.5, 3.0, 10.0, 300.0}) {
      const double g0 = z * -std::log1p(-loss) / 2;
      SCOPED_TRACE("loss " + std::to_string(loss) + ", z " + std::to_string(z));
      const QSwitchedPulse best = ComputeQSwitchedPulse(Rod(g0), {loss, std::nullopt, 20});
      ASSERT_TRUE(best.optimum_reflectivity && best.optimum_output_energy);
      const QSwitchedPulse at = ComputeQSwitchedPulse(Rod(g0), {loss, *best.optimum_reflectivity, 20});
      EXPECT_NEAR((1 - at.energy_utilisation) * best.z, 1.0, 1e-9);
      EXPECT_NEAR(at.output_energy, *best.optimum_output_energy, 1e-12 * *best.optimum_output_energy);

      // Evenly in δc = −ln R from 0 to threshold, δc = 2 g0 − L.
      const double threshold_delta = 2 * g0 + std::log1p(-loss);
      double most = 0;
      const int steps = 2000;
      for (int i = 1; i < steps; ++i) {
        const double r = std::exp(-threshold_delta * i / steps);
        if (!(r > 0 && r < 1)) continue;
        const QSwitchedPulse p = ComputeQSwitchedPulse(Rod(g0), {loss, r, 20});
        EXPECT_LE(p.output_energy, *best.optimum_output_energy * (1 + 0x1p-51)) << "R " << r;
        most = std::max(most, p.output_energy);
      }
      EXPECT_GT(most, *best.optimum_output_energy * (1 - 1e-4));
    }
  }
}

TEST(QSwitchedLaser, BelowThresholdIsAResult) {
  // r = 2 g0 / (δc + L) = 0.84 at R = 0.5, 0.49 at R = 0.3.
  for (const double r : {0.3, 0.5}) {
    const QSwitchedPulse p = ComputeQSwitchedPulse(Rod(0.3), {0.02, r, 30});
    EXPECT_FALSE(p.above_threshold);
    EXPECT_LE(p.threshold_ratio, 1.0);
    EXPECT_EQ(p.output_energy, 0.0);
    EXPECT_EQ(p.peak_power, 0.0);
    EXPECT_EQ(p.energy_utilisation, 0.0);
    EXPECT_EQ(p.output_fluence, 0.0);
    EXPECT_FALSE(p.pulse_width_ns);
    EXPECT_GT(p.photon_lifetime_ns, 0.0);
    EXPECT_TRUE(p.optimum_reflectivity);  // a better coupler exists
  }
  // z ≤ 1: no coupler gives a pulse; the optimum computes at R = 1.
  for (const double g0 : {0.01, -0.3, 0.0}) {
    const QSwitchedPulse p = ComputeQSwitchedPulse(Rod(g0), {0.02, std::nullopt, 30});
    EXPECT_FALSE(p.above_threshold);
    EXPECT_LE(p.z, 1.0);
    EXPECT_EQ(p.reflectivity, 1.0);
    EXPECT_EQ(p.output_energy, 0.0);
    EXPECT_FALSE(p.pulse_width_ns);
    EXPECT_FALSE(p.optimum_reflectivity || p.optimum_output_energy || p.optimum_extraction_efficiency ||
                 p.optimum_peak_power || p.optimum_pulse_width_ns);
  }
}

TEST(QSwitchedLaser, RefusesValuesOutsideTheirRanges) {
  const struct {
    QSwitchResonator resonator;
    const char* message_part;
  } cases[] = {
      {{1.0, 0.5, 30}, "round-trip loss"},  {{0.0, 0.5, 30}, "round-trip loss"},
      {{-0.1, 0.5, 30}, "round-trip loss"}, {{std::nan(""), 0.5, 30}, "round-trip loss"},
      {{0.02, 0.0, 30}, "reflectivity"},    {{0.02, 1.0, 30}, "reflectivity"},
      {{0.02, 1.5, 30}, "reflectivity"},    {{0.02, 0.5, -30}, "optical length"},
      {{0.02, 0.5, 0}, "optical length"},   {{0.02, std::nullopt, HUGE_VAL}, "optical length"},
  };
  for (const auto& c : cases) {
    for (const bool in_time : {false, true}) {
      try {
        if (in_time)
          ComputeQSwitchedPulseCurve(Rod(2), c.resonator);
        else
          ComputeQSwitchedPulse(Rod(2), c.resonator);
        ADD_FAILURE() << "accepted: " << c.message_part;
      } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
      }
    }
  }
  EXPECT_THROW(ComputeQSwitchedPulse(Rod(HUGE_VAL), {0.02, 0.5, 30}), std::invalid_argument);
}

// The integrated curve against the closed forms: its energy is E_out and its
// maximum P within 1e-6, from just above threshold (r = 1.001, a pulse of
// thousands of photon lifetimes after a build-up ten times longer) to
// r = 1000 and at the optimum. The seed photon is below 1e-11 of the peak's
// photons in every case, so it cannot account for a difference.
TEST(QSwitchedLaser, PulseInTimeHasTheClosedFormsEnergyAndPeak) {
  const double loss = 0.02;
  const double big_l = -std::log1p(-loss);
  for (const double r : {1.001, 1.1, 2.0, 10.0, 1000.0}) {
    for (const bool optimum : {false, true}) {
      // R = 0.7 and g0 for r; at the optimum, z = 2 r.
      const double delta = -std::log(0.7);
      const double g0 = optimum ? r * big_l : r * (delta + big_l) / 2;
      const QSwitchResonator resonator{loss, optimum ? std::nullopt : std::optional<double>(0.7), 25};
      SCOPED_TRACE("r " + std::to_string(r) + (optimum ? " at the optimum" : ""));
      const QSwitchedPulse closed = ComputeQSwitchedPulse(Rod(g0), resonator);
      const QSwitchedPulseCurve curve = ComputeQSwitchedPulseCurve(Rod(g0), resonator);
      ASSERT_TRUE(closed.above_threshold);
      ASSERT_GT(curve.points.size(), 10u);
      EXPECT_NEAR(curve.energy, closed.output_energy, 1e-6 * closed.output_energy);
      EXPECT_NEAR(curve.peak_power, closed.peak_power, 1e-6 * closed.peak_power);
      double highest = 0, highest_time = 0, previous_time = -1;
      for (const QSwitchedPulsePoint& p : curve.points) {
        EXPECT_GT(p.time_ns, previous_time);
        previous_time = p.time_ns;
        if (p.power > highest) {
          highest = p.power;
          highest_time = p.time_ns;
        }
      }
      EXPECT_EQ(highest, curve.peak_power);
      EXPECT_EQ(highest_time, curve.peak_time_ns);
      EXPECT_EQ(curve.points.front().time_ns, 0.0);
      EXPECT_LT(curve.points.front().power, 1e-9 * curve.peak_power);
      EXPECT_LT(curve.points.back().power, 1e-9 * curve.peak_power);
      // The trapezoids over the points approach the energy: the points
      // follow the pulse closely enough to draw it.
      long double trapezoids = 0;
      for (std::size_t k = 1; k < curve.points.size(); ++k) {
        const QSwitchedPulsePoint &a = curve.points[k - 1], &b = curve.points[k];
        trapezoids += (b.time_ns - a.time_ns) * 1e-9L * (a.power + b.power) / 2;
      }
      EXPECT_NEAR(static_cast<double>(trapezoids), closed.output_energy, 0.02 * closed.output_energy);
      // The FWHM against E_out / P: just above threshold the pulse is
      // (ε²/2) sech²(ε τ / 2) in photon lifetimes τ (with ε = r − 1, the
      // phase-plane solution φ = r − x + ln(x / r) to second order in x − 1),
      // whose FWHM is arccosh(√2) = 0.881374 of its E/P; further above, the
      // rise steepens and the tail of a few τc keeps it below 0.9.
      ASSERT_TRUE(curve.full_width_half_maximum_ns && closed.pulse_width_ns);
      const double width_ratio = *curve.full_width_half_maximum_ns / *closed.pulse_width_ns;
      if (r == 1.001 && !optimum) {
        EXPECT_NEAR(width_ratio, 0.881374, 1e-3);
      }
      EXPECT_GT(width_ratio, 0.6);
      EXPECT_LT(width_ratio, 0.9);
    }
  }
}

TEST(QSwitchedLaser, NoPulseInTimeBelowThreshold) {
  const QSwitchedPulseCurve curve = ComputeQSwitchedPulseCurve(Rod(0.3), {0.02, 0.5, 30});
  EXPECT_TRUE(curve.points.empty());
  EXPECT_EQ(curve.energy, 0.0);
  EXPECT_EQ(curve.peak_power, 0.0);
  EXPECT_FALSE(curve.full_width_half_maximum_ns);
}

}  // namespace
}  // namespace raylith
