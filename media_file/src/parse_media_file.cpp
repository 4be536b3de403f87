// The one place that knows TOML.
#include "toml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "derived_values.h"
#include "medium_name.h"
#include "raylith/media_file/media_file.h"
#include "raylith/numeric/quoted.h"
#include "raylith/numeric/utf8.h"
#include "raylith/physics/medium_catalogue.h"
#include "source_text.h"

namespace raylith {

namespace {

using media_file_detail::FoldedName;
using media_file_detail::NameFault;
using media_file_detail::SourceText;

constexpr std::string_view kMediumKey = "medium";
// The only keys a [[medium]] table may have. CheckMedium reports any other key, and KnownKeyList
// names these in this order in that message.
constexpr std::array<std::string_view, 10> kMediumKeys = {
    "name",      "sigma_las",   "lambda_las", "tau_las",     "lambda_pump",
    "pump_loss", "level_count", "sigma_abs",  "ion_density", "source",
};
// Shared by the required constants and ion_density, so their messages read alike.
constexpr std::string_view kAboveZero = "must be a finite number above 0";
// The longest written value or key a problem line quotes.
constexpr std::size_t kQuotedCharacters = 40;

// Line and column are kept only for sorting into file order; the text already carries the file
// name and line.
struct Problem {
  std::uint32_t line;
  std::uint32_t column;
  std::string text;
};

// Gives the "(got ...)" text when no written text can be sliced out for a value.
std::string_view TypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a floating-point number";
    case toml::node_type::boolean: return "a boolean";
    case toml::node_type::date: return "a date";
    case toml::node_type::time: return "a time";
    case toml::node_type::date_time: return "a date-time";
    case toml::node_type::none: break;
  }
  return "nothing";
}

// At most kQuotedCharacters characters of a key or a written value, shown
// safely in one line, with "..." where something is left out (as it always
// is of a value written over several lines).
std::string ShownCut(std::string_view text, bool already_cut = false) {
  std::size_t end = 0;
  // Steps by UTF-8 character, not by byte, so a cut never splits a character. A 50-character value
  // keeps its first 40 and gains "...".
  for (std::size_t count = 0; end < text.size() && count < kQuotedCharacters; ++count) end += Utf8At(text, end).length;
  const bool cut = already_cut || end < text.size();
  return ShownText(text.substr(0, end)) + (cut ? "..." : "");
}

std::string KnownKeyList() {
  std::string list;
  for (std::size_t i = 0; i < kMediumKeys.size(); ++i) {
    // Puts "and" before the last key and commas before the others: "name, sigma_las, ...,
    // ion_density and source".
    if (i > 0) list += i + 1 == kMediumKeys.size() ? " and " : ", ";
    list += kMediumKeys[i];
  }
  return list;
}

// Why two names count as one, in the words of the problem line.
std::string HowAlike(std::string_view name, std::string_view other) {
  // DifferInCaseOnly compares only ASCII lower case. The second wording therefore covers names
  // that only FoldedName made equal, such as a fullwidth twin.
  return media_file_detail::DifferInCaseOnly(name, other) ? "(case is ignored)"
                                                          : "(it reads the same once Unicode forms and case are "
                                                            "ignored)";
}

