#pragma once

namespace raylith::app {

// Whether the user named a window system: QT_QPA_PLATFORM, or Qt's own
// -platform option. Such a choice is tried even without a display.
bool PlatformChosen(int argc, char** argv);

// Whether DISPLAY or WAYLAND_DISPLAY names a display to connect to.
bool DisplayNamed();

// From here until EndPlatformStart, Qt's messages are held back: if no
// window system starts, the user gets one line instead of Qt's abort with
// its advice to reinstall, naming what each window system Qt tried lacked:
// "no display" when none could reach its display (the Wayland display or
// the X display by name), otherwise what failed, such as Qt's Wayland
// plugin not being installed. The argument vector is the one the
// application object gets, for Qt's -platform option.
void BeginPlatformStart(int argc, char** argv);

// The window system has started and shown the first window. The held
// messages go out, apart from the chatter of the plugins Qt tried; that
// Qt fell back from Wayland to X11 is said in one line only when the user
// asked for Wayland. From here on Qt handles its messages as it would
// without Raylith.
void EndPlatformStart();

}  // namespace raylith::app
