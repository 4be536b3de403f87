#include "raylith/numeric/quoted.h"

#include <cstdio>

#include "raylith/numeric/utf8.h"

namespace raylith {

std::string ShownText(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character c = Utf8At(text, i);
    char escape[8];
    if (!c.valid) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c.code_point));
      shown += escape;
    } else if (IsControl(c.code_point)) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c.code_point));
      shown += escape;
    } else {
      shown += text.substr(i, c.length);
    }
    i += c.length;
  }
  return shown;
}

std::string Quoted(std::string_view text) { return '"' + ShownText(text) + '"'; }

}  // namespace raylith
