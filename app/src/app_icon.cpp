#include "raylith/app/app_icon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace raylith::app {

QIcon RaylithIcon() {
  // Each size is rendered from packaging/icons/raylith.svg on its own pixel
  // grid by render-icons.sh, so the small ones stay sharp.
  QIcon icon;
  for (int size : {256, 128, 64, 48, 32, 16}) {
    // Read as PNG by Qt's own reader: left to guess, Qt first loads every
    // image format plugin (gif, ico, jpeg, svg) to ask each whether it
    // reads PNG, which none does, and that cost a few milliseconds of the
    // start-up.
    QImageReader reader(QString(":/icons/raylith-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace raylith::app
