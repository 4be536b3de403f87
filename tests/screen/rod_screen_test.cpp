// The window's actions on its texts, without a window: sequences of typed
// texts and actions, and every text the screen shows afterwards. The
// numbers are the window's worked values; a failing step must leave the
// texts written before it and touch none after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/extended.h"
#include "raylith/numeric/number_format.h"
#include "raylith/physics/medium_list.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/rod_screen.h"
#include "raylith/screen/typed_medium.h"

namespace raylith::testing {
namespace {

// What a user sees, as one comparable value.
struct Shown {
  std::string diameter, area, stored_energy, gain_caption, gain, rod_length, pump_energy, pump_power;
  bool rod_length_shown;
  std::string first_parameter_line;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{" << s.diameter << " | " << s.area << " | " << s.stored_energy << " | " << s.gain_caption << " | " << s.gain
      << " | " << s.rod_length << " | " << s.pump_energy << " | " << s.pump_power << " | "
      << (s.rod_length_shown ? "row shown" : "row hidden") << " | " << s.first_parameter_line << "}";
}

Shown ShownOn(const RodScreen& s) {
  const std::string first_line = s.parameter_lines.empty() ? "" : s.parameter_lines[0];
  return {s.diameter,   s.area,        s.stored_energy, s.gain_caption,     s.gain,
          s.rod_length, s.pump_energy, s.pump_power,    s.rod_length_shown, first_line};
}

enum class Box { kNone, kMedium, kTypedMedium, kDiameter, kArea, kStoredEnergy, kGain, kRodLength };

struct Step {
  Box box;           // where the user types (or picks an item), before the action
  std::string text;  // the text typed, or the item index for kMedium

