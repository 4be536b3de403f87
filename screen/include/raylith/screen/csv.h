#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "raylith/screen/quantity_table.h"

namespace raylith {

// csv as RFC 4180 writes it, for raylith-calc's tables and the amplifier
// window's copied pass table alike: CRLF line ends, a field with a comma,
// quote or line break quoted, a quote inside doubled.
void AppendCsvField(std::string& line, std::string_view text);

// The header line: the quantities' keys, then `error` where the rows end
// in one.
void AppendCsvHeader(std::string& line, std::span<const Quantity> quantities, bool with_error);

// A row's line: an absent text is an empty field; `error` only where the
// rows end in one (with_error).
void AppendCsvRow(std::string& line, std::span<const QuantityText> texts, bool with_error,
                  const std::optional<std::string>& error);

}  // namespace raylith
