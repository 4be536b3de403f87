#pragma once

#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace raylith::app {

class TApplication;

// Reads the user's media file at its default place (DefaultMediaFilePath)
// and puts its valid media after the built-in ones in the list. Returns one
// line for each problem; none, and the list as built in, without a file.
// Runs once, before the window is created.
std::vector<std::string> ReadUserMedia();

// The text of the one report that lists the problems of the media file.
QString MediaProblemsText(const std::vector<std::string>& problems);

// Shows that report once `window` is on screen, from the event loop; the
// window then works with the media that were valid. Nothing when there is
// no problem.
void ReportMediaProblemsOnceShown(TApplication& application, QWidget& window, const std::vector<std::string>& problems);

}  // namespace raylith::app
