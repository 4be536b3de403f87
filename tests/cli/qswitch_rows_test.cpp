// The rows of raylith-calc qswitch: the hand-worked pulse through the whole
// program, the optimum asked for and by default, below threshold, the pulse
// against time, every format, and the values it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "calc_run.h"

namespace raylith::testing {
namespace {

// The qswitch csv header in order. CsvRows compares the header line with this list exactly, so a
// column added, renamed or moved in the program must be changed here too. error comes last and is
// empty for a row that succeeded.
const std::vector<std::string> kQSwitchKeys = {"position",
                                               "medium",
                                               "diameter",
                                               "area",
                                               "stored_energy",
                                               "saturation_fluence",
                                               "ln_small_signal_gain",
                                               "gamma",
                                               "loss",
                                               "reflectivity",
                                               "cavity_length",
                                               "threshold_ratio",
                                               "energy_utilisation",
                                               "output_energy",
                                               "extraction_efficiency",
                                               "peak_power",
                                               "pulse_width_ns",
                                               "photon_lifetime_ns",
                                               "round_trip_time_ns",
                                               "output_fluence",
                                               "z",
                                               "optimum_reflectivity",
                                               "optimum_output_energy",
                                               "optimum_extraction_efficiency",
                                               "optimum_peak_power",
                                               "optimum_pulse_width_ns",
                                               "error"};

using Row = std::map<std::string, std::string>;

// Turns csv output into one map per data row, keyed by the header's names, and the first line must
// equal keys. Empty output yields no rows and skips the header check, so callers assert the row
// count themselves.
std::vector<Row> CsvRows(const CalcRun& run, const std::vector<std::string>& keys) {
  std::vector<Row> rows;
  const std::vector<std::string> lines = run.Lines();
  if (lines.empty()) return rows;
  EXPECT_EQ(SplitCsv(lines[0]), keys);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitCsv(lines[i]);
    // A field count that differs from the header's is reported, yet the row is still built from as
    // many fields as both have, so later checks give their own messages.
    EXPECT_EQ(fields.size(), keys.size()) << lines[i];
    Row row;
    for (std::size_t k = 0; k < fields.size() && k < keys.size(); ++k) row[keys[k]] = fields[k];
    rows.push_back(row);
  }
  return rows;
}

// Prepends the command and appends --format last, so the caller's arguments stay between them.
// args is taken by value and changed in place.
std::vector<std::string> WithCommand(std::vector<std::string> args, const char* format) {
  args.insert(args.begin(), "qswitch");
  args.insert(args.end(), {"--format", format});
  return args;
}

// Runs qswitch as csv and expects success with nothing on standard error. The rows are still
// returned on failure, so the caller's size assertion reports it.
std::vector<Row> QSwitch(std::vector<std::string> args) {
  const CalcRun run = RunCalc(WithCommand(std::move(args), "csv"));
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  return CsvRows(run, kQSwitchKeys);
}

// Checks only the listed columns and leaves the rest of the row free. row.at throws
// std::out_of_range for a key the row lacks, which gtest reports as a failure of the test.
void ExpectFields(const Row& row, const Row& expected) {
  for (const auto& [key, value] : expected) EXPECT_EQ(row.at(key), value) << key;
}

// The physics' worked case (50-digit decimal arithmetic by hand): g0 =
// ln 2 − ln 0.98, a 2 % loss, R = 0.5 and 30 cm give r = 2 and the
// textbook η(2); these columns do not depend on the stored energy, which
// the rod here computes from the gain typed.
TEST(QSwitchRows, WorkedValuesThroughTheProgram) {
  // The typed ln gain equals ln(1/(0.5 × 0.98)), matching coupler and loss together, and
  // threshold_ratio comes out 2. The other numbers tie up too. round_trip_time_ns 2.00138 is 60 cm
  // over the speed of light. photon_lifetime_ns is that time divided by 0.71335. z is 2 × 0.71335
  // / ln(1/0.98), which is 70.62.
  const std::vector<Row> rows = QSwitch({"1", "--area", "0.3", "--ln-gain", "0.7133498878774648", "--loss", "0.02",
                                         "--reflectivity", "0.5", "--cavity-length", "30"});
  ASSERT_EQ(rows.size(), 1u);
  // Values are compared as strings, so the program's printed digits must match exactly, not just
  // within a tolerance.
  ExpectFields(rows[0], {{"position", "1"},
                         {"medium", "YAG:Nd (Good Quality)"},
                         {"area", "0.3"},
                         {"gamma", "1"},
                         {"loss", "0.02"},
                         {"reflectivity", "0.5"},
                         {"cavity_length", "30"},
                         {"threshold_ratio", "2"},
                         {"energy_utilisation", "0.79681213002002"},
                         {"extraction_efficiency", "0.774245697301089"},
                         {"pulse_width_ns", "14.570812329779"},
                         {"photon_lifetime_ns", "2.80561419466109"},
                         {"round_trip_time_ns", "2.00138457118891"},
                         {"z", "70.6192369830413"},
                         {"optimum_reflectivity", "0.733322196907874"},
                         {"optimum_extraction_efficiency", "0.925554242576148"},
                         {"optimum_pulse_width_ns", "13.8990972785544"},
                         {"error", ""}});
}

// No --reflectivity, "optimum" and "OPTIMUM" all compute at R_opt: the
// coupler's columns are then the optimum's.
TEST(QSwitchRows, TheOptimumIsTheDefaultAndAWord) {
  // A rod given by diameter and stored energy, with no --reflectivity, which is the default case.
  const std::vector<std::string> rod = {"1",    "--diameter",      "0.6", "--stored-energy", "0.2", "--loss",
                                        "0.02", "--cavity-length", "30"};
  const std::vector<Row> by_default = QSwitch(rod);
  ASSERT_EQ(by_default.size(), 1u);
  const Row& row = by_default[0];
  // With no coupler given, each coupler column equals its optimum column.
  EXPECT_EQ(row.at("reflectivity"), row.at("optimum_reflectivity"));
  EXPECT_EQ(row.at("output_energy"), row.at("optimum_output_energy"));
  EXPECT_EQ(row.at("peak_power"), row.at("optimum_peak_power"));
  EXPECT_EQ(row.at("pulse_width_ns"), row.at("optimum_pulse_width_ns"));
  // The word is taken in either case, and the rows must equal the default's in every column, not
  // only the four above.
  for (const char* word : {"optimum", "OPTIMUM"}) {
    std::vector<std::string> args = rod;
    args.insert(args.end(), {"--reflectivity", word});
    EXPECT_EQ(QSwitch(args), by_default) << word;
  }
}

TEST(QSwitchRows, BelowThresholdIsARowAndNoCouplerLeavesTheOptimumEmpty) {
  // 1 mJ in 0.6 cm: g0 ≈ 0.017, r ≈ 0.05 at R = 0.5; 0.5 mJ: z ≈ 0.82.
  const std::vector<Row> rows = QSwitch({"1", "--diameter", "0.6", "--stored-energy", "0.001:0.0005:2", "--loss",
                                         "0.02", "--reflectivity", "0.5", "--cavity-length", "30"});
  // The descending sweep 0.001:0.0005:2 gives exactly its two ends, 1 mJ and then 0.5 mJ.
  ASSERT_EQ(rows.size(), 2u);
  for (const Row& row : rows) {
    // Below threshold the energy and power read 0, but the width is left empty rather than 0, and
    // the row is not an error.
    ExpectFields(row, {{"output_energy", "0"}, {"peak_power", "0"}, {"pulse_width_ns", ""}, {"error", ""}});
  }
  // At 1 mJ some coupler still reaches threshold, so the optimum columns are filled. At 0.5 mJ (z
  // ≈ 0.82) they are all empty.
  EXPECT_NE(rows[0].at("optimum_output_energy"), "");
  for (const char* key : {"optimum_reflectivity", "optimum_output_energy", "optimum_extraction_efficiency",
                          "optimum_peak_power", "optimum_pulse_width_ns"})
    EXPECT_EQ(rows[1].at(key), "") << key;

  // Text, the default format, explains the empty width in a sentence under the list.
  const CalcRun text = RunCalc({"qswitch", "1", "--diameter", "0.6", "--stored-energy", "0.001", "--loss", "0.02",
                                "--reflectivity", "0.5", "--cavity-length", "30"});
  EXPECT_EQ(text.exit_code, 0);
  EXPECT_NE(text.out.find("\nBelow threshold (r <= 1): no pulse; the width is empty.\n"), std::string::npos)
      << text.out;
  const CalcRun json = RunCalc(WithCommand({"1", "--diameter", "0.6", "--stored-energy", "0.001", "--loss", "0.02",
                                            "--reflectivity", "0.5", "--cavity-length", "30"},
                                           "json"));
  // In json the empty width is null, followed by a comma because more fields come after it.
  EXPECT_NE(json.out.find("\"pulse_width_ns\":null,"), std::string::npos) << json.out;
}

// A stored energy beyond the extended range leaves a rod of infinite gain,
// which no resonator takes: each row fails with the reason and the next
// goes on, exit code 1, with or without --pulse; not an unexpected error
// that ends the run.
TEST(QSwitchRows, ARodOfInfiniteGainFailsItsRowOnly) {
  for (const bool pulse : {false, true}) {
    SCOPED_TRACE(pulse);
    // 1.2e4932 is read as a number but lies beyond the extended range, so each rod's gain is
    // infinite. "all" runs the 19 media.
    std::vector<std::string> args = {"qswitch",  "all",  "--diameter",     "0.6", "--stored-energy", "1.2e4932",
                                     "--loss",   "0.02", "--reflectivity", "0.5", "--cavity-length", "30",
                                     "--format", "csv"};
    if (pulse) args.push_back("--pulse");
    const CalcRun run = RunCalc(args);
    // Exit code 1 with an empty standard error: each row's failure goes into its error column and
    // the run moves on to the next medium. This code is distinct from the 2 of usage errors and
    // the 4 of unexpected ones.
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), 20u);  // the header and the 19 media
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> fields = SplitCsv(lines[i]);
      // Positions run 1 to 19 in order. The last field is error in both layouts, the qswitch row
      // and the pulse row.
      EXPECT_EQ(fields.front(), std::to_string(i));
      EXPECT_EQ(fields.back(), "the gain exponent must be finite") << lines[i];
    }
  }
}

