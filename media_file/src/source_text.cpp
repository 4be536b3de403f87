/*
 * Records once where each line begins, so Slice can jump straight to a line and then count columns
 * by code points. It does this by skipping UTF-8 continuation bytes, never by whole bytes.
 */
#include "source_text.h"

#include <string>

namespace raylith::media_file_detail {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

SourceText::SourceText(std::string_view bytes) : bytes_(bytes) {
  // The first line starts after a leading byte order mark, so its column 1 is the first character
  // behind the mark.
  line_starts_.push_back(bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') line_starts_.push_back(i + 1);
}

std::string_view SourceText::Slice(std::uint32_t line, std::uint32_t column, std::uint32_t end_column,
                                   std::size_t max_characters) const {
  if (line == 0 || line > line_starts_.size() || column == 0) return {};
  // A line ends at its "\n", just before the next line's start; the last line runs to the end of
  // the bytes.
  const std::size_t line_end = line < line_starts_.size() ? line_starts_[line] - 1 : bytes_.size();
  std::size_t begin = line_starts_[line - 1];
  std::uint32_t at = 1;
  // Steps over one code point: its lead byte and every continuation byte after it, never past the
  // line's end.
  const auto next = [&](std::size_t offset) {
    ++offset;
    while (offset < line_end && IsContinuationByte(bytes_[offset])) ++offset;
    return offset;
  };
  for (; at < column; ++at) {
    if (begin >= line_end) return {};
    begin = next(begin);
  }
  std::size_t end = begin;
  // For "héllo", column 2 and end_column 4, begin stops at the é and two steps give "él".
  for (std::size_t taken = 0; at < end_column && taken < max_characters && end < line_end; ++at, ++taken)
    end = next(end);
  return bytes_.substr(begin, end - begin);
}

}  // namespace raylith::media_file_detail
