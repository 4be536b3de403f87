/*
 * Writes result rows as aligned text, as CSV, or as one JSON object per line. CSV and JSON lines
 * go out as each row comes. Text rows are held until kMeasuredRows have arrived or Finish is
 * called, so that column widths can be measured from the headings and those rows; later rows are
 * padded to the same widths. A lone held row can be printed as a list of heading, value and unit
 * instead. A failed row shows only its first `kept` fields, followed by its message.
 */
#include "raylith/cli/table_writer.h"

#include <algorithm>
#include <cmath>

#include "raylith/numeric/errors.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"
#include "raylith/screen/csv.h"

namespace raylith::cli {

namespace {

// The gap between neighbouring columns, and between a list's heading, value and unit.
constexpr std::string_view kColumnGap = "  ";

// Numbers to the right, texts to the left.
void AppendPadded(std::string& line, std::string_view text, int column_width, bool number) {
  const int width = TextWidth(text);
  // A text wider than its column gets no padding and pushes the rest of its line to the right.
  const std::size_t padding = width < column_width ? static_cast<std::size_t>(column_width - width) : 0;
  if (number) line.append(padding, ' ');
  line += text;
  if (!number) line.append(padding, ' ');
}

void TrimTrailingSpaces(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Returns the position of the first non-digit at or after `at`, or text.size() when none follows.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, as RFC 8259 writes a number.
bool IsJsonNumber(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  // A leading 0 stands alone: in "01" the '1' is left over, `at` stops at 1 of 2, and the text is
  // refused.
  if (at < text.size() && text[at] == '0') {
    ++at;
  } else {
    const std::size_t digits = SkipDigits(text, at);
    if (digits == at) return false;
    at = digits;
  }
  if (at < text.size() && text[at] == '.') {
    const std::size_t digits = SkipDigits(text, at + 1);
    // A point needs at least one digit after it, so "1." is refused.
    if (digits == at + 1) return false;
    at = digits;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t digits = SkipDigits(text, at);
    if (digits == at) return false;
    at = digits;
  }
  return at == text.size();
}

}  // namespace

void AppendJsonString(std::string& line, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  line += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': line += "\\\""; break;
      case '\\': line += "\\\\"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      case '\t': line += "\\t"; break;
      default:
        if (byte < 0x20) {
          line += "\\u00";
          line += kHex[byte >> 4];
          line += kHex[byte & 0xf];
        } else {
          line += c;
        }
    }
  }
  line += '"';
}

void AppendJsonNumber(std::string& line, std::string_view text) {
  // Text that is already a JSON number is copied as it is. Other text is parsed and written again
  // by FormatGeneral; text that does not parse, or gives infinity or NaN (which JSON has no
  // literal for), becomes a JSON string.
  if (IsJsonNumber(text)) {
    line += text;
    return;
  }
  double value = 0;
  try {
    value = ParseDecimal(text, kDecimalPointFormat).ToDouble();
  } catch (const Exception&) {
    AppendJsonString(line, text);
    return;
  }
  if (!std::isfinite(value)) {
    AppendJsonString(line, text);
    return;
  }
  line += FormatGeneral(value, kDecimalPointFormat);
}

TableWriter::TableWriter(std::ostream& out, OutputFormat format, std::span<const Column> columns,
                         ErrorField error_field, OneRow one_row)
    : out_(out), format_(format), columns_(columns), with_error_(error_field == ErrorField::kLast), one_row_(one_row) {}

TableWriter::~TableWriter() {
  // An exception on its way out still leaves the rows computed before it
  // with the reader; a stream does not throw unless asked to.
  try {
    Finish();
  } catch (...) {
  }
}

std::string TableWriter::HeadingOf(const Column& column) const {
  std::string heading(column.heading);
  // A heading "energy" with the unit "J" gives "energy J".
  if (!column.unit.empty()) (heading += ' ') += column.unit;
  return heading;
}

void TableWriter::WriteHeader() {
  line_.clear();
  switch (format_) {
    // Tells WriteHeldAsTable to measure the headings and print them above the held rows.
    case OutputFormat::kText: header_wanted_ = true; return;  // written with the first rows, once measured
    case OutputFormat::kCsv: AppendCsvHeader(line_, columns_, with_error_); break;
    case OutputFormat::kJson: return;  // every object names its own fields
  }
  out_ << line_;
}

void TableWriter::WriteRow(std::span<const Field> fields, const std::optional<std::string>& error, std::size_t kept) {
  line_.clear();
  switch (format_) {
    case OutputFormat::kText: {
      // The fields are copied, because the row may be held after the caller's span is gone.
      HeldRow row{std::vector<Field>(fields.begin(), fields.end()), error, kept};
      if (measured_) {
        WriteTextRow(row);
        out_ << line_;
        return;
      }
      held_.push_back(std::move(row));
      // The kMeasuredRows-th row fixes the widths; rows after it are written at once.
      if (held_.size() == kMeasuredRows) WriteHeldAsTable();
      return;
    }
    case OutputFormat::kCsv: WriteCsv(fields, error); break;
    case OutputFormat::kJson: WriteJson(fields, error); break;
  }
  out_ << line_;
}

