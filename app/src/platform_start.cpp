#include "platform_start.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMessageLogContext>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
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

// A platform plugin Qt tried and gave up on, with what was said while it
// tried. Qt closes each try with one line in qt.qpa.plugin: "Could not
// find" when the plugin is not installed, "Could not load ... even though
// it was found" when it is but could not start.
struct FailedPlugin {
  QString name;
  bool installed = false;
  QString verdict;  // Qt's closing line
  std::vector<HeldMessage> said;
};

// The X11 plugin reads its connection on a thread of its own, which may
// report while the GUI thread starts.
std::mutex held_mutex;
bool starting = false;
std::vector<HeldMessage> held;
QtMessageHandler previous_handler = nullptr;
QString requested_platforms;  // -platform or QT_QPA_PLATFORM, as given

bool IsPlatformCategory(const QByteArray& category) { return category.startsWith("qt.qpa"); }

QString FirstLine(const QString& text) { return text.section('\n', 0, 0).trimmed(); }

QString Environment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

bool IsWayland(const QString& plugin) { return plugin.startsWith("wayland"); }

// The display the Wayland plugin connects to: libwayland's default when
// WAYLAND_DISPLAY is not set.
QString WaylandDisplayName() {
  const QString name = Environment("WAYLAND_DISPLAY");
  return name.isEmpty() ? QStringLiteral("wayland-0") : name;
}

// Splits the held messages into the plugins that failed, in the order Qt
// tried them, and what was said after the last of them.
std::vector<FailedPlugin> FailedPlugins(const std::vector<HeldMessage>& messages, std::vector<HeldMessage>& rest) {
  static const QRegularExpression verdict(R"re(^Could not (find|load) the Qt platform plugin "([^"]*)")re");
  std::vector<FailedPlugin> failed;
  rest.clear();
  for (const HeldMessage& m : messages) {
    const QRegularExpressionMatch match =
        m.category == "qt.qpa.plugin" ? verdict.match(m.text) : QRegularExpressionMatch();
    if (!match.hasMatch()) {
      rest.push_back(m);
      continue;
    }
    failed.push_back({match.captured(2), match.captured(1) == "load", FirstLine(m.text), std::move(rest)});
    rest.clear();
  }
  return failed;
}

// What the plugin said about the display it could not reach, if that is
// why it failed: the Wayland plugin's "Failed to create wl_display", the
// X11 plugin's "could not connect to display".
const HeldMessage* DisplayComplaint(const FailedPlugin& plugin) {
  if (!plugin.installed) return nullptr;
  for (const HeldMessage& m : plugin.said) {
    if (m.type == QtDebugMsg) continue;
    if (IsWayland(plugin.name) && m.text.contains("wl_display")) return &m;
    const bool display_plugin = m.category.startsWith("qt.qpa.xcb") || m.category.startsWith("qt.qpa.wayland");
    if (display_plugin && m.text.contains("connect", Qt::CaseInsensitive)) return &m;
  }
  return nullptr;
}

// Why one plugin failed, and what the user can do about it, in a few words.
QString Reason(const FailedPlugin& plugin) {
  if (IsWayland(plugin.name) && !plugin.installed) {
    return QStringLiteral("Qt's Wayland plugin is not installed (install qt6-wayland)");
  }
  if (const HeldMessage* complaint = DisplayComplaint(plugin)) {
    const QString said = FirstLine(complaint->text);
    if (IsWayland(plugin.name)) {
      return QString("the Wayland display \"%1\" cannot be reached: %2").arg(WaylandDisplayName(), said);
    }
    // Qt names the X display it tried, and names none when DISPLAY is empty.
    if (said.endsWith("display")) return said + " (DISPLAY is not set)";
    return said;
  }
  // The plugin's own last word says more than Qt's verdict on it.
  QString reason = plugin.verdict;
  for (const HeldMessage& m : plugin.said) {
    if (m.type != QtDebugMsg) reason = FirstLine(m.text);
  }
  return reason;
}

QString Reasons(const std::vector<FailedPlugin>& failed) {
  QStringList reasons;
  for (const FailedPlugin& plugin : failed) {
    const QString reason = Reason(plugin);
    if (!reasons.contains(reason)) reasons << reason;
  }
  return reasons.join("; ");
}

// The one line for a fatal error; held_mutex is locked.
QString FatalPlatformLine(const QString& fatal_message) {
  std::vector<HeldMessage> rest;
  const std::vector<FailedPlugin> failed = FailedPlugins(held, rest);
  if (failed.empty()) {
    // Not a plugin that failed: the platform's last word, or Qt's own.
    QString reason = FirstLine(fatal_message);
    for (const HeldMessage& m : rest) {
      if (IsPlatformCategory(m.category) && m.type != QtDebugMsg) reason = FirstLine(m.text);
    }
    return QString("raylith: cannot open the window: %1").arg(reason);
  }
  bool only_displays = true;
  for (const FailedPlugin& plugin : failed) only_displays = only_displays && DisplayComplaint(plugin) != nullptr;
  if (only_displays) return QString("raylith: no display to open the window on (%1)").arg(Reasons(failed));
  return QString("raylith: cannot open the window: %1").arg(Reasons(failed));
}

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  std::unique_lock lock(held_mutex);
  if (starting && type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(FatalPlatformLine(message)));
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (starting) {
    held.push_back({type, QByteArray(context.category), message});
    return;
  }
  // A thread that entered just as the start ended.
  lock.unlock();
  if (previous_handler != nullptr) {
    previous_handler(type, context, message);
  } else {
    qt_message_output(type, context, message);
  }
}

QString RequestedPlatforms(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return QString::fromLocal8Bit(argv[i + 1]);
    }
  }
  return Environment("QT_QPA_PLATFORM");
}

}  // namespace

bool PlatformChosen(int argc, char** argv) { return !RequestedPlatforms(argc, argv).isEmpty(); }

bool DisplayNamed() {
#ifdef _WIN32
  return true;  // Windows always has its desktop
#else
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
#endif
}

void BeginPlatformStart(int argc, char** argv) {
  const std::lock_guard lock(held_mutex);
  held.clear();
  requested_platforms = RequestedPlatforms(argc, argv);
  starting = true;
  previous_handler = qInstallMessageHandler(MessageHandler);
}

void EndPlatformStart() {
  std::vector<HeldMessage> messages;
  {
    const std::lock_guard lock(held_mutex);
    starting = false;
    messages.swap(held);
  }
  // Qt's handling from here on: a fatal error long after the start is not
  // a window that cannot open.
  qInstallMessageHandler(previous_handler);

  std::vector<HeldMessage> rest;
  const std::vector<FailedPlugin> failed = FailedPlugins(messages, rest);
  // Qt falls back from Wayland to X11 by itself where WAYLAND_DISPLAY is
  // set; that is worth a word only to a user who asked for Wayland.
  std::vector<FailedPlugin> wayland_failed;
  for (const FailedPlugin& plugin : failed) {
    if (IsWayland(plugin.name)) wayland_failed.push_back(plugin);
  }
  const QString started = QGuiApplication::platformName();
  if (requested_platforms.contains("wayland") && !IsWayland(started) && !wayland_failed.empty()) {
    const QString instead = started == "xcb" ? QStringLiteral("X11") : started;
    std::fprintf(stderr, "raylith: the window opens on %s instead of Wayland: %s\n", qPrintable(instead),
                 qPrintable(Reasons(wayland_failed)));
  }
  for (const HeldMessage& m : rest) {
    if (IsPlatformCategory(m.category)) continue;
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
    qt_message_output(m.type, context, m.text);
  }
}

}  // namespace raylith::app
