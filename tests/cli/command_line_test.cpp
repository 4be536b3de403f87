// What raylith-calc refuses to run: one line on standard error, exit code 2,
// nothing on standard output.
#include <gtest/gtest.h>

#include <stdexcept>

#include "calc_run.h"
#include "raylith/cli/table_writer.h"

namespace raylith::testing {
namespace {

// One command line the program must refuse. args are the words handed to RunCalc. message is the
// refusal without the "raylith-calc: " prefix and the newline; the test adds both once for all
// cases.
struct UsageCase {
  std::vector<std::string> args;
  std::string message;
};

// Parameterised over UsageCase so that each refused line is its own test instance, and one wrong
// message does not hide the cases after it.
class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// Standard error is compared exactly, so a refusal must be a single line ending in its newline. A
// second line, a missing prefix or any change of wording in the program fails here, and the table
// below must change with it.
TEST_P(UsageErrors, OneLineOnStandardErrorAndExitCodeTwo) {
  // No locale is passed here, unlike the locale tests further down, which hand RunCalc a
  // FixedLocale.
  const CalcRun run = RunCalc(GetParam().args);
  EXPECT_EQ(run.exit_code, 2);
  // Standard output must stay empty: a refusal writes nothing first. The "rod all" case below
  // checks this for a run over every medium.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "raylith-calc: " + GetParam().message + "\n");
}

// Sweep points are evenly spaced from START to STOP, and a refusal names the first bad point.
// --passes 1:4:3 gives 1, 2.5, 4 and names 2.5. 1:2:5000 steps by 1/4999 and names 1.000200040008.
// --transmission 0.5:1.5:3 names 1.5. --input-energy 1:-1e-300:3 names its end in the program's
// own spelling, -1E-300. A typed whole number must be digits only, so "2.5" and "+3" fail that
// way, while a point a sweep computes is judged by its value against 1 to 1000.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, UsageErrors,
    ::testing::Values(
        UsageCase{{}, "no command given (media, report, rod, amplify or qswitch; --help lists them)"},
        UsageCase{{"size"}, "unknown command \"size\" (media, report, rod, amplify or qswitch)"},
        UsageCase{{"--diameter", "1"}, "unknown option \"--diameter\" before the command"},
        UsageCase{{"rod", "1", "--diamter", "1"}, "unknown option \"--diamter\""},
        UsageCase{{"rod", "1", "-d", "1"}, "unknown option \"-d\""},
        UsageCase{{"report", "1", "ruby"}, "more than one medium given: \"ruby\""},
        UsageCase{{"rod"}, "no medium given (a number from 1 to 19, a part of its name, or all)"},
        UsageCase{{"media", "ruby"}, "media takes no medium, but \"ruby\" was given"},
        UsageCase{{"report", "1", "--diameter", "1"}, "--diameter belongs to the rod, amplify and qswitch commands"},
        UsageCase{{"report", "1", "--log"}, "--log belongs to the rod, amplify and qswitch commands"},
        UsageCase{{"rod", "1", "--format", "xml"}, "unknown format \"xml\" (text, csv or json)"},
        UsageCase{{"rod", "1", "--format", "csv", "--format=json"}, "--format is given twice"},
        UsageCase{{"rod", "1", "--diameter"}, "--diameter needs a value"},
        UsageCase{{"rod", "1", "--diameter", "1", "--diameter", "2"}, "--diameter is given twice"},
        UsageCase{{"rod", "1", "--diameter", "1", "--area", "1"}, "--diameter and --area cannot be given together"},
        UsageCase{{"rod", "1", "--gain", "1", "--stored-energy", "1"},
                  "--gain and --stored-energy cannot be given together"},
        UsageCase{{"rod", "1", "--ln-gain", "1", "--gain=1"}, "--ln-gain and --gain cannot be given together"},
        // The medium.
        UsageCase{{"rod", "0"}, "there is no medium 0 (the list runs from 1 to 19)"},
        UsageCase{{"report", "20"}, "there is no medium 20 (the list runs from 1 to 19)"},
        UsageCase{{"rod", "sapphire"}, "no medium matches \"sapphire\" (raylith-calc media lists them)"},
        UsageCase{{"rod", "760 torr"},
                  "\"760 torr\" matches more than one medium: 10 \"CO2 @ 760 torr\", 12 \"N2 @ 760 torr\""},
        // The values: numbers as the window reads them, here with "."; the
        // locale's thousands separator is refused, as in the window.
        UsageCase{{"rod", "1", "--diameter", "half"}, "--diameter: \"half\" is not a number"},
        UsageCase{{"rod", "1", "--rod-length", "1,5"},
                  "--rod-length: \"1,5\" holds the thousands separator \",\"; write the number without it"},
        UsageCase{{"rod", "1", "--diameter", "0.5:1,5:3"},
                  "--diameter: \"0.5:1,5:3\" holds the thousands separator \",\"; write the number without it"},
        UsageCase{{"rod", "1", "--area", ""}, "--area: \"\" is not a number"},
        // A control character of an argument is escaped, so that the problem
        // stays on its one line and cannot steer the terminal.
        UsageCase{{"rod", "1", "--diameter", "0\n6"}, "--diameter: \"0\\u000A6\" is not a number"},
        UsageCase{{"size\r\t"}, "unknown command \"size\\u000D\\u0009\" (media, report, rod, amplify or qswitch)"},
        UsageCase{{"rod", "\x1b[2J\x7f"}, "no medium matches \"\\u001B[2J\\u007F\" (raylith-calc media lists them)"},
        // A terminal's CSI also as its C1 character, and a byte that is not
        // UTF-8, which the message would otherwise carry into its reader's text.
        UsageCase{{"size\xc2\x9b\xff"},
                  "unknown command \"size\\u009B\\xFF\" (media, report, rod, amplify or qswitch)"},
        UsageCase{{"rod", "1", "--stored-energy", "1:2:0"},
                  "--stored-energy: a sweep needs at least 1 point, not \"0\""},
        UsageCase{{"rod", "1", "--stored-energy", "1:2:-3"},
                  "--stored-energy: the point count \"-3\" is not a whole number (digits only)"},
        UsageCase{{"rod", "1", "--stored-energy", "1:2:2.5"},
                  "--stored-energy: the point count \"2.5\" is not a whole number (digits only)"},
        // Every whole number follows one rule: digits only, the option named.
        UsageCase{{"rod", "1", "--stored-energy", "1:2:1e9"},
                  "--stored-energy: the point count \"1e9\" is not a whole number (digits only)"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "1e1"},
                  "--passes: \"1e1\" is not a whole number (digits only)"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "10.0"},
                  "--passes: \"10.0\" is not a whole number (digits only)"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "+3"},
                  "--passes: \"+3\" is not a whole number (digits only)"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "1:2e0:2"},
                  "--passes: \"2e0\" is not a whole number (digits only)"},
        UsageCase{{"rod", "1", "--diameter", "1:2"}, "--diameter: a sweep is START:STOP:COUNT, not \"1:2\""},
        UsageCase{{"rod", "1", "--diameter", "1:2:3:4"}, "--diameter: a sweep is START:STOP:COUNT, not \"1:2:3:4\""},
        UsageCase{{"rod", "1", "--diameter", "x:2:3"}, "--diameter: \"x\" is not a number"},
        UsageCase{{"rod", "1", "--diameter", "0:Inf:3"}, "--diameter: a sweep end must be finite, not \"Inf\""},
        UsageCase{{"rod", "1", "--diameter", "1:1e400:3"}, "--diameter: \"1e400\" is not a number"},
        UsageCase{{"rod", "1", "--log", "--diameter", "0:1:3"},
                  "--diameter: with --log both ends of \"0:1:3\" must be non-zero and of the same sign"},
        UsageCase{{"rod", "1", "--diameter", "1:0:3", "--log"},
                  "--diameter: with --log both ends of \"1:0:3\" must be non-zero and of the same sign"},
        UsageCase{{"amplify", "1", "--input-energy", "1:-0:3", "--log"},
                  "--input-energy: with --log both ends of \"1:-0:3\" must be non-zero and of the same sign"},
        UsageCase{{"rod", "1", "--diameter", "-1:1:3", "--log"},
                  "--diameter: with --log both ends of \"-1:1:3\" must be non-zero and of the same sign"},
        // Checked before the first row: nothing is written for "all".
        UsageCase{{"rod", "all", "--diameter", "1", "--stored-energy", "one"},
                  "--stored-energy: \"one\" is not a number"},
        // amplify: the pulse's options, each checked over its whole sweep.
        UsageCase{{"amplify", "1"}, "amplify needs --input-energy: the energy of the pulse in J"},
        UsageCase{{"amplify", "1", "--diameter", "1", "--passes", "2"},
                  "amplify needs --input-energy: the energy of the pulse in J"},
        UsageCase{{"amplify", "1", "--input-energy", "-1"}, "--input-energy: \"-1\" is below 0"},
        UsageCase{{"amplify", "1", "--input-energy", "1:-1e-300:3"}, "--input-energy: \"-1E-300\" is below 0"},
        UsageCase{{"amplify", "1", "--input-energy", "Inf"}, "--input-energy: \"Inf\" is not a finite number"},
        UsageCase{{"amplify", "1", "--input-energy", "J"}, "--input-energy: \"J\" is not a number"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "0"},
                  "--passes: \"0\" is not a whole number from 1 to 1000"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "1001"},
                  "--passes: \"1001\" is not a whole number from 1 to 1000"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "2.5"},
                  "--passes: \"2.5\" is not a whole number (digits only)"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "99999999999999999999999"},
                  "--passes: \"99999999999999999999999\" is not a whole number from 1 to 1000"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "1:4:3"},
                  "--passes: \"2.5\" is not a whole number from 1 to 1000"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--passes", "1:2:5000"},
                  "--passes: \"1.000200040008\" is not a whole number from 1 to 1000"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--transmission", "0"},
                  "--transmission: \"0\" is not in (0, 1]"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--transmission", "1.0000001"},
                  "--transmission: \"1.0000001\" is not in (0, 1]"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--transmission", "0.5:1.5:3"},
                  "--transmission: \"1.5\" is not in (0, 1]"},
        // A pulse value that extended precision reads but a binary64 cannot hold.
        UsageCase{{"amplify", "1", "--diameter", "0.6", "--stored-energy", "1.5", "--input-energy", "1e400"},
                  "--input-energy: \"1e400\" is too large for a binary64 number"},
        UsageCase{{"amplify", "1", "--input-energy", "-1e400"},
                  "--input-energy: \"-1e400\" is too large for a binary64 number"},
        UsageCase{{"amplify", "1", "--diameter", "0.6", "--stored-energy", "1.5", "--input-energy", "1",
                   "--transmission", "1e400"},
                  "--transmission: \"1e400\" is too large for a binary64 number"},
        UsageCase{
            {"amplify", "1", "--diameter", "0.6", "--stored-energy", "1.5", "--input-energy", "1", "--passes", "1e400"},
            "--passes: \"1e400\" is not a whole number (digits only)"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--input-energy", "2"}, "--input-energy is given twice"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--rod-length", "12"},
                  "--rod-length belongs to the rod command"},
        UsageCase{{"rod", "1", "--input-energy", "1"}, "--input-energy belongs to the amplify command"},
        UsageCase{{"rod", "1", "--each-pass"}, "--each-pass belongs to the amplify command"},
        UsageCase{{"amplify", "all", "--input-energy", "1", "--area", "0:1:3", "--passes", "1:2:3"},
                  "--passes: \"1.5\" is not a whole number from 1 to 1000"},
        // The pulse's shape, the beam and the damage fluence: every word of
        // a list, the ends of a sweep, and what a choice needs beside it.
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse-shape", "lorentzian"},
                  "--pulse-shape: \"lorentzian\" is not flat, gaussian, sech2 or square"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse-shape", "flat,Sech2", "--pulse-width", "1"},
                  "--pulse-shape: \"Sech2\" is not flat, gaussian, sech2 or square"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse-shape", "flat,,square", "--pulse-width", "1"},
                  "--pulse-shape: an empty word in \"flat,,square\""},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse-shape", "gaussian", "--pulse-width", "-2"},
                  "--pulse-width: \"-2\" is not above 0"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse-shape", "gaussian", "--pulse-width", "2:0:3"},
                  "--pulse-width: \"0\" is not above 0"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse-shape", "gaussian"},
                  "--pulse-width is needed for a gaussian pulse"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse-shape", "flat,square"},
                  "--pulse-width is needed for a square pulse"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--beam", "tophat"},
                  "--beam: \"tophat\" is not flat or gaussian"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--beam", "gaussian", "--beam-radius", "0"},
                  "--beam-radius: \"0\" is not above 0"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--beam", "flat,gaussian"},
                  "--beam-radius is needed for a gaussian beam"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--damage-fluence", "Inf"},
                  "--damage-fluence: \"Inf\" is not a finite number"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--damage-fluence", "1e400"},
                  "--damage-fluence: \"1e400\" is too large for a binary64 number"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--damage-width", "10"},
                  "--damage-width is the damage fluence's, which is not given"},
        UsageCase{{"rod", "1", "--pulse-shape", "gaussian"}, "--pulse-shape belongs to the amplify command"},
        UsageCase{{"rod", "1", "--pulse"}, "--pulse belongs to the amplify and qswitch commands"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse"},
                  "--pulse needs --pulse-shape gaussian, sech2 or square: a flat pulse has no time"},
        UsageCase{
            {"amplify", "1", "--input-energy", "1", "--pulse-shape", "sech2", "--pulse-width", "1:2:2", "--pulse"},
            "--pulse writes one pulse: give one medium and no sweep or list"},
        UsageCase{{"amplify", "all", "--input-energy", "1", "--pulse-shape", "sech2", "--pulse-width", "1", "--pulse"},
                  "--pulse writes one pulse: give one medium and no sweep or list"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse-shape", "sech2", "--pulse-width", "1", "--beam",
                   "gaussian", "--beam-radius", "0.1", "--pulse"},
                  "--pulse: each radius of a gaussian beam has its own output pulse; give a flat beam"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--pulse-shape", "sech2", "--pulse-width", "1", "--pulse",
                   "--each-pass"},
                  "--pulse and --each-pass cannot be given together"},
        UsageCase{{"amplify", "1", "--input-energy", "1", "--beam", "gaussian", "--beam-radius", "0.1", "--each-pass"},
                  "--each-pass: a gaussian beam's passes differ radius by radius; its whole run has no row per "
                  "pass"}));