// Used with stable_sort, so problems at the same line and column keep the order they were reported
// in.
bool InFileOrder(const Problem& a, const Problem& b) {
  return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// Checks a parsed document in one pass. Check visits the top-level keys, CheckMediumList visits
// each [[medium]] element, and CheckMedium visits each table. Every fault goes through Report into
// problems_. Finish then moves out the kept media, one MediumTable per element, and all problem
// lines, so a checker serves a single file.
class MediaFileChecker {
 public:
  // The built-in names are folded once, so Name compares a user name with them by the same rule it
  // uses between user names.
  MediaFileChecker(std::string name, std::string_view bytes) : name_(std::move(name)), text_(bytes) {
    for (const LaserMedium& entry : MediumCatalogue) built_in_names_.push_back(FoldedName(entry.list_text));
  }

  MediaFileContents Check(const toml::table& document) {
    for (const auto& [key, node] : document) {
      if (key.str() == kMediumKey) {
        CheckMediumList(node);
      } else {
        // A stray top-level key is reported, but the media are still checked.
        Report(key.source().begin, key.str(), "not a key of a media file; each medium is a [[medium]] table");
      }
    }
    return Finish();
  }

 private:
  MediaFileContents Finish() {
    // Problems are raised key by key, for example a missing constant at its table's header after
    // that table's unknown keys. Sorting makes the lines read top to bottom.
    std::stable_sort(problems_.begin(), problems_.end(), InFileOrder);
    MediaFileContents contents;
    contents.media = std::move(media_);
    contents.tables = std::move(tables_);
    for (Problem& problem : problems_) contents.problems.push_back(std::move(problem.text));
    return contents;
  }

  void Report(const toml::source_position& at, std::string_view key, std::string_view why) {
    problems_.push_back(
        {at.line, at.column, name_ + ":" + std::to_string(at.line) + ": " + ShownCut(key) + ": " + std::string(why)});
  }

  // What is written for a value, for "(got ...)".
  std::string Written(const toml::node& node) const {
    const toml::source_region& region = node.source();
    const bool one_line = region.end.line == region.begin.line;
    // A value written over several lines has no end column on its first line. The largest column
    // is passed instead, and the value is marked as cut.
    const std::uint32_t end_column = one_line ? region.end.column : UINT32_MAX;
    // This asks for one character more than ShownCut keeps, so a longer value still shows "...".
    const std::string_view written =
        text_.Slice(region.begin.line, region.begin.column, end_column, kQuotedCharacters + 1);
    if (written.empty()) return std::string(TypeName(node));
    return ShownCut(written, !one_line);
  }

  void CheckMediumList(const toml::node& node) {
    const toml::array* list = node.as_array();
    // A single [medium] table, or a plain value under "medium", is one problem. No MediumTable is
    // recorded, so positions then cover only the built-in media.
    if (list == nullptr) {
      Report(node.source().begin, kMediumKey,
             node.is_table() ? "each medium is a table of its own, written [[medium]], not [medium]"
                             : "must be the [[medium]] tables (got " + Written(node) + ")");
      return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const toml::node& element = *list->get(i);
      // Example: with 1003 tables, the 1001st is reported once as "the 3 from this one on are left
      // out". No MediumTable is recorded for those three, so they take no positions.
      if (i == kMediaFileMaxMedia) {
        Report(element.source().begin, kMediumKey,
               "the file has " + std::to_string(list->size()) + " media, more than the " +
                   std::to_string(kMediaFileMaxMedia) + " allowed; the " + std::to_string(list->size() - i) +
                   " from this one on are left out");
        return;
      }
      // Problems raised from here on belong to this element. They are copied into its table so a
      // position naming it can list them, and they stay in problems_ for the whole-file list.
      const std::size_t problems_before = problems_.size();
      MediumTable table;
      if (const toml::table* medium = element.as_table()) {
        // A table is kept only when it raised no problem. Its name is still recorded when it is
        // left out, so messages can quote it, even a name that NameFault rejects.
        table.kept = CheckMedium(*medium);
        if (const toml::node* name = medium->get("name"); name != nullptr && name->is_string())
          table.name = ShownText(name->as_string()->get());
      } else {
        // A non-table element is still recorded as a left-out, unnamed table, so it takes a
        // position.
        Report(element.source().begin, kMediumKey, "each medium must be a table (got " + Written(element) + ")");
      }
      std::vector<Problem> own(problems_.begin() + static_cast<std::ptrdiff_t>(problems_before), problems_.end());
      std::stable_sort(own.begin(), own.end(), InFileOrder);
      for (Problem& problem : own) table.problems.push_back(std::move(problem.text));
      tables_.push_back(std::move(table));
    }
  }

  // Whether the medium is kept.
  bool CheckMedium(const toml::table& table) {
    // Any problem after this mark, unknown keys included, leaves the medium out.
    const std::size_t problems_before = problems_.size();
    for (const auto& [key, node] : table) {
      if (std::find(kMediumKeys.begin(), kMediumKeys.end(), key.str()) == kMediumKeys.end())
        Report(key.source().begin, key.str(), "not a key of a medium (a medium has " + KnownKeyList() + ")");
    }
    const toml::source_position& header = table.source().begin;
    UserMedium medium;
    // Every constant is checked even after an earlier one fails, so one pass reports all of a
    // table's problems. The 0 or default values that failures return never reach the list.
    if (const auto name = Name(table, header)) medium.name = *name;
    medium.sigma_las = PositiveNumber(table, "sigma_las", header);
    medium.lambda_las = PositiveNumber(table, "lambda_las", header);
    medium.tau_las = PositiveNumber(table, "tau_las", header);
    medium.lambda_pump = PositiveNumber(table, "lambda_pump", header);
    medium.pump_loss = PumpLoss(table, medium.pump_loss);
    const std::size_t problems_before_level_count = problems_.size();
    medium.level_count = LevelCount(table, medium.level_count);
    // sigma_abs is judged against level_count only when level_count raised nothing, so a bad
    // level_count does not draw a second complaint.
    const bool level_count_known = problems_.size() == problems_before_level_count;
    medium.sigma_abs = OptionalNumber(table, "sigma_abs", "must be a finite number of 0 or above",
                                      [](double v) { return std::isfinite(v) && v >= 0; });
    // Only a medium whose lower laser level holds ions absorbs at its laser
    // wavelength; a four-level one with sigma_abs is a level count mistaken.
    if (medium.sigma_abs && level_count_known && !IsThreeLevel(medium.level_count))
      Report(table.get("sigma_abs")->source().begin, "sigma_abs",
             "a four-level medium does not reabsorb: set level_count = 3");
    medium.ion_density =
        OptionalNumber(table, "ion_density", kAboveZero, [](double v) { return std::isfinite(v) && v > 0; });
    if (const toml::node* source = table.get("source")) {
      if (const auto* text = source->as_string()) {
        medium.source = text->get();
      } else {
        Report(source->source().begin, "source", "must be a string (got " + Written(*source) + ")");
      }
    }
    // Derived values are worked out only when every constant passed, since FindDerivedValueFault
    // needs each one finite and above 0.
    if (problems_.size() == problems_before) {
      if (const auto fault = media_file_detail::FindDerivedValueFault(medium)) {
        std::string why;
        for (const std::string_view other : fault->with)
          why += (why.empty() ? "with " : " and ") + std::string(other) + " = " + Written(*table.get(other));
        why += (why.empty() ? "" : ", ") + std::string(fault->what) + " is too large for a number";
        const toml::node& node = *table.get(fault->key);
        Report(node.source().begin, fault->key, why + " (got " + Written(node) + ")");
      }
    }
    if (problems_.size() != problems_before) return false;
    // Kept media are appended in file order, so a medium's list index is the built-in count plus
    // its rank among the kept media.
    media_.push_back(std::move(medium));
    return true;
  }

  // Checks run in order: present, a string, NameFault, then a clash with a built-in name, then a
  // clash with an earlier user name. The first failure is the only one reported.
  std::optional<std::string> Name(const toml::table& table, const toml::source_position& header) {
    const toml::node* node = table.get("name");
    if (node == nullptr) {
      Report(header, "name", "missing; every medium must have it");
      return std::nullopt;
    }
    const toml::source_position& at = node->source().begin;
    const auto* text = node->as_string();
    if (text == nullptr) {
      Report(at, "name", "must be a string (got " + Written(*node) + ")");
      return std::nullopt;
    }
    const std::string& name = text->get();
    if (const auto fault = NameFault(name)) {
      Report(at, "name", *fault);
      return std::nullopt;
    }
    const std::string folded = FoldedName(name);
    const auto built_in = std::find(built_in_names_.begin(), built_in_names_.end(), folded);
    if (built_in != built_in_names_.end()) {
      const std::string_view list_text =
          MediumCatalogue[static_cast<std::size_t>(built_in - built_in_names_.begin())].list_text;
      Report(at, "name", "repeats the built-in medium \"" + std::string(list_text) + "\" " + HowAlike(name, list_text));
      return std::nullopt;
    }
    for (const auto& [earlier, line, written] : earlier_names_) {
      // Comparison is on folded forms. The message quotes the line of the earlier name and
      // compares against it as written.
      if (earlier == folded) {
        Report(at, "name", "repeats the name on line " + std::to_string(line) + " " + HowAlike(name, written));
        return std::nullopt;
      }
    }
    // The name is remembered even if its table is later left out for another key, so a later table
    // with the same name is still reported as a repeat.
    earlier_names_.push_back({folded, at.line, name});
    return name;
  }

  // The value of a number key as the nearest binary64, or nothing when it
  // is neither an integer nor a floating-point number.
  std::optional<double> Number(const toml::node& node, std::string_view key, std::string_view rule) {
    // An integer such as 3 is taken as 3.0, so constants may be written either way.
    if (const auto* integer = node.as_integer()) return static_cast<double>(integer->get());
    if (const auto* floating = node.as_floating_point()) return floating->get();
    Report(node.source().begin, key, std::string(rule) + " (got " + Written(node) + ")");
    return std::nullopt;
  }

  double PositiveNumber(const toml::table& table, std::string_view key, const toml::source_position& header) {
    const toml::node* node = table.get(key);
    if (node == nullptr) {
      Report(header, key, "missing; every medium must have it");
      return 0;
    }
    const std::optional<double> value = Number(*node, key, kAboveZero);
    if (!value) return 0;
    // The negated test also rejects nan, since every comparison with nan is false; TOML can write
    // nan and inf.
    if (!(std::isfinite(*value) && *value > 0)) {
      Report(node->source().begin, key, std::string(kAboveZero) + " (got " + Written(*node) + ")");
      return 0;
    }
    return *value;
  }

  // The value of a key a medium may leave out; empty when it does, or when
  // the value breaks `rule`, which `fits` tells.
  std::optional<double> OptionalNumber(const toml::table& table, std::string_view key, std::string_view rule,
                                       bool (*fits)(double)) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return std::nullopt;
    const std::optional<double> value = Number(*node, key, rule);
    // A value that Number already rejected is empty here, so it is not reported twice.
    if (value && !fits(*value)) {
      Report(node->source().begin, key, std::string(rule) + " (got " + Written(*node) + ")");
      return std::nullopt;
    }
    return value;
  }

  double PumpLoss(const toml::table& table, double default_value) {
    const toml::node* node = table.get("pump_loss");
    if (node == nullptr) return default_value;
    constexpr std::string_view kRule = "must be a number from 0 up to, but not including, 1";
    const std::optional<double> value = Number(*node, "pump_loss", kRule);
    if (!value) return default_value;
    // Also rejects nan. A value of exactly 1 is outside the range.
    if (!(*value >= 0 && *value < 1)) {
      Report(node->source().begin, "pump_loss", std::string(kRule) + " (got " + Written(*node) + ")");
      return default_value;
    }
    return *value;
  }

  std::int32_t LevelCount(const toml::table& table, std::int32_t default_value) {
    const toml::node* node = table.get("level_count");
    if (node == nullptr) return default_value;
    const auto* integer = node->as_integer();
    // Only a TOML integer passes; 3.0 is a floating-point number and is reported.
    if (integer == nullptr || (integer->get() != 3 && integer->get() != 4)) {
      Report(node->source().begin, "level_count", "must be the integer 3 or 4 (got " + Written(*node) + ")");
      return default_value;
    }
    return static_cast<std::int32_t>(integer->get());
  }

  std::string name_;
  SourceText text_;
  // Kept in MediumCatalogue order, so an offset into this vector indexes the catalogue.
  std::vector<std::string> built_in_names_;
  struct EarlierName {
    std::string folded;
    std::uint32_t line;
    std::string written;
  };
  // Each accepted name in folded form, with its line and its text as written, for the repeat
  // message.
  std::vector<EarlierName> earlier_names_;
  std::vector<UserMedium> media_;
  std::vector<MediumTable> tables_;
  std::vector<Problem> problems_;
};

}  // namespace

MediaFileContents ParseMediaFile(std::string_view display_name, std::string_view bytes) {
  std::string name = ShownText(display_name);
  MediaFileContents contents;
  // The size is checked before parsing. An oversized file yields one problem and no media or
  // tables.
  if (bytes.size() > kMediaFileMaxBytes) {
    contents.problems.push_back(name + ": larger than the 1 MiB (" + std::to_string(kMediaFileMaxBytes) +
                                " bytes) a media file may have; not read");
    return contents;
  }
  toml::parse_result result = toml::parse(bytes, display_name);
  if (!result) {
    const toml::parse_error& error = result.error();
    const toml::source_position& at = error.source().begin;
    // Only the first syntax error is reported, with its line and column, and no media are given.
    contents.problems.push_back(name + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                                ": TOML syntax error: " + ShownText(error.description()));
    return contents;
  }
  // The checker keeps the raw bytes so Written can quote values as they were written.
  return MediaFileChecker(std::move(name), bytes).Check(result.table());
}

}  // namespace raylith
