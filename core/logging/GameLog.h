// The game code's logging facade: category texts, over the very logger of VantrelLogging::Log.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/Category.h"
#include "core/logging/Log.h"

namespace VantrelModules::VantrelLogger {

// Gives game code static logging calls that all end at the one shared logger. Each severity method
// adds its level and forwards; the settings methods pass straight through to the shared Log.
// Nothing is stored here, so a level, transport or category changed through this class also
// changes for code that uses the shared Log directly.
class Log {
    using Shared = VantrelLogging::Log;
    using Level = VantrelLogging::Level;
    using LogContext = VantrelLogging::LogContext;

public:
    // The template takes any message form the shared logger accepts. A callable is not run here,
    // and since message is a named parameter it is passed on as an lvalue, so a temporary is not
    // moved from.
    template <class F> static void Trace(std::string_view category, F&& message, LogContext context = nullptr) {
        Shared::SharedLogger().Log(Level::Trace, category, message, context);
    }
    template <class F> static void Debug(std::string_view category, F&& message, LogContext context = nullptr) {
        Shared::SharedLogger().Log(Level::Debug, category, message, context);
    }
    template <class F> static void Info(std::string_view category, F&& message, LogContext context = nullptr) {
        Shared::SharedLogger().Log(Level::Info, category, message, context);
    }
    // A Category argument converts to its text, and one without an ID arrives as empty text.
    template <class F> static void Warning(std::string_view category, F&& message, LogContext context = nullptr) {
        Shared::SharedLogger().Log(Level::Warning, category, message, context);
    }
    template <class F> static void Error(std::string_view category, F&& message, LogContext context = nullptr) {
        Shared::SharedLogger().Log(Level::Error, category, message, context);
    }
    // Differs from the others only in the level passed on; nothing here ends the process.
    template <class F> static void Fatal(std::string_view category, F&& message, LogContext context = nullptr) {
        Shared::SharedLogger().Log(Level::Fatal, category, message, context);
    }

    static Level LogLevel() { return Shared::LogLevel(); }
    static void SetLogLevel(Level level) { Shared::SetLogLevel(level); }
    static void AddTransport(std::shared_ptr<VantrelLogging::ITransport> transport) { Shared::AddTransport(std::move(transport)); }
    // Takes the pointer itself, so a caller that means to remove a transport later must keep the
    // one it added.
    static void RemoveTransport(const std::shared_ptr<VantrelLogging::ITransport>& transport) { Shared::RemoveTransport(transport); }
    template <class T> static bool TransportOfTypeExists() { return Shared::TransportOfTypeExists<T>(); }
    static void EnableCategory(std::string_view category) { Shared::EnableCategory(category); }
    static void DisableCategory(std::string_view category) { Shared::DisableCategory(category); }
    static void SetDisabledCategories(const std::vector<std::string>& categories) { Shared::SetDisabledCategories(categories); }
};

} // namespace VantrelModules::VantrelLogger
