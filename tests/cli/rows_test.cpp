// The rows raylith-calc writes: the window's texts for each command, sweeps
// and their order, failing rows, and the three formats.
#include <gtest/gtest.h>

#include <map>

#include "calc_run.h"
#include "raylith/cli/medium_choice.h"
#include "raylith/cli/table_writer.h"
#include "raylith/cli/usage_error.h"
#include "raylith/cli/value_axes.h"
#include "raylith/screen/csv.h"

namespace raylith::testing {
namespace {

// The column order raylith-calc's rod csv must write; RodRows checks the header against it and
// names each field by its position here.
const std::vector<std::string> kRodKeys = {"position",
                                           "medium",
                                           "diameter",
                                           "area",
                                           "stored_energy",
                                           "gain_caption",
                                           "gain",
                                           "absorbed_pump_energy",
                                           "absorbed_pump_power",
                                           "rod_length",
                                           "error"};

// The csv rows of a rod run, each as key -> field.
std::vector<std::map<std::string, std::string>> RodRows(const CalcRun& run) {
  // No output gives no rows; a wrong header or a row of the wrong length is recorded as a failure,
  // but the fields are still named by position.
  std::vector<std::map<std::string, std::string>> rows;
  const std::vector<std::string> lines = run.Lines();
  if (lines.empty()) return rows;
  EXPECT_EQ(SplitCsv(lines[0]), kRodKeys);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitCsv(lines[i]);
    EXPECT_EQ(fields.size(), kRodKeys.size()) << lines[i];
    std::map<std::string, std::string> row;
    // A short row names only its first fields, so a later at() on a missing key throws.
    for (std::size_t k = 0; k < fields.size() && k < kRodKeys.size(); ++k) row[kRodKeys[k]] = fields[k];
    rows.push_back(row);
  }
  return rows;
}

// The list is taken by value, so the caller's arguments stay as they were and only the returned
// copy ends in "--format csv".
std::vector<std::string> WithCsv(std::vector<std::string> args) {
  args.insert(args.end(), {"--format", "csv"});
  return args;
}

// ---- Medium matching

TEST(MediumChoice, PositionUniquePartOrAll) {
  // A number picks by its 1-based position ("1" gives index 0, "05" gives 4), and any other text
  // must be, ignoring case, a part of exactly one name.
  const std::vector<std::pair<std::string, std::vector<std::int32_t>>> cases = {
      {"1", {0}},        {"19", {18}},       {"05", {4}},         {"ruby", {4}},
      {"LISAF", {5}},    {"rhodamine", {8}}, {"@ 60 torr", {10}}, {"yag:nd (good quality)", {0}},
      {"N2 @ 20", {12}}, {"_|_", {16}},
  };
  for (const auto& [argument, expected] : cases)
    EXPECT_EQ(cli::ChooseMedia(MediumList(), argument), expected) << argument;
  // "ALL" gives every built-in medium in position order; the sweep test below uses "all" in lower
  // case.
  const std::vector<std::int32_t> all = cli::ChooseMedia(MediumList(), "ALL");
  ASSERT_EQ(all.size(), 19u);
  for (std::int32_t i = 0; i < 19; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], i);
}

// The error message names every match, each with its 1-based position and full name, in position
// order.
TEST(MediumChoice, AnAmbiguousPartNamesEveryMatch) {
  try {
    cli::ChooseMedia(MediumList(), "60 torr");  // also inside "760 torr"
    FAIL() << "no error";
  } catch (const cli::UsageError& error) {
    EXPECT_STREQ(error.what(),
                 "\"60 torr\" matches more than one medium: 10 \"CO2 @ 760 torr\", 11 \"CO2 @ 60 torr\", "
                 "12 \"N2 @ 760 torr\"");
  }
}

