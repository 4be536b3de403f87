#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/cli/command_line.h"
#include "raylith/numeric/number_format.h"

namespace raylith::cli {

// The texts one value option types into its box: a single text as given, or
// a sweep START:STOP:COUNT of COUNT points from START to STOP inclusive,
// evenly spaced or (logarithmic) geometrically spaced. A point is typed as
// the text FormatGeneral gives for it, so that each row can be reproduced by
// typing that text into the window. Points are made when asked for: a sweep
// of any length takes no memory of its own.
class ValueAxis {
 public:
  // Reads the option's text as OptionNumberText accepts it; its points are
  // written in `written` (the screen's format, into whose boxes they are
  // typed). A whole-number option takes digits only, in a single value and
  // in both ends of a sweep. Throws UsageError for a text that is not a
  // number and for a bad sweep.
  static ValueAxis Read(std::string_view option, std::string_view text, bool logarithmic, bool whole_number,
                        const NumberFormatSettings& locale, const NumberFormatSettings& written);
  // A word the option takes in place of a number ("optimum"): one point,
  // the word as given.
  static ValueAxis Word(std::string_view text);

  // A choice's words as given, "a,b,c": the points are the words, each
  // as it stands (the rules of the choice say which are good). Throws
  // UsageError for an empty word.
  static ValueAxis Words(std::string_view option, std::string_view text);

  std::uint64_t Count() const { return count_; }
  std::string TextAt(std::uint64_t index) const;

 private:
  std::string single_;              // the text of a value that is not a sweep
  std::vector<std::string> words_;  // a choice's words
  double start_ = 0;
  double stop_ = 0;
  std::uint64_t count_ = 1;
  bool sweep_ = false;
  bool logarithmic_ = false;
  NumberFormatSettings format_;
};

// One value option read: the box or pulse value it sets, and its points.
struct Axis {
  ValueInput input;
  ValueAxis values;
};

// The value options in command-line order, read as OptionNumberText
// accepts them in the user's `locale` whatever the output format, their
// points written in `written`. Throws UsageError.
std::vector<Axis> ReadAxes(const Invocation& invocation, const NumberFormatSettings& locale,
                           const NumberFormatSettings& written);

// An option's number with "." as its decimal separator, whatever the output
// format: scripts and shells write "." everywhere, and a user may also write
// the locale's own separator. A text that holds the locale's thousands
// separator (other than ".") is refused, as the window refuses it, naming
// the option; where "." is that separator, a number written as a grouped
// one ("1.000") is refused too, since that locale's reader would take it
// for one thousand. Only the separators are looked at here; whether the
// rest is a number is the reader's to say.
std::string OptionNumberText(std::string_view option, std::string_view text, const NumberFormatSettings& locale);

// A whole number written with digits only, as every count of the command
// line is: "1e1" and "10.0" are refused with the option named. `what` names
// the number in the message ("the point count"). Past `most` the value
// returned is most + 1, whatever the digits.
std::uint64_t WholeNumber(std::string_view option, std::string_view what, std::string_view text, std::uint64_t most);

// Every combination of the axes' points, the last axis fastest. A new
// odometer stands at the first combination; with no axes there is one.
class Combinations {
 public:
  explicit Combinations(const std::vector<Axis>& axes) : axes_(axes), at_(axes.size(), 0) {}

  const std::vector<Axis>& Axes() const { return axes_; }
  std::string TextAt(std::size_t axis) const { return axes_[axis].values.TextAt(at_[axis]); }
  // To the next combination; false, and back at the first, after the last.
  bool Next();

 private:
  const std::vector<Axis>& axes_;
  std::vector<std::uint64_t> at_;
};

}  // namespace raylith::cli
