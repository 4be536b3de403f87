#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace raylith::media_file_detail {

// The text of a file by the lines and columns of its TOML parser: lines
// end at "\n" and count from 1, columns count code points from 1, and a
// byte order mark at the start is not part of the first line.
class SourceText {
 public:
  explicit SourceText(std::string_view bytes);

  // What is written from (line, column) up to, not including, (line,
  // end_column) or the end of the line, at most `max_characters` of it;
  // empty where the position lies outside the text.
  std::string_view Slice(std::uint32_t line, std::uint32_t column, std::uint32_t end_column,
                         std::size_t max_characters) const;

 private:
  std::string_view bytes_;
  std::vector<std::size_t> line_starts_;
};

}  // namespace raylith::media_file_detail
