// The application icon as the program loads it from its resources, the
// Windows .ico made from the same renders, and both against their drawing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "raylith/app/app_icon.h"

namespace {

const std::vector<int> kSizes = {256, 128, 64, 48, 32, 16};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

QString ResourcePng(int size) { return QString(":/icons/raylith-%1.png").arg(size); }

bool IsPng(const QByteArray& bytes) { return bytes.startsWith("\x89PNG\r\n\x1a\n"); }

// Width, height, bit depth and colour type from a PNG's header chunk.
struct PngHeader {
  quint32 width = 0, height = 0;
  int bit_depth = 0, colour_type = -1;
};

PngHeader ReadPngHeader(const QByteArray& bytes) {
  PngHeader h;
  if (!IsPng(bytes) || bytes.size() < 26 || bytes.mid(12, 4) != "IHDR") return h;
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
  h.width = qFromBigEndian<quint32>(p + 16);
  h.height = qFromBigEndian<quint32>(p + 20);
  h.bit_depth = p[24];
  h.colour_type = p[25];
  return h;
}

TEST(ApplicationIcon, HoldsSixSizesEachDrawnForItsOwnSize) {
  const QIcon icon = raylith::app::RaylithIcon();
  std::vector<int> sizes;
  for (const QSize& s : icon.availableSizes()) {
    EXPECT_EQ(s.width(), s.height());
    sizes.push_back(s.width());
  }
  std::sort(sizes.begin(), sizes.end(), std::greater<>());
  EXPECT_EQ(sizes, kSizes);

  for (int size : kSizes) {
    SCOPED_TRACE(size);
    const QImage stored(ResourcePng(size));
    ASSERT_FALSE(stored.isNull());
    // The icon hands out the stored image itself, not one scaled from
    // another size.
    const QImage shown = icon.pixmap(size, size).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              stored.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
}

TEST(ApplicationIcon, ImagesAre32BitWithAlphaAndLetTheBackgroundThrough) {
  for (int size : kSizes) {
    SCOPED_TRACE(size);
    const PngHeader header = ReadPngHeader(ReadAll(ResourcePng(size)));
    EXPECT_EQ(header.width, static_cast<quint32>(size));
    EXPECT_EQ(header.height, static_cast<quint32>(size));
    EXPECT_EQ(header.bit_depth, 8);
    EXPECT_EQ(header.colour_type, 6);  // RGB with alpha

    const QImage image = QImage(ResourcePng(size)).convertToFormat(QImage::Format_ARGB32);
    int transparent = 0, opaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const int alpha = qAlpha(image.pixel(x, y));
        transparent += alpha == 0;
        opaque += alpha == 255;
      }
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, size * size / 2);
  }
}

// One entry of an .ico directory.
struct IcoEntry {
  int width, height, bits_per_pixel;
  QByteArray data;
};

std::vector<IcoEntry> ReadIco(const QByteArray& bytes) {
  std::vector<IcoEntry> entries;
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
  if (bytes.size() < 6 || qFromLittleEndian<quint16>(p) != 0 || qFromLittleEndian<quint16>(p + 2) != 1) return entries;
  const int count = qFromLittleEndian<quint16>(p + 4);
  for (int i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
    const uchar* e = p + 6 + 16 * i;
    const quint32 length = qFromLittleEndian<quint32>(e + 8);
    const quint32 offset = qFromLittleEndian<quint32>(e + 12);
    entries.push_back(
        {e[0] == 0 ? 256 : e[0], e[1] == 0 ? 256 : e[1], qFromLittleEndian<quint16>(e + 6), bytes.mid(offset, length)});
  }
  return entries;
}

TEST(WindowsIcon, SixImagesOf32BitsWithTheLargestStoredAsPng) {
  const QByteArray ico = ReadAll(RAYLITH_ICON_DIR "/raylith.ico");
  const std::vector<IcoEntry> entries = ReadIco(ico);
  ASSERT_EQ(entries.size(), kSizes.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const IcoEntry& e = entries[i];
    SCOPED_TRACE(e.width);
    EXPECT_EQ(e.width, kSizes[i]);
    EXPECT_EQ(e.height, kSizes[i]);
    EXPECT_EQ(e.bits_per_pixel, 32);
    // Windows Vista and later read a PNG image; the smaller ones stay bitmaps
    // that every version reads.
    EXPECT_EQ(IsPng(e.data), e.width == 256);
  }

  // Each image shows the same pixels as the PNG of its size.
  QBuffer buffer;
  buffer.setData(ico);
  QImageReader reader(&buffer, "ico");
  ASSERT_EQ(reader.imageCount(), static_cast<int>(kSizes.size()));
  for (int i = 0; i < reader.imageCount(); ++i) {
    ASSERT_TRUE(reader.jumpToImage(i));
    // Compared premultiplied, the form Qt reads the bitmaps in.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    SCOPED_TRACE(image.width());
    EXPECT_EQ(image, QImage(ResourcePng(image.width())).convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
}

// The checked-in renders are what render-icons.sh makes of the drawing now:
// a drawing changed without rerendering fails here. A small tolerance lets
// a rasterizer update move a gradient by a shade without failing.
TEST(IconRenders, MatchTheDrawing) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  QProcess render;
  render.start("bash", {RAYLITH_ICON_DIR "/render-icons.sh", scratch.path()});
  ASSERT_TRUE(render.waitForFinished(60000));
  ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString()
                                  << "(scripts/bootstrap installs librsvg2-bin and icoutils)";

  const auto differing_pixels = [](const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                   std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        differing += most > 4;
      }
    return differing;
  };
  for (int size : kSizes) {
    SCOPED_TRACE(size);
    const QImage fresh =
        QImage(scratch.filePath(QString("raylith-%1.png").arg(size))).convertToFormat(QImage::Format_ARGB32);
    const QImage shipped = QImage(ResourcePng(size)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(fresh.isNull());
    EXPECT_EQ(differing_pixels(fresh, shipped), 0) << "rerun packaging/icons/render-icons.sh";
  }
  // The script's .ico has the layout of the shipped one.
  const std::vector<IcoEntry> fresh_ico = ReadIco(ReadAll(scratch.filePath("raylith.ico")));
  const std::vector<IcoEntry> shipped_ico = ReadIco(ReadAll(RAYLITH_ICON_DIR "/raylith.ico"));
  ASSERT_EQ(fresh_ico.size(), shipped_ico.size());
  for (std::size_t i = 0; i < fresh_ico.size(); ++i) {
    EXPECT_EQ(fresh_ico[i].width, shipped_ico[i].width);
    EXPECT_EQ(fresh_ico[i].bits_per_pixel, shipped_ico[i].bits_per_pixel);
    EXPECT_EQ(IsPng(fresh_ico[i].data), IsPng(shipped_ico[i].data));
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