// The three formats carry the same digits: text as a list with units and
// the model's limits under it, json numbers, a sweep a row per point.
TEST(QSwitchRows, EveryFormatAndASweep) {
  // The reflectivity's value 0.5 sits third from the end, where the sweep below replaces it.
  const std::vector<std::string> args = {"1",    "--diameter",     "0.6", "--stored-energy", "0.2", "--loss",
                                         "0.02", "--reflectivity", "0.5", "--cavity-length", "30"};
  const std::vector<Row> csv = QSwitch(args);
  ASSERT_EQ(csv.size(), 1u);
  std::vector<std::string> text_args = args;
  text_args.insert(text_args.begin(), "qswitch");
  const CalcRun text = RunCalc(text_args);
  ASSERT_EQ(text.exit_code, 0) << text.err;
  // A line of the list: its heading, the value at the right, its unit.
  const auto shows = [&](const std::string& heading, const std::string& value, const std::string& unit) {
    const std::size_t at = text.out.find("\n" + heading + "  ");
    if (at == std::string::npos) return false;
    const std::size_t end = text.out.find('\n', at + 1);
    // When the line is the output's last, end is npos and substr simply takes the rest of the
    // output.
    return text.out.substr(at + 1, end - at - 1).ends_with(" " + value + (unit.empty() ? "" : "  " + unit));
  };
  EXPECT_TRUE(shows("output", csv[0].at("output_energy"), "J")) << text.out;
  EXPECT_TRUE(shows("peak power", csv[0].at("peak_power"), "W")) << text.out;
  EXPECT_TRUE(shows("width", csv[0].at("pulse_width_ns"), "ns")) << text.out;
  EXPECT_TRUE(shows("output fluence", csv[0].at("output_fluence"), "J/cm^2")) << text.out;
  // r has no unit, so its value must end the line.
  EXPECT_TRUE(shows("r", csv[0].at("threshold_ratio"), "")) << text.out;
  EXPECT_NE(text.out.find("\nAssumed: switching in no time;"), std::string::npos);
  EXPECT_NE(text.out.find("overstates the energy when R is small"), std::string::npos);

  const CalcRun json = RunCalc(WithCommand(args, "json"));
  ASSERT_EQ(json.exit_code, 0);
  // json numbers carry the csv's digits unquoted, followed by a comma.
  EXPECT_NE(json.out.find("\"peak_power\":" + csv[0].at("peak_power") + ","), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"medium\":\"YAG:Nd (Good Quality)\","), std::string::npos);

  std::vector<std::string> sweep = args;
  // 0.2:0.9:8 steps by 0.1, so the fourth point is 0.5, and the row there must equal the single
  // run at 0.5 in every column.
  sweep[sweep.size() - 3] = "0.2:0.9:8";
  const std::vector<Row> rows = QSwitch(sweep);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0].at("reflectivity"), "0.2");
  EXPECT_EQ(rows[3].at("reflectivity"), "0.5");
  EXPECT_EQ(rows[3], csv[0]);
  EXPECT_EQ(rows[7].at("reflectivity"), "0.9");
}