// A whole name, case ignored, wins over the longer names that contain it;
// a part that is no whole name still has to name one medium.
TEST(MediumChoice, AWholeNameWinsOverNamesThatContainIt) {
  // The three added media come after the nineteen built-in ones and take the 0-based indices 19,
  // 20 and 21.
  const AddedMedium added[] = {
      {{"Nd:YVO4", 1.1e-18, 1.064e-6, 1e-4, 8.08e-7, 0.2, 4}, {}},
      {{"Nd:YVO4 (c-cut)", 1.1e-18, 1.064e-6, 1e-4, 8.08e-7, 0.2, 4}, {}},
      {{"LISAF:Cr 2", 4.8e-20, 8.5e-7, 6.7e-5, 6.4e-7, 0.2, 4}, {}},
  };
  const MediumList media(added);
  // "Nd:YVO4" is part of both added names but whole only for 19, so it picks 19; "c-cut" is part
  // only of 20's name.
  const std::vector<std::pair<std::string, std::vector<std::int32_t>>> cases = {
      {"Nd:YVO4", {19}},    {"nd:yvo4", {19}}, {"Nd:YVO4 (C-CUT)", {20}}, {"c-cut", {20}}, {"lisaf:cr", {5}},
      {"LISAF:Cr 2", {21}}, {"cr 2", {21}},    {"ruby (al2o3:cr)", {4}},
  };
  for (const auto& [argument, expected] : cases) EXPECT_EQ(cli::ChooseMedia(media, argument), expected) << argument;
  // "YVO4" is part of two names and the whole of neither; "lisaf" picked 5 among the built-in
  // media alone, but "LISAF:Cr 2" now matches too.
  for (const char* part : {"YVO4", "lisaf"}) {
    try {
      cli::ChooseMedia(media, part);
      ADD_FAILURE() << part << ": no error";
    } catch (const cli::UsageError& error) {
      EXPECT_NE(std::string(error.what()).find("matches more than one medium"), std::string::npos) << error.what();
    }
  }
}

// ---- Sweeps

struct SweepCase {
  // The text that follows --diameter.
  std::string text;
  bool logarithmic;
  // The texts every point must have, in order.
  std::vector<std::string> points;
};

TEST(Sweeps, PointsIncludeBothEndsAndAreTypedAsTheWindowWritesThem) {
  // In a linear sweep start:end:count, the points are spaced (end - start)/(count - 1) apart, so
  // 0.1:10:3 steps 4.95 to 5.05 and 10:1:4 steps -3; a count of 1 gives only the start. In a log
  // sweep the points share one ratio: 1:4:3 gives 1, 2, 4, and -8:-2:3 gives -4. Points are
  // written in their shortest form, so "1e-1" becomes "0.1" and "2.50" becomes "2.5".
  const std::vector<SweepCase> cases = {
      {"1:3:3", false, {"1", "2", "3"}},
      {"0.1:0.3:3", false, {"0.1", "0.2", "0.3"}},
      {"0.1:10:3", false, {"0.1", "5.05", "10"}},
      {"10:1:4", false, {"10", "7", "4", "1"}},
      {"-1:1:5", false, {"-1", "-0.5", "0", "0.5", "1"}},
      {"2:5:1", false, {"2"}},
      {"1e-1:2.50:2", false, {"0.1", "2.5"}},
      {"1:100:3", true, {"1", "10", "100"}},
      {"0.001:1000:7", true, {"0.001", "0.01", "0.1", "1", "10", "100", "1000"}},
      {"-8:-2:3", true, {"-8", "-4", "-2"}},
      {"1:4:3", true, {"1", "2", "4"}},
      // Not a sweep: the text is typed as given.
      {"5e-1", false, {"5e-1"}},
      {"Inf", true, {"Inf"}},
  };
  for (const SweepCase& c : cases) {
    // Both formats are kDecimalPointFormat, so every text is read and written with a point.
    const cli::ValueAxis axis =
        cli::ValueAxis::Read("--diameter", c.text, c.logarithmic, false, kDecimalPointFormat, kDecimalPointFormat);
    std::vector<std::string> points;
    // Points are indexed from 0 to Count() - 1.
    for (std::uint64_t i = 0; i < axis.Count(); ++i) points.push_back(axis.TextAt(i));
    EXPECT_EQ(points, c.points) << c.text << (c.logarithmic ? " --log" : "");
  }
}

TEST(Sweeps, MediaVarySlowestAndTheLastOptionFastest) {
  // The 19 media times 2 stored energies times 2 diameters give 76 rows.
  const CalcRun run = RunCalc(WithCsv({"rod", "all", "--stored-energy", "1:2:2", "--diameter", "0.5:0.6:2"}));
  EXPECT_EQ(run.exit_code, 0) << run.out;
  const auto rows = RodRows(run);
  ASSERT_EQ(rows.size(), 19u * 4u);
  const std::string energies[] = {"1", "2"};
  const std::string diameters[] = {"0.5", "0.6"};
  // For k = 5: position 5/4 + 1 = 2, energy index (5/2) % 2 = 0, giving "1", and diameter index 5
  // % 2 = 1, giving "0.6". The diameter, given last, changes on every row.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].at("position"), std::to_string(k / 4 + 1)) << k;
    EXPECT_EQ(rows[k].at("stored_energy"), energies[(k / 2) % 2]) << k;
    EXPECT_EQ(rows[k].at("diameter"), diameters[k % 2]) << k;
  }
}

