/*
 * Finds a medium in a MediumList from typed text, comparing both names after trimming outer spaces
 * and passing them through the list's FoldedName; it returns -1 when nothing matches.
 */
#include "raylith/screen/typed_medium.h"

#include <string>

namespace raylith {

namespace {

std::string_view WithoutOuterSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Only space characters are trimmed, not tabs. For "  YAG ", first is 2 and the last non-space
  // is at 4, so the length is 4 - 2 + 1 = 3, giving "YAG".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::int32_t ItemNamedBy(const MediumList& media, std::string_view typed) {
  const std::string name = media.FoldedName(WithoutOuterSpaces(typed));
  for (std::size_t i = 0; i < media.size(); ++i)
    if (media.FoldedName(WithoutOuterSpaces(media[i].list_text)) == name) return static_cast<std::int32_t>(i);
  return -1;
}

EMediumNotInList::EMediumNotInList(std::string_view typed)
    : Exception("\u201C" + std::string(typed) + "\u201D is not a medium in the list") {}

}  // namespace raylith
