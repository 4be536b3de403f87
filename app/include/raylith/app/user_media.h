#pragma once

#include <QString>
#include <string>
#include <vector>

#include "raylith/physics/medium_list.h"

class QWidget;

namespace raylith::app {

class TApplication;

// The window's list: the built-in media, then the valid ones of the user's
// media file, with one line for each problem of the file.
struct UserMediaList {
  MediumList media;
  std::vector<std::string> problems;
};

// Reads the user's media file at its default place (DefaultMediaFilePath).
// Without a file: the list as built in, and no problem. Runs once, before
// the window is created.
UserMediaList ReadUserMedia();

// The text of the one report that lists the problems of the media file.
QString MediaProblemsText(const std::vector<std::string>& problems);

// Shows that report once `window` is on screen, from the event loop; the
// window then works with the media that were valid. Nothing when there is
// no problem.
void ReportMediaProblemsOnceShown(TApplication& application, QWidget& window, const std::vector<std::string>& problems);

}  // namespace raylith::app
