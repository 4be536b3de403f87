#include "app/platform_start.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace raylith::app {

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

// The X11 plugin reads its connection on a thread of its own, which may
// report while the GUI thread starts.
std::mutex held_mutex;
bool starting = false;
std::vector<HeldMessage> held;
QtMessageHandler default_handler = nullptr;

bool IsPlatformCategory(const QByteArray& category) { return category.startsWith("qt.qpa"); }

QString FirstLine(const QString& text) { return text.section('\n', 0, 0).trimmed(); }

// The one line for a fatal error; held_mutex is locked.
QString FatalPlatformLine(const QString& fatal_message) {
  // The X11 and Wayland plugins report a display they cannot reach in their
  // own categories, before Qt's generic failure.
  for (const HeldMessage& m : held) {
    const bool display_plugin = m.category.startsWith("qt.qpa.xcb") || m.category.startsWith("qt.qpa.wayland");
    if (display_plugin && m.text.contains("connect", Qt::CaseInsensitive)) {
      return QString("raylith: no display to open the window on (%1)").arg(FirstLine(m.text));
    }
  }
  // Qt's own fatal text only says that no plugin could be started; the
  // plugin's last word says which and why.
  QString reason = FirstLine(fatal_message);
  for (const HeldMessage& m : held) {
    if (IsPlatformCategory(m.category) && m.type != QtDebugMsg) reason = FirstLine(m.text);
  }
  return QString("raylith: cannot open the window: %1").arg(reason);
}

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  std::unique_lock lock(held_mutex);
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(FatalPlatformLine(message)));
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (starting) {
    held.push_back({type, QByteArray(context.category), message});
    return;
  }
  lock.unlock();
  default_handler(type, context, message);
}

}  // namespace

bool PlatformChosen(int argc, char** argv) {
  const char* variable = std::getenv("QT_QPA_PLATFORM");
  if (variable != nullptr && *variable != '\0') return true;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
  }
  return false;
}

bool DisplayNamed() {
#ifdef _WIN32
  return true;  // Windows always has its desktop
#endif
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

void BeginPlatformStart() {
  const std::lock_guard lock(held_mutex);
  held.clear();
  starting = true;
  default_handler = qInstallMessageHandler(MessageHandler);
}

void EndPlatformStart() {
  std::vector<HeldMessage> released;
  {
    const std::lock_guard lock(held_mutex);
    starting = false;
    released.swap(held);
  }
  for (const HeldMessage& m : released) {
    if (IsPlatformCategory(m.category)) continue;
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
    default_handler(m.type, context, m.text);
  }
}

}  // namespace raylith::app
