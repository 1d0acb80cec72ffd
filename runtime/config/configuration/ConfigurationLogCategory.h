// The configuration system's log category, "Configuration".
#pragma once

#include "core/logging/ILogCategory.h"

namespace VantrelModules::Configuration::Logging {

// The module's log category, one shared instance.
struct LogCategory {
    static inline const VantrelLogging::NamedLogCategory Instance{"Configuration"};
};

}  // namespace VantrelModules::Configuration::Logging
