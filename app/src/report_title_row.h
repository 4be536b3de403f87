#pragma once

#include <QLabel>

class QDialog;

namespace raylith::app {

// Whether the window system's title bar would let the report be minimised
// whatever its hints say. On Wayland the compositor usually leaves the
// title bar to Qt, whose own one offers minimise and maximise on every
// window: a report minimised there cannot be brought back, and the main
// window stays blocked with nothing to answer.
bool ReportNeedsItsOwnTitleRow();

// The report's title in a row of its own, for a report shown without the
// window system's frame: it reads as a title bar, and dragging it moves
// the report as the window system moves windows.
class ReportTitleRow : public QLabel {
 public:
  explicit ReportTitleRow(QDialog* report);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace raylith::app
