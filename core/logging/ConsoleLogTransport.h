// ConsoleLogTransport: writes passed log messages to a console, stdout by default.
#pragma once

#include <memory>
#include <ostream>
#include <string_view>

#include "core/logging/ITransport.h"

namespace VantrelModules::VantrelLogging {

// The console's kinds of line.
enum class ConsoleLogType { Log, Warning, Error };

// A console that takes tagged lines; the engine's recorded console can stand behind it.
class IConsoleLogger {
public:
    virtual ~IConsoleLogger() = default;
    virtual void Log(ConsoleLogType type, std::string_view tag, std::string_view message, LogContext context) = 0;
};

// Writes "tag: message" lines, warnings and errors prefixed with their kind.
class StreamConsoleLogger : public IConsoleLogger {
public:
    explicit StreamConsoleLogger(std::ostream& out) : out_(out) {}
    void Log(ConsoleLogType type, std::string_view tag, std::string_view message, LogContext context) override;

private:
    std::ostream& out_;
};

// The console used when a transport is made without one: stdout unless replaced.
std::shared_ptr<IConsoleLogger> DefaultConsoleLogger();
void SetDefaultConsoleLogger(std::shared_ptr<IConsoleLogger> logger);

class ConsoleLogTransport : public ITransport {
public:
    explicit ConsoleLogTransport(std::shared_ptr<IConsoleLogger> console = nullptr)
        : console_(console ? std::move(console) : DefaultConsoleLogger()) {}
    void Log(Level level, std::string_view category, std::string_view message, LogContext context) override;
    static ConsoleLogType LogTypeFromLevel(Level level);

private:
    std::shared_ptr<IConsoleLogger> console_;
};

} // namespace VantrelModules::VantrelLogging
