// ITransport: where passed log messages go.
#pragma once

#include <string_view>

#include "core/logging/Level.h"

namespace VantrelModules::VantrelLogging {

class ITransport {
public:
    virtual ~ITransport() = default;
    virtual void Log(Level level, std::string_view category, std::string_view message, LogContext context) = 0;
};

} // namespace VantrelModules::VantrelLogging
