/*
 * Builds CSV text with CRLF line ends. A field holding a comma, a double quote, CR or LF is
 * wrapped in quotes with each inner quote doubled; any other field is appended as it is. The
 * header and row writers share that field writer, and when asked they add an error column after
 * the others.
 */
#include "raylith/screen/csv.h"

namespace raylith {

namespace {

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
  // Example: a"b is written as "a""b", and a,b as "a,b".
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

void AppendCsvHeader(std::string& line, std::span<const Quantity> quantities, bool with_error) {
  for (std::size_t i = 0; i < quantities.size(); ++i) {
    if (i > 0) line += ',';
    AppendCsvField(line, quantities[i].key);
  }
  if (with_error) line += ",error";
  line += "\r\n";
}

void AppendCsvRow(std::string& line, std::span<const QuantityText> texts, bool with_error,
                  const std::optional<std::string>& error) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) line += ',';
    // A quantity without text leaves its field empty between the commas, so the columns stay
    // aligned with the header.
    if (texts[i]) AppendCsvField(line, *texts[i]);
  }
  if (with_error) {
    line += ',';
    if (error) AppendCsvField(line, *error);
  }
  line += "\r\n";
}

}  // namespace raylith
