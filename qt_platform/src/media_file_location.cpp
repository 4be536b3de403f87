#include "raylith/qt_platform/media_file_location.h"

#include <QStandardPaths>
#include <QString>

namespace raylith {

std::filesystem::path DefaultMediaFilePath() {
  // The generic folder, not the application's: that one is named after the
  // running program, and both programs must read the same file.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(folder.toStdU16String()) / "raylith" / "media.toml";
}

}  // namespace raylith
