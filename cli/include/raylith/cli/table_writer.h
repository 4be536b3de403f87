#pragma once

#include <algorithm>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "raylith/cli/command_line.h"
#include "raylith/screen/quantity_table.h"

namespace raylith::cli {

// One column of a table: a quantity of its set (quantity_table.h): its key
// in csv and json; its heading and unit in the text table, which writes
// them as "heading unit" over a table and as "heading  value  unit" in a
// row's list; numbers to the right, and as JSON numbers.
using Column = Quantity;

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

// A field of a row: a text, or nothing (json null, an empty csv field, blank
// in the text table).
using Field = QuantityText;

// Whether the rows end in an `error` field (csv and json) that a failed row
// fills; in the text table the error takes the place of the row's values.
enum class ErrorField { kNone, kLast };

// How the text table writes a table of one row: as a table still, or, for
// a command whose usual answer is one row, as a list of "heading  value
// unit" lines that fits a terminal.
enum class OneRow { kTable, kList };

// csv and json are written as the rows come, so that nothing but the
// current row is held: csv follows RFC 4180 (CRLF line ends, a header row,
// fields with a comma, quote or line break quoted); json is JSON Lines, one
// object a row, whose number columns hold JSON numbers. The text table holds
// its first kMeasuredRows rows to make each column as wide as its widest
// text and heading, and writes them at Finish (or when it is destroyed,
// which an exception leaving the rows does); rows past those take the same
// widths, a wider text pushing the rest of its row to the right.
class TableWriter {
 public:
  static constexpr std::size_t kMeasuredRows = 4096;

  TableWriter(std::ostream& out, OutputFormat format, std::span<const Column> columns, ErrorField error_field,
              OneRow one_row = OneRow::kTable);
  ~TableWriter();
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  void WriteHeader();
  // fields has one entry per column. In the text table an error takes the
  // place of every field after the first `kept` ones.
  void WriteRow(std::span<const Field> fields, const std::optional<std::string>& error, std::size_t kept = 0);
  // Writes what the text table holds; nothing to do for csv and json.
  void Finish();
  // Whether the output failed: nothing written after that reaches it.
  bool Failed() const { return out_.fail(); }

 private:
  struct HeldRow {
    std::vector<Field> fields;
    std::optional<std::string> error;
    std::size_t kept;
  };

  void WriteCsv(std::span<const Field> fields, const std::optional<std::string>& error);
  void WriteJson(std::span<const Field> fields, const std::optional<std::string>& error);
  void WriteHeldAsTable();
  void WriteHeldAsList();
  void WriteTextRow(const HeldRow& row);
  std::string HeadingOf(const Column& column) const;

  std::ostream& out_;
  OutputFormat format_;
  std::span<const Column> columns_;
  bool with_error_;
  OneRow one_row_;
  bool header_wanted_ = false;
  bool measured_ = false;      // the widths are fixed and the held rows written
  std::vector<HeldRow> held_;  // the text table's rows not yet written
  std::vector<int> widths_;    // the text table's, once measured
  std::string line_;           // reused for every row
};

// Field texts quoted for json; csv's are csv.h's.
void AppendJsonString(std::string& line, std::string_view text);
// A number column's text as a JSON number: the text itself when it is one
// (every text the window writes with ".", FormatGeneral's and FormatBrief's
// "E" and all, is), else the digits FormatGeneral writes for its value (a
// typed "+.5" is 0.5); a text that holds no finite binary64 number (an "Inf"
// typed into a box, the "+Inf" area it makes) stays a JSON string.
void AppendJsonNumber(std::string& line, std::string_view text);

}  // namespace raylith::cli
