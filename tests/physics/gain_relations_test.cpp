#include "raylith/physics/gain_relations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "error_class.h"
#include "physics_fixture.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"

namespace raylith {
namespace {

class GainRelationsTest : public testing::PhysicsTest {
 protected:
  void Load(int entry) { ActiveMedium = LoadMedium(entry); }
  void AreaOfDiameter(double d) {
    RodValues.rod_diameter = d;
    ComputeRodArea();
  }
};

TEST_F(GainRelationsTest, WorkedValuesOfTheFirstMedium) {
  Load(0);
  const double es = ComputeSaturationFluence();
  EXPECT_EQ(es, 0.21210697197539302);

  AreaOfDiameter(0.5);
  EXPECT_EQ(FormatGeneral(RodValues.rod_area), "0.1963495375");
  EXPECT_NE(RodValues.rod_area, 0.19634954084936207);  // what pi would give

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
    RodValues.stored_energy = c.stored_energy;
    ComputeGainExponent(es);
    EXPECT_EQ(RodValues.gain_exponent, c.gain_exponent) << c.stored_energy;
    const GainForm form = ChooseGainForm();
    EXPECT_EQ(form, c.form) << c.stored_energy;
    EXPECT_EQ(FormatGainValue(form), c.text) << c.stored_energy;
  }

