#pragma once

#include <QString>

class QWidget;

namespace raylith::app {

enum class ErrorChoice { kOk, kAbort };

// The modal report of an error: the error icon, the text, and the buttons
// "&OK" (the default) and "Abort". Escape, the close box and Alt+F4 mean OK.
// It belongs to the active window (or the main window, where none is
// active) and cannot be minimised.
ErrorChoice ShowErrorDialog(const QString& title, const QString& text, QWidget* active);

// The modal report of something the user should know where nothing has
// failed: the warning icon, the text and the one button "&OK" (Escape, the
// close box and Alt+F4 mean OK too). It belongs to its window, keeps within
// the screen and shows its own title row on Wayland, as the error report.
// Its text is lines of readable length, which wrap between words.
void ShowNoticeDialog(const QString& title, const QString& text, QWidget* active);

}  // namespace raylith::app
