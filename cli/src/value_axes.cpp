/*
 * Turns value options into axes of points, and steps through every combination of those points.
 * OptionNumberText first rewrites each option's locale decimal separator to ".". The text is then
 * read as a single number, a START:STOP:COUNT sweep (evenly spaced, or geometric with log
 * spacing), a comma-separated list of words, or the optimum word. A sweep keeps only its ends and
 * its count, and TextAt computes each point when asked. Combinations advances one index per axis
 * like an odometer, the last axis fastest.
 */
#include "raylith/cli/value_axes.h"

#include <algorithm>
#include <cmath>

#include "grouped_number.h"
#include "raylith/cli/usage_error.h"
#include "raylith/cli/value_options.h"
#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"

namespace raylith::cli {

namespace {

// Far more points than anyone waits for, and far from overflowing the
// arithmetic that spaces them.
constexpr std::uint64_t kMostPoints = 1'000'000'000'000ULL;

// A sweep end: a finite binary64 number, as the window would store it.
double SweepEnd(std::string_view option, std::string_view text, bool whole_number) {
  // With `most` 0 only the digits-only check matters; the number returned is ignored.
  if (whole_number) (void)WholeNumber(option, "", text, 0);
  double value = 0;
  try {
    // The decimal point is "." here, because OptionNumberText has already replaced the locale's
    // separator.
    value = ParseDecimal(text, kDecimalPointFormat).ToDouble();
  } catch (const Exception&) {
    throw UsageError(std::string(option) + ": " + Quoted(text) + " is not a number");
  }
  if (!std::isfinite(value))
    throw UsageError(std::string(option) + ": a sweep end must be finite, not " + Quoted(text));
  return value;
}

std::uint64_t PointCount(std::string_view option, std::string_view text) {
  // The limit makes any larger count, even one of twenty digits, come back as kMostPoints + 1,
  // which is refused below.
  const std::uint64_t count = WholeNumber(option, "the point count", text, kMostPoints);
  if (count < 1) throw UsageError(std::string(option) + ": a sweep needs at least 1 point, not " + Quoted(text));
  if (count > kMostPoints) throw UsageError(std::string(option) + ": more than 10^12 points in one sweep");
  return count;
}

// The text as the screen's boxes read it: "." is the only separator of a
// text that OptionNumberText returned.
std::string Written(std::string text, const NumberFormatSettings& written) {
  // With a comma locale, "2.5" becomes "2,5".
  std::replace(text.begin(), text.end(), '.', written.decimal_separator);
  return text;
}

}  // namespace

std::string OptionNumberText(std::string_view option, std::string_view text, const NumberFormatSettings& locale) {
  const char thousands = locale.thousands_separator;
  // Only a thousands separator that is neither "." nor the decimal separator is refused here: with
  // thousands ',' and decimal '.', "1,000" is refused.
  if (thousands != '.' && thousands != locale.decimal_separator && text.find(thousands) != std::string_view::npos)
    throw UsageError(std::string(option) + ": " + Quoted(text) + " holds the thousands separator \"" +
                     std::string(1, thousands) + "\"; write the number without it");
  // Each number of a sweep on its own, as typed: the locale's decimal
  // separator is not yet a ".".
  for (std::size_t begin = 0, end = 0; end != std::string_view::npos; begin = end + 1) {
    // The last part has no ':' after it; substr with npos takes the rest of the text, and the loop
    // ends.
    end = text.find(':', begin);
    RefuseGroupedNumber(option, text.substr(begin, end == std::string_view::npos ? end : end - begin), locale);
  }
  std::string read(text);
  // With a ',' decimal separator, "1,5:3:4" becomes "1.5:3:4".
  std::replace(read.begin(), read.end(), locale.decimal_separator, '.');
  return read;
}

std::uint64_t WholeNumber(std::string_view option, std::string_view what, std::string_view text, std::uint64_t most) {
  const bool digits =
      !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits)
    throw UsageError(std::string(option) + ": " + (what.empty() ? "" : std::string(what) + " ") + Quoted(text) +
                     " is not a whole number (digits only)");
  // Twenty digits could pass 2^64: a number that long is past any limit.
  const std::size_t first = std::min(text.find_first_not_of('0'), text.size());
  // Leading zeros are skipped first, so "0005" counts as one digit; 19 digits always fit in 64
  // bits.
  if (text.size() - first > 19) return most + 1;
  // An all-zero text such as "000" leaves nothing after the zeros and is read as "0".
  const std::uint64_t value = std::stoull(std::string(text.substr(first).empty() ? "0" : text.substr(first)));
  // Any value above `most` is returned as most + 1, so callers need only compare with their limit.
  return value > most ? most + 1 : value;
}

