// Log severity levels, lowest first; Off as a threshold silences everything.
#pragma once

#include <cstdint>

namespace VantrelModules::VantrelLogging {

enum class Level : std::int32_t { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Fatal = 5, Off = 6 };

// What a log line is about: an engine object, or nullptr.
using LogContext = const void*;

} // namespace VantrelModules::VantrelLogging