// One command line, one reading, whatever the format: "." always, the
// locale's own separator too, its thousands separator never; the output's
// separator is the format's.
TEST(OptionsInEveryFormat, OneReadingOfTheSameCommandLine) {
  // FixedLocale takes the decimal separator first and the thousands separator second, as the cases
  // below bear out: under comma "0,5" is a half, under point "0,5" holds the thousands separator
  // and is refused.
  const FixedLocale comma(u',', u'.');
  const FixedLocale spaced(u',', u' ');
  const FixedLocale point(u'.', u',');
  // Each case pairs a locale with a typed diameter and the area text must show; 0.1963495375 is pi
  // times 0.25 squared for 0.5 across. The one-point sweep "0.5:0,5:1" mixes both decimal marks
  // and still reads as a half, while "0 5" is refused under spaced, whose thousands separator is
  // the space.
  const struct {
    const LocaleSource* locale;
    const char* diameter;
    const char* text_area;  // "" when the line is refused
  } cases[] = {
      {&comma, "0.5", "0,1963495375"},       {&comma, "0,5", "0,1963495375"},
      {&comma, "0.5:0,5:1", "0,1963495375"}, {&spaced, "0,5", "0,1963495375"},
      {&spaced, "0.5", "0,1963495375"},      {&spaced, "0 5", ""},
      {&point, "0.5", "0.1963495375"},       {&point, "0,5", ""},
  };
  // Every locale case runs in all three formats, so a format that read its options differently
  // would show as a mismatch in one of them.
  for (const auto& c : cases) {
    for (const char* format : {"text", "csv", "json"}) {
      // The trace names the diameter and the format, since each case runs three times.
      SCOPED_TRACE(std::string(c.diameter) + " as " + format);
      const CalcRun run = RunCalc({"rod", "1", "--diameter", c.diameter, "--format", format}, *c.locale);
      // An empty text_area marks a refused line. Only the start of the message is checked, up to
      // the words naming the thousands separator, so the rest of the wording is left free.
      if (*c.text_area == '\0') {
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("raylith-calc: --diameter: \"" + std::string(c.diameter) +
                                        "\" holds the thousands separator"))
            << run.err;
        continue;
      }
      EXPECT_EQ(run.exit_code, 0) << run.err;
      // Only text writes the result with the locale's decimal separator. csv and json show
      // 0.1963495375 with "." in every locale, so under comma, text shows 0,1963495375 but csv
      // shows 0.1963495375.
      const std::string area = std::string(format) == "text" ? c.text_area : "0.1963495375";
      // A search rather than an exact match: the area only has to appear somewhere in the output,
      // whatever each format's layout.
      EXPECT_NE(run.out.find(area), std::string::npos) << run.out;
    }
  }
}

