#pragma once

namespace raylith::app {

// Whether the user named a window system: QT_QPA_PLATFORM, or Qt's own
// -platform option. Such a choice is tried even without a display.
bool PlatformChosen(int argc, char** argv);

// Whether DISPLAY or WAYLAND_DISPLAY names a display to connect to.
bool DisplayNamed();

// From here until EndPlatformStart, Qt's messages are held back: if the
// window system fails, the user gets one line instead of Qt's abort with its
// advice to reinstall: "no display" when the window system could not reach
// its display, otherwise what failed. If it starts, the held messages go out
// then, apart from the platform's chatter about the plugins it tried.
void BeginPlatformStart();
void EndPlatformStart();

}  // namespace raylith::app
