// A log transport that keeps every line it is given, for tests that check what was logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/logging/ITransport.h"

namespace logging_test {

struct LogLine {
    VantrelModules::VantrelLogging::Level level;
    std::string category;
    std::string message;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

class RecordingTransport : public VantrelModules::VantrelLogging::ITransport {
public:
    void Log(VantrelModules::VantrelLogging::Level level, std::string_view category, std::string_view message,
             VantrelModules::VantrelLogging::LogContext) override {
        lines.push_back({level, std::string(category), std::string(message)});
    }
    // How many lines say exactly `message`.
    int Count(std::string_view message) const {
        int n = 0;
        for (const LogLine& line : lines) n += line.message == message;
        return n;
    }
    // Whether any line's message contains `part`.
    bool Contains(std::string_view part) const {
        for (const LogLine& line : lines)
            if (line.message.find(part) != std::string::npos) return true;
        return false;
    }
    // The messages logged in `category`, oldest first.
    std::vector<std::string> Messages(std::string_view category) const {
        std::vector<std::string> messages;
        for (const LogLine& line : lines)
            if (line.category == category) messages.push_back(line.message);
        return messages;
    }

    std::vector<LogLine> lines;
};

}  // namespace logging_test