  void (*action)(RodScreen&);  // none: the text is only typed
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
  std::optional<std::string> error;  // the last step's message, if it fails
  Shown shown;
};

void Type(RodScreen& s, Box box, const std::string& text) {
  switch (box) {
    case Box::kNone: break;
    case Box::kMedium: s.medium_index = std::stoi(text); break;
    case Box::kTypedMedium:  // typing leaves no item selected
      s.medium_index = -1;
      s.medium_text = text;
      break;
    case Box::kDiameter: s.diameter = text; break;
    case Box::kArea: s.area = text; break;
    case Box::kStoredEnergy: s.stored_energy = text; break;
    case Box::kGain: s.gain = text; break;
    case Box::kRodLength: s.rod_length = text; break;
  }
}

constexpr NumberFormatSettings kDot{'.', ','};
constexpr NumberFormatSettings kComma{',', '.'};

constexpr const char* kYag = "sigma_las=8.8E-19cm^2";
constexpr const char* kRuby = "sigma_las=2.5E-20cm^2";

const Sequence kSequences[] = {
    {"calculate with the starting texts",
     {{Box::kNone, "", Calculate}},
     std::nullopt,
     {"0.5", "0.1963", "1", "full gain", "26952225621.6853", "10", "1.6 J", "6.6E3 W", false, kYag}},
    {"a diameter gives the area, the gain and the pump",
     {{Box::kDiameter, "0.5", DiameterEntered}},
     std::nullopt,
     {"0.5", "0.1963495375", "1", "full gain", "26789405349.2712", "10", "1.6 J", "6.6E3 W", false, kYag}},
    {"an area gives the diameter",
     {{Box::kArea, "1", AreaEntered}},
     std::nullopt,
     {"1.12837917671955", "1", "1", "full gain", "111.564423748415", "10", "1.6 J", "6.6E3 W", false, kYag}},
    {"a large gain is shown as its logarithm",
     {{Box::kStoredEnergy, "4", StoredEnergyEntered}, {Box::kNone, "", DiameterEntered}},
     std::nullopt,
     {"0.5", "0.1963495375", "4", "ln(full gain)", "96.0450892940567", "10", "6.6 J", "2.6E4 W", false, kYag}},
    {"the logarithm is read as one, also after entering the field",
     {{Box::kStoredEnergy, "4", StoredEnergyEntered},
      {Box::kNone, "", DiameterEntered},
      {Box::kNone, "", GainFieldEntered},
      {Box::kGain, "24.01127232351418", GainEntered}},
     std::nullopt,
     {"0.5", "0.1963495375", "1", "ln(full gain)", "24.01127232351418", "10", "1.6 J", "6.6E3 W", false, kYag}},
    {"a full gain gives the stored energy; the gain field is not rewritten",
     {{Box::kNone, "", DiameterEntered}, {Box::kGain, "10", GainEntered}},
     std::nullopt,
     {"0.5", "0.1963495375", "0.0958960050917056", "full gain", "10", "10", "0.16 J", "6.3E2 W", false, kYag}},
    {"choosing ruby refreshes the list and the row only",
     {{Box::kNone, "", Calculate}, {Box::kMedium, "4", MediumChosen}},
     std::nullopt,
     {"0.5", "0.1963", "1", "full gain", "26952225621.6853", "10", "1.6 J", "6.6E3 W", true, kRuby}},
    {"ruby with the starting texts",
     {{Box::kMedium, "4", Calculate}},
     std::nullopt,
     {"0.5", "0.1963", "1", "full gain", "1.56055403744436", "10", "9.5 J", "3.2E3 W", true, kRuby}},
    {"the rod length recomputes the stored energy from the gain field",
     {{Box::kMedium, "4", MediumChosen}, {Box::kRodLength, "20", GainEntered}},
     std::nullopt,
     {"0.5", "0.1963", "0", "full gain", "1", "20", "16 J", "5.3E3 W", true, kRuby}},
    {"an item's text typed in another case, with spaces around it, is that item",
     {{Box::kTypedMedium, "  ruby (al2o3:CR) ", Calculate}},
     std::nullopt,
     {"0.5", "0.1963", "1", "full gain", "1.56055403744436", "10", "9.5 J", "3.2E3 W", true, kRuby}},
    {"a text that names no medium empties the list and hides the row, and nothing else",
     {{Box::kNone, "", Calculate}, {Box::kMedium, "4", MediumChosen}, {Box::kTypedMedium, "ruby", MediumChosen}},
     std::nullopt,
     {"0.5", "0.1963", "1", "full gain", "26952225621.6853", "10", "1.6 J", "6.6E3 W", false, ""}},
    {"picking an item after a text that names none lists it again",
     {{Box::kTypedMedium, "Yb:YAG @x", MediumChosen}, {Box::kMedium, "4", MediumChosen}},
     std::nullopt,
     {"0.5", "0.1963", "1", "full gain", "1", "10", "0", "0", true, kRuby}},

    // Failures: what was written before the failing step stays.
    {"a diameter that is not a number stops calculate before anything is read",
     {{Box::kDiameter, "abc", Calculate}},
     "\"abc\" is an invalid float",
     {"abc", "0.1963", "1", "full gain", "1", "10", "0", "0", false, kYag}},
    {"a zero diameter leaves the area 0 and the old gain",
     {{Box::kNone, "", Calculate}, {Box::kDiameter, "0", DiameterEntered}},
     "Floating point division by zero",
     {"0", "0", "1", "full gain", "26952225621.6853", "10", "1.6 J", "6.6E3 W", false, kYag}},
    {"a zero area and no energy is an invalid operation, the diameter stays 0",
     {{Box::kStoredEnergy, "0", StoredEnergyEntered}, {Box::kArea, "0", AreaEntered}},
     "Invalid floating point operation",
     {"0", "0", "0", "full gain", "1", "10", "0 J", "0 W", false, kYag}},
    {"a bad stored energy after a diameter keeps the new area",
     {{Box::kStoredEnergy, "x", nullptr}, {Box::kDiameter, "1", DiameterEntered}},
     "\"x\" is an invalid float",
     {"1", "0.78539815", "x", "full gain", "1", "10", "0", "0", false, kYag}},
    {"a bad rod length leaves the new gain and the old pump",
     {{Box::kNone, "", Calculate}, {Box::kMedium, "4", MediumChosen}, {Box::kRodLength, "ten", Calculate}},
     "\"ten\" is an invalid float",
     {"0.5", "0.1963", "1", "full gain", "1.56055403744436", "ten", "1.6 J", "6.6E3 W", true, kRuby}},
    {"a full gain of zero keeps the stored energy",
     {{Box::kGain, "0", GainEntered}},
     "Floating point division by zero",
     {"0.5", "0.1963", "1", "full gain", "0", "10", "0", "0", false, kYag}},
    {"a text that names no medium stops calculate before its first step",
     {{Box::kNone, "", Calculate},
      {Box::kMedium, "4", MediumChosen},
      {Box::kTypedMedium, "Yb:YAG @x", MediumChosen},
      {Box::kDiameter, "abc", Calculate}},
     "\u201CYb:YAG @x\u201D is not a medium in the list",
     {"abc", "0.1963", "1", "full gain", "26952225621.6853", "10", "1.6 J", "6.6E3 W", false, ""}},
    {"nothing selected and nothing typed names no medium either",
     {{Box::kTypedMedium, "", GainEntered}},
     "\u201C\u201D is not a medium in the list",
     {"0.5", "0.1963", "1", "full gain", "1", "10", "0", "0", false, ""}},
    {"a stored energy beyond binary64 overflows at its store",
     {{Box::kStoredEnergy, "1e400", Calculate}},
     "Floating point overflow",
     {"0.5", "0.1963", "1e400", "full gain", "1", "10", "0", "0", false, kYag}},
};

void PrintTo(const Sequence& sequence, std::ostream* os) { *os << sequence.name; }

class Sequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(Sequences, LeaveTheTextsTheWindowShows) {
  RodScreen screen = RodScreen::Starting(MediumList(), kDot);
  const Sequence& sequence = GetParam();
  for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
    const Step& step = sequence.steps[i];
    Type(screen, step.box, step.text);
    if (step.action == nullptr) continue;
    const bool last = i + 1 == sequence.steps.size();
    if (!last || !sequence.error) {
      step.action(screen);
      continue;
    }
    try {
      step.action(screen);
      ADD_FAILURE() << "the last step did not fail";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), *sequence.error);
    }
  }
  EXPECT_EQ(ShownOn(screen), sequence.shown);
}

