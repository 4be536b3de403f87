// The rows of raylith-calc amplify: the worked values through the whole
// program, the rod it starts from being the rod command's, sweeps and rows
// per pass, failing rows, and the formats.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "calc_run.h"

namespace raylith::testing {
namespace {

const std::vector<std::string> kAmplifyKeys = {"position",
                                               "medium",
                                               "diameter",
                                               "area",
                                               "stored_energy",
                                               "saturation_fluence",
                                               "ln_small_signal_gain",
                                               "input_energy",
                                               "passes",
                                               "transmission",
                                               "pass",
                                               "output_energy",
                                               "energy_gain",
                                               "extracted_energy",
                                               "extraction_efficiency",
                                               "stored_energy_left",
                                               "ln_gain_left",
                                               "input_fluence",
                                               "output_fluence",
                                               "lost_energy",
                                               "gamma",
                                               "input_peak_power",
                                               "output_peak_power",
                                               "peak_shift_ns",
                                               "output_width_ns",
                                               "input_peak_fluence",
                                               "peak_fluence",
                                               "clipped_energy",
                                               "damage_ratio",
                                               "error"};

using Row = std::map<std::string, std::string>;

// The csv rows of a run, each as key -> field, for a header of `keys`.
std::vector<Row> CsvRows(const CalcRun& run, const std::vector<std::string>& keys = kAmplifyKeys) {
  std::vector<Row> rows;
  const std::vector<std::string> lines = run.Lines();
  if (lines.empty()) return rows;
  EXPECT_EQ(SplitCsv(lines[0]), keys);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitCsv(lines[i]);
    EXPECT_EQ(fields.size(), keys.size()) << lines[i];
    Row row;
    for (std::size_t k = 0; k < fields.size() && k < keys.size(); ++k) row[keys[k]] = fields[k];
    rows.push_back(row);
  }
  return rows;
}

std::vector<Row> Amplify(std::vector<std::string> args, int exit_code = 0) {
  args.insert(args.begin(), "amplify");
  args.insert(args.end(), {"--format", "csv"});
  const CalcRun run = RunCalc(args);
  EXPECT_EQ(run.exit_code, exit_code) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  return CsvRows(run);
}

void ExpectFields(const Row& row, const Row& expected) {
  for (const auto& [key, value] : expected) EXPECT_EQ(row.at(key), value) << key;
}

TEST(AmplifyRows, WorkedValues) {
  const std::vector<Row> yag = Amplify({"1", "--diameter", "0.6", "--stored-energy", "2", "--input-energy", "0.1"});
  ASSERT_EQ(yag.size(), 1u);
  ExpectFields(yag[0], {{"position", "1"},
                        {"medium", "YAG:Nd (Good Quality)"},
                        {"diameter", "0.6"},
                        {"area", "0.282743334"},
                        {"stored_energy", "2"},
                        {"gamma", "1"},
                        {"saturation_fluence", "0.212106971975393"},
                        {"ln_small_signal_gain", "33.3489893382141"},
                        {"input_energy", "0.1"},
                        {"passes", "1"},
                        {"transmission", "1"},
                        {"pass", ""},
                        {"output_energy", "2.08745679187358"},
                        {"energy_gain", "20.8745679187358"},
                        {"extracted_energy", "1.98745679187358"},
                        {"extraction_efficiency", "0.993728395936791"},
                        {"stored_energy_left", "0.0125432081264173"},
                        {"ln_gain_left", "0.209151657037446"},
                        {"input_fluence", "0.353677657348413"},
                        {"output_fluence", "7.38286827965883"},
                        {"lost_energy", "0"},
                        {"error", ""}});

  // Losing 10 % after the first pass: lost = 0.1 x 2.08745679187358, the
  // first pass's output above; the second takes all that is left (2 J in
  // all), so the output is 0.1 + 2 - 0.208745679187358 = 1.891254320812642.
  const std::vector<Row> lossy = Amplify({"1", "--diameter", "0.6", "--stored-energy", "2", "--input-energy", "0.1",
                                          "--passes", "2", "--transmission", "0.9"});
  ASSERT_EQ(lossy.size(), 1u);
  ExpectFields(lossy[0], {{"lost_energy", "0.208745679187358"},
                          {"extracted_energy", "2"},
                          {"extraction_efficiency", "1"},
                          {"output_energy", "1.89125432081264"}});

  const std::vector<Row> two =
      Amplify({"1", "--diameter", "0.6", "--stored-energy", "2", "--input-energy", "0.1", "--passes", "2"});
  ASSERT_EQ(two.size(), 1u);
  ExpectFields(two[0], {{"output_energy", "2.1"},
                        {"extraction_efficiency", "1"},
                        {"ln_gain_left", "1.44285656299421E-16"},
                        {"stored_energy_left", "8.65307520033816E-18"}});

  const std::vector<Row> ruby = Amplify({"ruby", "--diameter", "0.8", "--stored-energy", "3", "--input-energy", "0.5",
                                         "--passes", "2", "--transmission", "0.9"});
  ASSERT_EQ(ruby.size(), 1u);
  ExpectFields(ruby[0], {{"area", "0.502654816"},
                         {"gamma", "2"},
                         {"saturation_fluence", "5.72334293948127"},
                         {"ln_small_signal_gain", "0.521400738245419"},
                         {"output_energy", "1.03038079700506"},
                         {"energy_gain", "2.06076159401012"},
                         {"extracted_energy", "0.610192098950246"},
                         {"extraction_efficiency", "0.406794732633498"},
                         {"stored_energy_left", "1.77961580209951"},
                         {"ln_gain_left", "0.309297664335965"}});
}

// The amplifier's rod is the rod command's for the same options, however
// it is typed: from the diameter or the area, the stored energy, the full
// gain or its logarithm, or the starting texts.
TEST(AmplifyRows, StartsFromTheRodThatRodComputes) {
  const std::vector<std::vector<std::string>> rods = {
      {"1"},
      {"1", "--diameter", "0.6", "--stored-energy", "2"},
      {"1", "--area", "0.3", "--gain", "1000"},
      {"all", "--diameter", "0.6", "--stored-energy", "0.5:2:2"},
      {"n2 @ 20", "--diameter", "0.6", "--ln-gain", "4801183.10277605"},
      {"ruby", "--stored-energy", "3"},
  };
  for (const auto& options : rods) {
    std::vector<std::string> rod_args = options;
    rod_args.insert(rod_args.begin(), "rod");
    rod_args.insert(rod_args.end(), {"--format", "csv"});
    const std::vector<Row> rod_rows =
        CsvRows(RunCalc(rod_args), {"position", "medium", "diameter", "area", "stored_energy", "gain_caption", "gain",
                                    "absorbed_pump_energy", "absorbed_pump_power", "rod_length", "error"});
    std::vector<std::string> amplify_args = options;
    amplify_args.insert(amplify_args.end(), {"--input-energy", "0.01"});
    const std::vector<Row> amplifier_rows = Amplify(amplify_args);
    ASSERT_EQ(amplifier_rows.size(), rod_rows.size()) << options[0];
    for (std::size_t i = 0; i < rod_rows.size(); ++i) {
      SCOPED_TRACE(options.size() > 1 ? options[0] + " " + options[1] : options[0]);
      for (const char* key : {"position", "medium", "diameter", "area", "stored_energy"})
        EXPECT_EQ(amplifier_rows[i].at(key), rod_rows[i].at(key)) << key;
      if (rod_rows[i].at("gain_caption") == "ln(full gain)") {
        EXPECT_EQ(amplifier_rows[i].at("ln_small_signal_gain"), rod_rows[i].at("gain"));
      }
    }
  }
  // The full gain the window shows is e^g0 of the amplifier's rod: the
  // small-signal energy gain.
  const std::vector<Row> small =
      Amplify({"1", "--diameter", "0.6", "--gain", "304286052845579", "--input-energy", "1e-35"});
  ASSERT_EQ(small.size(), 1u);
  EXPECT_EQ(small[0].at("stored_energy"), "2");
  EXPECT_EQ(small[0].at("energy_gain"), "304286052845579");
}

TEST(AmplifyRows, SweepsVaryTheLastOptionFastest) {
  const std::vector<Row> swept = Amplify({"all", "--passes", "1:2:2", "--diameter", "0.6", "--input-energy",
                                          "0.001:1:3", "--log", "--stored-energy", "2"});
  ASSERT_EQ(swept.size(), 19u * 2u * 3u);
  const std::string energies[] = {"0.001", "0.0316227766016838", "1"};
  for (std::size_t k = 0; k < swept.size(); ++k) {
    EXPECT_EQ(swept[k].at("position"), std::to_string(k / 6 + 1)) << k;
    EXPECT_EQ(swept[k].at("passes"), k % 6 < 3 ? "1" : "2") << k;
    EXPECT_EQ(swept[k].at("input_energy"), energies[k % 3]) << k;
  }
}

// A row per pass: each pass's own input, output and energy gain; the
// extraction summed so far and what is left after it. The last pass leaves
// what the row per point shows.
TEST(AmplifyRows, RowsPerPass) {
  const std::vector<std::string> options = {"1",   "--diameter", "0.6", "--stored-energy", "2",  "--input-energy",
                                            "0.1", "--passes",   "3",   "--transmission",  "0.5"};
  std::vector<std::string> each_pass = options;
  each_pass.push_back("--each-pass");
  const std::vector<Row> passes = Amplify(each_pass);
  const std::vector<Row> whole = Amplify(options);
  ASSERT_EQ(passes.size(), 3u);
  ASSERT_EQ(whole.size(), 1u);
  ExpectFields(passes[0], {{"pass", "1"},
                           {"passes", "3"},
                           {"input_energy", "0.1"},
                           {"output_energy", "2.08745679187358"},
                           {"energy_gain", "20.8745679187358"},
                           {"extracted_energy", "1.98745679187358"},
                           {"ln_gain_left", "0.209151657037446"}});
  // Half of the first pass's output goes into the second.
  ExpectFields(passes[1], {{"pass", "2"}, {"input_energy", "1.04372839593679"}, {"input_fluence", "3.69143413982942"}});
  EXPECT_EQ(passes[2].at("pass"), "3");
  for (const char* key : {"output_energy", "extracted_energy", "extraction_efficiency", "stored_energy_left",
                          "ln_gain_left", "output_fluence", "saturation_fluence", "ln_small_signal_gain"})
    EXPECT_EQ(passes[2].at(key), whole[0].at(key)) << key;
  EXPECT_EQ(whole[0].at("input_energy"), "0.1");
  EXPECT_EQ(whole[0].at("pass"), "");
}

TEST(AmplifyRows, EmptyWhereThereIsNothingToDivideBy) {
  const std::vector<Row> dark = Amplify({"1", "--diameter", "0.6", "--stored-energy", "2", "--input-energy", "0"});
  ASSERT_EQ(dark.size(), 1u);
  ExpectFields(dark[0], {{"output_energy", "0"}, {"energy_gain", ""}, {"extraction_efficiency", "0"}});
  const std::vector<Row> absorbing =
      Amplify({"1", "--diameter", "0.6", "--stored-energy", "-2", "--input-energy", "0.1"});
  ASSERT_EQ(absorbing.size(), 1u);
  EXPECT_EQ(absorbing[0].at("extraction_efficiency"), "");
  EXPECT_EQ(absorbing[0].at("ln_small_signal_gain"), "-33.3489893382141");
}

// A rod that fails shows the rod's message with what the window shows, the
// run goes on, and the exit code is 1.
TEST(AmplifyRows, AFailingRodFailsItsRowOnly) {
  const std::vector<Row> rows = Amplify({"1", "--area", "0:1:2", "--input-energy", "0.1", "--each-pass"}, 1);
  ASSERT_EQ(rows.size(), 2u);
  ExpectFields(rows[0], {{"diameter", "0"},
                         {"area", "0"},
                         {"stored_energy", "1"},
                         {"input_energy", "0.1"},
                         {"passes", "1"},
                         {"pass", ""},
                         {"output_energy", ""},
                         {"ln_small_signal_gain", ""},
                         {"error", "Floating point division by zero."}});
  ExpectFields(rows[1], {{"area", "1"}, {"pass", "1"}, {"output_energy", "0.895606354097716"}, {"error", ""}});

  // An area typed as negative gives a rod, but no amplifier.
  const std::vector<Row> negative = Amplify({"1", "--area", "-1", "--input-energy", "0.1"}, 1);
  ASSERT_EQ(negative.size(), 1u);
  EXPECT_EQ(negative[0].at("error"), "Invalid floating point operation.");
  EXPECT_EQ(negative[0].at("area"), "-1");
}

// The pulse in time, the beam and the damage fluence. Without them the row
// is today's (WorkedValues); with them its energies stay where the beam is
// flat, and the new columns fill in only where they apply. The input peak
// powers are E·c/τ by bc: c = 2√(ln 2/π) and ln(1 + √2), 0.1 J over 2 ns.
TEST(AmplifyRows, ShapedPulsesBeamsAndTheDamageRatio) {
  const std::vector<Row> rows = Amplify({"1", "--diameter", "0.6", "--stored-energy", "2", "--input-energy", "0.1",
                                         "--pulse-shape", "flat,gaussian,sech2", "--pulse-width", "2", "--beam",
                                         "flat,gaussian", "--beam-radius", "0.3", "--damage-fluence", "16"});
  ASSERT_EQ(rows.size(), 6u);
  const char* input_peak_power[] = {
      "", "", "46971863.9349826", "46971863.9349826", "44068679.3509772", "44068679.3509772"};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const bool flat_beam = k % 2 == 0;
    const bool flat_pulse = k < 2;
    EXPECT_EQ(rows[k].at("input_peak_power"), input_peak_power[k]);
    for (const char* key : {"output_peak_power", "peak_shift_ns", "output_width_ns"})
      EXPECT_EQ(rows[k].at(key).empty(), flat_pulse || !flat_beam) << key;
    EXPECT_EQ(rows[k].at("clipped_energy").empty(), flat_beam);
    EXPECT_FALSE(rows[k].at("damage_ratio").empty());
    if (flat_beam) {
      ExpectFields(rows[k], {{"output_energy", "2.08745679187358"},
                             {"input_peak_fluence", "0.353677657348413"},
                             {"peak_fluence", "7.38286827965883"},
                             // 7.38286827965883 / 16, exact in binary: a power of two
                             {"damage_ratio", "0.461429267478677"}});
    }
    EXPECT_EQ(rows[k].at("error"), "");
  }
  // A Gaussian beam of w = 0.3 cm on the disc of the area text 0.282743334
  // cm², R² = 0.282743334 / π: 0.1 J e^(−2R²/w²) misses the rod
  // (0.01353352878537549 J by bc); its axis takes 2E/(πw²) =
  // 0.707355302630646 J/cm² by bc.
  EXPECT_EQ(rows[1].at("clipped_energy").substr(0, 14), "0.013533528785");
  EXPECT_EQ(rows[1].at("input_peak_fluence").substr(0, 14), "0.707355302630");
  // The damage fluence measured at 8 ns, carried to 2 ns: times √(8/2) = 2,
  // so 32 J/cm² there is 16 here.
  const std::vector<Row> widths =
      Amplify({"1", "--diameter", "0.6", "--stored-energy", "2", "--input-energy", "0.1", "--pulse-shape", "gaussian",
               "--pulse-width", "2", "--damage-fluence", "32", "--damage-width", "8"});
  ASSERT_EQ(widths.size(), 1u);
  EXPECT_EQ(widths[0].at("damage_ratio"), "0.461429267478677");
}