// --pulse: a row per point of the power against time, after the row's rod
// and resonator; the highest point is the closed form's peak power.
TEST(QSwitchRows, ThePulseAgainstTime) {
  const std::vector<std::string> args = {"1",    "--diameter",     "0.6", "--stored-energy", "0.2", "--loss",
                                         "0.02", "--reflectivity", "0.5", "--cavity-length", "30"};
  // The closed-form peak power, from the same run without --pulse.
  const double peak = std::stod(QSwitch(args)[0].at("peak_power"));
  std::vector<std::string> pulse = args;
  pulse.push_back("--pulse");
  const CalcRun run = RunCalc(WithCommand(pulse, "csv"));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<Row> rows = CsvRows(run, {"position", "medium", "diameter", "area", "stored_energy", "loss",
                                              "reflectivity", "cavity_length", "time_ns", "power", "error"});
  // More than 50 samples, starting at time 0, with times that increase strictly.
  ASSERT_GT(rows.size(), 50u);
  EXPECT_EQ(rows[0].at("time_ns"), "0");
  double highest = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ExpectFields(rows[i], {{"medium", "YAG:Nd (Good Quality)"}, {"reflectivity", "0.5"}, {"error", ""}});
    if (i > 0) {
      EXPECT_GT(std::stod(rows[i].at("time_ns")), std::stod(rows[i - 1].at("time_ns")));
    }
    highest = std::max(highest, std::stod(rows[i].at("power")));
  }
  // The highest sample must agree with the closed-form peak within a relative 1e-6.
  EXPECT_NEAR(highest, peak, 1e-6 * peak);
  EXPECT_LT(std::stod(rows.back().at("power")), 1e-3 * peak);  // the tail has died away
}

