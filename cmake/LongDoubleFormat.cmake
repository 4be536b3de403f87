# Every digit Raylith shows is computed in the x87 80-bit extended format
# through long double. A compiler whose long double is anything else would
# build a program that shows other digits, so configuring stops here with one
# sentence instead of leaving a static_assert deep in the build to say it.
include(CheckCXXSourceCompiles)

# The compile test below would refuse MSVC as well; this says why and what
# to use instead.
if(MSVC)
  message(FATAL_ERROR "Raylith cannot be built with MSVC, whose long double is the 64-bit double format and not "
                      "the x87 80-bit extended format Raylith computes in; use MinGW-w64 (GCC) instead.")
endif()

check_cxx_source_compiles([[
#include <limits>
static_assert(std::numeric_limits<long double>::radix == 2 && std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "not the x87 80-bit extended format");
int main() { return 0; }
]] RAYLITH_LONG_DOUBLE_IS_X87_EXTENDED)
if(NOT RAYLITH_LONG_DOUBLE_IS_X87_EXTENDED)
  message(FATAL_ERROR "Raylith needs long double to be the x87 80-bit extended format, and this compiler "
                      "(${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} for ${CMAKE_SYSTEM_NAME} "
                      "${CMAKE_SYSTEM_PROCESSOR}) uses another one.")
endif()
