// The tables are read back the way a program reading them would: csv by
// RFC 4180, json line by line as objects. The checks hold whatever columns
// a table has, so that a column added later is checked as its neighbours
// are: every row is as long as the header, and is either complete, its
// error field empty, or carries its error; the exit code is 1 exactly when
// some row carries one.
#include "calc_promises.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace raylith::fuzz {

namespace {

// The columns that stay empty in a complete row when their value does not
// exist: the rod length of a medium whose window hides it, the energy gain
// of no input pulse, the efficiency of nothing stored, the pass of a
// summary row, the source of a medium without one, and those below.
constexpr std::array<std::string_view, 21> kMayBeEmpty = {
    "rod_length", "energy_gain", "extraction_efficiency", "pass", "source",
    // amplify: a flat pulse has no time, a Gaussian beam no one output
    // pulse, a flat beam clips nothing, no damage fluence no ratio, and a
    // pass's row none of the whole run's peaks.
    "input_peak_power", "output_peak_power", "peak_shift_ns", "output_width_ns", "input_peak_fluence", "peak_fluence",
    "clipped_energy", "damage_ratio",
    // qswitch: no width below threshold, and no best coupler where z <= 1;
    // with --pulse, a point below threshold is one row without a time.
    "pulse_width_ns", "optimum_reflectivity", "optimum_output_energy", "optimum_extraction_efficiency",
    "optimum_peak_power", "optimum_pulse_width_ns", "time_ns", "power"};
// What an error row still names.
constexpr std::array<std::string_view, 2> kKeptOnError = {"position", "medium"};
// The note of a medium the media file left out, which has no constants.
constexpr std::string_view kLeftOut = "left out:";

bool MayBeEmpty(std::string_view key) {
  return std::find(kMayBeEmpty.begin(), kMayBeEmpty.end(), key) != kMayBeEmpty.end();
}

struct Checker {
  const CalcRun& run;

  [[noreturn]] void Broken(std::string_view what, std::string_view detail = {}) const {
    Fault(what, "command line: " + std::string(run.command_line) + "\nexit code " + std::to_string(run.exit_code) +
                    "\n" + std::string(detail) + "\n--- standard output (start):\n" +
                    Printable(run.out.substr(0, 2000)) + "\n--- standard error (start):\n" +
                    Printable(run.err.substr(0, 2000)));
  }
};

// One table: its keys and its rows, each a field per key (nullopt for
// json's null).
struct Table {
  std::vector<std::string> keys;
  std::vector<std::vector<std::optional<std::string>>> rows;
};

// RFC 4180 with CRLF line ends; a quoted field may hold anything.
Table ReadCsv(const Checker& c, std::string_view text) {
  std::vector<std::vector<std::optional<std::string>>> records;
  std::vector<std::optional<std::string>> record;
  std::size_t i = 0;
  while (i < text.size()) {
    std::string field;
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) c.Broken("csv: a quoted field does not end");
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          field += text[i];
        }
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n' && text[i] != '"')
        field += text[i++];
      if (i < text.size() && text[i] == '"') c.Broken("csv: a quote inside an unquoted field");
    }
    record.push_back(std::move(field));
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    if (text.substr(i, 2) != "\r\n") c.Broken("csv: a record does not end with CRLF");
    i += 2;
    records.push_back(std::move(record));
    record.clear();
  }
  Table table;
  if (records.empty()) c.Broken("csv: no header row");
  for (const auto& key : records.front()) table.keys.push_back(*key);
  table.rows.assign(records.begin() + 1, records.end());
  return table;
}

// A JSON number as RFC 8259 writes one.
bool IsJsonNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t integer_start = i;
  const std::size_t integer = digits();
  if (integer == 0 || (integer > 1 && text[integer_start] == '0')) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// A string after its opening quote, escapes undone; `i` past its closing quote.
std::string JsonString(const Checker& c, std::string_view line, std::size_t& i) {
  std::string text;
  for (;; ++i) {
    if (i >= line.size()) c.Broken("json: a string does not end", line);
    const char ch = line[i];
    if (ch == '"') {
      ++i;
      return text;
    }
    if (static_cast<unsigned char>(ch) < 0x20) c.Broken("json: a control character in a string", line);
    if (ch != '\\') {
      text += ch;
      continue;
    }
    if (++i >= line.size()) c.Broken("json: an escape at the end", line);
    switch (line[i]) {
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      case '/': text += '/'; break;
      case 'b': text += '\b'; break;
      case 'f': text += '\f'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'u':
        if (i + 4 >= line.size()) c.Broken("json: a short \\u escape", line);
        text += '?';
        i += 4;
        break;
      default: c.Broken("json: an unknown escape", line);
    }
  }
}

