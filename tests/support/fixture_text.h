#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace raylith::testing {

// A file of tests/fixtures/ as it is on disk: samples that tests of several
// kinds share, the Wayland run's Python checks among them. A target that
// uses it defines RAYLITH_TEST_FIXTURES_DIR (tests/CMakeLists.txt).
inline std::string FixtureText(const std::string& name) {
  const std::string path = std::string(RAYLITH_TEST_FIXTURES_DIR) + "/" + name;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read the test fixture " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace raylith::testing
