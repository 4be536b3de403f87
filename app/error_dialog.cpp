/*
 * Builds and runs the modal report of an error: the style's critical icon beside selectable plain
 * text, with OK and Abort buttons, and tells the caller which one answered it. The dialog lives on
 * the stack and owns every widget and layout made here; exec blocks until it is answered.
 */
#include "app/error_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace raylith::app {

ErrorChoice ShowErrorDialog(const QString& title, const QString& text, QWidget* owner) {
  QDialog dialog(owner);
  dialog.setObjectName("ErrorDialog");
  dialog.setWindowTitle(title);
  dialog.setWindowModality(Qt::ApplicationModal);

  auto* icon = new QLabel(&dialog);
  icon->setObjectName("ErrorIcon");
  // Sized by the style's message-box metric, so it matches a standard message box.
  const int extent = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
  icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &dialog).pixmap(extent, extent));
  icon->setAlignment(Qt::AlignTop);

  auto* message = new QLabel(text, &dialog);
  message->setObjectName("ErrorText");
  // Plain text, so markup characters in a message show as they are.
  message->setTextFormat(Qt::PlainText);
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* ok = new QPushButton("&OK", &dialog);
  ok->setObjectName("OkButton");
  auto* abort = new QPushButton("Abort", &dialog);
  abort->setObjectName("AbortButton");
  ok->setDefault(true);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(message, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(abort);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(top);
  layout->addLayout(buttons);
  // The dialog takes its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  bool aborted = false;
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  // Captures by reference; the dialog, and with it this connection, ends with the function.
  QObject::connect(abort, &QPushButton::clicked, &dialog, [&] {
    aborted = true;
    dialog.accept();
  });
  ok->setFocus();
  dialog.exec();  // rejected (Escape, close box, Alt+F4) counts as OK
  return aborted ? ErrorChoice::kAbort : ErrorChoice::kOk;
}

}  // namespace raylith::app
