#include <iostream>
#include <string>
#include <vector>

#include "cli/calc.h"
#include "raylith/numeric/extended.h"
#include "raylith/qt_locale/qt_locale_source.h"

int main(int argc, char** argv) {
  raylith::EstablishArithmeticMode();
  // Rows are many and short; the C streams are not used alongside.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = raylith::cli::RunCalc(args, raylith::QtLocaleSource(), std::cout, std::cerr);
  std::cout.flush();
  return code;
}
