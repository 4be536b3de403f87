// The user's own media on the command line: listed after the built-in ones,
// named by position, part or all; the default file's problems as warnings,
// those of a file named with --media-file as usage errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc_run.h"

namespace raylith::testing {
namespace {

// A file of the test's own, removed with the object.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& contents) {
    std::string pattern = (std::filesystem::temp_directory_path() / "raylith-media-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    EXPECT_NE(fd, -1);
    if (fd != -1) close(fd);
    path_ = pattern;
    std::ofstream(path_, std::ios::binary) << contents;
  }
  ~TemporaryFile() { std::filesystem::remove(path_); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

CalcRun RunWithDefault(const std::vector<std::string>& args, const std::string& default_file) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = cli::RunCalc(args, FixedLocale(u'.', u','), out, err, default_file);
  return {code, out.str(), err.str()};
}

// Ti:sapphire with a source that needs quoting in csv, and the first
// built-in entry under a name of its own.
constexpr const char* kTwoMedia =
    "[[medium]]\n"
    "name = \"Ti:sapphire\"\n"
    "sigma_las = 3e-19\n"
    "lambda_las = 8e-7\n"
    "tau_las = 3.2e-6\n"
    "lambda_pump = 5.32e-7\n"
    "source = \"Illustrative, round\"\n"
    "[[medium]]\n"
    "name = \"My YAG\"\n"
    "sigma_las = 8.8e-19\n"
    "lambda_las = 1.064e-6\n"
    "tau_las = 2.5e-4\n"
    "lambda_pump = 8.08e-7\n";

// One medium without a problem between two with problems.
constexpr const char* kWithProblems =
    "[[medium]]\n"
    "name = \"Er:glass\"\n"
    "sigma_las = 8e-21\n"
    "lambda_las = 1.535e-6\n"
    "tau_las = -8e-3\n"
    "lambda_pump = 9.8e-7\n"
    "[[medium]]\n"
    "name = \"Yb:YAG\"\n"
    "sigma_las = 2e-20\n"
    "lambda_las = 1.03e-6\n"
    "tau_las = 9.5e-4\n"
    "lambda_pump = 9.4e-7\n"
    "[[medium]]\n"
    "name = \"Nd:YVO4\"\n"
    "sigma_las = 1.1e-18\n"
    "lambda_las = 1.064e-6\n"
    "tau_las = 1e-4\n"
    "lambda_pump = 8.08e-7\n"
    "pump_los = 0.1\n";

std::vector<std::string> ProblemLines(const std::string& file) {
  return {file + ":5: tau_las: must be a finite number above 0 (got -8e-3)",
          file +
              ":19: pump_los: not a key of a medium (a medium has name, sigma_las, lambda_las, tau_las, "
              "lambda_pump, pump_loss, level_count, sigma_abs, ion_density and source)"};
}

std::string EachPrefixed(const std::string& prefix, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += prefix + line + "\n";
  return text;
}

TEST(UserMediaOnTheCommandLine, MediaListsThemAfterTheBuiltInOnesWithTheirSource) {
  const TemporaryFile file(kTwoMedia);
  const std::vector<std::string> csv = RunCalc({"media", "--media-file", file.Path(), "--format", "csv"}).Lines();
  ASSERT_EQ(csv.size(), 22u);
  EXPECT_EQ(csv[0],
            "position,medium,sigma_las,lambda_las,tau_las,lambda_pump,pump_loss,level_count,source,sigma_abs,"
            "sigma_abs_from,ion_density,ion_density_from");
  EXPECT_EQ(csv[1], "1,YAG:Nd (Good Quality),8.8E-19,1.064E-6,0.00025,8.08E-7,0.2,4,,0,default,2.25E19,default");
  EXPECT_EQ(csv[20],
            "20,Ti:sapphire,3E-19,8E-7,3.2E-6,5.32E-7,0.2,4,\"Illustrative, round\",0,default,2.25E19,default");
  EXPECT_EQ(csv[21], "21,My YAG,8.8E-19,1.064E-6,0.00025,8.08E-7,0.2,4,,0,default,2.25E19,default");

  const std::vector<std::string> json = RunCalc({"media", "--media-file", file.Path(), "--format", "json"}).Lines();
  ASSERT_EQ(json.size(), 21u);
  EXPECT_NE(json[0].find(",\"source\":null,"), std::string::npos) << json[0];
  EXPECT_EQ(json[19],
            "{\"position\":20,\"medium\":\"Ti:sapphire\",\"sigma_las\":3E-19,\"lambda_las\":8E-7,"
            "\"tau_las\":3.2E-6,\"lambda_pump\":5.32E-7,\"pump_loss\":0.2,\"level_count\":4,"
            "\"source\":\"Illustrative, round\",\"sigma_abs\":0,\"sigma_abs_from\":\"default\","
            "\"ion_density\":2.25E19,\"ion_density_from\":\"default\"}");

  const std::vector<std::string> text = RunCalc({"media", "--media-file", file.Path()}).Lines();
  ASSERT_EQ(text.size(), 22u);
  EXPECT_EQ(text[0],
            "no  medium                 sigma_las cm^2  lambda_las m  tau_las s  lambda_pump m  pump_loss  levels  "
            "source               sigma_abs cm^2  from     ion_density cm^-3  from");
  EXPECT_EQ(text[20],
            "20  Ti:sapphire                     3E-19          8E-7     3.2E-6        5.32E-7        0.2       4  "
            "Illustrative, round               0  default            2.25E19  default");
  EXPECT_EQ(text[21],
            "21  My YAG                        8.8E-19      1.064E-6    0.00025        8.08E-7        0.2       4  "
            "                                  0  default            2.25E19  default");
}

// A copy of the first entry under another name gives its texts digit for
// digit, by whichever way the medium is named.
TEST(UserMediaOnTheCommandLine, TakenByPositionByPartOfTheNameAndWithAll) {
  const TemporaryFile file(kTwoMedia);
  const std::string& f = file.Path();
  for (const char* medium : {"21", "my yag", "YAG"}) {
    SCOPED_TRACE(medium);
    const CalcRun rod = RunCalc({"rod", medium, "--media-file", f, "--diameter", "0.5", "--format", "csv"});
    if (std::string(medium) == "YAG") {
      EXPECT_EQ(rod.exit_code, 2);
      EXPECT_EQ(rod.err,
                "raylith-calc: \"YAG\" matches more than one medium: 1 \"YAG:Nd (Good Quality)\", 2 \"YAG:Nd @1.3 "
                "um\", 21 \"My YAG\"\n");
      continue;
    }
    EXPECT_EQ(rod.exit_code, 0) << rod.err;
    EXPECT_EQ(rod.Lines().at(1), "21,My YAG,0.5,0.1963495375,1,full gain,26789405349.2712,1.6,6.6E3,,");
  }

  const CalcRun report = RunCalc({"report", "sapph", "--media-file", f});
  EXPECT_EQ(report.out,
            "20  Ti:sapphire\n"
            "  sigma_las=3E-19cm^2\n"
            "  lambda_las=800nm\n"
            "  tau_las=3.2E-6sec\n"
            "  tau_las=3.2mcs\n"
            "  hv_las=2.4825E-19J\n"
            "  hv_las=1.5515625eV\n"
            "  Es=0.8275J/cm^2\n"
            "  Is=258593.75W/cm^2\n");

  const std::vector<std::string> all = RunCalc({"rod", "all", "--media-file", f, "--format", "csv"}).Lines();
  ASSERT_EQ(all.size(), 22u);
  // ln G = 1 J / (0.8275 J/cm^2 x 0.1963 cm^2) = 6.156185504337802; G = 471.6256254003153.
  EXPECT_EQ(all[20], "20,Ti:sapphire,0.5,0.1963,1,full gain,471.625625400315,1.9,5.9E5,,");

  const std::vector<std::string> amplify =
      RunCalc({"amplify", "21", "--media-file", f, "--diameter", "0.6", "--stored-energy", "2", "--input-energy", "0.1",
               "--passes", "2", "--each-pass", "--format", "csv"})
          .Lines();
  ASSERT_EQ(amplify.size(), 3u);
  EXPECT_EQ(amplify[2],
            "21,My YAG,0.6,0.282743334,2,0.212106971975393,33.3489893382141,2.08745679187358,2,1,2,2.1,"
            "1.00600884682991,2,1,8.65307520033816E-18,1.44285656299421E-16,7.38286827965883,7.42723080431668,0,1,"
            // nothing in time or across the beam: a pass's row has none
            ",,,,,,,,");
}

// An illustrative Yb:YAG, quasi-three-level: gamma = 1 + 1.1e-21 / 2e-20 =
// 1.055 and Fsat = Es / gamma, through the whole program. The amplifier's
// values are the worked ones of the physics tests (Frantz-Nodvik in 400-bit
// arithmetic from the same rod); the pump's bleaching term takes the share
// 1.1 / 21.1 of its own 1.38e20 ions a cm^3, and the gain e^(E / (Es A)):
// both worked out in 64-bit steps with Python's mpmath.
TEST(UserMediaOnTheCommandLine, AQuasiThreeLevelMediumInTheAmplifierAndThePump) {
  const TemporaryFile file(
      "[[medium]]\n"
      "name = \"Yb:YAG\"\n"
      "sigma_las = 2.0e-20\n"
      "lambda_las = 1.03e-6\n"
      "tau_las = 9.5e-4\n"
      "lambda_pump = 9.4e-7\n"
      "level_count = 3\n"
      "sigma_abs = 1.1e-21\n"
      "ion_density = 1.38e20\n");
  const std::string& f = file.Path();
  const std::vector<std::string> amplify = RunCalc({"amplify", "yb:yag", "--media-file", f, "--diameter", "0.6",
                                                    "--stored-energy", "2", "--input-energy", "0.1", "--format", "csv"})
                                               .Lines();
  ASSERT_EQ(amplify.size(), 2u);
  EXPECT_EQ(amplify[1],
            "20,Yb:YAG,0.6,0.282743334,2,9.13817696590439,0.73371195784263,0.1,1,1,,0.204086151699711,"
            "2.04086151699711,0.104086151699711,0.0549054450215975,1.8901891099568,0.693427176279613,"
            "0.353677657348413,0.721807120304067,0,1.055,"
            // no pulse in time, no Gaussian beam, no damage fluence; the
            // peak fluences are the input's and the one pass's output
            ",,,,0.353677657348413,0.721807120304067,,,");
  // The list shows the same eight lines as without sigma_abs: Es stays hv_las / sigma_las.
  EXPECT_NE(RunCalc({"report", "20", "--media-file", f}).out.find("Es=9.64077669902913J/cm^2"), std::string::npos);
  const std::vector<std::string> rod =
      RunCalc({"rod", "20", "--media-file", f, "--stored-energy", "1", "--format", "csv"}).Lines();
  ASSERT_EQ(rod.size(), 2u);
  // ln G = 1 J / (9.6407766990291268 J/cm^2 x 0.1963 cm^2) = 0.52840592245566131;
  // the pump 4.7734621536911712 J, over 0.95 ms 5024.697 W.
  EXPECT_EQ(rod[1], "20,Yb:YAG,0.5,0.1963,1,full gain,1.6962262361937,4.8,5E3,10,");
}

// sigma_abs and ion_density as the amplifier and the pump use them: a
// medium's own where it gives them, else the defaults (none for four
// levels, sigma_las for three, ruby's 2.25e19 ions), and which they are.
TEST(UserMediaOnTheCommandLine, MediaListsSigmaAbsAndIonDensityOwnOrDefault) {
  const TemporaryFile file(
      "[[medium]]\n"
      "name = \"Yb:YAG\"\n"
      "sigma_las = 2.0e-20\n"
      "lambda_las = 1.03e-6\n"
      "tau_las = 9.5e-4\n"
      "lambda_pump = 9.4e-7\n"
      "level_count = 3\n"
      "sigma_abs = 1.1e-21\n"
      "[[medium]]\n"
      "name = \"Dense ruby\"\n"
      "sigma_las = 2.5e-20\n"
      "lambda_las = 6.94e-7\n"
      "tau_las = 3e-3\n"
      "lambda_pump = 5.5e-7\n"
      "level_count = 3\n"
      "ion_density = 4e19\n");
  const std::string& f = file.Path();
  const std::vector<std::string> csv = RunCalc({"media", "--media-file", f, "--format", "csv"}).Lines();
  ASSERT_EQ(csv.size(), 22u);
  EXPECT_EQ(csv[5], "5,Ruby (Al2O3:Cr),2.5E-20,6.94E-7,0.003,5.5E-7,0.2,3,,2.5E-20,default,2.25E19,default");
  EXPECT_EQ(csv[20], "20,Yb:YAG,2E-20,1.03E-6,0.00095,9.4E-7,0.2,3,,1.1E-21,own,2.25E19,default");
  EXPECT_EQ(csv[21], "21,Dense ruby,2.5E-20,6.94E-7,0.003,5.5E-7,0.2,3,,2.5E-20,default,4E19,own");

  const std::vector<std::string> json = RunCalc({"media", "--media-file", f, "--format", "json"}).Lines();
  ASSERT_EQ(json.size(), 21u);
  EXPECT_NE(json[19].find(",\"source\":null,\"sigma_abs\":1.1E-21,\"sigma_abs_from\":\"own\",\"ion_density\":2.25E19,"
                          "\"ion_density_from\":\"default\"}"),
            std::string::npos)
      << json[19];

  // Without media of the user's, no source column, the new ones all the same.
  const std::vector<std::string> text = RunCalc({"media"}).Lines();
  ASSERT_EQ(text.size(), 20u);
  EXPECT_EQ(text[0],
            "no  medium                 sigma_las cm^2  lambda_las m  tau_las s  lambda_pump m  pump_loss  levels  "
            "sigma_abs cm^2  from     ion_density cm^-3  from");
  EXPECT_EQ(text[5],
            " 5  Ruby (Al2O3:Cr)               2.5E-20       6.94E-7      0.003         5.5E-7        0.2       3  "
            "       2.5E-20  default            2.25E19  default");
  EXPECT_EQ(RunCalc({"media", "--media-file", f}).Lines().at(20),
            "20  Yb:YAG                          2E-20       1.03E-6    0.00095         9.4E-7        0.2       3  "
            "               1.1E-21  own                2.25E19  default");  // under an empty source
}

// A source's line break or escape sequence reaches the terminal escaped, as
// messages quote a user's text; csv and json keep the text, quoted by their
// own rules.
TEST(UserMediaOnTheCommandLine, ControlCharactersOfASourceAreEscapedInTheTextTableOnly) {
  const TemporaryFile file(
      "[[medium]]\n"
      "name = \"Ti:sapphire\"\n"
      "sigma_las = 3e-19\n"
      "lambda_las = 8e-7\n"
      "tau_las = 3.2e-6\n"
      "lambda_pump = 5.32e-7\n"
      "source = \"book\\n\\u001B[31mred\\tx\"\n");
  const std::string& f = file.Path();
  const std::vector<std::string> text = RunCalc({"media", "--media-file", f}).Lines();
  ASSERT_EQ(text.size(), 21u);
  EXPECT_NE(text[20].find("  book\\u000A\\u001B[31mred\\u0009x  "), std::string::npos) << text[20];
  const std::vector<std::string> csv = RunCalc({"media", "--media-file", f, "--format", "csv"}).Lines();
  // The quoted field holds the line break: the row reads as two lines here.
  ASSERT_EQ(csv.size(), 22u);
  EXPECT_EQ(csv[20], "20,Ti:sapphire,3E-19,8E-7,3.2E-6,5.32E-7,0.2,4,\"book");
  EXPECT_EQ(csv[21], "\x1b[31mred\tx\",0,default,2.25E19,default");
  const std::vector<std::string> json = RunCalc({"media", "--media-file", f, "--format", "json"}).Lines();
  ASSERT_EQ(json.size(), 20u);
  EXPECT_NE(json[19].find(",\"source\":\"book\\n\\u001b[31mred\\tx\","), std::string::npos) << json[19];
}

TEST(UserMediaOnTheCommandLine, MessagesNameTheRangeOfTheWholeList) {
  const TemporaryFile file(kTwoMedia);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"rod", "--media-file", file.Path()}, "no medium given (a number from 1 to 21, a part of its name, or all)"},
      {{"report", "22", "--media-file", file.Path()}, "there is no medium 22 (the list runs from 1 to 21)"},
  };
  for (const auto& c : cases) {
    const CalcRun run = RunCalc(c.args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err, "raylith-calc: " + c.message + "\n");
  }
}

