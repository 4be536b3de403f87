#pragma once

#include <string>
#include <string_view>

namespace raylith::fuzz {

// What raylith-calc promises of a run, whatever its command line: the exit
// code and the two texts it wrote are checked together here, and a broken
// promise is a Fault. `output_capped` says that the harness's own cap on the
// output stopped the run, so that the last row may be cut short.
struct CalcRun {
  int exit_code;
  std::string_view out;
  std::string_view err;
  bool output_capped;
  std::string_view command_line;  // for the fault's message
};

void CheckCalcPromises(const CalcRun& run);

}  // namespace raylith::fuzz
