#pragma once

#include <QIcon>

namespace raylith::app {

// The icon of the program and its window, in every size it ships.
QIcon RaylithIcon();

}  // namespace raylith::app
