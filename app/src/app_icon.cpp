#include "raylith/app/app_icon.h"

#include <QPixmap>
#include <QString>

namespace raylith::app {

QIcon RaylithIcon() {
  // Each size is rendered from packaging/icons/raylith.svg on its own pixel
  // grid by render-icons.sh, so the small ones stay sharp.
  QIcon icon;
  for (int size : {256, 128, 64, 48, 32, 16}) icon.addPixmap(QPixmap(QString(":/icons/raylith-%1.png").arg(size)));
  return icon;
}

}  // namespace raylith::app
