#pragma once

#include <string>
#include <string_view>

namespace raylith {

// The text an error report shows for an error's message: a "." is appended
// unless the message is empty or already ends in one.
std::string ReportedMessage(std::string_view message);

}  // namespace raylith