ValueAxis ValueAxis::Read(std::string_view option, std::string_view given, bool logarithmic, bool whole_number,
                          const NumberFormatSettings& locale, const NumberFormatSettings& written) {
  ValueAxis axis;
  axis.format_ = written;
  const std::string read = OptionNumberText(option, given, locale);
  const std::string_view text = read;
  const std::size_t first_colon = text.find(':');
  if (first_colon == std::string_view::npos) {
    // A single value is parsed only to check it; the text is kept rather than a double, so a
    // number too large for binary64 survives here.
    if (whole_number) (void)WholeNumber(option, "", text, 0);
    try {
      (void)ParseDecimal(text, kDecimalPointFormat);
    } catch (const Exception&) {
      throw UsageError(std::string(option) + ": " + Quoted(given) + " is not a number");
    }
    axis.single_ = Written(read, written);
    return axis;
  }
  const std::size_t second_colon = text.find(':', first_colon + 1);
  // There must be exactly two colons: both "1:2" and "1:2:3:4" are refused.
  if (second_colon == std::string_view::npos || text.find(':', second_colon + 1) != std::string_view::npos)
    throw UsageError(std::string(option) + ": a sweep is START:STOP:COUNT, not " + Quoted(given));
  axis.sweep_ = true;
  axis.logarithmic_ = logarithmic;
  axis.start_ = SweepEnd(option, text.substr(0, first_colon), whole_number);
  axis.stop_ = SweepEnd(option, text.substr(first_colon + 1, second_colon - first_colon - 1), whole_number);
  axis.count_ = PointCount(option, text.substr(second_colon + 1));
  // Each end on its own: a ratio of the two takes 1:0 for a same-signed pair.
  const bool same_sign = (axis.start_ > 0 && axis.stop_ > 0) || (axis.start_ < 0 && axis.stop_ < 0);
  // A one-point sweep has only its start, so no ratio is needed. For more points, "-1:10:5" with
  // log spacing is refused.
  if (logarithmic && axis.count_ > 1 && !same_sign)
    throw UsageError(std::string(option) + ": with --log both ends of " + Quoted(given) +
                     " must be non-zero and of the same sign");
  return axis;
}

ValueAxis ValueAxis::Words(std::string_view option, std::string_view text) {
  ValueAxis axis;
  for (std::size_t begin = 0, end = 0; end != std::string_view::npos; begin = end + 1) {
    end = text.find(',', begin);
    const std::string_view word = text.substr(begin, end == std::string_view::npos ? end : end - begin);
    // "a,,b" and a trailing comma in "a," both give an empty word.
    if (word.empty()) throw UsageError(std::string(option) + ": an empty word in " + Quoted(text));
    axis.words_.emplace_back(word);
  }
  axis.count_ = axis.words_.size();
  return axis;
}

ValueAxis ValueAxis::Word(std::string_view text) {
  ValueAxis axis;
  axis.single_ = std::string(text);
  return axis;
}

std::string ValueAxis::TextAt(std::uint64_t index) const {
  // A single value or word gives the same text at every index.
  if (!words_.empty()) return words_[index];
  if (!sweep_) return single_;
  double point = start_;
  // A one-point sweep gives its start only.
  if (index + 1 == count_ && count_ > 1) {
    point = stop_;  // the end exactly, whatever the spacing rounds to
  } else if (index > 0) {
    // Linear 0:10:5 at index 2 gives 0 + 10 × 2/4 = 5. Logarithmic 1:100:3 at index 1 gives 1 ×
    // 100^0.5 = 10.
    const long double fraction = static_cast<long double>(index) / static_cast<long double>(count_ - 1);
    const long double start = start_;
    const long double stop = stop_;
    point = static_cast<double>(logarithmic_ ? start * std::pow(stop / start, fraction)
                                             : start + (stop - start) * fraction);
  }
  return FormatGeneral(point, format_);
}

std::vector<Axis> ReadAxes(const Invocation& invocation, const NumberFormatSettings& locale,
                           const NumberFormatSettings& written) {
  std::vector<Axis> axes;
  for (const ValueOption& option : invocation.values) {
    const ValueOptionRule& rule = RuleOf(option.input);
    if (rule.words) {
      axes.push_back({option.input, ValueAxis::Words(OptionName(option.input), option.text)});
      continue;
    }
    const std::optional<ResonatorInput> resonator = rule.resonator;
    const bool takes_word = resonator && TakesOptimumWord(*resonator);
    // The optimum word is taken as it stands only where the resonator rule accepts it; any other
    // text is read as a number.
    if (takes_word && IsOptimumWord(option.text)) {
      axes.push_back({option.input, ValueAxis::Word(option.text)});
      continue;
    }
    try {
      axes.push_back({option.input, ValueAxis::Read(OptionName(option.input), option.text, invocation.log_spacing,
                                                    rule.whole_number, locale, written)});
    } catch (const UsageError& error) {
      // A misspelt word is no number either; say which word was meant.
      if (!takes_word || !std::string_view(error.what()).ends_with(" is not a number")) throw;
      throw UsageError(std::string(OptionName(option.input)) + ": " + Quoted(option.text) +
                       " is neither a number nor \"" + std::string(kOptimumWord) + "\"");
    }
  }
  return axes;
}

bool Combinations::Next() {
  // With counts 2 and 3 the order is (0,0), (0,1), (0,2), (1,0) and so on. Returning false leaves
  // every index at 0, and with no axes it returns false at once.
  for (std::size_t a = axes_.size(); a-- > 0;) {
    if (++at_[a] < axes_[a].values.Count()) return true;
    at_[a] = 0;
  }
  return false;
}

}  // namespace raylith::cli
