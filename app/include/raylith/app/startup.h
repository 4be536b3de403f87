#pragma once

#include <functional>

namespace raylith::ui {
class TForm1;
}

namespace raylith::app {

class TApplication;

// Runs once the window is shown, before the event loop starts.
using StartedHook = std::function<void(TApplication&, ui::TForm1&)>;

// The program: arithmetic mode, the locale's separators, the application
// object, the user's media, the window (then, once it is on screen, the
// report of the media file's problems, if any), the event loop. Returns the exit code, always 0 once
// the window could be shown. A display lost while the program runs (the X
// server or the Wayland compositor gone) ends it in Qt, with exit code 1.
int RunRaylith(int& argc, char** argv, const StartedHook& started = {});

}  // namespace raylith::app
