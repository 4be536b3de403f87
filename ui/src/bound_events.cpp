#include "raylith/ui/bound_events.h"

#include <QScopeGuard>
#include <exception>

#include "raylith/numeric/errors.h"

namespace raylith::ui {

namespace {
ErrorReport installed_report;
bool running = false;

std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const raylith::Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}
}  // namespace

void InstallErrorReport(ErrorReport report) { installed_report = std::move(report); }

bool RunBoundHandler(const std::function<void()>& handler) {
  if (running) return false;
  running = true;
  // Whatever happens below, the next user's event must be taken again.
  const auto taking_events_again = qScopeGuard([] { running = false; });
  std::exception_ptr error;
  try {
    handler();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    // A report that fails itself has nobody left to tell; it must not
    // unwind into Qt either.
    try {
      const std::string message = MessageOf(error);
      if (installed_report) installed_report(message);
    } catch (...) {
    }
  }
  return !error;
}

bool RaiseEvent(const EventHandler& handler, QObject* sender) {
  if (!handler) return true;
  return RunBoundHandler([&] { handler(sender); });
}

}  // namespace raylith::ui