// Every new number option sweeps as the others do, the last fastest.
TEST(AmplifyRows, TheNewNumbersSweep) {
  const std::vector<Row> rows = Amplify({"1", "--input-energy", "0.01", "--pulse-shape", "square", "--pulse-width",
                                         "1:4:3", "--log", "--damage-fluence", "10:20:2"});
  ASSERT_EQ(rows.size(), 6u);
  // A square pulse's peak power is E/τ: 10 MW, 5 MW, 2.5 MW.
  const char* powers[] = {"10000000", "5000000", "2500000"};
  for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].at("input_peak_power"), powers[k / 2]) << k;
  EXPECT_NE(rows[0].at("damage_ratio"), rows[1].at("damage_ratio"));
}

// --pulse: the output pulse against time, as the window's third plot draws it.
TEST(AmplifyRows, ThePulseAsRows) {
  const CalcRun run = RunCalc({"amplify", "1", "--diameter", "0.6", "--stored-energy", "0.1415", "--input-energy",
                               "1e-12", "--pulse-shape", "square", "--pulse-width", "2", "--pulse", "--format", "csv"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<Row> rows = CsvRows(run, {"time_ns", "input_power", "output_power", "error"});
  ASSERT_GE(rows.size(), 100u);
  // Inside the square: 1e-12 J over 2 ns is 0.0005 W; far below saturation
  // the output is G = e^g0 times that, g0 = 2.35944099567865 (the rod's),
  // G = 10.5850327192575 by bc.
  std::size_t inside = 0;
  for (const Row& row : rows) {
    const double t = std::stod(row.at("time_ns"));
    if (std::abs(t) >= 0.99) continue;
    ++inside;
    EXPECT_EQ(row.at("input_power"), "0.0005") << t;
    EXPECT_NEAR(std::stod(row.at("output_power")) / 0.0005, 10.5850327192575, 1e-8) << t;
  }
  EXPECT_GT(inside, 50u);
}

TEST(AmplifyRows, TheThreeFormats) {
  const std::vector<std::string> args = {"amplify", "1", "--input-energy", "0", "--stored-energy", "0", "--format"};
  auto with = [&](const char* format) {
    std::vector<std::string> a = args;
    a.push_back(format);
    return RunCalc(a);
  };
  EXPECT_EQ(with("csv").out,
            "position,medium,diameter,area,stored_energy,saturation_fluence,ln_small_signal_gain,input_energy,passes,"
            "transmission,pass,output_energy,energy_gain,extracted_energy,extraction_efficiency,stored_energy_left,"
            "ln_gain_left,input_fluence,output_fluence,lost_energy,gamma,input_peak_power,output_peak_power,"
            "peak_shift_ns,output_width_ns,input_peak_fluence,peak_fluence,clipped_energy,damage_ratio,error\r\n"
            "1,YAG:Nd (Good Quality),0.5,0.1963,0,0.212106971975393,0,0,1,1,,0,,0,,0,0,0,0,0,1,,,,,0,0,,,\r\n");
  EXPECT_EQ(with("json").out,
            "{\"position\":1,\"medium\":\"YAG:Nd (Good Quality)\",\"diameter\":0.5,\"area\":0.1963,"
            "\"stored_energy\":0,\"saturation_fluence\":0.212106971975393,\"ln_small_signal_gain\":0,"
            "\"input_energy\":0,\"passes\":1,\"transmission\":1,\"pass\":null,\"output_energy\":0,"
            "\"energy_gain\":null,\"extracted_energy\":0,\"extraction_efficiency\":null,"
            "\"stored_energy_left\":0,\"ln_gain_left\":0,\"input_fluence\":0,\"output_fluence\":0,"
            "\"lost_energy\":0,\"gamma\":1,\"input_peak_power\":null,\"output_peak_power\":null,"
            "\"peak_shift_ns\":null,\"output_width_ns\":null,\"input_peak_fluence\":0,\"peak_fluence\":0,"
            "\"clipped_energy\":null,\"damage_ratio\":null,\"error\":null}\n");

  // The text table: units in the headings, every value under its heading,
  // values read and written with the locale's separator, the assumptions
  // once under the table.
  const std::vector<std::string> text =
      RunCalc({"amplify", "all", "--diameter", "0,6", "--stored-energy", "2", "--input-energy", "1e-15:1e6:3", "--log",
               "--each-pass", "--passes", "2", "--transmission", "0.5"},
              FixedLocale(u',', u'.'))
          .Lines();
  const std::size_t rows = 1u + 19u * 3u * 2u;
  ASSERT_GT(text.size(), rows + 1);
  EXPECT_EQ(text[rows], "");
  EXPECT_TRUE(text[rows + 1].starts_with("Assumed: a flat-top beam filling the rod")) << text[rows + 1];
  const std::vector<std::string> table(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(rows));
  ExpectUnderHeading(table, "medium", false);
  for (const std::string heading :
       {"diameter cm", "area cm^2", "stored energy J", "gamma", "Fsat J/cm^2", "ln(small-signal gain)", "input J",
        "passes", "transmission", "pass", "output J", "energy gain", "extracted J", "efficiency", "stored left J",
        "ln(gain) left", "input fluence J/cm^2", "output fluence J/cm^2", "lost J"})
    ExpectUnderHeading(table, heading, true);
  EXPECT_NE(text[1].find("0,282743334"), std::string::npos) << text[1];
  // No assumptions where programs read.
  EXPECT_EQ(with("csv").out.find("Assumed"), std::string::npos);
  EXPECT_EQ(with("json").out.find("Assumed"), std::string::npos);
}

}  // namespace
}  // namespace raylith::testing