  ComputeStoredEnergy(es, ParseDecimal("10"));
  EXPECT_EQ(RodValues.gain_exponent, 2.302585092994046);
  EXPECT_EQ(RodValues.stored_energy, 0.09589600509170561);
  EXPECT_EQ(FormatGeneral(RodValues.stored_energy), "0.0958960050917056");
  ComputeStoredEnergy(es, ParseDecimal("26789405349.2712"));
  EXPECT_EQ(FormatGeneral(RodValues.stored_energy), "1");
  ComputeStoredEnergy(es, ParseDecimal("1"));
  EXPECT_EQ(RodValues.gain_exponent, 0.0);
  EXPECT_EQ(RodValues.stored_energy, 0.0);
}

TEST_F(GainRelationsTest, DiameterAndAreaBothWays) {
  RodValues.rod_area = 1;
  ComputeRodDiameter();
  EXPECT_EQ(RodValues.rod_diameter, 1.1283791767195495);
  EXPECT_EQ(FormatGeneral(RodValues.rod_diameter), "1.12837917671955");
  ComputeRodArea();
  EXPECT_EQ(RodValues.rod_area, 1.0);

  AreaOfDiameter(0.5);
  ComputeRodDiameter();
  EXPECT_EQ(RodValues.rod_diameter, 0.5);

  // 3.1415926 held in extended precision: a binary64 constant would give
  // 0.00031415926000000004.
  AreaOfDiameter(0.02);
  EXPECT_EQ(RodValues.rod_area, 0.00031415926);

  AreaOfDiameter(-0.5);
  EXPECT_EQ(FormatGeneral(RodValues.rod_area), "0.1963495375");

  RodValues.rod_area = 0;
  ComputeRodDiameter();
  EXPECT_EQ(RodValues.rod_diameter, 0.0);
}

TEST_F(GainRelationsTest, RubyWorkedValues) {
  Load(4);
  const double es = ComputeSaturationFluence();
  EXPECT_EQ(es, 11.446685878962535);
  AreaOfDiameter(0.5);
  RodValues.stored_energy = 1;
  ComputeGainExponent(es);
  EXPECT_EQ(RodValues.gain_exponent, 0.444928629969424);
  EXPECT_EQ(FormatGainValue(ChooseGainForm()), "1.5603788275739");
}

TEST_F(GainRelationsTest, FormThresholdAt82) {
  RodValues.gain_exponent = 82;
  EXPECT_EQ(ChooseGainForm(), GainForm::kLogarithm);
  EXPECT_EQ(FormatGainValue(GainForm::kLogarithm), "82");

  RodValues.gain_exponent = std::nextafter(82.0, 0.0);
  EXPECT_EQ(ChooseGainForm(), GainForm::kFullGain);
  EXPECT_EQ(FormatGainValue(GainForm::kFullGain).substr(0, 4), "4.09");
  EXPECT_EQ(FormatGainValue(GainForm::kFullGain).substr(FormatGainValue(GainForm::kFullGain).size() - 3), "E35");

  RodValues.gain_exponent = -1;
  EXPECT_EQ(ChooseGainForm(), GainForm::kFullGain);
  EXPECT_EQ(FormatGainValue(GainForm::kFullGain), "0.367879441171442");

  RodValues.gain_exponent = std::numeric_limits<double>::infinity();
  EXPECT_EQ(ChooseGainForm(), GainForm::kLogarithm);
  EXPECT_EQ(FormatGainValue(GainForm::kLogarithm), "+Inf");

  RodValues.gain_exponent = -1e6;  // underflows quietly
  EXPECT_EQ(FormatGainValue(ChooseGainForm()), "0");

  EXPECT_EQ(GainFormCaption(GainForm::kFullGain), "full gain");
  EXPECT_EQ(GainFormCaption(GainForm::kLogarithm), "ln(full gain)");
}

TEST_F(GainRelationsTest, LogarithmFormReadsTheExponentItself) {
  Load(0);
  const double es = ComputeSaturationFluence();
  AreaOfDiameter(0.5);
  ComputeStoredEnergyFromExponent(es, ParseDecimal("96.0450892940567"));
  EXPECT_EQ(RodValues.gain_exponent, 96.0450892940567);
  EXPECT_EQ(FormatGeneral(RodValues.stored_energy), "4");
}

using testing::ErrorClass;
using testing::ErrorClassOf;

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

TEST_F(GainRelationsTest, FailuresLeaveTheTargetMemberUntouched) {
  Load(0);
  const double es = ComputeSaturationFluence();
  const double p = kPrevious;
  const FailureCase cases[] = {
      {"area of a huge diameter",
       {2e154, p, p, p, p},
       [] { ComputeRodArea(); },
       ErrorClass::kOverflow,
       {2e154, p, p, p, p}},
      {"diameter of a negative area",
       {p, -1, p, p, p},
       [] { ComputeRodDiameter(); },
       ErrorClass::kInvalidOp,
       {p, -1, p, p, p}},
      {"gain of zero area",
       {p, 0, 1, p, p},
       [&] { ComputeGainExponent(es); },
       ErrorClass::kZeroDivide,
       {p, 0, 1, p, p}},
      {"gain of zero area and energy",
       {p, 0, 0, p, p},
       [&] { ComputeGainExponent(es); },
       ErrorClass::kInvalidOp,
       {p, 0, 0, p, p}},
      {"gain beyond binary64",
       {p, 1e-300, 1e300, p, p},
       [&] { ComputeGainExponent(es); },
       ErrorClass::kOverflow,
       {p, 1e-300, 1e300, p, p}},
      {"full gain beyond binary64",
       {p, 1, p, p, p},
       [&] { ComputeStoredEnergy(es, ParseDecimal("1e400")); },
       ErrorClass::kOverflow,
       {p, 1, p, p, p}},
      {"full gain 0",
       {p, 1, p, p, p},
       [&] { ComputeStoredEnergy(es, ParseDecimal("0")); },
       ErrorClass::kZeroDivide,
       {p, 1, p, 0, p}},
      {"negative full gain",
       {p, 1, p, p, p},
       [&] { ComputeStoredEnergy(es, ParseDecimal("-2")); },
       ErrorClass::kInvalidOp,
       {p, 1, p, -2, p}},
      {"stored energy beyond binary64",
       {p, 1e308, p, p, p},
       [&] { ComputeStoredEnergy(es, ParseDecimal("1e300")); },
       ErrorClass::kOverflow,
       {p, 1e308, p, 690.7755278982137, p}},
      {"exponent beyond binary64",
       {p, 1, p, p, p},
       [&] { ComputeStoredEnergyFromExponent(es, ParseDecimal("1e999")); },
       ErrorClass::kOverflow,
       {p, 1, p, p, p}},
      {"form of a NaN", {p, p, p, kNaN, p}, [] { ChooseGainForm(); }, ErrorClass::kInvalidOp, {p, p, p, kNaN, p}},
      {"full gain of minus infinity",
       {p, p, p, -kInf, p},
       [] { FormatGainValue(GainForm::kFullGain); },
       ErrorClass::kInvalidOp,
       {p, p, p, -kInf, p}},
  };
  for (const FailureCase& c : cases) {
    RodValues = c.before;
    EXPECT_EQ(ErrorClassOf(c.operation), c.error) << c.name;
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    EXPECT_TRUE(same(RodValues.rod_diameter, c.after.rod_diameter)) << c.name;
    EXPECT_TRUE(same(RodValues.rod_area, c.after.rod_area)) << c.name;
    EXPECT_TRUE(same(RodValues.stored_energy, c.after.stored_energy)) << c.name;
    EXPECT_TRUE(same(RodValues.gain_exponent, c.after.gain_exponent)) << c.name;
  }
}

TEST_F(GainRelationsTest, NaNAndInfinityPassThroughTheArithmetic) {
  Load(0);
  const double es = ComputeSaturationFluence();
  RodValues.rod_area = 1;
  ComputeStoredEnergy(es, ParseDecimal("Nan"));
  EXPECT_TRUE(std::isnan(RodValues.gain_exponent));
  EXPECT_TRUE(std::isnan(RodValues.stored_energy));
  ComputeStoredEnergy(es, ParseDecimal("Inf"));
  EXPECT_EQ(RodValues.gain_exponent, kInf);
  EXPECT_EQ(RodValues.stored_energy, kInf);
}

}  // namespace
}  // namespace raylith
