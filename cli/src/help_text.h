/*
 * Declares the functions that return the program's help, one command's help and the version line.
 */
#pragma once

#include <string>

#include "raylith/cli/command_line.h"

namespace raylith::cli {

std::string ProgramHelp();
std::string CommandHelp(Command command);
std::string VersionLine();  // "raylith-calc 0.2"

}  // namespace raylith::cli