// Each refused value names its option and its text; nothing is written and
// the exit code is amplify's for a usage error.
TEST(QSwitchRows, UsageErrors) {
  // A valid rod; each case adds its resonator options after it.
  const std::vector<std::string> rod = {"1", "--diameter", "0.6", "--stored-energy", "0.2"};
  const struct {
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {{"--loss", "1", "--cavity-length", "30"}, "raylith-calc: --loss: \"1\" is not in (0, 1)\n"},
      {{"--loss", "0", "--cavity-length", "30"}, "raylith-calc: --loss: \"0\" is not in (0, 1)\n"},
      {{"--loss", "0.02", "--reflectivity", "0", "--cavity-length", "30"},
       "raylith-calc: --reflectivity: \"0\" is not in (0, 1)\n"},
      {{"--loss", "0.02", "--reflectivity", "1", "--cavity-length", "30"},
       "raylith-calc: --reflectivity: \"1\" is not in (0, 1)\n"},
      {{"--loss", "0.02", "--reflectivity", "0.5:1:3", "--cavity-length", "30"},
       "raylith-calc: --reflectivity: \"1\" is not in (0, 1)\n"},
      {{"--loss", "0.02", "--reflectivity", "optimun", "--cavity-length", "30"},
       "raylith-calc: --reflectivity: \"optimun\" is neither a number nor \"optimum\"\n"},
      {{"--loss", "0.02", "--cavity-length", "-5"}, "raylith-calc: --cavity-length: \"-5\" is not above 0\n"},
      {{"--loss", "0.02", "--cavity-length", "optimum"},
       "raylith-calc: --cavity-length: \"optimum\" is not a number\n"},
      {{"--loss", "0.02"}, "raylith-calc: qswitch needs --cavity-length: the optical length of the resonator in cm\n"},
      {{"--cavity-length", "30"},
       "raylith-calc: qswitch needs --loss: the round-trip loss apart from the coupler, a fraction\n"},
      {{"--loss", "0.02", "--cavity-length", "30", "--each-pass"},
       "raylith-calc: --each-pass belongs to the amplify command\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = rod;
    args.insert(args.end(), c.options.begin(), c.options.end());
    // Each refusal is checked in text and in csv, since neither the refusal nor its exit code may
    // depend on the format.
    for (const char* format : {"text", "csv"}) {
      const CalcRun run = RunCalc(WithCommand(args, format));
      EXPECT_EQ(run.exit_code, 2) << c.message;
      EXPECT_EQ(run.out, "") << c.message;
      EXPECT_EQ(run.err, c.message);
    }
  }
  // The same usage error code as amplify's.
  EXPECT_EQ(RunCalc({"amplify", "1", "--input-energy", "-1"}).exit_code, 2);
}

}  // namespace
}  // namespace raylith::testing
