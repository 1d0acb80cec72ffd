// The subcommands of the `bubbles` executable.
#pragma once

#include <string>
#include <vector>

namespace apps {

using Arguments = std::vector<std::string>;

// Boots the headless engine, runs a small scene for a number of frames and prints what it does.
int RunDemo(const Arguments& args);

}  // namespace apps