// The default file's problems are warnings, each on its line, and the run
// goes on with the valid media, each at its place in the file: the media
// left out keep their numbers and their rows in the list.
TEST(UserMediaOnTheCommandLine, TheDefaultFilesProblemsAreWarnings) {
  const TemporaryFile file(kWithProblems);
  const std::string warnings = EachPrefixed("raylith-calc: warning: ", ProblemLines(file.Path()));
  const CalcRun run = RunWithDefault({"report", "21"}, file.Path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, warnings);
  EXPECT_EQ(run.Lines().at(0), "21  Yb:YAG");

  const CalcRun all = RunWithDefault({"report", "all", "--format", "csv"}, file.Path());
  EXPECT_EQ(all.exit_code, 0);
  EXPECT_EQ(all.err, warnings);
  ASSERT_EQ(all.Lines().size(), 21u);
  EXPECT_EQ(all.Lines()[20].substr(0, 10), "21,Yb:YAG,");

  const std::string left_out = "left out: the media file has problems with it";
  const std::vector<std::string> csv = RunWithDefault({"media", "--format", "csv"}, file.Path()).Lines();
  ASSERT_EQ(csv.size(), 23u);
  EXPECT_EQ(csv[20], "20,Er:glass,,,,,,," + left_out + ",,,,");
  EXPECT_EQ(csv[21], "21,Yb:YAG,2E-20,1.03E-6,0.00095,9.4E-7,0.2,4,,0,default,2.25E19,default");
  EXPECT_EQ(csv[22], "22,Nd:YVO4,,,,,,," + left_out + ",,,,");
  const std::vector<std::string> json = RunWithDefault({"media", "--format", "json"}, file.Path()).Lines();
  ASSERT_EQ(json.size(), 22u);
  EXPECT_EQ(json[19],
            "{\"position\":20,\"medium\":\"Er:glass\",\"sigma_las\":null,\"lambda_las\":null,\"tau_las\":null,"
            "\"lambda_pump\":null,\"pump_loss\":null,\"level_count\":null,\"source\":\"" +
                left_out +
                "\",\"sigma_abs\":null,\"sigma_abs_from\":null,\"ion_density\":null,\"ion_density_from\":null}");
  const std::vector<std::string> text = RunWithDefault({"media"}, file.Path()).Lines();
  ASSERT_EQ(text.size(), 23u);
  // The note stands in the source column.
  const std::size_t source_column = text[0].find("source");
  ASSERT_NE(source_column, std::string::npos);
  EXPECT_EQ(text[20], "20  Er:glass" + std::string(source_column - 12, ' ') + left_out);
}

