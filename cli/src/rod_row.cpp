/*
 * Stores an option's text in the rod entry box that its rule names. Options whose rule has no box
 * are ignored.
 */
#include "raylith/cli/rod_row.h"

#include <utility>

#include "raylith/cli/value_options.h"

namespace raylith::cli {

void EnterValue(RodEntries& entries, ValueInput input, std::string text) {
  if (const auto box = RuleOf(input).box) entries.*box = std::move(text);
}

}  // namespace raylith::cli
