#include "raylith/app/report_text_fit.h"

#include <QList>
#include <QStringView>
#include <algorithm>
#include <limits>

namespace raylith::app {

namespace {

// Lines longer than this are not measured glyph by glyph: a pasted text of
// millions of characters would take longer to measure than to show.
constexpr qsizetype kMeasuredLineLength = 4096;

// A comfortable reading width, in average characters.
constexpr int kReadingWidthInCharacters = 80;

// The text view's own margin around the document, on each side.
constexpr int kViewMargin = 4;

int LineWidth(QStringView line, const QFontMetrics& metrics) {
  if (line.size() <= kMeasuredLineLength) return metrics.horizontalAdvance(line.toString());
  return static_cast<int>(std::min<qsizetype>(line.size() * metrics.maxWidth(), std::numeric_limits<int>::max()));
}

}  // namespace

ReportTextExtent FitReportText(const QString& text, const QFontMetrics& metrics, QSize room) {
  const QSize usable(std::max(room.width(), metrics.maxWidth() + 2 * kViewMargin),
                     std::max(room.height(), metrics.lineSpacing() + 2 * kViewMargin));
  int widest = 0;
  qsizetype lines = 0;
  for (QStringView line : QStringView(text).split(u'\n')) {
    widest = std::max(widest, LineWidth(line, metrics));
    ++lines;
  }
  if (widest <= usable.width() && lines * metrics.lineSpacing() <= usable.height()) return {true, {}};

  const int width = std::min(usable.width(), kReadingWidthInCharacters * metrics.averageCharWidth() + 2 * kViewMargin);
  const int text_width = std::max(width - 2 * kViewMargin, 1);
  qsizetype rows = 0;
  for (QStringView line : QStringView(text).split(u'\n')) {
    const qsizetype line_width =
        line.size() <= kMeasuredLineLength ? LineWidth(line, metrics) : line.size() * metrics.averageCharWidth();
    rows += std::max<qsizetype>(1, (line_width + text_width - 1) / text_width);
  }
  const qsizetype height = rows * metrics.lineSpacing() + 2 * kViewMargin + metrics.lineSpacing();
  return {false, {width, static_cast<int>(std::min<qsizetype>(height, usable.height()))}};
}

QString CutIntoRows(const QString& text, qsizetype row) {
  QString cut;
  cut.reserve(text.size() + text.size() / std::max<qsizetype>(row, 1) + 1);
  bool first_line = true;
  for (QStringView line : QStringView(text).split(u'\n')) {
    if (!first_line) cut += u'\n';
    first_line = false;
    for (qsizetype at = 0; at < line.size();) {
      qsizetype piece = std::min(row, line.size() - at);
      // A character outside the basic plane stays in one piece.
      if (at + piece < line.size() && line[at + piece].isLowSurrogate()) ++piece;
      if (at > 0) cut += u'\n';
      cut += line.mid(at, piece);
      at += piece;
    }
  }
  return cut;
}

}  // namespace raylith::app