// A typo in the first medium of the default file leaves that medium out and
// its number with it: the number names no other medium, and the next one
// keeps the number it had.
TEST(UserMediaOnTheCommandLine, AMediumLeftOutKeepsItsNumber) {
  std::string with_typo = kTwoMedia;
  with_typo.replace(with_typo.find("sigma_las"), 9, "sigma_lass");
  const TemporaryFile good(kTwoMedia);
  const TemporaryFile bad(with_typo);
  const std::string problem = bad.Path() +
                              ":3: sigma_lass: not a key of a medium (a medium has name, sigma_las, lambda_las, "
                              "tau_las, lambda_pump, pump_loss, level_count, sigma_abs, ion_density and source)";
  const std::string missing = bad.Path() + ":1: sigma_las: missing; every medium must have it";
  const std::vector<std::string> rod = {"rod", "", "--diameter", "0.5", "--format", "csv"};
  const auto run = [&](const char* medium, const TemporaryFile& file) {
    std::vector<std::string> args = rod;
    args[1] = medium;
    return RunWithDefault(args, file.Path());
  };

  const std::string warnings = EachPrefixed("raylith-calc: warning: ", {missing, problem});
  const CalcRun refused = run("20", bad);
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(
      refused.err,
      warnings + EachPrefixed(
                     "raylith-calc: ",
                     {"medium 20 \"Ti:sapphire\" is left out of the media file for its problems:", missing, problem}));

  const CalcRun before = run("21", good);
  const CalcRun after = run("21", bad);
  EXPECT_EQ(after.exit_code, 0);
  EXPECT_EQ(after.out, before.out);
  EXPECT_EQ(after.Lines().at(1), "21,My YAG,0.5,0.1963495375,1,full gain,26789405349.2712,1.6,6.6E3,,");

  // Every other way of naming media passes over it.
  const CalcRun all = run("all", bad);
  EXPECT_EQ(all.exit_code, 0);
  ASSERT_EQ(all.Lines().size(), 21u);
  EXPECT_EQ(all.Lines()[20], after.Lines().at(1));
  EXPECT_EQ(run("sapph", bad).err,
            warnings + "raylith-calc: no medium matches \"sapph\" (raylith-calc media lists them)\n");
  EXPECT_EQ(run("22", bad).err, warnings + "raylith-calc: there is no medium 22 (the list runs from 1 to 21)\n");
}