// One flat object a line: strings, numbers and null.
Table ReadJsonLines(const Checker& c, std::string_view text) {
  Table table;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) c.Broken("json: a line without its newline");
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    std::vector<std::string> keys;
    std::vector<std::optional<std::string>> row;
    std::size_t i = 0;
    if (line.empty() || line[i++] != '{') c.Broken("json: a line that is not an object", line);
    while (true) {
      if (i >= line.size() || line[i++] != '"') c.Broken("json: a key is not a string", line);
      keys.push_back(JsonString(c, line, i));
      if (i >= line.size() || line[i++] != ':') c.Broken("json: no colon after a key", line);
      if (i < line.size() && line[i] == '"') {
        ++i;
        row.push_back(JsonString(c, line, i));
      } else {
        const std::size_t value_end = std::min(line.find_first_of(",}", i), line.size());
        const std::string_view value = line.substr(i, value_end - i);
        i = value_end;
        if (value == "null")
          row.push_back(std::nullopt);
        else if (IsJsonNumber(value))
          row.push_back(std::string(value));
        else
          c.Broken("json: a value that is neither a string, a number nor null", line);
      }
      if (i >= line.size()) c.Broken("json: an object does not end", line);
      if (line[i] == '}') break;
      if (line[i++] != ',') c.Broken("json: no comma between two members", line);
    }
    if (i + 1 != line.size()) c.Broken("json: text after the object", line);
    if (table.rows.empty()) {
      table.keys = keys;
    } else if (keys != table.keys) {
      c.Broken("json: an object whose keys differ from the first one's", line);
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

bool Filled(const std::optional<std::string>& field) { return field && !field->empty(); }

// Every row complete or carrying its error; returns whether one carries one.
bool CheckRows(const Checker& c, const Table& table) {
  const auto error_at = std::find(table.keys.begin(), table.keys.end(), "error");
  const bool has_error_field = error_at != table.keys.end();
  if (has_error_field && error_at + 1 != table.keys.end()) c.Broken("the error field is not the last");
  bool any_error = false;
  for (const auto& row : table.rows) {
    if (row.size() != table.keys.size()) c.Broken("a row has not as many fields as the header");
    const bool error = has_error_field && Filled(row.back());
    any_error = any_error || error;
    // The media list's source column, wherever it stands among its columns.
    const auto source_at = std::find(table.keys.begin(), table.keys.end(), "source");
    const std::size_t source = static_cast<std::size_t>(source_at - table.keys.begin());
    const bool left_out = source_at != table.keys.end() && source < row.size() && Filled(row[source]) &&
                          row[source]->starts_with(kLeftOut);
    for (std::size_t k = 0; k < table.keys.size(); ++k) {
      const std::string& key = table.keys[k];
      if (key == "error" || Filled(row[k]) || MayBeEmpty(key)) continue;
      // A medium left out of the media file has its position, and its
      // name only when the file gave it one.
      if (left_out && key == "medium") continue;
      const bool kept = std::find(kKeptOnError.begin(), kKeptOnError.end(), key) != kKeptOnError.end();
      if (!error && !left_out) c.Broken("a row without an error lacks a field", key);
      if (kept) c.Broken("a row does not name its medium", key);
    }
  }
  return any_error;
}

}  // namespace

void CheckCalcPromises(const CalcRun& run) {
  const Checker c{run};
  // The output never fails here unless the harness's cap stops it, and
  // what is unforeseen (exit code 4) is a fault the fuzzer is there to find.
  if (run.output_capped) {
    if (run.exit_code != 3) c.Broken("the capped output did not stop the run with exit code 3");
    return;
  }
  switch (run.exit_code) {
    case 0:
    case 1: break;
    case 2:
      if (!run.out.empty()) c.Broken("a usage error with standard output");
      if (run.err.empty()) c.Broken("a usage error that says nothing");
      break;
    case 4: c.Broken("an unexpected error");
    default: c.Broken("an exit code outside 0, 1, 2 (3 cannot happen here)");
  }
  for (std::string_view err = run.err; !err.empty();) {
    const std::size_t end = err.find('\n');
    if (end == std::string_view::npos) c.Broken("standard error does not end its last line");
    if (!err.starts_with("raylith-calc: ")) c.Broken("a line on standard error without the program's name");
    err.remove_prefix(end + 1);
  }
  if (run.exit_code == 2) return;
  if (run.out.empty() || run.out.back() != '\n') c.Broken("an output that does not end with a whole line");
  if (run.out.starts_with("usage:") || run.out.starts_with("raylith-calc")) return;  // help and version
  Table table;
  // The text table's lines end with LF alone and never start with a brace.
  const std::string_view first_line = run.out.substr(0, run.out.find('\n') + 1);
  if (first_line.ends_with("\r\n"))
    table = ReadCsv(c, run.out);
  else if (run.out.front() == '{')
    table = ReadJsonLines(c, run.out);
  else
    return;  // the text table is for people; its rows are the csv's
  const bool any_error = CheckRows(c, table);
  if (any_error != (run.exit_code == 1)) c.Broken("the exit code and the rows' errors disagree");
}

}  // namespace raylith::fuzz
