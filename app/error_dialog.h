#pragma once

#include <QString>

class QWidget;

namespace raylith::app {

enum class ErrorChoice { kOk, kAbort };

// The modal report of an error: the error icon, the text, and the buttons
// "&OK" (the default) and "Abort". Escape, the close box and Alt+F4 mean OK.
ErrorChoice ShowErrorDialog(const QString& title, const QString& text, QWidget* owner);

}  // namespace raylith::app
