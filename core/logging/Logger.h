// Logger: the shared logger; passes a message on only when it will be written.
//
// With no transport attached a log call costs one emptiness check and never calls the
// message function. Main thread only: nothing is locked.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/ILogger.h"

namespace VantrelModules::VantrelLogging {

class Logger final : public ILogger {
public:
    Level LogLevel() const override { return logLevel_; }
    void SetLogLevel(Level level) override { logLevel_ = level; }

    void Trace(std::string_view category, MessageFunction message, LogContext context = nullptr) override {
        Log(Level::Trace, category, message, context);
    }
    void Debug(std::string_view category, MessageFunction message, LogContext context = nullptr) override {
        Log(Level::Debug, category, message, context);
    }
    void Info(std::string_view category, MessageFunction message, LogContext context = nullptr) override {
        Log(Level::Info, category, message, context);
    }
    void Warning(std::string_view category, MessageFunction message, LogContext context = nullptr) override {
        Log(Level::Warning, category, message, context);
    }
    void Error(std::string_view category, MessageFunction message, LogContext context = nullptr) override {
        Log(Level::Error, category, message, context);
    }
    void Fatal(std::string_view category, MessageFunction message, LogContext context = nullptr) override {
        Log(Level::Fatal, category, message, context);
    }

    void Log(Level level, std::string_view category, MessageFunction message, LogContext context) {
        if (transports_.empty()) return;
        LogToTransports(level, category, message, context);
    }

    // Adding a transport that is attached already changes nothing.
    void AddTransport(std::shared_ptr<ITransport> transport) override;
    void RemoveTransport(const std::shared_ptr<ITransport>& transport) override;
    template <class T> bool TransportOfTypeExists() const {
        for (const auto& transport : transports_) {
            if (dynamic_cast<const T*>(transport.get())) return true;
        }
        return false;
    }
    void EnableCategory(std::string_view category) override;
    void DisableCategory(std::string_view category) override;
    // Replaces, not merges.
    void SetDisabledCategories(const std::vector<std::string>& categories) override;
    bool ShouldLog(Level level, std::string_view category) const;

    // Back to the state of a new logger: no transports, threshold Trace, nothing disabled.
    void Reset();

private:
    void LogToTransports(Level level, std::string_view category, MessageFunction message, LogContext context);

    std::vector<std::shared_ptr<ITransport>> transports_; // a set by identity, kept in attach order
    std::set<std::string, std::less<>> disabledCategories_;
    Level logLevel_ = Level::Trace;
};

} // namespace VantrelModules::VantrelLogging