// A file named with --media-file is part of the command: any problem stops
// the run before any output, every problem on its line. The default file
// is then not read.
TEST(UserMediaOnTheCommandLine, ANamedFilesProblemsAreUsageErrors) {
  const TemporaryFile bad(kWithProblems);
  const TemporaryFile good(kTwoMedia);
  const CalcRun run = RunWithDefault({"media", "--media-file", bad.Path()}, good.Path());
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, EachPrefixed("raylith-calc: ", ProblemLines(bad.Path())));

  const std::string absent = bad.Path() + "-absent";
  const CalcRun missing = RunCalc({"rod", "1", "--media-file", absent});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "raylith-calc: " + absent + ": cannot be read: No such file or directory\n");

  // A line break in the file's name stays inside the problem's line.
  const CalcRun broken_name = RunCalc({"rod", "1", "--media-file", "media\n.toml"});
  EXPECT_EQ(broken_name.exit_code, 2);
  EXPECT_EQ(broken_name.err, "raylith-calc: media\\u000A.toml: cannot be read: No such file or directory\n");
  const std::string broken_default = bad.Path() + "\x1b[2J\n.toml";
  std::ofstream(broken_default, std::ios::binary) << kWithProblems;
  const CalcRun warned = RunWithDefault({"report", "1", "--format", "csv"}, broken_default);
  std::filesystem::remove(broken_default);
  EXPECT_EQ(warned.exit_code, 0);
  EXPECT_EQ(warned.err, EachPrefixed("raylith-calc: warning: ", ProblemLines(bad.Path() + "\\u001B[2J\\u000A.toml")));

  const CalcRun instead = RunWithDefault({"report", "21", "--media-file", good.Path()}, bad.Path());
  EXPECT_EQ(instead.exit_code, 0);
  EXPECT_EQ(instead.err, "");
  EXPECT_EQ(instead.Lines().at(0), "21  My YAG");
}

