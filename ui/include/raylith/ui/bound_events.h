#pragma once

#include <functional>
#include <string>

class QObject;

namespace raylith::ui {

// The one road from a control's event to its handler. Handlers run one at a
// time; an event that a running handler (or the report of its error) causes
// is not a user's event and is dropped. An error that leaves a handler goes
// to the installed error report and never unwinds into Qt.
using ErrorReport = std::function<void(const std::string& message)>;

void InstallErrorReport(ErrorReport report);

// Runs the handler; true when it ran to its end.
bool RunBoundHandler(const std::function<void()>& handler);

// A bound event of a control: the handler the window assigned to it, if any,
// receiving the control that raised the event.
using EventHandler = std::function<void(QObject* sender)>;

// Raises the event through RunBoundHandler; true when no handler is bound
// or the handler ran to its end.
bool RaiseEvent(const EventHandler& handler, QObject* sender);

}  // namespace raylith::ui
