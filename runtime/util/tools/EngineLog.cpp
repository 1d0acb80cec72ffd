// Engine console lines of the runtime helpers.
#include "runtime/util/tools/EngineLog.h"

#include "engine/console/Debug.h"

namespace runtime::util::EngineLog {

void Log(const std::string& message) { engine::Debug::Log(message); }
void Warning(const std::string& message) { engine::Debug::LogWarning(message); }
void Error(const std::string& message) { engine::Debug::LogError(message); }

}  // namespace runtime::util::EngineLog
