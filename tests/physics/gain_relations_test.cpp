/*
 * Tests the rod and gain relations against worked numbers: area and diameter from each other, the
 * gain exponent from stored energy, stored energy back from a full gain or from its logarithm, and
 * the choice and text of the gain form. Each test loads a catalogue entry, takes its saturation
 * fluence, sets the rod's size and then calls one relation. This order matters because the
 * exponent and stored energy read both the fluence and the area. The failure table checks that a
 * relation which raises an arithmetic error leaves its result member as it was.
 */
#include "raylith/physics/gain_relations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "error_class.h"
#include "physics_fixture.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"

namespace raylith {
namespace {

class GainRelationsTest : public testing::PhysicsTest {
 protected:
  // Copies the entry's values into medium, which ComputeSaturationFluence then reads.
  void Load(int entry) { medium = MediumValuesAt(media, entry); }
  // Sets the diameter and derives the area from it at once, so the gain and energy relations that
  // read rod_area see a matching pair.
  void AreaOfDiameter(double d) {
    rod.rod_diameter = d;
    ComputeRodArea(rod);
  }
};

// For entry 0, Es = hv_las / sigma_las = 1.8665413533834586e-19 / 8.8e-19 = 0.212106971975393.
TEST_F(GainRelationsTest, WorkedValuesOfTheFirstMedium) {
  Load(0);
  const double es = ComputeSaturationFluence(medium);
  EXPECT_EQ(es, 0.21210697197539302);

  AreaOfDiameter(0.5);
  // 3.1415926 * 0.5² / 4 = 0.1963495375, so the area uses the seven-digit constant.
  EXPECT_EQ(FormatGeneral(rod.rod_area, format), "0.1963495375");
  EXPECT_NE(rod.rod_area, 0.19634954084936207);  // what pi would give

  const struct {
    double stored_energy;
    double gain_exponent;
    GainForm form;
    const char* text;
  } cases[] = {
      {1, 24.01127232351418, GainForm::kFullGain, "26789405349.2712"},
      {4, 96.04508929405672, GainForm::kLogarithm, "96.0450892940567"},
      {0, 0, GainForm::kFullGain, "1"},
  };
  for (const auto& c : cases) {
    rod.stored_energy = c.stored_energy;
    ComputeGainExponent(rod, es);
    EXPECT_EQ(rod.gain_exponent, c.gain_exponent) << c.stored_energy;
    const GainForm form = ChooseGainForm(rod.gain_exponent);
    EXPECT_EQ(form, c.form) << c.stored_energy;
    EXPECT_EQ(FormatGainValue(form, rod.gain_exponent, format), c.text) << c.stored_energy;
  }

  // Here a full gain of 10 gives the exponent ln 10 = 2.302585, and the stored energy is 2.302585
  // * Es * A = 0.0958960.
  ComputeStoredEnergy(rod, es, ParseDecimal("10", format));
  EXPECT_EQ(rod.gain_exponent, 2.302585092994046);
  EXPECT_EQ(rod.stored_energy, 0.09589600509170561);
  EXPECT_EQ(FormatGeneral(rod.stored_energy, format), "0.0958960050917056");
  ComputeStoredEnergy(rod, es, ParseDecimal("26789405349.2712", format));
  EXPECT_EQ(FormatGeneral(rod.stored_energy, format), "1");
  // A full gain of 1 means no gain at all, so both the exponent and the energy come back as zero
  // rather than as an error.
  ComputeStoredEnergy(rod, es, ParseDecimal("1", format));
  EXPECT_EQ(rod.gain_exponent, 0.0);
  EXPECT_EQ(rod.stored_energy, 0.0);
}

TEST_F(GainRelationsTest, DiameterAndAreaBothWays) {
  rod.rod_area = 1;
  ComputeRodDiameter(rod);
  EXPECT_EQ(rod.rod_diameter, 1.1283791767195495);
  EXPECT_EQ(FormatGeneral(rod.rod_diameter, format), "1.12837917671955");
  ComputeRodArea(rod);
  EXPECT_EQ(rod.rod_area, 1.0);

  AreaOfDiameter(0.5);
  ComputeRodDiameter(rod);
  EXPECT_EQ(rod.rod_diameter, 0.5);

  // 3.1415926 held in extended precision: a binary64 constant would give
  // 0.00031415926000000004.
  AreaOfDiameter(0.02);
  EXPECT_EQ(rod.rod_area, 0.00031415926);

  // The area is taken from the square of the diameter, so a negative diameter gives the same area
  // as its magnitude.
  AreaOfDiameter(-0.5);
  EXPECT_EQ(FormatGeneral(rod.rod_area, format), "0.1963495375");

  // Zero area maps to zero diameter without raising an error.
  rod.rod_area = 0;
  ComputeRodDiameter(rod);
  EXPECT_EQ(rod.rod_diameter, 0.0);
}

TEST_F(GainRelationsTest, RubyWorkedValues) {
  Load(4);
  const double es = ComputeSaturationFluence(medium);
  // Ruby's Es is 2.8616714697406336e-19 / 2.5e-20 = 11.4467, and E = 1 gives the exponent 1 /
  // (11.4467 * 0.19635) = 0.44493, which shows as e^0.44493 = 1.5604.
  EXPECT_EQ(es, 11.446685878962535);
  AreaOfDiameter(0.5);
  rod.stored_energy = 1;
  ComputeGainExponent(rod, es);
  EXPECT_EQ(rod.gain_exponent, 0.444928629969424);
  EXPECT_EQ(FormatGainValue(ChooseGainForm(rod.gain_exponent), rod.gain_exponent, format), "1.5603788275739");
}

// An exponent of 82 or more switches to the logarithm form, and anything smaller is shown as the
// full gain itself.
TEST_F(GainRelationsTest, FormThresholdAt82) {
  rod.gain_exponent = 82;
  EXPECT_EQ(ChooseGainForm(rod.gain_exponent), GainForm::kLogarithm);
  EXPECT_EQ(FormatGainValue(GainForm::kLogarithm, rod.gain_exponent, format), "82");

  // The largest double below 82 still gives a full gain, e^82 ≈ 4.09E35, so the switch comes at
  // exactly 82.
  rod.gain_exponent = std::nextafter(82.0, 0.0);
  EXPECT_EQ(ChooseGainForm(rod.gain_exponent), GainForm::kFullGain);
  const std::string just_below = FormatGainValue(GainForm::kFullGain, rod.gain_exponent, format);
  EXPECT_EQ(just_below.substr(0, 4), "4.09");
  EXPECT_EQ(just_below.substr(just_below.size() - 3), "E35");

  rod.gain_exponent = -1;
  EXPECT_EQ(ChooseGainForm(rod.gain_exponent), GainForm::kFullGain);
  EXPECT_EQ(FormatGainValue(GainForm::kFullGain, rod.gain_exponent, format), "0.367879441171442");

  rod.gain_exponent = std::numeric_limits<double>::infinity();
  EXPECT_EQ(ChooseGainForm(rod.gain_exponent), GainForm::kLogarithm);
  EXPECT_EQ(FormatGainValue(GainForm::kLogarithm, rod.gain_exponent, format), "+Inf");

  // ChooseGainForm picks the full gain here, and e^-1e6 comes out as 0 with no error raised.
  rod.gain_exponent = -1e6;  // underflows quietly
  EXPECT_EQ(FormatGainValue(ChooseGainForm(rod.gain_exponent), rod.gain_exponent, format), "0");

  EXPECT_EQ(GainFormCaption(GainForm::kFullGain), "full gain");
  EXPECT_EQ(GainFormCaption(GainForm::kLogarithm), "ln(full gain)");
}

TEST_F(GainRelationsTest, LogarithmFormReadsTheExponentItself) {
  Load(0);
  const double es = ComputeSaturationFluence(medium);
  AreaOfDiameter(0.5);
  ComputeStoredEnergyFromExponent(rod, es, ParseDecimal("96.0450892940567", format));
  EXPECT_EQ(rod.gain_exponent, 96.0450892940567);
  EXPECT_EQ(FormatGeneral(rod.stored_energy, format), "4");
}

using testing::ErrorClass;
using testing::ErrorClassOf;

// Every member starts with this value, so any member a failing call wrote is seen to differ from
// it.
constexpr double kPrevious = 123.0;  // what every member holds before the failing call
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct FailureCase {
  const char* name;
  RodState before;  // members not named as kPrevious
  std::function<void()> operation;
  ErrorClass error;
  RodState after;
};

// The `after` column records which members a failing call changes. For ComputeStoredEnergy the
// gain exponent is already written when the energy step fails: it holds ln 1e300 = 690.7755, or
// the typed 0 or -2, while stored_energy keeps kPrevious.
TEST_F(GainRelationsTest, FailuresLeaveTheTargetMemberUntouched) {
  Load(0);
  const double es = ComputeSaturationFluence(medium);
  const double p = kPrevious;
  const FailureCase cases[] = {
      {"area of a huge diameter",
       {2e154, p, p, p, p},
       [&] { ComputeRodArea(rod); },
       ErrorClass::kOverflow,
       {2e154, p, p, p, p}},
      {"diameter of a negative area",
       {p, -1, p, p, p},
       [&] { ComputeRodDiameter(rod); },
       ErrorClass::kInvalidOp,
       {p, -1, p, p, p}},
      {"gain of zero area",
       {p, 0, 1, p, p},
       [&] { ComputeGainExponent(rod, es); },
       ErrorClass::kZeroDivide,
       {p, 0, 1, p, p}},
      {"gain of zero area and energy",
       {p, 0, 0, p, p},
       [&] { ComputeGainExponent(rod, es); },
       ErrorClass::kInvalidOp,
       {p, 0, 0, p, p}},
      {"gain beyond binary64",
       {p, 1e-300, 1e300, p, p},
       [&] { ComputeGainExponent(rod, es); },
       ErrorClass::kOverflow,
       {p, 1e-300, 1e300, p, p}},
      {"full gain beyond binary64",
       {p, 1, p, p, p},
       [&] { ComputeStoredEnergy(rod, es, ParseDecimal("1e400", format)); },
       ErrorClass::kOverflow,
       {p, 1, p, p, p}},
      {"full gain 0",
       {p, 1, p, p, p},
       [&] { ComputeStoredEnergy(rod, es, ParseDecimal("0", format)); },
       ErrorClass::kZeroDivide,
       {p, 1, p, 0, p}},
      {"negative full gain",
       {p, 1, p, p, p},
       [&] { ComputeStoredEnergy(rod, es, ParseDecimal("-2", format)); },
       ErrorClass::kInvalidOp,
       {p, 1, p, -2, p}},
      {"stored energy beyond binary64",
       {p, 1e308, p, p, p},
       [&] { ComputeStoredEnergy(rod, es, ParseDecimal("1e300", format)); },
       ErrorClass::kOverflow,
       {p, 1e308, p, 690.7755278982137, p}},
      {"exponent beyond binary64",
       {p, 1, p, p, p},
       [&] { ComputeStoredEnergyFromExponent(rod, es, ParseDecimal("1e999", format)); },
       ErrorClass::kOverflow,
       {p, 1, p, p, p}},
      {"form of a NaN",
       {p, p, p, kNaN, p},
       [&] { ChooseGainForm(rod.gain_exponent); },
       ErrorClass::kInvalidOp,
       {p, p, p, kNaN, p}},
      {"full gain of minus infinity",
       {p, p, p, -kInf, p},
       [&] { FormatGainValue(GainForm::kFullGain, rod.gain_exponent, format); },
       ErrorClass::kInvalidOp,
       {p, p, p, -kInf, p}},
  };
  for (const FailureCase& c : cases) {
    rod = c.before;
    EXPECT_EQ(ErrorClassOf(c.operation), c.error) << c.name;
    // NaN never compares equal to itself, so the NaN rows need this looser test.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    EXPECT_TRUE(same(rod.rod_diameter, c.after.rod_diameter)) << c.name;
    EXPECT_TRUE(same(rod.rod_area, c.after.rod_area)) << c.name;
    EXPECT_TRUE(same(rod.stored_energy, c.after.stored_energy)) << c.name;
    EXPECT_TRUE(same(rod.gain_exponent, c.after.gain_exponent)) << c.name;
  }
}

// These parsed values raise no error: NaN and +Inf run through the logarithm and the product into
// both members.
TEST_F(GainRelationsTest, NaNAndInfinityPassThroughTheArithmetic) {
  Load(0);
  const double es = ComputeSaturationFluence(medium);
  rod.rod_area = 1;
  ComputeStoredEnergy(rod, es, ParseDecimal("Nan", format));
  EXPECT_TRUE(std::isnan(rod.gain_exponent));
  EXPECT_TRUE(std::isnan(rod.stored_energy));
  ComputeStoredEnergy(rod, es, ParseDecimal("Inf", format));
  EXPECT_EQ(rod.gain_exponent, kInf);
  EXPECT_EQ(rod.stored_energy, kInf);
}

}  // namespace
}  // namespace raylith
