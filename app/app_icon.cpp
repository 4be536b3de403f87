/*
 * Paints the program's icon with QPainter at six sizes, from 256 down to 16 pixels, and gathers
 * them into one QIcon.
 */
#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace raylith::app {

namespace {
// A laser rod with its beam, drawn for one size.
QPixmap Drawn(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Every coordinate is a fraction of the side: at 64 pixels the beam starts at x 35.2.
  const qreal s = size;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xd3, 0x2f, 0x2f));
  // Drawn before the rod, whose right edge at 0.58 covers the beam's start at 0.55.
  p.drawRect(QRectF(0.55 * s, 0.44 * s, 0.45 * s, 0.12 * s));
  p.setBrush(QColor(0x37, 0x47, 0x4f));
  p.drawRoundedRect(QRectF(0.06 * s, 0.30 * s, 0.52 * s, 0.40 * s), 0.08 * s, 0.08 * s);
  p.setBrush(QColor(0xff, 0x8a, 0x80));
  p.drawRect(QRectF(0.12 * s, 0.42 * s, 0.40 * s, 0.16 * s));
  return pixmap;
}
}  // namespace

QIcon RaylithIcon() {
  QIcon icon;
  for (int size : {256, 128, 64, 48, 32, 16}) icon.addPixmap(Drawn(size));
  return icon;
}

}  // namespace raylith::app
