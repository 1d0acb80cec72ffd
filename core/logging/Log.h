// Log: the static logging facade taking category objects; one Logger for the whole run.
//
//   Log::Info(ConfigurationCategory::Instance, [&] { return "loaded " + name; });
//
// The lambda runs only when a transport is attached and the message passes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/logging/ILogCategory.h"
#include "core/logging/Logger.h"

namespace VantrelModules::VantrelLogging {

class Log {
public:
    // The run's logger, made on first use; the game-code facade shares it.
    static Logger& SharedLogger();

    template <class F> static void Trace(const ILogCategory& category, F&& message, LogContext context = nullptr) {
        SharedLogger().Log(Level::Trace, category.CategoryName(), message, context);
    }
    template <class F> static void Debug(const ILogCategory& category, F&& message, LogContext context = nullptr) {
        SharedLogger().Log(Level::Debug, category.CategoryName(), message, context);
    }
    template <class F> static void Info(const ILogCategory& category, F&& message, LogContext context = nullptr) {
        SharedLogger().Log(Level::Info, category.CategoryName(), message, context);
    }
    template <class F> static void Warning(const ILogCategory& category, F&& message, LogContext context = nullptr) {
        SharedLogger().Log(Level::Warning, category.CategoryName(), message, context);
    }
    template <class F> static void Error(const ILogCategory& category, F&& message, LogContext context = nullptr) {
        SharedLogger().Log(Level::Error, category.CategoryName(), message, context);
    }
    template <class F> static void Fatal(const ILogCategory& category, F&& message, LogContext context = nullptr) {
        SharedLogger().Log(Level::Fatal, category.CategoryName(), message, context);
    }

    static Level LogLevel() { return SharedLogger().LogLevel(); }
    static void SetLogLevel(Level level) { SharedLogger().SetLogLevel(level); }
    static void AddTransport(std::shared_ptr<ITransport> transport) { SharedLogger().AddTransport(std::move(transport)); }
    static void RemoveTransport(const std::shared_ptr<ITransport>& transport) { SharedLogger().RemoveTransport(transport); }
    template <class T> static bool TransportOfTypeExists() { return SharedLogger().TransportOfTypeExists<T>(); }
    static void EnableCategory(std::string_view category) { SharedLogger().EnableCategory(category); }
    static void DisableCategory(std::string_view category) { SharedLogger().DisableCategory(category); }
    static void SetDisabledCategories(const std::vector<std::string>& categories) { SharedLogger().SetDisabledCategories(categories); }
    // Returns the shared logger to its start state (tests, a new run in one process).
    static void Reset() { SharedLogger().Reset(); }
};

} // namespace VantrelModules::VantrelLogging
