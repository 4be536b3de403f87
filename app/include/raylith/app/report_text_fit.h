#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>

namespace raylith::app {

// How an error report shows its text within the room the screen leaves.
struct ReportTextExtent {
  bool fits_as_caption = false;  // every line whole, no scrolling needed
  QSize extent;                  // else the size of a wrapping, scrolling view
};

ReportTextExtent FitReportText(const QString& text, const QFontMetrics& metrics, QSize room);

// The text with every line longer than `row` characters cut into pieces of
// `row` characters, one per line; shorter lines stay as they are.
QString CutIntoRows(const QString& text, qsizetype row);

}  // namespace raylith::app