INSTANTIATE_TEST_SUITE_P(RodScreen, Sequences, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                           return "Sequence" + std::to_string(info.index);
                         });

TEST(RodScreen, StartsAsTheWindowStartsInTheLocalesSeparator) {
  const RodScreen s = RodScreen::Starting(MediumList(), kComma, 4);
  EXPECT_EQ(ShownOn(s), (Shown{"0,5", "0,1963", "1", "full gain", "1", "10", "0", "0", false, ""}));
  EXPECT_EQ(s.medium_index, 4);
  EXPECT_EQ(s.parameter_list_refills, 0u);
}

// Every action but entering the gain field refills the list, also with the
// same lines; without the list nothing is formatted for it.
TEST(RodScreen, RefillsTheListAtEveryRecalculationUnlessTurnedOff) {
  RodScreen listed = RodScreen::Starting(MediumList(), kDot);
  for (auto action : {MediumChosen, Calculate, DiameterEntered, AreaEntered, StoredEnergyEntered, GainEntered})
    action(listed);
  GainFieldEntered(listed);
  EXPECT_EQ(listed.parameter_list_refills, 6u);
  EXPECT_EQ(listed.parameter_lines[7], "Is=848.427887901572W/cm^2");

  RodScreen unlisted = RodScreen::Starting(MediumList(), kDot);
  unlisted.lists_parameters = false;
  DiameterEntered(unlisted);
  EXPECT_EQ(unlisted.parameter_list_refills, 0u);
  EXPECT_TRUE(unlisted.parameter_lines.empty());
  EXPECT_EQ(unlisted.gain, "26789405349.2712");
}

