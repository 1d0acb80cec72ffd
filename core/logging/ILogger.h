// ILogger: levels, transports and categories of the shared logger.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/ITransport.h"
#include "core/logging/Level.h"
#include "core/logging/MessageFunction.h"

namespace VantrelModules::VantrelLogging {

// Sets the contract for a logger: one method per severity, plus control of the level, the
// transports and the categories. Callers hand over a category text and a message function, with an
// optional context. Transports are held by shared pointers, so a caller and a logger can own one
// together.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual Level LogLevel() const = 0;
    virtual void SetLogLevel(Level level) = 0;
    // The category is a view, so an implementation that keeps it past the call must copy the text.
    // The default context comes from the static type of the call, so overrides should repeat the
    // same default.
    virtual void Trace(std::string_view category, MessageFunction message, LogContext context = nullptr) = 0;
    virtual void Debug(std::string_view category, MessageFunction message, LogContext context = nullptr) = 0;
    virtual void Info(std::string_view category, MessageFunction message, LogContext context = nullptr) = 0;
    virtual void Warning(std::string_view category, MessageFunction message, LogContext context = nullptr) = 0;
    virtual void Error(std::string_view category, MessageFunction message, LogContext context = nullptr) = 0;
    virtual void Fatal(std::string_view category, MessageFunction message, LogContext context = nullptr) = 0;
    virtual void AddTransport(std::shared_ptr<ITransport> transport) = 0;
    virtual void RemoveTransport(const std::shared_ptr<ITransport>& transport) = 0;
    virtual void EnableCategory(std::string_view category) = 0;
    virtual void DisableCategory(std::string_view category) = 0;
    virtual void SetDisabledCategories(const std::vector<std::string>& categories) = 0;
};

} // namespace VantrelModules::VantrelLogging
