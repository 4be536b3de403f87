#include "raylith/physics/absorbed_pump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics_fixture.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/parse.h"

namespace raylith {
namespace {

class AbsorbedPumpTest : public testing::PhysicsTest {
 protected:
  void Setup(int entry, double diameter, double stored_energy) {
    medium = MediumValuesAt(media, entry);
    rod.rod_diameter = diameter;
    ComputeRodArea(rod);
    rod.stored_energy = stored_energy;
  }
  // A rod length read from text, counting how often it was asked for.
  RodLengthSource LengthText(std::string text) {
    return [this, text] {
      ++length_reads_;
      return ParseDecimal(text, format);
    };
  }
  int length_reads_ = 0;
};

TEST_F(AbsorbedPumpTest, WorkedValues) {
  const struct {
    int entry;
    double stored_energy;
    double energy;
    double power;
    const char* energy_caption;
    const char* power_caption;
  } cases[] = {
      {0, 1, 1.6460396039603962, 6584.158415841584, "1.6 J", "6.6E3 W"},
      {0, 0.9, 1.4814356435643565, 5925.742574257426, "1.5 J", "5.9E3 W"},
      {8, 1, 1.0856225809496838, 271405645.2374209, "1.1 J", "2.7E8 W"},
      {4, 1, 9.478820892967521, 3159.606964322507, "9.5 J", "3.2E3 W"},
      {4, 2.1, 11.21382089296752, 3737.94029765584, "11 J", "3.7E3 W"},
      {4, 0, 7.901548165694794, 2633.8493885649314, "7.9 J", "2.6E3 W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry << ", stored energy " << c.stored_energy);
    Setup(c.entry, 0.5, c.stored_energy);
    ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
    EXPECT_EQ(rod.absorbed_pump_energy, c.energy);
    EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), c.energy_caption);
    EXPECT_EQ(AbsorbedPumpPowerCaption(medium, rod, format), c.power_caption);
    EXPECT_EQ(AbsorbedPumpPower(medium, rod), c.power);
  }
}

TEST_F(AbsorbedPumpTest, RodLengthIsReadOnlyForThreeLevelMedia) {
  Setup(0, 0.5, 1);
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("not a number"));
  EXPECT_EQ(length_reads_, 0);
  EXPECT_EQ(rod.absorbed_pump_energy, 1.6460396039603962);

  Setup(4, 0.5, 1);
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
  EXPECT_EQ(length_reads_, 1);
}

TEST_F(AbsorbedPumpTest, BadRodLengthFailsAfterTheFirstStore) {
  Setup(4, 0.5, 1);
  rod.absorbed_pump_energy = 42;
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("ten")), EConvertError);
  EXPECT_EQ(rod.absorbed_pump_energy, 1.261818181818182);  // the first term
}

TEST_F(AbsorbedPumpTest, OverflowKeepsThePreviousStore) {
  Setup(0, 0.5, 1.5e308);
  rod.absorbed_pump_energy = 42;
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10")), EOverflow);
  EXPECT_EQ(rod.absorbed_pump_energy, 42);

  Setup(4, 0.5, 1);
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("1e400")), EOverflow);  // at the rod length's store
  EXPECT_EQ(rod.absorbed_pump_energy, 1.261818181818182);

  Setup(4, 1e150, 1);
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("1e10")), EOverflow);  // at the sum's store
  EXPECT_EQ(rod.absorbed_pump_energy, 1.261818181818182);
}

TEST_F(AbsorbedPumpTest, PowerOverflowsOnlyAtItsOwnRounding) {
  Setup(8, 0.5, 1e300);  // tau_las 4e-9
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
  EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), "1.1E300 J");
  EXPECT_THROW(AbsorbedPumpPowerCaption(medium, rod, format), EOverflow);
}

TEST_F(AbsorbedPumpTest, SpecialValuesPassThrough) {
  Setup(4, 0.5, 1);
  rod.stored_energy = std::nan("");
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
  EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), "Nan J");
  EXPECT_EQ(AbsorbedPumpPowerCaption(medium, rod, format), "Nan W");

  Setup(0, 0.5, -1);
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("10"));
  EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), "-1.6 J");
  EXPECT_EQ(AbsorbedPumpPowerCaption(medium, rod, format), "-6.6E3 W");

  Setup(4, 0.5, 1);
  rod.rod_area = INFINITY;
  EXPECT_THROW(ComputeAbsorbedPumpEnergy(medium, rod, LengthText("0")), EInvalidOp);
}

TEST_F(AbsorbedPumpTest, ZeroRodLengthRoundsTheFirstQuotientOnce) {
  // With a stored energy of 0.3 the first term 0.3785454545454545 is rounded
  // before the division by 0.8; the four-level formula, which keeps it in
  // extended precision, would end in 0.4731818181818182.
  Setup(4, 0.5, 0.3);
  ComputeAbsorbedPumpEnergy(medium, rod, LengthText("0"));
  EXPECT_EQ(rod.absorbed_pump_energy, 0.47318181818181815);
  EXPECT_EQ(length_reads_, 1);
}

}  // namespace
}  // namespace raylith