// ---- The window's texts

struct RodCase {
  // Only the keys listed are compared; any other column may hold anything.
  std::vector<std::string> args;
  std::map<std::string, std::string> expected;
};

TEST(RodRows, TheWindowsTexts) {
  // A diameter gives the area computed from it (0.5 gives 0.1963495375, and -0.5 gives the same),
  // and an area gives its diameter. A stored energy of 4 J switches the gain to its logarithm, and
  // 0 J gives a gain of 1. Only ruby fills the rod length.
  const std::vector<RodCase> cases = {
      // A click on "calculate" with the starting texts: the typed area 0.1963 counts, not the diameter.
      {{"rod", "1"},
       {{"diameter", "0.5"},
        {"area", "0.1963"},
        {"stored_energy", "1"},
        {"gain_caption", "full gain"},
        {"gain", "26952225621.6853"},
        {"absorbed_pump_energy", "1.6"},
        {"absorbed_pump_power", "6.6E3"},
        {"rod_length", ""},
        {"error", ""}}},
      {{"rod", "1", "--diameter", "0.5"},
       {{"area", "0.1963495375"}, {"gain", "26789405349.2712"}, {"absorbed_pump_energy", "1.6"}}},
      {{"rod", "1", "--area", "1"}, {{"diameter", "1.12837917671955"}, {"gain", "111.564423748415"}}},
      {{"rod", "1", "--diameter", "0.02"}, {{"area", "0.00031415926"}}},
      {{"rod", "1", "--diameter", "-0.5"}, {{"area", "0.1963495375"}}},
      {{"rod", "1", "--diameter", "0.5", "--stored-energy", "4"},
       {{"gain_caption", "ln(full gain)"}, {"gain", "96.0450892940567"}, {"absorbed_pump_energy", "6.6"}}},
      {{"rod", "1", "--diameter", "0.5", "--stored-energy", "0"}, {{"gain", "1"}}},
      {{"rod", "1", "--diameter", "0.5", "--gain", "10"},
       {{"stored_energy", "0.0958960050917056"}, {"gain", "10"}, {"absorbed_pump_energy", "0.16"}}},
      {{"rod", "1", "--gain", "1"}, {{"stored_energy", "0"}}},
      {{"rod", "ruby"},
       {{"gain", "1.56055403744436"},
        {"absorbed_pump_energy", "9.5"},
        {"absorbed_pump_power", "3.2E3"},
        {"rod_length", "10"}}},
      {{"rod", "ruby", "--diameter", "0.5"}, {{"gain", "1.5603788275739"}, {"rod_length", "10"}}},
      // A rod length that only ruby reads.
      {{"rod", "1", "--rod-length", "1e400"}, {{"absorbed_pump_energy", "1.6"}, {"rod_length", ""}, {"error", ""}}},
  };
  // Each case must write exactly one row.
  for (const RodCase& c : cases) {
    const CalcRun run = RunCalc(WithCsv(c.args));
    const auto rows = RodRows(run);
    ASSERT_EQ(rows.size(), 1u) << run.out;
    for (const auto& [key, value] : c.expected)
      EXPECT_EQ(rows[0].at(key), value) << key << " of " << ::testing::PrintToString(c.args);
  }
}

// ---- Failing rows

struct FailingCase {
  // The raylith-calc arguments of one failing run.
  std::vector<std::string> args;
  std::string error;                         // as the csv field reads
  std::map<std::string, std::string> shown;  // what the window shows after the failure
};