// A global option: before or after the command, in either form.
TEST(UserMediaOnTheCommandLine, TheOptionStandsBeforeOrAfterTheCommand) {
  const TemporaryFile file(kTwoMedia);
  const std::string& f = file.Path();
  const std::vector<std::vector<std::string>> lines = {
      {"--media-file", f, "report", "20"},
      {"--media-file=" + f, "report", "20"},
      {"report", "--media-file", f, "20"},
      {"report", "20", "--media-file=" + f},
  };
  for (const auto& args : lines) {
    const CalcRun run = RunCalc(args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.Lines().at(0), "20  Ti:sapphire");
  }
  const struct {
    std::vector<std::string> args;
    std::string message;
  } mistakes[] = {
      {{"--media-file", f, "media", "--media-file", f}, "--media-file is given twice"},
      {{"media", "--media-file"}, "--media-file needs a value"},
      {{"--media-file"}, "--media-file needs a value"},
      {{"--media-file", f}, "no command given (media, report, rod, amplify or qswitch; --help lists them)"},
      {{"rod", "1", "--media-file", ""}, "the media file name is empty"},
      {{"--media-file=", "media"}, "the media file name is empty"},
  };
  for (const auto& m : mistakes) {
    const CalcRun run = RunCalc(m.args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "raylith-calc: " + m.message + "\n");
  }
}