// Where "." groups thousands (de_DE), "1.000" is one thousand to the user
// and one to the command line, which reads "." as the decimal point: such a
// text is refused with both readings, in a single value and in a sweep's
// ends alike. Where "." groups nothing, every text reads as before.
TEST(OptionsInEveryFormat, AGroupedLookingNumberIsRefusedWherePointGroupsThousands) {
  const FixedLocale german(u',', u'.');
  const FixedLocale point(u'.', u',');
  // Shared by three cases: a single value, and a sweep with the grouped-looking text at either
  // end. All three get the message for the offending text alone, "1.000", not the whole sweep.
  // Where a trimmed decimal reading differs it is offered too (1.0, -2.5). 12.345 has no trailing
  // zeros, so its message offers only 12345 and 12,345.
  const std::string refusal_1000 =
      "--diameter 1.000: in this locale . groups thousands; write 1000 for 1000, or 1,000 or 1.0 for the decimal "
      "number";
  // csv_diameter is the field the csv row shows for an accepted text, and "1,000" shows as
  // "1.000". An empty csv_diameter means the line is refused with refusal.
  const struct {
    const LocaleSource* locale;
    const char* diameter;
    const char* csv_diameter;  // the diameter the row shows; "" when the line is refused with `refusal`
    std::string refusal;
  } cases[] = {
      {&german, "1.000", "", refusal_1000},
      {&german, "12.345", "",
       "--diameter 12.345: in this locale . groups thousands; write 12345 for 12345, or 12,345 for the decimal "
       "number"},
      {&german, "-2.500", "",
       "--diameter -2.500: in this locale . groups thousands; write -2500 for -2500, or -2,500 or -2.5 for the "
       "decimal number"},
      {&german, "1.000:2:3", "", refusal_1000},
      {&german, "0.5:1.000:3", "", refusal_1000},
      {&german, "0.5", "0.5", ""},
      {&german, "1.5", "1.5", ""},
      {&german, "1.0005", "1.0005", ""},
      {&german, "2.50", "2.50", ""},
      {&german, "0.125", "0.125", ""},  // no one writes a leading 0 before a group
      {&german, "1.000e0", "1.000e0", ""},
      {&german, "1,000", "1.000", ""},  // the locale's own decimal comma: one
      {&german, "1000", "1000", ""},
      {&point, "1.000", "1.000", ""},
      {&point, "12.345", "12.345", ""},
  };
  // The accepted cases show which texts are not taken for grouping: a leading 0 (0.125), a group
  // not of three digits (1.0005, 2.50), an exponent (1.000e0), and any text where "." is only the
  // decimal point (the point locale).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.diameter);
    const CalcRun run = RunCalc({"rod", "1", "--diameter", c.diameter, "--format", "csv"}, *c.locale);
    if (*c.csv_diameter == '\0') {
      EXPECT_EQ(run.exit_code, 2);
      EXPECT_EQ(run.out, "");
      // The refusal is compared whole, so each text's own suggested spellings must match.
      EXPECT_EQ(run.err, "raylith-calc: " + c.refusal + "\n");
      continue;
    }
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = run.Lines();
    // A header and exactly one row, since the diameter is a single value and not a sweep.
    ASSERT_EQ(lines.size(), 2u) << run.out;
    // Field 2 of the row is the diameter as the program echoes it back.
    EXPECT_EQ(SplitCsv(lines[1])[2], c.csv_diameter) << lines[1];
  }
  // The text the row typed is the number the user meant: 1.5 cm across.
  EXPECT_NE(RunCalc({"rod", "1", "--diameter", "1.5", "--format", "csv"}, german).out.find(",1.7671458375,"),
            std::string::npos);
}