void TableWriter::Finish() {
  // CSV and JSON hold nothing, and a measured table has already been written, so a second call
  // (the destructor after Finish) writes nothing.
  if (format_ != OutputFormat::kText || measured_) return;
  // With no rows at all, a wanted header is still written, measured from the headings alone.
  if (one_row_ == OneRow::kList && held_.size() == 1)
    WriteHeldAsList();
  else
    WriteHeldAsTable();
}

void TableWriter::WriteHeldAsTable() {
  measured_ = true;
  widths_.assign(columns_.size(), 0);
  if (header_wanted_)
    for (std::size_t i = 0; i < columns_.size(); ++i) widths_[i] = TextWidth(HeadingOf(columns_[i]));
  for (const HeldRow& row : held_) {
    // A failed row widens only its kept columns; its message is not measured.
    const std::size_t shown = row.error ? row.kept : row.fields.size();
    for (std::size_t i = 0; i < shown; ++i)
      if (row.fields[i]) widths_[i] = std::max(widths_[i], TextWidth(*row.fields[i]));
  }
  line_.clear();
  if (header_wanted_) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i > 0) line_ += kColumnGap;
      AppendPadded(line_, HeadingOf(columns_[i]), widths_[i], columns_[i].IsNumber());
    }
    TrimTrailingSpaces(line_);
    line_ += '\n';
  }
  for (const HeldRow& row : held_) WriteTextRow(row);
  out_ << line_;
  held_.clear();
  // No row is held after measuring, so the memory is released.
  held_.shrink_to_fit();
}

void TableWriter::WriteTextRow(const HeldRow& row) {
  const std::size_t shown = row.error ? row.kept : row.fields.size();
  // line_ may already hold earlier rows, so the trimming below stops at this row's start.
  const std::size_t start = line_.size();
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) line_ += kColumnGap;
    AppendPadded(line_, row.fields[i] ? std::string_view(*row.fields[i]) : std::string_view(), widths_[i],
                 columns_[i].IsNumber());
  }
  if (row.error) {
    // The message follows the kept fields after one gap, or starts the line when no field was
    // kept.
    if (shown > 0) line_ += kColumnGap;
    line_ += *row.error;
  }
  while (line_.size() > start && line_.back() == ' ') line_.pop_back();
  line_ += '\n';
}

// One row as a list: a line per field that has a value, its heading, the
// value and the unit, the values in one column (numbers to the right);
// a failed row's message in place of the fields it did not keep.
void TableWriter::WriteHeldAsList() {
  measured_ = true;
  const HeldRow& row = held_.front();
  const std::size_t shown = row.error ? row.kept : row.fields.size();
  // The word "error" widens the heading column only when the writer has an error field and the row
  // failed.
  int heading_width = with_error_ && row.error ? TextWidth("error") : 0;
  int value_width = 0;
  for (std::size_t i = 0; i < shown; ++i) {
    if (!row.fields[i]) continue;
    // Only fields with a value are measured; units follow the value column and are not counted.
    heading_width = std::max(heading_width, TextWidth(columns_[i].heading));
    value_width = std::max(value_width, TextWidth(*row.fields[i]));
  }
  line_.clear();
  for (std::size_t i = 0; i < shown; ++i) {
    if (!row.fields[i]) continue;
    AppendPadded(line_, columns_[i].heading, heading_width, false);
    line_ += kColumnGap;
    AppendPadded(line_, *row.fields[i], value_width, columns_[i].IsNumber());
    // Without a unit, trimming removes the padding after a left-aligned value.
    if (!columns_[i].unit.empty()) (line_ += kColumnGap) += columns_[i].unit;
    TrimTrailingSpaces(line_);
    line_ += '\n';
  }
  if (row.error) {
    AppendPadded(line_, "error", heading_width, false);
    (line_ += kColumnGap) += *row.error;
    line_ += '\n';
  }
  out_ << line_;
  held_.clear();
}

void TableWriter::WriteCsv(std::span<const Field> fields, const std::optional<std::string>& error) {
  // The header line for this CSV comes from AppendCsvHeader with the same with_error_.
  AppendCsvRow(line_, fields, with_error_, error);
}

void TableWriter::WriteJson(std::span<const Field> fields, const std::optional<std::string>& error) {
  line_ += '{';
  // Fields map to their columns' keys in order, and an absent field is null, as in
  // {"a":1.5,"b":null}.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line_ += ',';
    AppendJsonString(line_, columns_[i].key);
    line_ += ':';
    if (!fields[i])
      line_ += "null";
    else if (columns_[i].IsNumber())
      AppendJsonNumber(line_, *fields[i]);
    else
      AppendJsonString(line_, *fields[i]);
  }
  if (with_error_) {
    // Every object gets an error member when the writer has an error field, null for a row that
    // succeeded.
    line_ += ",\"error\":";
    if (error)
      AppendJsonString(line_, *error);
    else
      line_ += "null";
  }
  line_ += "}\n";
}

}  // namespace raylith::cli
