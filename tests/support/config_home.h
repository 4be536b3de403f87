#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>

namespace raylith::testing {

// A configuration folder of the test's own as XDG_CONFIG_HOME, for as long
// as the object lives: with raylith/media.toml holding `media_file`, or
// without that file. The developer's own configuration is never read. (Qt
// Core: for the tests of the window and of the programs as processes.)
class ConfigHome {
 public:
  explicit ConfigHome(const std::optional<std::string>& media_file = std::nullopt)
      : saved_(qgetenv("XDG_CONFIG_HOME")), had_one_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    if (media_file) {
      QDir(dir_.path()).mkpath("raylith");
      QFile file(MediaFilePath());
      if (file.open(QIODevice::WriteOnly)) file.write(media_file->data(), static_cast<qint64>(media_file->size()));
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
  }
  ~ConfigHome() {
    if (had_one_)
      qputenv("XDG_CONFIG_HOME", saved_);
    else
      qunsetenv("XDG_CONFIG_HOME");
  }
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;

  QString Path() const { return dir_.path(); }
  QString MediaFilePath() const { return dir_.path() + "/raylith/media.toml"; }

 private:
  QTemporaryDir dir_;
  QByteArray saved_;
  bool had_one_;
};

}  // namespace raylith::testing
