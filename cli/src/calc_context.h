#pragma once

#include "raylith/media_file/medium_positions.h"
#include "raylith/numeric/number_format.h"
#include "raylith/physics/medium_list.h"

namespace raylith::cli {

// What every row of one run shares: the list its media are chosen from (the
// built-in ones, then the user's), and the separators its numbers are read
// and written with, and the numbers its media are named by. Made once per
// run, before the first row.
struct CalcContext {
  MediumList media;
  NumberFormatSettings number_format;
  MediumPositions positions;
};

}  // namespace raylith::cli
