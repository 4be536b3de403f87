/*
 * Adds a final full stop where it is missing; empty text stays empty.
 */
#include "raylith/screen/reported_message.h"

namespace raylith {

std::string ReportedMessage(std::string_view message) {
  std::string text(message);
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

}  // namespace raylith
