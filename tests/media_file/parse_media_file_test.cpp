/*
 * Tests ParseMediaFile on whole TOML texts. Each case builds a file, parses it under a display
 * name, and compares two things exactly: the names of the media kept, in order, and the problem
 * lines, in order. The helpers from media_file_case.h give every key a known line. ValidMedium
 * takes six lines, and MediumWith puts key i of kKeyOrder on line i + 2. That lets each expected
 * "media.toml:N" be worked out from the layout. The cases cover key ranges, derived-value
 * overflow, names and their Unicode lookalikes, structure, limits on count and size, syntax errors
 * and the display-name prefix.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "media_file_case.h"
#include "raylith/media_file/media_file.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/parameter_report.h"

namespace raylith {
namespace {

using testing::LineOf;
using testing::MediumWith;
using testing::Repeated;
using testing::ValidMedium;

// The tail of every "not a key of a medium" problem. It names ten keys, among them sigma_abs and
// ion_density, which MediumWith never writes.
constexpr std::string_view kKnownKeys =
    "(a medium has name, sigma_las, lambda_las, tau_las, lambda_pump, pump_loss, level_count, sigma_abs, ion_density "
    "and source)";

// Reduces the kept media to their names in file order, so one comparison checks both which media
// survived and their order. The result is empty when every medium was dropped.
std::vector<std::string> Names(const MediaFileContents& contents) {
  std::vector<std::string> names;
  for (const UserMedium& medium : contents.media) names.push_back(medium.name);
  return names;
}

// One whole-file case. Both vectors are compared with ==, so text, count and order all matter, and
// an empty `problems` requires the file to raise none at all.
struct FileCase {
  const char* what;
  std::string text;
  std::vector<std::string> kept;      // names of the media used, in order
  std::vector<std::string> problems;  // exactly, in order
};

// Parses each case on its own. SCOPED_TRACE tags any failure with `what`, and EXPECT rather than
// ASSERT lets the remaining cases still run after one fails.
void ExpectCases(const std::vector<FileCase>& cases) {
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MediaFileContents contents = ParseMediaFile("media.toml", c.text);
    EXPECT_EQ(Names(contents), c.kept);
    EXPECT_EQ(contents.problems, c.problems);
  }
}

TEST(ParseMediaFile, FilesWithoutProblems) {
  // Thirty one-byte and thirty two-byte characters make 60 characters in 90 bytes. The
  // 60-character name limit tested in Names therefore has to count characters; a byte count would
  // reject this name.
  const std::string sixty = Repeated("a", 30) + Repeated("\xC3\xA9", 30);  // 30 "é" of two bytes each
  ExpectCases({
      {"empty", "", {}, {}},
      {"only comments and blank lines", "# my media\n\n   # none yet\n", {}, {}},
      {"an empty list", "medium = []\n", {}, {}},
      {"file order kept",
       ValidMedium("Yb:YAG") + "\n" + ValidMedium("Ti:sapphire") + ValidMedium("Er:glass"),
       {"Yb:YAG", "Ti:sapphire", "Er:glass"},
       {}},
      {"every optional key",
       ValidMedium("Yb:KGW", "pump_loss = 0\nlevel_count = 3\nsource = \"data sheet\"\n"),
       {"Yb:KGW"},
       {}},
      {"inline tables",
       "medium = [ { name = \"A\", sigma_las = 1, lambda_las = 1, tau_las = 1, lambda_pump = 1 } ]\n",
       {"A"},
       {}},
      {"byte order mark and CRLF",
       "\xEF\xBB\xBF[[medium]]\r\nname = \"CRLF\"\r\nsigma_las = 1\r\nlambda_las = 1\r\ntau_las = 1\r\nlambda_pump = "
       "1\r\n",
       {"CRLF"},
       {}},
      {"60 characters in 90 bytes", ValidMedium(sixty), {sixty}, {}},
      {"a no-break space is no control character", ValidMedium("Yb:\xC2\xA0YAG"), {"Yb:\xC2\xA0YAG"}, {}},
      {"a name that only contains a built-in one",
       ValidMedium("Ruby (Al2O3:Cr) doped twice"),
       {"Ruby (Al2O3:Cr) doped twice"},
       {}},
      {"pump_loss 0", MediumWith("pump_loss", "0"), {"Ti:sapphire"}, {}},
      {"pump_loss just below 1", MediumWith("pump_loss", "0.999"), {"Ti:sapphire"}, {}},
      {"level_count 3", MediumWith("level_count", "3"), {"Ti:sapphire"}, {}},
      {"an empty source", MediumWith("source", "''"), {"Ti:sapphire"}, {}},
  });
}

// Each value is written into a MediumWith table placed after a valid "Kept" medium. The bad table
// must be dropped, and the one before it must survive untouched.
TEST(ParseMediaFile, NumbersOutsideTheirRange) {
  const struct {
    const char* key;
    std::string written;
    std::string why;
  } cases[] = {
      {"sigma_las", "-3e-19", "must be a finite number above 0 (got -3e-19)"},
      {"sigma_las", "0", "must be a finite number above 0 (got 0)"},
      {"sigma_las", "-0.0", "must be a finite number above 0 (got -0.0)"},
      {"sigma_las", "inf", "must be a finite number above 0 (got inf)"},
      {"lambda_las", "-inf", "must be a finite number above 0 (got -inf)"},
      {"lambda_las", "+inf", "must be a finite number above 0 (got +inf)"},
      {"tau_las", "nan", "must be a finite number above 0 (got nan)"},
      {"tau_las", "-1", "must be a finite number above 0 (got -1)"},
      // Positive as written, but nearer to 0 than to the smallest binary64.
      {"tau_las", "2.4703282292062327e-324", "must be a finite number above 0 (got 2.4703282292062327e-324)"},
      {"lambda_pump", "\"8e-7\"", "must be a finite number above 0 (got \"8e-7\")"},
      {"lambda_pump", "true", "must be a finite number above 0 (got true)"},
      {"lambda_pump", "[5.32e-7]", "must be a finite number above 0 (got [5.32e-7])"},
      {"lambda_pump", "1979-05-27", "must be a finite number above 0 (got 1979-05-27)"},
      {"pump_loss", "1", "must be a number from 0 up to, but not including, 1 (got 1)"},
      {"pump_loss", "1.0", "must be a number from 0 up to, but not including, 1 (got 1.0)"},
      {"pump_loss", "-0.1", "must be a number from 0 up to, but not including, 1 (got -0.1)"},
      {"pump_loss", "nan", "must be a number from 0 up to, but not including, 1 (got nan)"},
      {"pump_loss", "-inf", "must be a number from 0 up to, but not including, 1 (got -inf)"},
      {"pump_loss", "'0.2'", "must be a number from 0 up to, but not including, 1 (got '0.2')"},
      {"level_count", "2", "must be the integer 3 or 4 (got 2)"},
      {"level_count", "5", "must be the integer 3 or 4 (got 5)"},
      {"level_count", "-4", "must be the integer 3 or 4 (got -4)"},
      {"level_count", "4.0", "must be the integer 3 or 4 (got 4.0)"},
      {"level_count", "\"3\"", "must be the integer 3 or 4 (got \"3\")"},
      {"source", "3", "must be a string (got 3)"},
      {"source", "['a', 'b']", "must be a string (got ['a', 'b'])"},
      {"name", "3", "must be a string (got 3)"},
      {"name", "{ text = \"a\" }", "must be a string (got { text = \"a\" })"},
      // What is quoted stops at 40 characters.
      {"sigma_las", "-1." + Repeated("0", 40) + "1",
       "must be a finite number above 0 (got -1." + Repeated("0", 37) + "...)"},
  };
  for (const auto& c : cases) {
    const std::string file = ValidMedium("Kept") + MediumWith(c.key, c.written);
    // The problem quotes the value as written, not as read, so "-0.0", "1.0" and "+inf" keep their
    // spelling. In the last case the quote stops at 40 characters ("-1." plus 37 zeros) and ends
    // in "...".
    ExpectCases({{c.written.c_str(),
                  file,
                  {"Kept"},
                  {"media.toml:" + std::to_string(6 + LineOf(c.key)) + ": " + c.key + ": " + c.why}}});
  }
}

// sigma_abs and ion_density, the keys of a medium that reabsorbs at its
// laser wavelength: sigma_abs from 0 up (above sigma_las too), and only with
// level_count = 3; ion_density above 0. ValidMedium's sigma_las is 3e-19,
// its constants end on line 6.
TEST(ParseMediaFile, AbsorptionCrossSectionAndIonDensity) {
  const std::string three = "level_count = 3\n";  // line 7
  // sigma_abs needs level_count = 3. It is refused when level_count is 4, whether set before or
  // after it or left to the default of 4, and the problem sits on sigma_abs's own line. In the
  // last case, gamma = 1 + 1e300 / 3e-19, about 3.3e318, is beyond the binary64 maximum of about
  // 1.8e308, so it is reported at sigma_abs.
  ExpectCases({
      {"sigma_abs on a three-level medium", ValidMedium("Yb:YAG", three + "sigma_abs = 1.1e-21\n"), {"Yb:YAG"}, {}},
      {"sigma_abs 0", ValidMedium("A", three + "sigma_abs = 0\n"), {"A"}, {}},
      {"sigma_abs above sigma_las", ValidMedium("A", three + "sigma_abs = 6e-19\n"), {"A"}, {}},
      {"ion_density", ValidMedium("A", three + "ion_density = 1.38e20\n"), {"A"}, {}},
      {"an integer ion_density", ValidMedium("A", three + "ion_density = 9_000_000_000_000_000_000\n"), {"A"}, {}},
      {"sigma_abs on a four-level medium",
       ValidMedium("A", "level_count = 4\nsigma_abs = 1.1e-21\n"),
       {},
       {"media.toml:8: sigma_abs: a four-level medium does not reabsorb: set level_count = 3"}},
      {"sigma_abs without level_count, which is then 4",
       ValidMedium("A", "sigma_abs = 1.1e-21\n"),
       {},
       {"media.toml:7: sigma_abs: a four-level medium does not reabsorb: set level_count = 3"}},
      {"sigma_abs before level_count = 4",
       ValidMedium("A", "sigma_abs = 0\nlevel_count = 4\n"),
       {},
       {"media.toml:7: sigma_abs: a four-level medium does not reabsorb: set level_count = 3"}},
      // A level count that is neither is its own problem, not this one.
      {"sigma_abs with a wrong level_count",
       ValidMedium("A", "level_count = 5\nsigma_abs = 1.1e-21\n"),
       {},
       {"media.toml:7: level_count: must be the integer 3 or 4 (got 5)"}},
      // gamma = 1 + 1e300 / 3e-19 = 3.3e318.
      {"gamma too large",
       ValidMedium("A", three + "sigma_abs = 1e300\n"),
       {},
       {"media.toml:8: sigma_abs: with sigma_las = 3e-19, gamma = 1 + sigma_abs / sigma_las is too large for a "
        "number (got 1e300)"}},
  });
  // Range cases for the two absorption keys. sigma_abs accepts 0 but ion_density does not, so
  // their messages differ.
  const struct {
    const char* key;
    const char* written;
    const char* why;
  } out_of_range[] = {
      {"sigma_abs", "-1.1e-21", "must be a finite number of 0 or above (got -1.1e-21)"},
      {"sigma_abs", "inf", "must be a finite number of 0 or above (got inf)"},
      {"sigma_abs", "nan", "must be a finite number of 0 or above (got nan)"},
      {"sigma_abs", "\"1.1e-21\"", "must be a finite number of 0 or above (got \"1.1e-21\")"},
      {"ion_density", "0", "must be a finite number above 0 (got 0)"},
      {"ion_density", "-1.38e20", "must be a finite number above 0 (got -1.38e20)"},
      {"ion_density", "inf", "must be a finite number above 0 (got inf)"},
      {"ion_density", "true", "must be a finite number above 0 (got true)"},
  };
  for (const auto& c : out_of_range)
    ExpectCases({{c.written,
                  ValidMedium("Kept") + ValidMedium("A", three + c.key + " = " + c.written + "\n"),
                  {"Kept"},
                  {"media.toml:14: " + std::string(c.key) + ": " + c.why}}});

  // What is kept, and what is left empty for the level count's own.
  const MediaFileContents contents =
      ParseMediaFile("media.toml", ValidMedium("Yb:YAG", three + "sigma_abs = 1.1e-21\nion_density = 1.38e20\n") +
                                       ValidMedium("Ruby-like", three) + ValidMedium("Four-level"));
  // Three media: one with both absorption keys, a three-level one without them, and a four-level
  // one left at its defaults.
  ASSERT_EQ(contents.media.size(), 3u);
  EXPECT_EQ(contents.media[0].sigma_abs, 1.1e-21);
  EXPECT_EQ(contents.media[0].ion_density, 1.38e20);
  // A key absent from the file stays an empty optional in UserMedium. No default is filled in at
  // parse time.
  EXPECT_FALSE(contents.media[1].sigma_abs.has_value());
  EXPECT_FALSE(contents.media[1].ion_density.has_value());
  // The defaults appear only once MediumValues works on the catalogue entry. Given values pass
  // through unchanged. As shown below, the three-level medium without them gets sigma_abs equal to
  // its sigma_las (3e-19) and an ion density of 2.25e19, while the four-level one gets sigma_abs
  // 0.
  const ActiveMediumValues yb = MediumValues(AsCatalogueEntry(contents.media[0]));
  EXPECT_EQ(yb.sigma_abs, 1.1e-21);
  EXPECT_EQ(yb.ion_density, 1.38e20);
  const ActiveMediumValues ruby_like = MediumValues(AsCatalogueEntry(contents.media[1]));
  EXPECT_EQ(ruby_like.sigma_abs, 3e-19);
  EXPECT_EQ(ruby_like.ion_density, 2.25e19);
  EXPECT_EQ(MediumValues(AsCatalogueEntry(contents.media[2])).sigma_abs, 0.0);
}

// Constants each in range whose derived values overflow binary64 would stop
// every command that shows the medium: the file refuses them, at the key
// the value is reported at, naming the value and what it comes from. By
// hand: h*c = 1.986e-25 J m, so with lambda_las = 8e-7 hv_las = 2.48e-19 J.
TEST(ParseMediaFile, ConstantsWhoseDerivedValuesOverflow) {
  // Each case gives the key written (`key`) and the key the problem is reported at
  // (`reported_at`), which can differ. The problem names the other constants after "with" and
  // quotes the value of the reported key. For lambda_las = 5e-324: hv_las = 1.986e-25 / 5e-324 =
  // 4.0e298 and Es = 4.0e298 / 3e-19 = 1.3e317, so it is reported at sigma_las, quoting 3e-19.
  const struct {
    const char* key;
    std::string written;
    const char* reported_at;
    std::string why;
  } cases[] = {
      // hv_las = 4.0e298 J, Es = hv_las / 3e-19 = 1.3e317.
      {"lambda_las", "5e-324", "sigma_las",
       "with lambda_las = 5e-324, the saturation fluence Es = hv_las / sigma_las is too large for a number (got "
       "3e-19)"},
      // Es = 0.83 J/cm^2, Is = Es / 4.9e-324 = 1.7e323.
      {"tau_las", "5e-324", "tau_las",
       "with lambda_las = 8e-7 and sigma_las = 3e-19, the saturation intensity Is = Es / tau_las is too large for a "
       "number (got 5e-324)"},
      // Es = 5.0e304, Is = Es / 3.2e-6 = 1.6e310.
      {"sigma_las", "5e-324", "tau_las",
       "with lambda_las = 8e-7 and sigma_las = 5e-324, the saturation intensity Is = Es / tau_las is too large for "
       "a number (got 3.2e-6)"},
      {"lambda_las", "1e300", "lambda_las",
       "the wavelength in nm, lambda_las * 1e9, is too large for a number (got 1e300)"},
      {"tau_las", "1e303", "tau_las",
       "the lifetime in microseconds, tau_las * 1e6, is too large for a number (got 1e303)"},
  };
  // Lines follow the MediumWith layout after "Kept": lambda_las on 10, sigma_las on 9, tau_las on
  // 11. Only "Kept" survives.
  for (const auto& c : cases) {
    ExpectCases({{c.written.c_str(),
                  ValidMedium("Kept") + MediumWith(c.key, c.written),
                  {"Kept"},
                  {"media.toml:" + std::to_string(6 + LineOf(c.reported_at)) + ": " + c.reported_at + ": " + c.why}}});
  }
  // hv_las = 1.986e15 J, Es = hv_las / 1e-300 = 2e315.
  ExpectCases({{"sigma_las = 1e-300 with lambda_las = 1e-40",
                "[[medium]]\nname = \"Tiny\"\nsigma_las = 1e-300\nlambda_las = 1e-40\ntau_las = 3.2e-6\n"
                "lambda_pump = 5.32e-7\n",
                {},
                {"media.toml:3: sigma_las: with lambda_las = 1e-40, the saturation fluence Es = hv_las / sigma_las is "
                 "too large for a number (got 1e-300)"}}});
}

// Near those limits a medium is kept, and then its report can be formed.
TEST(ParseMediaFile, ConstantsNearTheLimitsAreKeptAndReported) {
  // Values just inside the limits. For example, lambda_las = 1e299 gives 1e308 nm, still finite.
  // The largest binary64 as sigma_las makes Es tiny, not large, so nothing overflows.
  const struct {
    const char* key;
    const char* written;
  } cases[] = {
      {"sigma_las", "1e-300"},  // Es = 2.5e281, Is = 7.8e286
      {"tau_las", "1e-300"},    // Is = 8.3e299
      {"lambda_las", "1e299"},  // 1e308 nm
      {"tau_las", "1e302"},     // 1e308 microseconds
      {"sigma_las", "1.7976931348623157e308"},
  };
  // Each medium must be kept alone, and forming its parameter lines with kDecimalPointFormat must
  // not throw. The point is that accepting a value also lets its report be built.
  for (const auto& c : cases) {
    const MediaFileContents contents = ParseMediaFile("media.toml", MediumWith(c.key, c.written));
    ASSERT_EQ(contents.media.size(), 1u) << c.key << " = " << c.written << ": " << contents.problems.front();
    EXPECT_NO_THROW(MediumParameterLines(MediumValues(AsCatalogueEntry(contents.media[0])), kDecimalPointFormat))
        << c.key << " = " << c.written;
  }
}

// Each [[medium]] table at its place, kept or not, with its name where it
// has one and its own problems in file order.
TEST(ParseMediaFile, EveryMediumTableKeepsItsPlace) {
  // "[[medium]]\n" is 11 characters, so the insert makes "x = 1" the table's second line. The
  // tables then run A on 1–6, the MediumWith table on 7–16 (x on 8, sigma_las on 10), C on 17–22,
  // the "name = 7" table on 23–24 and E on 25–30.
  const MediaFileContents contents =
      ParseMediaFile("media.toml", ValidMedium("A") + MediumWith("sigma_las", "0").replace(11, 0, "x = 1\n") +
                                       ValidMedium("C") + "[[medium]]\nname = 7\n" + ValidMedium("E"));
  EXPECT_EQ(Names(contents), (std::vector<std::string>{"A", "C", "E"}));
  // `tables` holds one entry for each [[medium]] header, kept or not, so it has 5 where `media`
  // has 3.
  ASSERT_EQ(contents.tables.size(), 5u);
  // A dropped table still records a valid name ("Ti:sapphire"). A name that is not a string leaves
  // it empty.
  const std::vector<std::string> names = {"A", "Ti:sapphire", "C", "", "E"};
  const std::vector<bool> kept = {true, false, true, false, true};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(contents.tables[i].name, names[i]) << i;
    EXPECT_EQ(contents.tables[i].kept, kept[i]) << i;
    EXPECT_EQ(contents.tables[i].problems.empty(), kept[i]) << i;
  }
  EXPECT_EQ(contents.tables[1].problems,
            (std::vector<std::string>{
                "media.toml:8: x: not a key of a medium (a medium has name, sigma_las, lambda_las, tau_las, "
                "lambda_pump, pump_loss, level_count, sigma_abs, ion_density and source)",
                "media.toml:10: sigma_las: must be a finite number above 0 (got 0)"}));
  ASSERT_EQ(contents.tables[3].problems.size(), 5u);  // four keys missing, then the name
  EXPECT_EQ(contents.tables[3].problems.back(), "media.toml:24: name: must be a string (got 7)");
  // Joining every table's problems in table order gives exactly the file-wide list. This file has
  // no problem outside a table.
  std::vector<std::string> all;
  for (const MediumTable& table : contents.tables) all.insert(all.end(), table.problems.begin(), table.problems.end());
  EXPECT_EQ(all, contents.problems);
}

TEST(ParseMediaFile, Names) {
  const struct {
    std::string written;
    const char* why;
  } cases[] = {
      {"\"\"", "must not be empty"},
      {"''", "must not be empty"},
      {"\"a\\tb\"", "must not hold a control character (it holds U+0009)"},
      {"\"a\\u0000b\"", "must not hold a control character (it holds U+0000)"},
      {"\"line\\nbreak\"", "must not hold a control character (it holds U+000A)"},
      {"\"\\u001F\"", "must not hold a control character (it holds U+001F)"},
      {"\"x\\u007F\"", "must not hold a control character (it holds U+007F)"},
      {"\"\\u0080\"", "must not hold a control character (it holds U+0080)"},
      {"\"next line\xC2\x85\"", "must not hold a control character (it holds U+0085)"},
      {"\"x\\u009F\"", "must not hold a control character (it holds U+009F)"},
      {"\"" + Repeated("n", 61) + "\"", "must have at most 60 characters (it has 61)"},
      {"\"" + Repeated("\xE2\x82\xAC", 61) + "\"", "must have at most 60 characters (it has 61)"},
      {"'ruby (al2o3:cr)'", "repeats the built-in medium \"Ruby (Al2O3:Cr)\" (case is ignored)"},
      {"\"YAG:ND (GOOD QUALITY)\"", "repeats the built-in medium \"YAG:Nd (Good Quality)\" (case is ignored)"},
      {"\"YLF:Nd || @1.06um\"", "repeats the built-in medium \"YLF:Nd || @1.06um\" (case is ignored)"},
      {"\"gsgg:cr:nd @1.06 UM\"", "repeats the built-in medium \"GSGG:Cr:Nd @1.06 um\" (case is ignored)"},
      // White space at either end would sit beside the name without it.
      {"\"YAG:Nd (Good Quality) \"", "must not start or end with a space"},
      {"\" Yb:YAG\"", "must not start or end with a space"},
      // Names raylith-calc reads as something else.
      {"\"ALL\"", "must not be \"all\", which raylith-calc reads as every medium"},
      {"\"all\"", "must not be \"all\", which raylith-calc reads as every medium"},
      {"\"42\"", "must not be all digits, which raylith-calc reads as a position"},
      {"\"007\"", "must not be all digits, which raylith-calc reads as a position"},
  };
  for (const auto& c : cases)
    ExpectCases({{c.written.c_str(),
                  ValidMedium("Kept") + MediumWith("name", c.written),
                  {"Kept"},
                  {"media.toml:8: name: " + std::string(c.why)}}});
}

// Names that look like another, or like no name at all, by Unicode's own
// data: white space of any kind at either end, invisible format and
// direction characters (category Cf) anywhere, and twins that normalise
// (NFKC) and case fold to an existing name.
TEST(ParseMediaFile, NamesThatLookAlike) {
#ifndef RAYLITH_HAS_UTF8PROC
  // Without utf8proc only ASCII case is folded, so these Unicode cases would not hold. The test
  // skips instead of failing.
  GTEST_SKIP() << "built without utf8proc: only ASCII case is folded";
#endif
  // Checks beyond ASCII: Cf characters anywhere, any Unicode white space at either end, and twins
  // after NFKC and case folding against built-in names.
  const struct {
    std::string written;
    const char* why;
  } cases[] = {
      {"\"Yb\u200B:YAG\"", "must not hold an invisible format or direction character (it holds U+200B)"},
      {"\"Yb:YAG\u202E\"", "must not hold an invisible format or direction character (it holds U+202E)"},
      {"\"\uFEFFYb:YAG\"", "must not hold an invisible format or direction character (it holds U+FEFF)"},
      {"\"Yb:YAG\u00AD\"", "must not hold an invisible format or direction character (it holds U+00AD)"},
      {"\"Yb:YAG\u3000\"", "must not start or end with a space"},  // ideographic space
      {"\"\u00A0Yb:YAG\"", "must not start or end with a space"},  // no-break space
      // Fullwidth letters and a subscript two.
      {"\"\uFF39\uFF21\uFF27:Nd (Good Quality)\"",
       "repeats the built-in medium \"YAG:Nd (Good Quality)\" (it reads the same once Unicode forms and case are "
       "ignored)"},
      {"\"co\u2082 @ 760 TORR\"",
       "repeats the built-in medium \"CO2 @ 760 torr\" (it reads the same once Unicode forms and case are ignored)"},
      // A fullwidth ALL is all.
      {"\"\uFF21\uFF2C\uFF2C\"", "must not be \"all\", which raylith-calc reads as every medium"},
  };
  for (const auto& c : cases)
    ExpectCases({{c.written.c_str(),
                  ValidMedium("Kept") + MediumWith("name", c.written),
                  {"Kept"},
                  {"media.toml:8: name: " + std::string(c.why)}}});
  ExpectCases({
      {"a ligature repeats an earlier name",
       ValidMedium("Nd:fiber") + ValidMedium("ND:\xEF\xAC\x81"
                                             "BER"),  // U+FB01, the fi ligature
       {"Nd:fiber"},
       {"media.toml:8: name: repeats the name on line 2 (it reads the same once Unicode forms and case are "
        "ignored)"}},
      {"the Kelvin sign is a K",
       ValidMedium("Yb:KGW") + ValidMedium("Yb:\xE2\x84\xAAGW"),  // U+212A
       {"Yb:KGW"},
       {"media.toml:8: name: repeats the name on line 2 (it reads the same once Unicode forms and case are "
        "ignored)"}},
      {"a no-break space inside is kept", ValidMedium("Yb:\xC2\xA0YAG"), {"Yb:\xC2\xA0YAG"}, {}},
      {"an accent is no twin",
       ValidMedium("Nd:Verre") + ValidMedium("Nd:Verr\xC3\xA9"),
       {"Nd:Verre", "Nd:Verr\xC3\xA9"},
       {}},
  });
}

TEST(ParseMediaFile, RepeatedNamesAreComparedWithEveryEarlierName) {
  ExpectCases({
      {"ignoring case",
       ValidMedium("Ti:sapphire") + ValidMedium("TI:SAPPHIRE"),
       {"Ti:sapphire"},
       {"media.toml:8: name: repeats the name on line 2 (case is ignored)"}},
      // The first is left out for its pump loss, but its name still
      // counts: mending that must not bring a new problem to light.
      {"the earlier medium left out",
       ValidMedium("Yb:YAG", "pump_loss = 2\n") + ValidMedium("yb:yag"),
       {},
       {"media.toml:7: pump_loss: must be a number from 0 up to, but not including, 1 (got 2)",
        "media.toml:9: name: repeats the name on line 2 (case is ignored)"}},
      {"a third one names the first line",
       ValidMedium("A") + ValidMedium("a") + ValidMedium("A"),
       {"A"},
       {"media.toml:8: name: repeats the name on line 2 (case is ignored)",
        "media.toml:14: name: repeats the name on line 2 (case is ignored)"}},
  });
}

TEST(ParseMediaFile, KeysAndStructure) {
  // The shared reason for every missing required key.
  const std::string missing = "missing; every medium must have it";
  ExpectCases({
      {"a typo leaves its medium out and keeps the others",
       ValidMedium("A") + ValidMedium("B", "pump_los = 0.1\n") + ValidMedium("C"),
       {"A", "C"},
       {"media.toml:13: pump_los: not a key of a medium " + std::string(kKnownKeys)}},
      {"a key of the file that is not medium",
       "title = \"mine\"\n" + ValidMedium("A"),
       {"A"},
       {"media.toml:1: title: not a key of a media file; each medium is a [[medium]] table"}},
      {"[[media]] for [[medium]]",
       "[[media]]\nname = \"A\"\n",
       {},
       {"media.toml:1: media: not a key of a media file; each medium is a [[medium]] table"}},
      {"a table inside a medium",
       ValidMedium("A") + "[medium.extra]\nx = 1\n" + ValidMedium("B"),
       {"B"},
       {"media.toml:7: extra: not a key of a medium " + std::string(kKnownKeys)}},
      {"a key with control characters is shown escaped",
       "\"a\\tb\" = 1\n",
       {},
       {"media.toml:1: a\\u0009b: not a key of a media file; each medium is a [[medium]] table"}},
      {"a long key is cut short",
       Repeated("k", 50) + " = 1\n",
       {},
       {"media.toml:1: " + Repeated("k", 40) + "...: not a key of a media file; each medium is a [[medium]] table"}},
      {"[medium] instead of [[medium]]",
       "[medium]\nname = \"A\"\n",
       {},
       {"media.toml:1: medium: each medium is a table of its own, written [[medium]], not [medium]"}},
      {"medium as a number", "medium = 5\n", {}, {"media.toml:1: medium: must be the [[medium]] tables (got 5)"}},
      {"a list element that is not a table",
       "medium = [\n  1,\n  { name = \"A\", sigma_las = 1, lambda_las = 1, tau_las = 1, lambda_pump = 1 },\n]\n",
       {"A"},
       {"media.toml:2: medium: each medium must be a table (got 1)"}},
      {"every required key missing, at the header",
       "# one\n\n[[medium]]\n",
       {},
       {"media.toml:3: name: " + missing, "media.toml:3: sigma_las: " + missing, "media.toml:3: lambda_las: " + missing,
        "media.toml:3: tau_las: " + missing, "media.toml:3: lambda_pump: " + missing}},
      {"one missing",
       "[[medium]]\nname = \"A\"\nsigma_las = 1\nlambda_las = 1\ntau_las = 1\n",
       {},
       {"media.toml:1: lambda_pump: " + missing}},
  });
}

TEST(ParseMediaFile, EveryProblemAtOnceInFileOrder) {
  // toml++ hands the keys over sorted by name; the problems still come in
  // the order of their lines.
  const std::string file =
      "[[medium]]\n"           // 1
      "name = \"B\"\n"         // 2
      "tau_las = -1\n"         // 3
      "sigma_las = 0\n"        // 4
      "lambda_las = 1\n"       // 5
      "lambda_pump = 1\n"      // 6
      "zeta = 1\n"             // 7
      "alpha = 2\n"            // 8
      "[[medium]]\n"           // 9
      "name = \"Good\"\n"      // 10
      "sigma_las = 1\n"        // 11
      "lambda_las = 1\n"       // 12
      "tau_las = 1\n"          // 13
      "lambda_pump = 1\n"      // 14
      "[[medium]]\n"           // 15
      "name = \"lisaf:cr\"\n"  // 16
      "level_count = 3.0\n"    // 17
      "[extra]\n";             // 18
  ExpectCases({{"three media, one of them good",
                file,
                {"Good"},
                {
                    "media.toml:3: tau_las: must be a finite number above 0 (got -1)",
                    "media.toml:4: sigma_las: must be a finite number above 0 (got 0)",
                    "media.toml:7: zeta: not a key of a medium " + std::string(kKnownKeys),
                    "media.toml:8: alpha: not a key of a medium " + std::string(kKnownKeys),
                    "media.toml:15: sigma_las: missing; every medium must have it",
                    "media.toml:15: lambda_las: missing; every medium must have it",
                    "media.toml:15: tau_las: missing; every medium must have it",
                    "media.toml:15: lambda_pump: missing; every medium must have it",
                    "media.toml:16: name: repeats the built-in medium \"LISAF:Cr\" (case is ignored)",
                    "media.toml:17: level_count: must be the integer 3 or 4 (got 3.0)",
                    "media.toml:18: extra: not a key of a media file; each medium is a [[medium]] table",
                }}});
}

// Exactly 1000 media are allowed: all kept, no problem.
TEST(ParseMediaFile, AtMostAThousandMedia) {
  std::string thousand;
  for (int i = 1; i <= 1000; ++i) thousand += ValidMedium("M" + std::to_string(i));
  const MediaFileContents exactly = ParseMediaFile("media.toml", thousand);
  EXPECT_EQ(exactly.media.size(), 1000u);
  EXPECT_TRUE(exactly.problems.empty());

  // Each medium takes six lines, so the 1001st starts on line 6001.
  const MediaFileContents over = ParseMediaFile("media.toml", thousand + ValidMedium("M1001") + ValidMedium("M1002"));
  // The first 1000 are kept in file order. The excess gives one problem, not one per medium,
  // placed at the 1001st header. It gives the total (1002) and how many were left out (2).
  ASSERT_EQ(over.media.size(), 1000u);
  EXPECT_EQ(over.media.front().name, "M1");
  EXPECT_EQ(over.media.back().name, "M1000");
  EXPECT_EQ(over.problems, std::vector<std::string>{"media.toml:6001: medium: the file has 1002 media, more than the "
                                                    "1000 allowed; the 2 from this one on are left out"});
}

TEST(ParseMediaFile, AtMostOneMebibyte) {
  const std::string medium = ValidMedium("A");
  // The '#' comment has no newline, so the file stays valid TOML. Its length, 2^20 minus the
  // medium and the '#', makes the file exactly 1048576 bytes, which is still accepted.
  std::string file = medium + "#" + std::string((1 << 20) - medium.size() - 1, 'x');
  ASSERT_EQ(file.size(), 1048576u);
  EXPECT_EQ(Names(ParseMediaFile("media.toml", file)), std::vector<std::string>{"A"});

  // One byte over means nothing is read. The single problem has no line number.
  file += 'x';
  const MediaFileContents over = ParseMediaFile("media.toml", file);
  EXPECT_TRUE(over.media.empty());
  EXPECT_EQ(over.problems, std::vector<std::string>{
                               "media.toml: larger than the 1 MiB (1048576 bytes) a media file may have; not read"});
}

// A syntax error anywhere means no medium is used, not even valid ones before it. Exactly one
// problem results, shaped "name:line:column: TOML syntax error: reason".
TEST(ParseMediaFile, SyntaxErrorsGiveLineAndColumnAndUseNothing) {
  const struct {
    const char* what;
    std::string text;
    const char* where;  // "line:column"
  } cases[] = {
      // Columns count characters: "  b = " is six, the second "=" the seventh.
      {"a value missing", ValidMedium("A") + "\n  b = = 2\n", "8:7"},
      // The byte 0xFF can start no UTF-8 sequence. The library names the
      // last character it could read: the 8th, the quote.
      {"not UTF-8", "name = \"\xFF\"\n", "1:8"},
      {"not UTF-8 after two-byte characters", "# \xC3\xA9\xC3\xA9\nname = \"\xC3\xA9\xFF\"\n", "2:9"},
      // The redefinition is found at its value.
      {"a key given twice", ValidMedium("A") + "[[medium]]\nname = \"B\"\nname = \"C\"\n", "9:8"},
      // Beyond the binary64 range: the TOML library refuses the number
      // itself, and says so where the number ends.
      {"a number beyond binary64", "[[medium]]\nsigma_las = 1e400\n", "2:18"},
      {"an integer beyond 64 bits", "[[medium]]\nsigma_las = 9223372036854775808\n", "2:32"},
      {"a string not closed", "[[medium]]\nname = \"A\nsigma_las = 1\n", "2:10"},
      // The library quotes what it saw, here a NUL: the line shows it escaped.
      {"a control character in the reason", std::string("[[medium]]\nsigma_las = -i\0\n", 27), "2:15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MediaFileContents contents = ParseMediaFile("media.toml", c.text);
    EXPECT_TRUE(contents.media.empty());
    ASSERT_EQ(contents.problems.size(), 1u);
    // Only the prefix is pinned down. The reason after it comes from the TOML library.
    const std::string prefix = "media.toml:" + std::string(c.where) + ": TOML syntax error: ";
    EXPECT_EQ(contents.problems[0].substr(0, prefix.size()), prefix) << contents.problems[0];
    // The reason must not be empty.
    EXPECT_GT(contents.problems[0].size(), prefix.size()) << "no reason given";
    // Each byte must be 0x20 or above, so no newline or NUL, which would break the one-line rule.
    // The cast to unsigned char lets UTF-8 bytes of 0x80 and above pass, since plain char may be
    // signed.
    for (const char byte : contents.problems[0]) EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << "not one line";
  }
}

// Encodes a code point below 0x10000 as one to three UTF-8 bytes. There is no four-byte branch,
// which is enough for the ranges used below. For example, 0xA0: 0xC0 | (0xA0 >> 6) = 0xC2, then
// 0x80 | (0xA0 & 0x3F) = 0xA0.
std::string Utf8(char32_t c) {
  std::string text;
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
  } else {
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
  }
  text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  return text;
}

TEST(ParseMediaFile, NonAsciiCharactersBetweenTokens) {
  // The characters for which the TOML library's own blank test is
  // undefined, and the blanks it knows beside them: where a blank may
  // stand they are a syntax error, and after the line-ending backslash of
  // a multi-line string they are text. The sanitizer build runs this too.
  const std::pair<char32_t, char32_t> ranges[] = {{0xA0, 0x499}, {0x2C5E, 0x3057}, {0xFB26, 0xFEFF}};
  const std::u32string blanks = U"\u00A0\u3000\uFEFF";
  for (const auto& [first, last] : ranges) {
    for (char32_t c = first; c <= last; ++c) {
      SCOPED_TRACE(static_cast<unsigned>(c));
      const MediaFileContents between = ParseMediaFile("media.toml", "a = 1" + Utf8(c) + "\n");
      ASSERT_EQ(between.problems.size(), 1u);
      EXPECT_EQ(between.problems[0].substr(0, 13), "media.toml:1:");

      // A backslash at the end of a line in a """ string trims the newline and the blanks after
      // it. The character after the indentation then starts the kept text.
      const MediaFileContents in_string =
          ParseMediaFile("media.toml", ValidMedium("A", "source = \"\"\"x \\\n  " + Utf8(c) + "\"\"\"\n"));
      // The three blanks the library recognises are trimmed too, so the expected text does not
      // hold for them and they are skipped.
      if (blanks.find(c) != std::u32string::npos) continue;
      ASSERT_EQ(in_string.media.size(), 1u);
      // Any other character is text: the source must read "x " followed by exactly that character.
      EXPECT_EQ(in_string.media[0].source, "x " + Utf8(c));
    }
  }
}

TEST(ParseMediaFile, TheDisplayNameStartsEveryLine) {
  const MediaFileContents contents =
      ParseMediaFile("C:\\Users\\Ann\\raylith\\media.toml", "x = 1\n" + ValidMedium("A", "pump_loss = 1\n"));
  EXPECT_EQ(contents.problems,
            (std::vector<std::string>{
                "C:\\Users\\Ann\\raylith\\media.toml:1: x: not a key of a media file; each medium is a [[medium]] "
                "table",
                "C:\\Users\\Ann\\raylith\\media.toml:8: pump_loss: must be a number from 0 up to, but not including, "
                "1 (got 1)"}));
}

}  // namespace
}  // namespace raylith
