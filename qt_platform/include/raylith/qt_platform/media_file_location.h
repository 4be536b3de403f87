#pragma once

#include <filesystem>

namespace raylith {

// Where the user's own media are looked for when no file is named: the file
// media.toml in Raylith's folder of the user's configuration,
// $XDG_CONFIG_HOME/raylith/media.toml (~/.config/raylith/media.toml when
// the variable is unset or not an absolute path) on Linux,
// %LOCALAPPDATA%\raylith\media.toml on Windows. The same for the window and
// raylith-calc, whatever the program's name.
std::filesystem::path DefaultMediaFilePath();

}  // namespace raylith
