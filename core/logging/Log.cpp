// The run's one logger.
#include "core/logging/Log.h"

namespace VantrelModules::VantrelLogging {

Logger& Log::SharedLogger() {
    static Logger logger;
    return logger;
}

} // namespace VantrelModules::VantrelLogging
