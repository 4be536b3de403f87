#pragma once

#include <array>
#include <string>
#include <string_view>

namespace raylith::testing {

// A [[medium]] table with the given name, valid constants and `extra`
// lines: the header on its first line, the name on its second, then
// sigma_las, lambda_las, tau_las and lambda_pump, then `extra`.
inline std::string ValidMedium(std::string_view name, std::string_view extra = {}) {
  return "[[medium]]\nname = \"" + std::string(name) +
         "\"\n"
         "sigma_las = 3e-19\n"
         "lambda_las = 8e-7\n"
         "tau_las = 3.2e-6\n"
         "lambda_pump = 5.32e-7\n" +
         std::string(extra);
}

// A [[medium]] table with every key, each valid but `key`, which has
// `written` as its value. One key a line, in this order from line 2 on.
inline constexpr std::array<std::string_view, 8> kKeyOrder = {
    "name", "sigma_las", "lambda_las", "tau_las", "lambda_pump", "pump_loss", "level_count", "source",
};
inline std::string MediumWith(std::string_view key, std::string_view written) {
  constexpr std::array<std::string_view, 8> kValid = {
      "\"Ti:sapphire\"", "3e-19", "8e-7", "3.2e-6", "5.32e-7", "0.2", "4", "\"data sheet\"",
  };
  std::string text = "[[medium]]\n";
  for (std::size_t i = 0; i < kKeyOrder.size(); ++i)
    text += std::string(kKeyOrder[i]) + " = " + std::string(kKeyOrder[i] == key ? written : kValid[i]) + "\n";
  return text;
}

// The line of `key` in MediumWith.
inline int LineOf(std::string_view key) {
  for (std::size_t i = 0; i < kKeyOrder.size(); ++i)
    if (kKeyOrder[i] == key) return static_cast<int>(i) + 2;
  return 0;
}

// `unit` written `count` times.
inline std::string Repeated(std::string_view unit, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

}  // namespace raylith::testing