TEST(UserMediaOnTheCommandLine, HelpAndVersionWinOverABadFile) {
  const CalcRun help = RunCalc({"--media-file", "/nonexistent/media.toml", "rod", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("usage: raylith-calc rod MEDIUM", 0), 0u) << help.out;
  EXPECT_EQ(RunCalc({"--media-file", "--help"}).out.rfind("raylith-calc: the numbers", 0), 0u);
  const CalcRun version = RunCalc({"--media-file", "/nonexistent/media.toml", "--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "raylith-calc 0.2\n");
}

// A medium whose upper-level lifetime in microseconds overflows, before one
// whose report is whole.
constexpr const char* kLongLived =
    "[[medium]]\n"
    "name = \"Long-lived\"\n"
    "sigma_las = 8.8e-19\n"
    "lambda_las = 1.064e-6\n"
    "tau_las = 1e303\n"
    "lambda_pump = 8.08e-7\n"
    "[[medium]]\n"
    "name = \"My YAG\"\n"
    "sigma_las = 8.8e-19\n"
    "lambda_las = 1.064e-6\n"
    "tau_las = 2.5e-4\n"
    "lambda_pump = 8.08e-7\n";

// A medium whose report would overflow (its lifetime in microseconds) is a
// problem of the file named with --media-file: a usage error before any
// row, naming the line and the key.
TEST(UserMediaOnTheCommandLine, AMediumWhoseReportWouldOverflowIsRefusedBeforeAnyRow) {
  const TemporaryFile file(kLongLived);
  const std::string& f = file.Path();
  for (const char* format : {"text", "csv", "json"}) {
    const CalcRun run = RunCalc({"report", "all", "--media-file", f, "--format", format});
    EXPECT_EQ(run.exit_code, 2) << format;
    EXPECT_EQ(run.out, "") << format;
    EXPECT_NE(run.err.find(f + ":5: tau_las: "), std::string::npos) << run.err;
  }
}

// No file at the default place is no media and no word about it; and each
// run starts from the built-in list, whatever the run before it listed.
TEST(UserMediaOnTheCommandLine, AnAbsentDefaultFileChangesNothing) {
  const TemporaryFile file(kTwoMedia);
  const std::string absent = file.Path() + "-absent";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"media", "--format", "csv"}, {"media"}, {"rod", "all"}, {"report", "19"}, {"rod", "20"}}) {
    const CalcRun with_file = RunCalc({"media", "--media-file", file.Path()});
    ASSERT_EQ(with_file.Lines().size(), 22u);
    const CalcRun without = RunCalc(args);
    const CalcRun absent_default = RunWithDefault(args, absent);
    EXPECT_EQ(absent_default.exit_code, without.exit_code);
    EXPECT_EQ(absent_default.out, without.out);
    EXPECT_EQ(absent_default.err, without.err);
  }
  EXPECT_EQ(RunWithDefault({"media", "--format", "csv"}, absent).Lines().size(), 20u);
  EXPECT_EQ(RunWithDefault({"rod", "20"}, absent).err,
            "raylith-calc: there is no medium 20 (the list runs from 1 to 19)\n");
}

}  // namespace
}  // namespace raylith::testing
