// Watches the two sources of unhandled failures (the engine's unhandled-exception notice, and its
// log messages of the kinds exception and assertion), passes the first failure of the run on once,
// and records it in the crash flags.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/console/Debug.h"
#include "engine/scene/Event.h"
#include "services/diagnostics/crash/CrashRepository.h"

namespace VantrelModules::CrashReporting {

// (type, message, stack trace).
using ScriptExceptionHandler = void(const std::string& type, const std::string& message, const std::string& stackTrace);

// The engine's two notifications, as the observer subscribes to them.
class IEngineExceptions {
public:
    virtual ~IEngineExceptions() = default;
    virtual engine::Subscription AddUnhandledExceptionHandler(std::function<void(const std::exception_ptr&)> handler) = 0;
    // (log text, stack trace, kind).
    virtual engine::Subscription AddLogMessageHandler(
        std::function<void(const std::string&, const std::string&, engine::LogType)> handler) = 0;
};

// Over the current engine's notifications; stateless.
class EngineExceptions final : public IEngineExceptions {
public:
    engine::Subscription AddUnhandledExceptionHandler(std::function<void(const std::exception_ptr&)> handler) override;
    engine::Subscription AddLogMessageHandler(
        std::function<void(const std::string&, const std::string&, engine::LogType)> handler) override;
};

class IScriptExceptionObserver {
public:
    virtual ~IScriptExceptionObserver() = default;
    virtual engine::EventView<const std::string&, const std::string&, const std::string&> ScriptException() = 0;
};

// Subscribed from construction until the first failure it passes on; never again in the run.
class ScriptExceptionObserver final : public IScriptExceptionObserver {
public:
    explicit ScriptExceptionObserver(std::shared_ptr<IEngineExceptions> engineExceptions);

    engine::EventView<const std::string&, const std::string&, const std::string&> ScriptException() override {
        return scriptException;
    }
    bool Observing() const { return unhandledSubscription.Connected() || logSubscription.Connected(); }

    // Only exceptions and assertions count; the text is both type and message.
    void OnHandleLogCallback(const std::string& logString, const std::string& stackTrace, engine::LogType kind);
    // Only a reported std::exception counts: its full type name, its message and the stack here.
    void OnUnhandledException(const std::exception_ptr& error);

private:
    void OnScriptException(const std::string& type, const std::string& message, const std::string& stackTrace);

    std::shared_ptr<IEngineExceptions> engineExceptions;
    engine::Event<const std::string&, const std::string&, const std::string&> scriptException;
    engine::Subscription unhandledSubscription;
    engine::Subscription logSubscription;
};

// Saves the crash flag on the first failure it hears of.
class CrashedLastSession {
public:
    // Both must outlive this object (the module's slots keep them).
    CrashedLastSession(std::shared_ptr<IScriptExceptionObserver> observer, std::shared_ptr<ICrashRepository> repository);
    void Initialize();

private:
    void MarkSessionAsCrashed();

    std::shared_ptr<IScriptExceptionObserver> observer;
    std::shared_ptr<ICrashRepository> repository;
    engine::Subscription subscription;
};

// The full name of the exception's type ("std::runtime_error"); empty unless it is a std::exception.
std::string ExceptionTypeName(const std::exception_ptr& error);
// The type and message, nested exceptions after, and the stack where it is called.
std::string ExceptionFullText(const std::exception_ptr& error);

}  // namespace VantrelModules::CrashReporting