// A typed text names the item whose list text it is, ASCII case and the
// spaces at either end aside, and nothing else does.
TEST(TypedMedium, NamesTheItemWhoseTextItIs) {
  const AddedMedium added[] = {{{"My ruby", 2.5e-20, 6.94e-7, 3e-3, 5.5e-7, 0.2, 3}, ""},
                               {{"\xC3\x84ther", 8.8e-19, 1.064e-6, 2.5e-4, 8.08e-7, 0.2, 4}, ""}};  // "Äther"
  const MediumList media(added);
  const struct {
    const char* typed;
    std::int32_t item;
  } cases[] = {
      {"Ruby (Al2O3:Cr)", 4},
      {"ruby (al2o3:cr)", 4},
      {"   RUBY (AL2O3:CR)  ", 4},
      {"YAG:Nd (Good Quality)", 0},
      {"gsgg:cr:nd @1.06 UM", 18},
      {" my RUBY", 19},
      {"\xC3\x84THER", 20},
      {"ruby", -1},
      {"Ruby(Al2O3:Cr)", -1},  // the spaces inside count
      {"Ruby (Al2O3:Cr).", -1},
      {"Ruby (Al2O3:Cr)\t", -1},
      {"Yb:YAG @x", -1},
      {"\xC3\xA4ther", -1},  // only ASCII letters fold
      {"", -1},
      {"   ", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemNamedBy(media, c.typed), c.item) << c.typed;
}

// The screen counts the item found by its text as selected, so that the
// window can select it; a text that names none leaves nothing selected,
// loads nothing, and the report shows the text as typed.
TEST(TypedMedium, TheScreenSelectsTheItemFoundOrReportsTheTextAsTyped) {
  RodScreen s = RodScreen::Starting(MediumList(), kDot);
  s.medium_index = -1;
  s.medium_text = "cu VAPOUR @578 nm ";
  MediumChosen(s);
  EXPECT_EQ(s.medium_index, 14);
  EXPECT_EQ(s.parameter_lines.size(), 8u);
  EXPECT_EQ(s.parameter_list_refills, 1u);

  s.medium_index = -1;
  s.medium_text = " Cu vapour";
  MediumChosen(s);
  EXPECT_EQ(s.medium_index, -1);
  EXPECT_TRUE(s.parameter_lines.empty());
  EXPECT_EQ(s.parameter_list_refills, 2u);                    // the window empties its list
  EXPECT_EQ(s.calculation.ActiveMedium.lambda_las, 5.78e-7);  // still the copper vapour's, not the first medium's
  for (auto action : {Calculate, DiameterEntered, AreaEntered, StoredEnergyEntered, GainEntered}) {
    try {
      action(s);
      ADD_FAILURE() << "computed for a text that names no medium";
    } catch (const EMediumNotInList& error) {
      EXPECT_EQ(ReportedMessage(error.Message()), "\u201C Cu vapour\u201D is not a medium in the list.");
    }
  }
  EXPECT_EQ(s.parameter_list_refills, 2u);
  EXPECT_EQ(s.medium_index, -1);
}

TEST(RodScreen, EnteringTheGainFieldNamesWhatItHolds) {
  RodScreen s = RodScreen::Starting(MediumList(), kDot);
  s.stored_energy = "4";
  s.diameter = "0.5";
  DiameterEntered(s);
  ASSERT_EQ(s.gain_form, GainForm::kLogarithm);
  s.gain_caption = "changed";
  GainFieldEntered(s);
  EXPECT_EQ(s.gain_caption, "ln(full gain)");
}

TEST(RodScreen, ShowsTheRodLengthRowForThreeLevelMediaOnly) {
  const MediumList catalogue;
  EXPECT_TRUE(ShowsRodLengthRow(catalogue, 4));
  for (std::int32_t index : {-1, 0, 3, 5, 18, 19, 1000}) EXPECT_FALSE(ShowsRodLengthRow(catalogue, index)) << index;
}

// A user's medium with the constants of a built-in one shows what that one
// shows, whatever its place in the list; a three-level one brings the row.
TEST(RodScreen, AUsersCopiesShowWhatTheBuiltInMediaShow) {
  const AddedMedium added[] = {
      {{"My ruby", 2.5e-20, 6.94e-7, 3e-3, 5.5e-7, 0.2, 3}, ""},
      {{"My YAG", 8.8e-19, 1.064e-6, 2.5e-4, 8.08e-7, 0.2, 4}, ""},
  };
  const MediumList media(added);
  EXPECT_TRUE(ShowsRodLengthRow(media, 19));
  EXPECT_FALSE(ShowsRodLengthRow(media, 20));
  EXPECT_FALSE(ShowsRodLengthRow(media, 21));

  RodScreen ruby = RodScreen::Starting(media, kDot, 19);
  Calculate(ruby);
  EXPECT_EQ(ShownOn(ruby), (Shown{"0.5", "0.1963", "1", "full gain", "1.56055403744436", "10", "9.5 J", "3.2E3 W", true,
                                  "sigma_las=2.5E-20cm^2"}));
  RodScreen yag = RodScreen::Starting(media, kDot, 20);
  Calculate(yag);
  EXPECT_EQ(ShownOn(yag), (Shown{"0.5", "0.1963", "1", "full gain", "26952225621.6853", "10", "1.6 J", "6.6E3 W", false,
                                 "sigma_las=8.8E-19cm^2"}));
}

// ---- Two rods at once

// Where a stretch of typing and actions leaves the screen: the message of the
// step that failed, if one did, and every text shown.
struct Outcome {
  std::optional<std::string> error;
  Shown shown;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << (o.error ? *o.error : "no error") << " ";
  PrintTo(o.shown, os);
}

struct Stage {
  std::vector<Step> steps;
  Outcome pinned;
};

// A user working on one rod: the medium chosen, the separators of the
// user's locale, and stretches of typing, each ending in texts that the
// sequences above or the physics tests pin (the pumps and gains of a rod of
// 0.5 cm from the pump and gain tables there).
struct Session {
  std::int32_t medium_index;
  NumberFormatSettings format;
  std::vector<Stage> stages;
};

// Different diameters, areas, energies and gains typed, a failure on the way.
const Session kYagSession{
    0,
    kDot,
    {
        {{{Box::kNone, "", Calculate}},
         {std::nullopt,
          {"0.5", "0.1963", "1", "full gain", "26952225621.6853", "10", "1.6 J", "6.6E3 W", false, kYag}}},
        {{{Box::kDiameter, "0", DiameterEntered}},
         {"Floating point division by zero",
          {"0", "0", "1", "full gain", "26952225621.6853", "10", "1.6 J", "6.6E3 W", false, kYag}}},
        {{{Box::kDiameter, "0.5", DiameterEntered}},
         {std::nullopt,
          {"0.5", "0.1963495375", "1", "full gain", "26789405349.2712", "10", "1.6 J", "6.6E3 W", false, kYag}}},
        {{{Box::kStoredEnergy, "4", StoredEnergyEntered}, {Box::kNone, "", DiameterEntered}},
         {std::nullopt,
          {"0.5", "0.1963495375", "4", "ln(full gain)", "96.0450892940567", "10", "6.6 J", "2.6E4 W", false, kYag}}},
        {{{Box::kNone, "", GainFieldEntered}, {Box::kGain, "24.01127232351418", GainEntered}},
         {std::nullopt,
          {"0.5", "0.1963495375", "1", "ln(full gain)", "24.01127232351418", "10", "1.6 J", "6.6E3 W", false, kYag}}},
        {{{Box::kArea, "1", AreaEntered}},
         {std::nullopt,
          {"1.12837917671955", "1", "1", "full gain", "111.564423748415", "10", "1.6 J", "6.6E3 W", false, kYag}}},
        {{{Box::kDiameter, "0.5", DiameterEntered}, {Box::kGain, "10", GainEntered}},
         {std::nullopt,
          {"0.5", "0.1963495375", "0.0958960050917056", "full gain", "10", "10", "0.16 J", "6.3E2 W", false, kYag}}},
    }};

// A three-level rod: the rod length is read, and the area counts in the pump.
const Session kRubySession{
    4,
    kDot,
    {
        {{{Box::kNone, "", Calculate}},
         {std::nullopt,
          {"0.5", "0.1963", "1", "full gain", "1.56055403744436", "10", "9.5 J", "3.2E3 W", true, kRuby}}},
        {{{Box::kRodLength, "ten", Calculate}},
         {"\"ten\" is an invalid float",
          {"0.5", "0.1963", "1", "full gain", "1.56055403744436", "ten", "9.5 J", "3.2E3 W", true, kRuby}}},
        {{{Box::kRodLength, "10", nullptr}, {Box::kDiameter, "0.5", DiameterEntered}},
         {std::nullopt,
          {"0.5", "0.1963495375", "1", "full gain", "1.5603788275739", "10", "9.5 J", "3.2E3 W", true, kRuby}}},
        {{{Box::kStoredEnergy, "0", StoredEnergyEntered}},
         {std::nullopt, {"0.5", "0.1963495375", "0", "full gain", "1", "10", "7.9 J", "2.6E3 W", true, kRuby}}},
        {{{Box::kArea, "0.1963", nullptr}, {Box::kGain, "1", nullptr}, {Box::kRodLength, "20", GainEntered}},
         {std::nullopt, {"0.5", "0.1963", "0", "full gain", "1", "20", "16 J", "5.3E3 W", true, kRuby}}},
    }};

// The session as a user of a locale with `format` types and reads it. Every
// "." in the texts above is a decimal separator, and the separator is all
// that a locale changes in them.
Session InLocale(Session session, NumberFormatSettings format) {
  const auto localize = [&format](std::string& text) {
    std::replace(text.begin(), text.end(), '.', format.decimal_separator);
  };
  session.format = format;
  for (Stage& stage : session.stages) {
    for (Step& step : stage.steps) localize(step.text);
    if (stage.pinned.error) localize(*stage.pinned.error);
    Shown& s = stage.pinned.shown;
    for (std::string* text : {&s.diameter, &s.area, &s.stored_energy, &s.gain_caption, &s.gain, &s.rod_length,
                              &s.pump_energy, &s.pump_power, &s.first_parameter_line})
      localize(*text);
  }
  return session;
}

// The stretches one after another on a screen of its own, each until its
// first failing step.
std::vector<Outcome> Outcomes(const Session& session, const MediumList& media) {
  RodScreen screen = RodScreen::Starting(media, session.format, session.medium_index);
  std::vector<Outcome> outcomes;
  for (const Stage& stage : session.stages) {
    Outcome outcome;
    for (const Step& step : stage.steps) {
      Type(screen, step.box, step.text);
      if (step.action == nullptr) continue;
      try {
        step.action(screen);
      } catch (const Exception& error) {
        outcome.error = error.Message();
        break;
      }
    }
    outcome.shown = ShownOn(screen);
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

std::vector<Outcome> Pinned(const Session& session) {
  std::vector<Outcome> pinned;
  for (const Stage& stage : session.stages) pinned.push_back(stage.pinned);
  return pinned;
}

// Screens share nothing, so two rods computed at the same time in two threads
// show, digit for digit, what each shows computed alone. The rods differ in
// medium, in every text typed and in the decimal separator; both start from
// one list with a user's medium in it, whose copies share its texts.
TEST(RodScreen, TwoThreadsShowWhatEachRodShowsAlone) {
  const AddedMedium added[] = {{{"My ruby", 2.5e-20, 6.94e-7, 3e-3, 5.5e-7, 0.2, 3}, ""}};
  const MediumList media(added);
  const Session yag = InLocale(kYagSession, kComma);
  const Session& ruby = kRubySession;

  const std::vector<Outcome> yag_alone = Outcomes(yag, media);
  const std::vector<Outcome> ruby_alone = Outcomes(ruby, media);
  ASSERT_EQ(yag_alone, Pinned(yag));
  ASSERT_EQ(ruby_alone, Pinned(ruby));

  constexpr int kRounds = 5000;
  struct Differences {
    int rounds = 0;
    int first_round = -1;
    std::vector<Outcome> first;
  };
  std::latch both_ready(2);
  const auto work = [&](const Session& session, const std::vector<Outcome>& alone, Differences& differences) {
    // The floating-point mode belongs to the thread, and a new thread does
    // not start in the program's mode on every system.
    EstablishArithmeticMode();
    both_ready.arrive_and_wait();
    for (int round = 0; round < kRounds; ++round) {
      std::vector<Outcome> outcomes = Outcomes(session, media);
      if (outcomes == alone) continue;
      if (differences.rounds++ > 0) continue;  // the first difference tells enough
      differences.first_round = round;
      differences.first = std::move(outcomes);
    }
  };
  Differences yag_differences, ruby_differences;
  std::thread yag_thread(work, std::cref(yag), std::cref(yag_alone), std::ref(yag_differences));
  std::thread ruby_thread(work, std::cref(ruby), std::cref(ruby_alone), std::ref(ruby_differences));
  yag_thread.join();
  ruby_thread.join();

  EXPECT_EQ(yag_differences.rounds, 0) << "first in round " << yag_differences.first_round << ": "
                                       << ::testing::PrintToString(yag_differences.first);
  EXPECT_EQ(ruby_differences.rounds, 0) << "first in round " << ruby_differences.first_round << ": "
                                        << ::testing::PrintToString(ruby_differences.first);
}

TEST(ReportedMessage, EndsInOneFullStop) {
  EXPECT_EQ(ReportedMessage("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ReportedMessage("\"1.\" is an invalid float."), "\"1.\" is an invalid float.");
  EXPECT_EQ(ReportedMessage(""), "");
  EXPECT_EQ(ReportedMessage("ends in a quote\""), "ends in a quote\".");
}

}  // namespace
}  // namespace raylith::testing