TEST(FailingRows, CarryTheWindowsMessageAndExitCodeOne) {
  // Each field holds the text the window leaves after the failure: diameter 0 leaves the area 0
  // and the gain 1, and area -1 leaves the starting diameter 0.5.
  const std::vector<FailingCase> cases = {
      {{"rod", "1", "--diameter", "0"}, "Floating point division by zero.", {{"area", "0"}, {"gain", "1"}}},
      {{"rod", "1", "--area", "0", "--stored-energy", "0"}, "Floating point division by zero.", {{"diameter", "0"}}},
      {{"rod", "1", "--diameter", "1e200"}, "Floating point overflow.", {{"area", "0.1963"}}},
      {{"rod", "1", "--area", "-1"}, "Invalid floating point operation.", {{"diameter", "0.5"}}},
      {{"rod", "1", "--stored-energy", "1e400"}, "Floating point overflow.", {{"absorbed_pump_energy", "0"}}},
      {{"rod", "1", "--stored-energy", "Nan"}, "Invalid floating point operation.", {{"gain", "1"}}},
      {{"rod", "1", "--gain", "0"}, "Floating point division by zero.", {{"stored_energy", "1"}, {"gain", "0"}}},
      {{"rod", "1", "--gain", "-1"}, "Invalid floating point operation.", {{"stored_energy", "1"}}},
      // The gain is already shown when the pump fails: the rod volume overflows.
      {{"rod", "ruby", "--rod-length", "1e308", "--diameter", "1e100"},
       "Floating point overflow.",
       {{"gain_caption", "full gain"}, {"gain", "1"}, {"absorbed_pump_energy", "0"}}},
  };
  // A failure goes into the row's error column only: nothing is written to stderr, and the run
  // exits with 1.
  for (const FailingCase& c : cases) {
    const CalcRun run = RunCalc(WithCsv(c.args));
    EXPECT_EQ(run.exit_code, 1) << ::testing::PrintToString(c.args);
    EXPECT_EQ(run.err, "");
    const auto rows = RodRows(run);
    ASSERT_EQ(rows.size(), 1u) << run.out;
    EXPECT_EQ(rows[0].at("error"), c.error) << ::testing::PrintToString(c.args);
    for (const auto& [key, value] : c.shown)
      EXPECT_EQ(rows[0].at(key), value) << key << " of " << ::testing::PrintToString(c.args);
  }
}

TEST(FailingRows, TheRunGoesOnAndTheNextRowStartsAfresh) {
  // The sweep 0:0.5:2 gives the diameters 0 and 0.5; the run exits with 1 although only the first
  // row fails.
  const CalcRun run = RunCalc(WithCsv({"rod", "1", "--diameter", "0:0.5:2"}));
  EXPECT_EQ(run.exit_code, 1);
  const auto rows = RodRows(run);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("error"), "Floating point division by zero.");
  EXPECT_EQ(rows[0].at("absorbed_pump_energy"), "0");
  EXPECT_EQ(rows[1].at("error"), "");
  // The second row holds the same texts as a run of --diameter 0.5 alone, so nothing of the failed
  // row carries over.
  EXPECT_EQ(rows[1].at("area"), "0.1963495375");
  EXPECT_EQ(rows[1].at("gain"), "26789405349.2712");
  EXPECT_EQ(rows[1].at("absorbed_pump_power"), "6.6E3");

  // And a failure after a good row leaves nothing of it behind.
  const auto after = RodRows(RunCalc(WithCsv({"rod", "1", "--diameter", "0.5:0:2"})));
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].at("gain"), "1");
  EXPECT_EQ(after[1].at("absorbed_pump_energy"), "0");
}

// ---- The gain options

