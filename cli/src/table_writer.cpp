#include "raylith/cli/table_writer.h"

namespace raylith::cli {

namespace {

constexpr std::string_view kColumnGap = "  ";

// Numbers to the right, texts to the left.
void AppendPadded(std::string& line, std::string_view text, const Column& column) {
  const int width = TextWidth(text);
  const std::size_t padding = width < column.width ? static_cast<std::size_t>(column.width - width) : 0;
  if (column.number) line.append(padding, ' ');
  line += text;
  if (!column.number) line.append(padding, ' ');
}

void TrimTrailingSpaces(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

bool NeedsCsvQuotes(std::string_view text) {
  // A plain loop: find_first_of asks memchr once for every character.
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

}  // namespace

void AppendCsvField(std::string& line, std::string_view text) {
  if (!NeedsCsvQuotes(text)) {
    line += text;
    return;
  }
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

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

TableWriter::TableWriter(std::ostream& out, OutputFormat format, std::span<const Column> columns,
                         ErrorField error_field)
    : out_(out), format_(format), columns_(columns), with_error_(error_field == ErrorField::kLast) {}

void TableWriter::WriteHeader() {
  line_.clear();
  switch (format_) {
    case OutputFormat::kText:
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) line_ += kColumnGap;
        AppendPadded(line_, columns_[i].heading, columns_[i]);
      }
      TrimTrailingSpaces(line_);
      line_ += '\n';
      break;
    case OutputFormat::kCsv:
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) line_ += ',';
        AppendCsvField(line_, columns_[i].key);
      }
      if (with_error_) line_ += ",error";
      line_ += "\r\n";
      break;
    case OutputFormat::kJson: return;  // every object names its own fields
  }
  out_ << line_;
}

void TableWriter::WriteRow(std::span<const Field> fields, const std::optional<std::string>& error, std::size_t kept) {
  line_.clear();
  switch (format_) {
    case OutputFormat::kText: WriteText(fields, error, kept); break;
    case OutputFormat::kCsv: WriteCsv(fields, error); break;
    case OutputFormat::kJson: WriteJson(fields, error); break;
  }
  out_ << line_;
}

void TableWriter::WriteText(std::span<const Field> fields, const std::optional<std::string>& error, std::size_t kept) {
  const std::size_t shown = error ? kept : fields.size();
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) line_ += kColumnGap;
    AppendPadded(line_, fields[i] ? std::string_view(*fields[i]) : std::string_view(), columns_[i]);
  }
  if (error) {
    if (shown > 0) line_ += kColumnGap;
    line_ += *error;
  }
  TrimTrailingSpaces(line_);
  line_ += '\n';
}

void TableWriter::WriteCsv(std::span<const Field> fields, const std::optional<std::string>& error) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line_ += ',';
    if (fields[i]) AppendCsvField(line_, *fields[i]);
  }
  if (with_error_) {
    line_ += ',';
    if (error) AppendCsvField(line_, *error);
  }
  line_ += "\r\n";
}

void TableWriter::WriteJson(std::span<const Field> fields, const std::optional<std::string>& error) {
  line_ += '{';
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line_ += ',';
    AppendJsonString(line_, columns_[i].key);
    line_ += ':';
    if (!fields[i])
      line_ += "null";
    else if (columns_[i].number)
      line_ += *fields[i];
    else
      AppendJsonString(line_, *fields[i]);
  }
  if (with_error_) {
    line_ += ",\"error\":";
    if (error)
      AppendJsonString(line_, *error);
    else
      line_ += "null";
  }
  line_ += "}\n";
}

}  // namespace raylith::cli
