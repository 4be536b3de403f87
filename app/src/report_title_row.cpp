/*
 * Puts a dialog's title into a bold, centred plain-text label that fills its own background, so it
 * reads as a title bar. A left press on it hands the drag to the window system through
 * startSystemMove. ReportNeedsItsOwnTitleRow decides from Qt's platform name alone.
 */
#include "report_title_row.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace raylith::app {

bool ReportNeedsItsOwnTitleRow() { return QGuiApplication::platformName().startsWith("wayland"); }

ReportTitleRow::ReportTitleRow(QDialog* report) : QLabel(report->windowTitle(), report) {
  setObjectName("ReportTitle");
  // Plain text: a title holding markup is shown as typed.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  setMargin(4);
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Midlight);
}

void ReportTitleRow::mousePressEvent(QMouseEvent* event) {
  // With no native window there is nothing to move, so the press goes to QLabel as usual.
  if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
    window()->windowHandle()->startSystemMove();
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

}  // namespace raylith::app
