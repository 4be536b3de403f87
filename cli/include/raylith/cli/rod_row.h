#pragma once

#include <string>

#include "raylith/cli/command_line.h"
#include "raylith/screen/rod_row.h"

namespace raylith::cli {

// Puts a value option's text where it is typed; values that go into no box
// of the window are left out.
void EnterValue(RodEntries& entries, ValueInput input, std::string text);

}  // namespace raylith::cli
