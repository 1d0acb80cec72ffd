// Lines written straight to the engine's console (not through the game's silent log categories).
#pragma once

#include <string>

namespace runtime::util::EngineLog {

void Log(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);

}  // namespace runtime::util::EngineLog
