#include "raylith/app/user_media.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "raylith/app/application.h"
#include "raylith/media_file/media_file.h"
#include "raylith/qt_platform/media_file_location.h"

namespace raylith::app {

namespace {

// Waits for the window's first exposure: before that the report would open
// over nothing, away from a window the user has not seen yet. The report
// then opens from the event loop, not from inside the exposure.
class ReportOnExposure : public QObject {
 public:
  ReportOnExposure(TApplication& application, QWidget& window, QString text)
      : QObject(&window), application_(application), window_(&window), text_(std::move(text)) {
    window.windowHandle()->installEventFilter(this);
    if (window.windowHandle()->isExposed()) Report();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) Report();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Report() {
    if (reported_) return;
    reported_ = true;
    window_->windowHandle()->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      application_.ShowNotice(text_);
      deleteLater();
    });
  }

  TApplication& application_;
  QPointer<QWidget> window_;
  QString text_;
  bool reported_ = false;
};

}  // namespace

UserMediaList ReadUserMedia() {
  MediaFileContents contents = ReadMediaFile(DefaultMediaFilePath(), WhenAbsent::kNoMedia);
  return {MediumListWith(contents.media), std::move(contents.problems)};
}

QString MediaProblemsText(const std::vector<std::string>& problems) {
  QString text = problems.size() == 1 ? QStringLiteral("Your media file has a problem:\n")
                                      : QStringLiteral("Your media file has %1 problems:\n").arg(problems.size());
  // A blank line between two problems: each may wrap over several rows.
  for (const std::string& problem : problems)
    text += '\n' + QString::fromUtf8(problem.data(), static_cast<qsizetype>(problem.size())) + '\n';
  return text + "\nThe list holds the built-in media and those of your file without a problem.";
}

void ReportMediaProblemsOnceShown(TApplication& application, QWidget& window,
                                  const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  window.winId();  // the window's handle, which tells when it is exposed
  new ReportOnExposure(application, window, MediaProblemsText(problems));
}

}  // namespace raylith::app
