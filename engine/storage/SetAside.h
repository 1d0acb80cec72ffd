// A damaged file moved out of the way beside itself, so that what it held is kept when the file is
// written anew.
#pragma once

#include <optional>
#include <string>

namespace engine {

// Moves a damaged file to the first free "<path>.corrupt[-n]" without replacing an earlier copy.
// The new name, or nothing with `error` set.
std::optional<std::string> SetAside(const std::string& path, std::string& error);

}  // namespace engine
