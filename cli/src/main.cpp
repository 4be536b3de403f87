/*
 * Runs the calculator on the command-line arguments, with standard output going through a buffer
 * that keeps the errno of a failed write. When a write failed, the exit code becomes
 * kExitCannotWrite, and a message goes to standard error unless the reader had closed the pipe.
 */
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "raylith/cli/calc.h"
#include "raylith/numeric/extended.h"
#include "raylith/qt_platform/media_file_location.h"
#include "raylith/qt_platform/qt_locale_source.h"
#include "standard_output.h"

int main(int argc, char** argv) {
  raylith::EstablishArithmeticMode();
  // argv[0], the program's own name, is left out; RunCalc sees only the arguments.
  const std::vector<std::string> args(argv + 1, argv + argc);
  raylith::cli::StandardOutputBuffer standard_output;
  std::ostream out(&standard_output);
  int code = raylith::cli::RunCalc(args, raylith::QtLocaleSource(), out, std::cerr, raylith::DefaultMediaFilePath());
  // The flush runs the buffer's sync, so a failure while writing the last partial block still
  // shows in Error() before the exit code is chosen.
  out.flush();
  if (standard_output.Error() != 0) {
    // A reader that closed the pipe (| head) has all it wanted.
    if (standard_output.Error() != EPIPE)
      std::cerr << "raylith-calc: cannot write the output: " << std::strerror(standard_output.Error()) << '\n';
    code = raylith::cli::kExitCannotWrite;
  }
  return code;
}