// What no rule foresees still ends the run in one line and an exit code of
// its own, never in an abort: here the locale's separators cannot be read.
class BrokenLocale : public LocaleSource {
 public:
  // Every item read throws, so any step that consults the locale fails with this exception instead
  // of getting a value.
  std::optional<std::u16string> ReadItem(LocaleItem) const override {
    throw std::runtime_error("the locale went away");
  }
};

// Exit code 4 keeps such a failure apart from 2, the code of the usage errors above.
TEST(UnexpectedErrors, OneLineOnStandardErrorAndExitCodeFour) {
  const CalcRun run = RunCalc({"rod", "1"}, BrokenLocale());
  EXPECT_EQ(run.exit_code, 4);
  EXPECT_EQ(run.out, "");
  // The exception's what() text follows the fixed "unexpected error: " prefix on the one line.
  EXPECT_EQ(run.err, "raylith-calc: unexpected error: the locale went away\n");
  // csv reads the options with the locale too.
  EXPECT_EQ(RunCalc({"rod", "1", "--format", "csv"}, BrokenLocale()).exit_code, 4);
}

TEST(HelpAndVersion, GoToStandardOutputWithExitCodeZero) {
  // --version alone writes the name and version as one line on standard output.
  const CalcRun version = RunCalc({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "raylith-calc 0.2\n");

  const CalcRun help = RunCalc({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  // Help is run here without any command, and standard error must still stay empty.
  EXPECT_EQ(help.err, "");
  // Each listed synopsis must appear somewhere in the program's help.
  for (const char* command :
       {"raylith-calc media", "raylith-calc report MEDIUM", "raylith-calc rod MEDIUM", "raylith-calc amplify MEDIUM"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;

  // A command's help wins over anything wrong beside it.
  const CalcRun rod = RunCalc({"rod", "--diameter", "x", "--help"});
  // There is no medium and --diameter has a bad value, yet the run succeeds and shows the
  // command's help.
  EXPECT_EQ(rod.exit_code, 0);
  // rfind with position 0 can only match at the very start, so this asserts the output begins with
  // the rod usage line.
  EXPECT_EQ(rod.out.rfind("usage: raylith-calc rod MEDIUM", 0), 0u) << rod.out;
  // The rod help must explain the sweep syntax.
  EXPECT_NE(rod.out.find("START:STOP:COUNT"), std::string::npos);
  EXPECT_EQ(RunCalc({"media", "--help"}).out.rfind("usage: raylith-calc media", 0), 0u);

  // The amplifier's help states its model and formulas.
  const CalcRun amplify = RunCalc({"amplify", "--help"});
  EXPECT_EQ(amplify.exit_code, 0);
  EXPECT_EQ(amplify.out.rfind("usage: raylith-calc amplify MEDIUM", 0), 0u) << amplify.out;
  // Each formula is searched as written, so reformatting a formula in the help breaks this list.
  for (const char* part : {"Fout = Fsat ln(1 + e^g (e^x - 1))", "g' = g - (Fout - Fin)/Fsat", "Fsat = Es/gamma",
                           "no amplified spontaneous emission", "extraction_efficiency"})
    EXPECT_NE(amplify.out.find(part), std::string::npos) << part;
}

// Every help fits a terminal of 80 columns: the program's and each command's,
// counted in characters as a terminal shows them.
TEST(HelpAndVersion, EveryLineOfEveryHelpFitsEightyColumns) {
  // The program's help and the help of four commands.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"media", "--help"}, {"report", "--help"}, {"rod", "--help"}, {"amplify", "--help"}}) {
    const CalcRun help = RunCalc(args);
    ASSERT_EQ(help.exit_code, 0) << args[0];
    const std::vector<std::string> lines = help.Lines();
    // Requiring more than five lines keeps an empty or failed help from passing the width check
    // below trivially.
    ASSERT_GT(lines.size(), 5u) << args[0];
    // TextWidth is used instead of size(), which counts bytes and would overcount any multi-byte
    // UTF-8 character in the help.
    for (const std::string& line : lines) EXPECT_LE(cli::TextWidth(line), 80) << args[0] << ": " << line;
  }
}

// Wherever it stands, help wins over the mistakes beside it: before them,
// after them, between an option and its value.
// The examples of the help are real runs: each "  $ raylith-calc ..." (a
// line ending in "\\" goes on in the next) is followed by its output.
TEST(HelpAndVersion, TheHelpsExamplesAreWhatTheyRun) {
  // Counts the examples parsed over all four helps. The final check pins the count at 2, so a
  // parser that found none would not pass silently.
  int examples = 0;
  for (const char* command : {"media", "report", "rod", "amplify"}) {
    const std::string help = RunCalc({command, "--help"}).out;
    const std::string prompt = "  $ raylith-calc ";
    // Searching again from at + 1 finds the next prompt after this one.
    for (std::size_t at = help.find(prompt); at != std::string::npos; at = help.find(prompt, at + 1)) {
      std::vector<std::string> args;
      // end walks from the first character after the prompt to the newline that ends the command.
      std::size_t end = at + prompt.size();
      std::string word;
      for (; end < help.size(); ++end) {
        const char c = help[end];
        // A backslash right before a newline continues the command: both are skipped, and the next
        // line's indentation only separates words. No quoting is understood, so an example's
        // arguments cannot hold spaces.
        if (c == '\\' && end + 1 < help.size() && help[end + 1] == '\n') {
          ++end;
        } else if (c == ' ' || c == '\n') {
          if (!word.empty()) args.push_back(word);
          word.clear();
          // Breaking here leaves end on the command's last newline, so its output starts at end +
          // 1.
          if (c == '\n') break;
        } else {
          word += c;
        }
      }
      const CalcRun run = RunCalc(args);
      ASSERT_EQ(run.exit_code, 0) << run.err;
      std::string shown;
      // The help indents each output line by two spaces and leaves blank lines empty, so the run's
      // lines are rebuilt the same way; "a" and "" become "  a\n\n".
      for (const std::string& line : run.Lines()) shown += (line.empty() ? "" : "  " + line) + "\n";
      // substr stops at the help's end, so a help that ends before the whole output fails the
      // comparison instead of reading past it.
      EXPECT_EQ(help.substr(end + 1, shown.size()), shown) << command;
      ++examples;
    }
  }
  EXPECT_EQ(examples, 2);
}

TEST(HelpAndVersion, HelpWinsWhereverItStands) {
  // starts is the text the output must begin with.
  struct HelpCase {
    std::vector<std::string> args;
    const char* starts;
  };
  // Help wins over a bad format, a misplaced option, conflicting options, an extra medium and a
  // repeated option, and -h counts as --help. After --format, --help is still taken as help and
  // not as the format's value. An unknown command, or --version, gets the program's own help
  // rather than a command's.
  const HelpCase cases[] = {
      {{"rod", "--format", "xml", "--help"}, "usage: raylith-calc rod MEDIUM"},
      {{"report", "1", "--log", "--help"}, "usage: raylith-calc report MEDIUM"},
      {{"rod", "--diameter", "1", "--area", "2", "--help"}, "usage: raylith-calc rod MEDIUM"},
      {{"rod", "1", "2", "-h"}, "usage: raylith-calc rod MEDIUM"},
      {{"media", "--format", "--help"}, "usage: raylith-calc media"},
      {{"rod", "--help", "--diameter", "1", "--diameter", "2"}, "usage: raylith-calc rod MEDIUM"},
      {{"size", "--help"}, "raylith-calc: the numbers of the Raylith window"},
      {{"--version", "--frobnicate", "-h"}, "raylith-calc: the numbers of the Raylith window"},
  };
  for (const HelpCase& c : cases) {
    const CalcRun run = RunCalc(c.args);
    // Each case needs exit code 0 and an empty standard error: no usage message is printed beside
    // the help.
    EXPECT_EQ(run.exit_code, 0) << c.args[0];
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind(c.starts, 0), 0u) << run.out;
  }
}

}  // namespace
}  // namespace raylith::testing