// Each gain option types its value with the box in its own form, whatever
// form the earlier actions left the box in. Expected texts worked out
// outside the program: E = Es g area in extended precision, rounded once,
// with Es = 0.212106971975393 J/cm^2 (the double 0.21210697197539302), the
// area as read from its box, g = 3, or ln 5 rounded to a double; the pump
// E (1.064/0.808)/0.8 and over 250 us.
TEST(GainOptions, EachTypesInItsOwnFormWhateverFormTheBoxWasIn) {
  // For --ln-gain 3: 0.212106971975393 × 3 × 0.1963 ≈ 0.1249098 J. The pump energy is 0.1249098 ×
  // (1.064/0.808) / 0.8 ≈ 0.2056, shown as 0.21, and over 250 us this gives about 822 W, shown as
  // 8.2E2.
  const std::vector<RodCase> cases = {
      // The box starts in the full gain's form.
      {{"rod", "1", "--ln-gain", "3"},
       {{"area", "0.1963"},
        {"stored_energy", "0.124909795796309"},
        {"gain_caption", "ln(full gain)"},
        {"gain", "3"},
        {"absorbed_pump_energy", "0.21"},
        {"absorbed_pump_power", "8.2E2"},
        {"error", ""}}},
      // A thin rod: its diameter leaves the box in the logarithm's form (ln G = 150.07).
      {{"rod", "1", "--diameter", "0.2", "--gain", "5"},
       {{"area", "0.031415926"},
        {"stored_energy", "0.010724548975161"},
        {"gain_caption", "full gain"},
        {"gain", "5"},
        {"error", ""}}},
      // Where the box is in the option's form already, nothing changes.
      {{"rod", "1", "--diameter", "0.5", "--gain", "10"},
       {{"stored_energy", "0.0958960050917056"}, {"gain_caption", "full gain"}, {"gain", "10"}}},
  };
  // Each gain option must succeed with exit code 0 and write one row.
  for (const RodCase& c : cases) {
    const CalcRun run = RunCalc(WithCsv(c.args));
    EXPECT_EQ(run.exit_code, 0) << ::testing::PrintToString(c.args) << run.out;
    const auto rows = RodRows(run);
    ASSERT_EQ(rows.size(), 1u) << run.out;
    for (const auto& [key, value] : c.expected)
      EXPECT_EQ(rows[0].at(key), value) << key << " of " << ::testing::PrintToString(c.args);
  }
}

// ---- media and report

TEST(MediaAndReport, TheCatalogueAndTheList) {
  // The media csv is a header and one line for each of the 19 built-in media.
  const CalcRun media = RunCalc({"media", "--format", "csv"});
  EXPECT_EQ(media.exit_code, 0);
  const std::vector<std::string> lines = media.Lines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "position,medium,sigma_las,lambda_las,tau_las,lambda_pump,pump_loss,level_count");
  EXPECT_EQ(lines[1], "1,YAG:Nd (Good Quality),8.8E-19,1.064E-6,0.00025,8.08E-7,0.2,4");
  EXPECT_EQ(lines[5], "5,Ruby (Al2O3:Cr),2.5E-20,6.94E-7,0.003,5.5E-7,0.2,3");
  EXPECT_EQ(lines[9], "9,Rhodamine 6G,2.2E-16,5.75E-7,4E-9,5.35E-7,0.01,4");
  EXPECT_EQ(lines[19], "19,GSGG:Cr:Nd @1.06 um,1.5E-19,1.061E-6,0.00025,8.08E-7,0.2,4");

  // The report gives the position and name, then one indented name=value line per quantity, with
  // the unit attached.
  const CalcRun report = RunCalc({"report", "ruby"});
  EXPECT_EQ(report.exit_code, 0);
  EXPECT_EQ(report.out,
            "5  Ruby (Al2O3:Cr)\n"
            "  sigma_las=2.5E-20cm^2\n"
            "  lambda_las=694nm\n"
            "  tau_las=0.003sec\n"
            "  tau_las=3000mcs\n"
            "  hv_las=2.86167146974063E-19J\n"
            "  hv_las=1.7885446685879eV\n"
            "  Es=11.4466858789625J/cm^2\n"
            "  Is=3815.56195965418W/cm^2\n");

  // The json format writes one object per line for each medium.
  const std::vector<std::string> all = RunCalc({"report", "all", "--format", "json"}).Lines();
  ASSERT_EQ(all.size(), 19u);
  // Each column the number of one of the window's lines alone, its unit
  // the one the line writes.
  EXPECT_EQ(all[0],
            "{\"position\":1,\"medium\":\"YAG:Nd (Good Quality)\",\"sigma_las\":8.8E-19,\"lambda_las\":1064,"
            "\"tau_las_sec\":0.00025,\"tau_las_mcs\":250,\"hv_las_J\":1.86654135338346E-19,"
            "\"hv_las_eV\":1.16658834586466,\"Es\":0.212106971975393,\"Is\":848.427887901572,\"error\":null}");
  EXPECT_NE(all[12].find("\"Es\":1.47329376854599E-6,"), std::string::npos) << all[12];
  // In the report csv the error field is empty, so the row ends in a comma before CRLF.
  EXPECT_EQ(RunCalc({"report", "ruby", "--format", "csv"}).out,
            "position,medium,sigma_las,lambda_las,tau_las_sec,tau_las_mcs,hv_las_J,hv_las_eV,Es,Is,error\r\n"
            "5,Ruby (Al2O3:Cr),2.5E-20,694,0.003,3000,2.86167146974063E-19,1.7885446685879,11.4466858789625,"
            "3815.56195965418,\r\n");
}

