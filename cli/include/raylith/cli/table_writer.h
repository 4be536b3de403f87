#pragma once

#include <algorithm>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "raylith/cli/command_line.h"
#include "raylith/physics/medium_catalogue.h"

namespace raylith::cli {

// One column of a table: its key in csv and json, its heading and width in
// the text table.
struct Column {
  std::string_view key;
  std::string_view heading;
  int width;
  bool number = false;  // a json number rather than a string (the position)
};

// The columns a text takes in the text table: one per character, however
// many bytes of UTF-8 it has.
constexpr int TextWidth(std::string_view text) {
  // A plain loop, as every field of every row passes here: the bytes that
  // continue a UTF-8 character (10xxxxxx) take no column of their own.
  int width = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  return width;
}

// The width of the longest list text among `media`.
constexpr int LongestListText(std::span<const LaserMedium> media) {
  int longest = 0;
  for (const LaserMedium& medium : media) longest = std::max(longest, TextWidth(medium.list_text));
  return longest;
}

// The index of the column with this key, for naming a row's fields by their
// columns: an unknown key fails the compilation where it is a constant.
constexpr std::size_t ColumnIndex(std::span<const Column> columns, std::string_view key) {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].key == key) return i;
  throw std::logic_error("no column of that key");
}

// The text table's widths that several tables share.
inline constexpr int kNumberWidth = 22;  // the longest FormatGeneral text: -1.23456789012345E-308
inline constexpr int kMediumWidth = LongestListText(MediumCatalogue);

// A field of a row: a text, or nothing (json null, an empty csv field, blank
// in the text table).
using Field = std::optional<std::string>;

// Whether the rows end in an `error` field (csv and json) that a failed row
// fills; in the text table the error takes the place of the row's values.
enum class ErrorField { kNone, kLast };

// Writes rows as they come, so that nothing but the current row is held.
// The text table's widths are fixed in advance for that reason: a wider
// text pushes the rest of its row to the right instead of widening the
// column. csv follows RFC 4180 (CRLF line ends, a header row, fields with a
// comma, quote or line break quoted); json is JSON Lines, one object a row.
class TableWriter {
 public:
  TableWriter(std::ostream& out, OutputFormat format, std::span<const Column> columns, ErrorField error_field);

  void WriteHeader();
  // fields has one entry per column. In the text table an error takes the
  // place of every field after the first `kept` ones.
  void WriteRow(std::span<const Field> fields, const std::optional<std::string>& error, std::size_t kept = 0);
  // Whether the output failed: nothing written after that reaches it.
  bool Failed() const { return out_.fail(); }

 private:
  void WriteText(std::span<const Field> fields, const std::optional<std::string>& error, std::size_t kept);
  void WriteCsv(std::span<const Field> fields, const std::optional<std::string>& error);
  void WriteJson(std::span<const Field> fields, const std::optional<std::string>& error);

  std::ostream& out_;
  OutputFormat format_;
  std::span<const Column> columns_;
  bool with_error_;
  std::string line_;  // reused for every row
};

// Field texts quoted for their formats.
void AppendCsvField(std::string& line, std::string_view text);
void AppendJsonString(std::string& line, std::string_view text);

}  // namespace raylith::cli
