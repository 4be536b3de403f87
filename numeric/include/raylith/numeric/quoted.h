#pragma once

#include <string>
#include <string_view>

namespace raylith {

// A user's text as one line of a message: each control character (C0, DEL,
// C1) as \uXXXX and each byte that is not UTF-8 as \xXX, the rest as it is.
// A message that names the text then keeps to its one line, cannot move the
// terminal's cursor and is valid UTF-8 whatever the user typed.
std::string ShownText(std::string_view text);

// The text shown so, in double quotes, as messages name a user's text.
std::string Quoted(std::string_view text);

}  // namespace raylith
