// The console transport and the default stdout console.
#include "core/logging/ConsoleLogTransport.h"

#include <iostream>

namespace VantrelModules::VantrelLogging {

namespace {
// Writes log lines to a console and keeps the process-wide default one. A transport turns a level
// into a line kind and passes the category on as the tag; the stream console adds the prefix.
std::shared_ptr<IConsoleLogger>& DefaultConsoleSlot() {
    // Made on first use, so code that runs during static initialization can already ask for it.
    static std::shared_ptr<IConsoleLogger> console = std::make_shared<StreamConsoleLogger>(std::cout);
    return console;
}
} // namespace

void StreamConsoleLogger::Log(ConsoleLogType type, std::string_view tag, std::string_view message, LogContext) {
    switch (type) {
    case ConsoleLogType::Warning: out_ << "Warning: "; break;
    case ConsoleLogType::Error: out_ << "Error: "; break;
    case ConsoleLogType::Log: break;
    }
    // A warning tagged Ads with text "no fill" prints "Warning: Ads: no fill". The newline
    // character does not flush the stream.
    out_ << tag << ": " << message << '\n';
}

std::shared_ptr<IConsoleLogger> DefaultConsoleLogger() { return DefaultConsoleSlot(); }
// Null puts a new stdout console back. Transports made earlier keep the console they took at
// construction.
void SetDefaultConsoleLogger(std::shared_ptr<IConsoleLogger> logger) {
    DefaultConsoleSlot() = logger ? std::move(logger) : std::make_shared<StreamConsoleLogger>(std::cout);
}

void ConsoleLogTransport::Log(Level level, std::string_view category, std::string_view message, LogContext context) {
    console_->Log(LogTypeFromLevel(level), category, message, context);
}

ConsoleLogType ConsoleLogTransport::LogTypeFromLevel(Level level) {
    switch (level) {
    case Level::Warning: return ConsoleLogType::Warning;
    case Level::Error:
    case Level::Fatal: return ConsoleLogType::Error;
    // Trace, Debug and Info land here and print without a prefix.
    default: return ConsoleLogType::Log;
    }
}

} // namespace VantrelModules::VantrelLogging