// ---- Formats

TEST(Formats, CsvQuotesOnlyWhatNeedsIt) {
  // Only a field holding a comma, a quote, a newline or a carriage return is quoted, and quotes
  // inside it are doubled; an empty field stays empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"YAG:Nd (Good Quality)", "YAG:Nd (Good Quality)"},
      {"a,b", "\"a,b\""},
      {"say \"ln\"", "\"say \"\"ln\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"", ""},
  };
  for (const auto& [text, quoted] : cases) {
    std::string line;
    AppendCsvField(line, text);
    EXPECT_EQ(line, quoted);
  }
}

TEST(Formats, JsonEscapesQuotesBackslashesAndControls) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"YLF:Nd || @1.06um", "\"YLF:Nd || @1.06um\""},
      {"say \"ln\"", "\"say \\\"ln\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"l1\nl2\tx\r", "\"l1\\nl2\\tx\\r\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {"\xc2\xb5m", "\"\xc2\xb5m\""},  // UTF-8 passes as it is
  };
  for (const auto& [text, escaped] : cases) {
    std::string line;
    cli::AppendJsonString(line, text);
    EXPECT_EQ(line, escaped);
  }
}

TEST(Formats, OneRowInEachFormat) {
  // The list ends in "--format", so the value that with() appends completes the option.
  const std::vector<std::string> args = {"rod", "1", "--ln-gain", "5", "--format"};
  auto with = [&](const char* format) {
    std::vector<std::string> a = args;
    a.push_back(format);
    return RunCalc(a);
  };
  // E = Es 5 area, worked out as for GainOptions above: 0.20818299299384826.
  EXPECT_EQ(with("csv").out,
            "position,medium,diameter,area,stored_energy,gain_caption,gain,absorbed_pump_energy,"
            "absorbed_pump_power,rod_length,error\r\n"
            "1,YAG:Nd (Good Quality),0.5,0.1963,0.208182992993848,ln(full gain),5,0.34,1.4E3,,\r\n");
  // In json, numbers are written bare, and the empty rod length and error become null; the line
  // ends in \n rather than CRLF.
  EXPECT_EQ(with("json").out,
            "{\"position\":1,\"medium\":\"YAG:Nd (Good Quality)\",\"diameter\":0.5,\"area\":0.1963,"
            "\"stored_energy\":0.208182992993848,\"gain_caption\":\"ln(full gain)\",\"gain\":5,"
            "\"absorbed_pump_energy\":0.34,\"absorbed_pump_power\":1.4E3,\"rod_length\":null,"
            "\"error\":null}\n");
  // One row as a list: the medium and the inputs, then the results, the
  // window's captions for the pump; no line for the rod length it hides.
  EXPECT_EQ(with("text").out,
            "no                                 1\n"
            "medium         YAG:Nd (Good Quality)\n"
            "diameter                         0.5  cm\n"
            "area                          0.1963  cm^2\n"
            "stored energy      0.208182992993848  J\n"
            "gain shown as  ln(full gain)\n"
            "gain                               5\n"
            "pump energy                   0.34 J\n"
            "pump power                   1.4E3 W\n");

  // For ruby the rod length is the bare number 10 instead of null.
  const std::vector<std::string> ruby = RunCalc({"rod", "ruby", "--format", "json"}).Lines();
  ASSERT_EQ(ruby.size(), 1u);
  EXPECT_NE(ruby[0].find("\"rod_length\":10,\"error\":null}"), std::string::npos) << ruby[0];
}

