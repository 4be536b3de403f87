// The amplifier window's model and raylith-calc amplify, digit for digit:
// the same rod and pulse give the same csv, pass by pass and for the whole
// run, over a table of media, rods and pulses.
#include <gtest/gtest.h>

#include "calc_run.h"
#include "raylith/screen/amplifier_screen.h"
#include "raylith/screen/rod_row.h"

namespace raylith::testing {
namespace {

struct Case {
  std::int32_t medium;  // index in the list; raylith-calc's position is one more
  std::string diameter;
  std::string stored_energy;
  std::string input_energy;
  std::string passes;
  std::string transmission;
};

// Each row covers a different case: one or more passes, loss, zero input, many passes and a
// negative stored energy.
const Case kCases[] = {
    {0, "0.6", "2", "0.1", "1", "1"},
    {0, "0.6", "2", "0.1", "2", "1"},
    {4, "0.8", "3", "0.5", "2", "0.9"},
    {4, "0.5", "0.01", "0", "3", "1"},      // no input: no energy gain
    {2, "1.2", "40", "1E-6", "17", "0.8"},  // deep in the small-signal regime first
    {9, "2", "0.3", "5", "4", "0.95"},      // a gas laser
    {13, "0.3", "1E-3", "1E-3", "1000", "0.99"},
    {18, "0.25", "-0.5", "0.2", "3", "1"},  // an absorbing rod
};

// Builds the window's model the way the window does: a rod row from the starting screen for the
// medium, then the rod screen and its error passed through ToolRodAfterAction and TakeRod, then
// the inputs set and InputsEdited called.
AmplifierScreen ModelOf(const Case& c, NumberFormatSettings format) {
  RodEntries entries;
  entries.diameter = c.diameter;
  entries.stored_energy = c.stored_energy;
  const RodRow rod = ComputeRodRow(RodScreen::Starting(MediumList(), format, c.medium), entries);
  AmplifierScreen a = AmplifierScreen::Starting(format);
  TakeRod(a, ToolRodAfterAction(rod.screen, rod.error));
  a.inputs = {c.input_energy, c.passes, c.transmission};
  InputsEdited(a);
  return a;
}

// The medium is passed as a position, its index plus one, and the csv format is fixed so the
// output can be compared as text.
std::vector<std::string> Options(const Case& c) {
  return {"amplify",         std::to_string(c.medium + 1),
          "--diameter",      c.diameter,
          "--stored-energy", c.stored_energy,
          "--input-energy",  c.input_energy,
          "--passes",        c.passes,
          "--transmission",  c.transmission,
          "--format",        "csv"};
}

TEST(AmplifierScreenRows, ThePassTableIsRaylithCalcsCsv) {
  for (const Case& c : kCases) {
    const AmplifierScreen a = ModelOf(c, kDecimalPointFormat);
    // The model must have a current result; otherwise the failure shows its missing message.
    ASSERT_TRUE(a.current) << c.diameter << " " << a.missing.value_or("");
    std::vector<std::string> options = Options(c);
    options.push_back("--each-pass");
    // With --each-pass, raylith-calc prints the pass table that PassTableCsv must equal character
    // for character.
    const CalcRun run = RunCalc(options);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(PassTableCsv(a), run.out) << c.medium << " " << c.diameter;
  }
}

TEST(AmplifierScreenRows, TheWholeRunIsRaylithCalcsRow) {
  for (const Case& c : kCases) {
    const AmplifierScreen a = ModelOf(c, kDecimalPointFormat);
    const CalcRun run = RunCalc(Options(c));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = run.Lines();
    // Without --each-pass the output is a header plus one row per point, and this one point gives
    // exactly two lines.
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> keys = SplitCsv(lines[0]);
    const std::vector<std::string> fields = SplitCsv(lines[1]);
    ASSERT_EQ(keys.size(), fields.size());
    const AmplifierTexts& t = a.whole_run_texts;
    const std::pair<const char*, std::string> shown[] = {
        {"area", a.rod_texts.area},
        {"stored_energy", a.rod_texts.stored_energy},
        {"saturation_fluence", a.rod_texts.saturation_fluence},
        {"ln_small_signal_gain", a.rod_texts.ln_small_signal_gain},
        {"output_energy", t[AmplifierIndex("output_energy")].value_or("")},
        {"energy_gain", t[AmplifierIndex("energy_gain")].value_or("")},
        {"extracted_energy", t[AmplifierIndex("extracted_energy")].value_or("")},
        {"extraction_efficiency", t[AmplifierIndex("extraction_efficiency")].value_or("")},
        {"stored_energy_left", t[AmplifierIndex("stored_energy_left")].value_or("")},
        {"ln_gain_left", t[AmplifierIndex("ln_gain_left")].value_or("")},
        {"input_fluence", t[AmplifierIndex("input_fluence")].value_or("")},
        {"output_fluence", t[AmplifierIndex("output_fluence")].value_or("")},
    };
    for (const auto& [key, text] : shown) {
      // Fields are found by key, so the test does not depend on column order. A missing key gives
      // keys.size(), which the next assertion rejects.
      const auto at = std::find(keys.begin(), keys.end(), key) - keys.begin();
      ASSERT_LT(static_cast<std::size_t>(at), keys.size()) << key;
      EXPECT_EQ(text, fields[static_cast<std::size_t>(at)]) << key << " of medium " << c.medium;
    }
  }
}

// The window reads and writes the locale's separator; the csv, like
// raylith-calc's, has "." whatever the locale.
TEST(AmplifierScreenRows, TheCsvHasAPointInACommaLocale) {
  // The model reads and shows values with ',' as the decimal separator, while raylith-calc in the
  // same locale must still write '.' in its csv.
  const AmplifierScreen a = ModelOf({4, "0,8", "3", "0,5", "2", "0,9"}, {',', '.'});
  EXPECT_EQ(a.whole_run_texts[AmplifierIndex("output_energy")], "1,03038079700506");
  std::vector<std::string> options = Options({4, "0.8", "3", "0.5", "2", "0.9"});
  options.push_back("--each-pass");
  const CalcRun run = RunCalc(options, FixedLocale(u',', u'.'));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(PassTableCsv(a), run.out);
  // The field sits between two commas in the csv, so a comma decimal separator would have split
  // it.
  EXPECT_NE(run.out.find(",1.03038079700506,"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace raylith::testing
