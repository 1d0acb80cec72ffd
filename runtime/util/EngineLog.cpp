// Engine console lines of the runtime helpers.
#include "runtime/util/EngineLog.h"

#include <cstdio>

namespace runtime::util::EngineLog {

void Log(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }
void Warning(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }
void Error(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

}  // namespace runtime::util::EngineLog