// A row as a list fits a terminal of 80 columns, for every built-in medium
// and each command that writes one row, a failed row too.
TEST(Formats, OneRowAsAListWithinEightyColumns) {
  // Each of the 19 media runs four argument lists chosen for their long texts: 15-digit values
  // near the ends of the double range, and an amplify run with --each-pass.
  for (int medium = 1; medium <= 19; ++medium) {
    const std::string m = std::to_string(medium);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"rod", m, "--diameter", "-1.23456789012345E-300", "--stored-energy", "-1.23456789012345E-300"},
             {"rod", m, "--area", "1.23456789012345E-300"},
             {"amplify", m, "--area", "1.23456789012345E-300", "--ln-gain", "-1.5E-300", "--input-energy",
              "1.23456789012345E300", "--passes", "1000", "--transmission", "0.123456789012345"},
             {"amplify", m, "--diameter", "0.6", "--input-energy", "0.1", "--each-pass"}}) {
      const CalcRun run = RunCalc(args);
      const std::vector<std::string> lines = run.Lines();
      // A list has at least three lines, and its second line is the medium line.
      ASSERT_GE(lines.size(), 3u) << run.out << run.err;
      EXPECT_TRUE(lines[1].starts_with("medium ")) << lines[1];
      // Every line's width, as TextWidth counts it, must be at most 80.
      for (const std::string& line : lines) EXPECT_LE(cli::TextWidth(line), 80) << line;
    }
  }
}

// Every row's texts under their headings, whatever the medium or the
// values; each column as wide as its widest text or heading.
TEST(Formats, TheTextTableIsAligned) {
  // E = Es 5 A: 0.212106971975393 x 5 x 0.1963495375 = 0.20823552923946938,
  // and x 1.7671458375 = 1.8741197631552245, worked out by hand.
  EXPECT_EQ(
      RunCalc({"rod", "1", "--diameter", "0.5:1.5:2", "--ln-gain", "5"}).out,
      "no  medium                 diameter cm     area cm^2    stored energy J  gain shown as  gain  pump energy  "
      "pump power  rod length cm\n"
      " 1  YAG:Nd (Good Quality)          0.5  0.1963495375  0.208235529239469  ln(full gain)     5       0.34 J  "
      "   1.4E3 W\n"
      " 1  YAG:Nd (Good Quality)          1.5  1.7671458375   1.87411976315522  ln(full gain)     5        3.1 J  "
      "   1.2E4 W\n");
  // Diameters from 0.000123456789012345 to 1.5e20 and a stored energy of -1.5 give texts of very
  // different widths: 19 × 3 = 57 rows under one heading line.
  const std::vector<std::string> lines =
      RunCalc({"rod", "all", "--diameter", "0.000123456789012345:1.5e20:3", "--stored-energy", "-1.5"}).Lines();
  ASSERT_EQ(lines.size(), 1u + 19u * 3u);
  const std::string& header = lines[0];
  EXPECT_EQ(header.rfind("no  medium", 0), 0u) << header;
  // The flag is false for the two text columns and true for the numeric ones.
  ExpectUnderHeading(lines, "medium", false);
  ExpectUnderHeading(lines, "gain shown as", false);
  for (const std::string heading : {"diameter cm", "area cm^2", "stored energy J", "gain", "pump energy", "pump power"})
    ExpectUnderHeading(lines, heading, true);
  // The rod length is checked only on ruby's lines, since the other media leave it empty.
  ExpectUnderHeading(lines, "rod length cm", true,
                     [](const std::string& line) { return line.find("Ruby") != std::string::npos; });
}

TEST(Formats, TextUsesTheLocalesSeparatorAndCsvAndJsonAPoint) {
  // A locale whose decimal separator is a comma.
  const FixedLocale comma(u',', u'.');
  // The text format reads "0,5" with the locale's comma and writes its results with it too.
  const CalcRun text = RunCalc({"rod", "1", "--diameter", "0,5"}, comma);
  EXPECT_EQ(text.exit_code, 0);
  for (const char* shown : {"0,1963495375", "26789405349,2712", "1,6 J", "6,6E3 W"})
    EXPECT_NE(text.out.find(shown), std::string::npos) << shown << " in " << text.out;
  EXPECT_EQ(RunCalc({"report", "1"}, comma).Lines().at(7), "  Es=0,212106971975393J/cm^2");

  // Under the same comma locale, csv still writes a point.
  const auto csv = RodRows(RunCalc(WithCsv({"rod", "1", "--diameter", "0.5"}), comma));
  ASSERT_EQ(csv.size(), 1u);
  EXPECT_EQ(csv[0].at("area"), "0.1963495375");
  EXPECT_EQ(csv[0].at("absorbed_pump_energy"), "1.6");
  // And json writes a point as well.
  const std::vector<std::string> json = RunCalc({"media", "--format", "json"}, comma).Lines();
  EXPECT_NE(json.at(0).find("\"pump_loss\":0.2,"), std::string::npos) << json.at(0);
}

}  // namespace
}  // namespace raylith::testing
