/*
 * Turns a medium argument into list indexes and builds the range text that the messages quote.
 * MediaNamedBy tries the argument in a fixed order: first "all", then a run of ASCII digits read
 * as a position, then a whole list text, then a part of one. Every position goes through
 * MediumPositions, so a number keeps naming the same medium even after a table that was left out.
 * Each failure is thrown as a MediumNotChosen, and its lines are what the caller shows.
 */
#include "raylith/media_file/medium_choice.h"

#include <algorithm>
#include <span>
#include <string>

#include "raylith/numeric/ascii_case.h"
#include "raylith/numeric/quoted.h"

namespace raylith {

namespace {

// Counts only ASCII digits. An empty text is not a number, so an empty argument falls through to
// the "the medium is empty" message further down.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The upper end comes from LastPosition, so it counts a left-out medium after the last kept one.
// For example, 19 built-in media plus two tables, the second left out, gives "1 to 21". An empty
// list gives "1 to 0".
std::string MediumRange(const MediumList& media, const MediumPositions& positions) {
  return "1 to " + std::to_string(positions.LastPosition(media));
}

// The index must be a list index, not a position; it is used without a bounds check.
std::string_view ListText(const MediumList& media, std::int32_t index) {
  return media[static_cast<std::size_t>(index)].list_text;
}

std::vector<std::int32_t> MediaNamedBy(const MediumList& media, std::string_view argument,
                                       const MediumPositions& positions) {
  const std::span<const LaserMedium> list = media.Entries();
  std::vector<std::int32_t> chosen;
  if (EqualsIgnoringAsciiCase(argument, "all")) {
    // Left-out media have no list index, so they are skipped. An empty list gives an empty result,
    // not an error.
    for (std::size_t i = 0; i < list.size(); ++i) chosen.push_back(static_cast<std::int32_t>(i));
    return chosen;
  }
  if (AllDigits(argument)) {
    // Past nine digits the number is beyond any list, and stoul could not hold it.
    const std::size_t position = argument.size() > 9 ? 0 : std::stoul(std::string(argument));
    // The check is against LastPosition, not the list size. A number naming a left-out medium
    // passes here and is explained below rather than called nonexistent. The 0 set for an
    // over-long number fails here.
    if (position < 1 || position > static_cast<std::size_t>(positions.LastPosition(media)))
      throw MediumNotChosen({"there is no medium " + std::string(argument) + " (the list runs from " +
                             MediumRange(media, positions) + ")"});
    const auto at = static_cast<std::int32_t>(position);
    // The first line names the position and, if the file gave a readable name, the quoted name.
    // Each stored problem then follows on a line of its own.
    if (const LeftOutMedium* left_out = positions.LeftOutAt(at)) {
      std::vector<std::string> lines = {"medium " + std::to_string(position) +
                                        (left_out->name.empty() ? "" : " " + Quoted(left_out->name)) +
                                        " is left out of the media file for its problems:"};
      lines.insert(lines.end(), left_out->problems.begin(), left_out->problems.end());
      throw MediumNotChosen(std::move(lines));
    }
    // IndexAt is empty only where LeftOutAt found a medium, which was ruled out just above, so
    // dereferencing it is sound here.
    return {*positions.IndexAt(at)};
  }
  if (argument.empty()) throw MediumNotChosen({"the medium is empty"});
  // A whole name wins over the longer names that contain it: a user's
  // "Nd:YVO4 (c-cut)" beside "Nd:YVO4" must leave the latter a name to choose.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (EqualsIgnoringAsciiCase(list[i].list_text, argument)) chosen.push_back(static_cast<std::int32_t>(i));
  // A part of a name is tried only when no whole list text matched.
  if (chosen.empty())
    for (std::size_t i = 0; i < list.size(); ++i)
      if (ContainsIgnoringAsciiCase(list[i].list_text, argument)) chosen.push_back(static_cast<std::int32_t>(i));
  if (chosen.empty())
    throw MediumNotChosen({"no medium matches " + Quoted(argument) + " (raylith-calc media lists them)"});
  if (chosen.size() > 1) {
    std::string matches;
    for (std::int32_t i : chosen) {
      if (!matches.empty()) matches += ", ";
      // Each match is listed by its position, not its list index, so the user can pick one by
      // typing that number.
      matches += std::to_string(positions.PositionOf(i)) + " " + Quoted(ListText(media, i));
    }
    throw MediumNotChosen({Quoted(argument) + " matches more than one medium: " + matches});
  }
  return chosen;
}

}  // namespace raylith
