// A user's medium with the constants of a built-in entry must show every
// digit the built-in entry shows.
#include <gtest/gtest.h>

#include <string>

#include "media_file_case.h"
#include "medium_report_lines.h"
#include "physics_fixture.h"
#include "raylith/media_file/media_file.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/absorbed_pump.h"
#include "raylith/physics/parameter_report.h"

namespace raylith {
namespace {

class UserMediumTest : public testing::PhysicsTest {
 protected:
  // The one medium of a file, loaded as the window loads a medium.
  void Load(const std::string& file) {
    contents_ = ParseMediaFile("media.toml", file);
    ASSERT_TRUE(contents_.problems.empty()) << contents_.problems.front();
    ASSERT_EQ(contents_.media.size(), 1u);
    medium = MediumValues(AsCatalogueEntry(contents_.media.front()));
  }
  // Pump for a rod of 0.5 cm holding `stored_energy`, 10 cm long.
  void Pump(double stored_energy) {
    rod.rod_diameter = 0.5;
    ComputeRodArea(rod);
    rod.stored_energy = stored_energy;
    ComputeAbsorbedPumpEnergy(medium, rod, [this] {
      ++length_reads_;
      return ParseDecimal("10", format);
    });
  }

  MediaFileContents contents_;
  int length_reads_ = 0;
};

// The first built-in entry, "YAG:Nd (Good Quality)", as a user would copy it.
constexpr const char* kYagCopy =
    "[[medium]]\n"
    "name = \"My YAG\"\n"
    "sigma_las = 8.8e-19\n"
    "lambda_las = 1.064e-6\n"
    "tau_las = 2.5e-4\n"
    "lambda_pump = 8.08e-7\n";

TEST_F(UserMediumTest, ACopyOfTheFirstEntryShowsItsReportDigitForDigit) {
  Load(kYagCopy);
  EXPECT_EQ(medium.hv_las, 1.8665413533834586e-19);
  const auto lines = MediumParameterLines(medium, format);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lines[i], testing::kMediumReportLines[0][i]) << "line " << i + 1;
  EXPECT_EQ(AsCatalogueEntry(contents_.media.front()).list_text, "My YAG");
}

TEST_F(UserMediumTest, ACopyOfTheFirstEntryPumpsAsItDoes) {
  Load(kYagCopy);
  EXPECT_EQ(ComputeSaturationFluence(medium), 0.21210697197539302);  // as for the built-in entry
  Pump(1);
  EXPECT_EQ(length_reads_, 0) << "a four-level medium asked for the rod length";
  EXPECT_EQ(rod.absorbed_pump_energy, 1.6460396039603962);
  EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), "1.6 J");
  EXPECT_EQ(AbsorbedPumpPowerCaption(medium, rod, format), "6.6E3 W");
}

TEST_F(UserMediumTest, AThreeLevelCopyOfRubyTakesTheRodLength) {
  Load(
      "[[medium]]\n"
      "name = \"My ruby\"\n"
      "sigma_las = 2.5e-20\n"
      "lambda_las = 6.94e-7\n"
      "tau_las = 3e-3\n"
      "lambda_pump = 5.5e-7\n"
      "pump_loss = 0.2\n"
      "level_count = 3\n");
  const auto lines = MediumParameterLines(medium, format);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lines[i], testing::kMediumReportLines[4][i]) << "line " << i + 1;
  Pump(1);
  EXPECT_EQ(length_reads_, 1);
  EXPECT_EQ(rod.absorbed_pump_energy, 9.478820892967521);
  EXPECT_EQ(AbsorbedPumpEnergyCaption(rod, format), "9.5 J");
  EXPECT_EQ(AbsorbedPumpPowerCaption(medium, rod, format), "3.2E3 W");
}

TEST_F(UserMediumTest, ConstantsOfItsOwn) {
  // hv = 1.986e-25 J m / 8e-7 m = 2.4825e-19 J = 1.5515625 eV at 1.6e-19 J/eV;
  // Es = hv / 3e-19 cm^2 = 0.8275 J/cm^2; Is = Es / 3.2e-6 s = 258593.75 W/cm^2.
  Load(testing::ValidMedium("Ti:sapphire"));
  const auto lines = MediumParameterLines(medium, format);
  EXPECT_EQ(lines[0], "sigma_las=3E-19cm^2");
  EXPECT_EQ(lines[1], "lambda_las=800nm");
  EXPECT_EQ(lines[2], "tau_las=3.2E-6sec");
  EXPECT_EQ(lines[3], "tau_las=3.2mcs");
  EXPECT_EQ(lines[4], "hv_las=2.4825E-19J");
  EXPECT_EQ(lines[5], "hv_las=1.5515625eV");
  EXPECT_EQ(lines[6], "Es=0.8275J/cm^2");
  EXPECT_EQ(lines[7], "Is=258593.75W/cm^2");
}

// The list the window shows: the built-in media, then the file's, each with
// its source, in texts of the list's own.
TEST_F(UserMediumTest, TheListFollowsTheCatalogueWithTheFilesMedia) {
  MediumList list;
  {
    const MediaFileContents contents =
        ParseMediaFile("media.toml", std::string(kYagCopy) + testing::MediumWith("name", "\"Ti:sapphire\""));
    ASSERT_TRUE(contents.problems.empty()) << contents.problems.front();
    list = MediumListWith(contents.media);
  }
  ASSERT_EQ(list.size(), 21u);
  EXPECT_EQ(list[18].list_text, "GSGG:Cr:Nd @1.06 um");
  EXPECT_EQ(list[19].list_text, "My YAG");
  EXPECT_EQ(list[20].list_text, "Ti:sapphire");
  EXPECT_EQ(list.Source(19), "");
  EXPECT_EQ(list.Source(20), "data sheet");
  EXPECT_EQ(MediumValuesAt(list, 19).hv_las, 1.8665413533834586e-19);
  EXPECT_EQ(MediumParameterLines(MediumValuesAt(list, 20), format)[4], "hv_las=2.4825E-19J");
  EXPECT_EQ(MediumListWith({}).Entries().data(), MediumCatalogue.data());
}

}  // namespace
}  // namespace raylith
