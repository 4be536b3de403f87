#pragma once

namespace raylith::app {

// The program: arithmetic mode, the locale's separators, the application
// object, the window, the event loop. Returns the exit code, always 0 once
// the window could be shown.
int RunRaylith(int& argc, char** argv);

}  // namespace raylith::app
