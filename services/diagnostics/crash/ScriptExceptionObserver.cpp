// The script-exception observer and the crash-flag recorder.
#include "services/diagnostics/crash/ScriptExceptionObserver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "core/logging/Log.h"
#include "engine/console/StackTrace.h"
#include "engine/scene/Engine.h"

namespace VantrelModules::CrashReporting {

namespace {

// Turns the first script failure of a run into one event with type, message and stack, whether it
// arrives as an unhandled exception or as an Exception or Assert log message. The observer
// subscribes to both engine sources in its constructor and drops both at the first hit, before
// raising its event. CrashedLastSession listens to that event and sets the saved crash flag, so it
// has to be initialized before the first failure. The helpers read type names and nested causes
// out of an exception pointer by rethrowing it.
std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. For example,
    // "St13runtime_error" becomes "std::runtime_error"; a name it cannot handle is returned
    // unchanged.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

void AppendNested(std::string& text, const std::exception& error, int depth) {
    // The first call passes 0 and depths 0 to 8 go through, so at most nine causes are appended.
    if (depth > 8) return;  // a chain that loops must not hang the crash procedure
    const auto* nested = dynamic_cast<const std::nested_exception*>(&error);
    // Without a stored exception, rethrow_nested would call std::terminate, so the pointer is
    // tested first.
    if (!nested || !nested->nested_ptr()) return;
    try {
        nested->rethrow_nested();
    } catch (const std::exception& inner) {
        text += "\n ---> " + Demangle(typeid(inner).name()) + ": " + inner.what();
        AppendNested(text, inner, depth + 1);
    } catch (...) {
        text += "\n ---> " + engine::DescribeException(std::current_exception());
    }
}

}  // namespace

// Gives the type of the object actually thrown, not of the reference it is caught by. The result
// is empty for a null pointer and for something like "throw 42", which is no std::exception.
std::string ExceptionTypeName(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Demangle(typeid(e).name());
    } catch (...) {
        return {};
    }
}

std::string ExceptionFullText(const std::exception_ptr& error) {
    std::string text = engine::DescribeException(error);
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Causes are added only for a std::exception; anything else keeps just its description and
        // the stack.
        AppendNested(text, e, 0);
    } catch (...) {
    }
    return text + "\n" + engine::CaptureStackTrace(1);
}

engine::Subscription EngineExceptions::AddUnhandledExceptionHandler(std::function<void(const std::exception_ptr&)> handler) {
    return engine::Engine::Current().unhandledException().Subscribe(std::move(handler));
}

engine::Subscription EngineExceptions::AddLogMessageHandler(
    std::function<void(const std::string&, const std::string&, engine::LogType)> handler) {
    return engine::Engine::Current().console().logMessageReceived().Subscribe(std::move(handler));
}

// Calls go through this->engineExceptions because the parameter of the same name is empty after
// the move.
ScriptExceptionObserver::ScriptExceptionObserver(std::shared_ptr<IEngineExceptions> engineExceptions)
    : engineExceptions(std::move(engineExceptions)) {
    // The handlers reach this object only while subscribed, and the subscriptions are members.
    unhandledSubscription =
        this->engineExceptions->AddUnhandledExceptionHandler([this](const std::exception_ptr& error) { OnUnhandledException(error); });
    logSubscription = this->engineExceptions->AddLogMessageHandler(
        [this](const std::string& text, const std::string& stack, engine::LogType kind) { OnHandleLogCallback(text, stack, kind); });
}

void ScriptExceptionObserver::OnHandleLogCallback(const std::string& logString, const std::string& stackTrace, engine::LogType kind) {
    if (kind != engine::LogType::Exception && kind != engine::LogType::Assert) return;
    // A log message carries no separate type, so its text serves as both type and message.
    OnScriptException(logString, logString, stackTrace);
}

void ScriptExceptionObserver::OnUnhandledException(const std::exception_ptr& error) {
    const std::string type = ExceptionTypeName(error);
    if (type.empty()) return;  // nothing, or no exception object: stay subscribed
    std::string message;
    // Catching std::exception is enough, since a non-empty type name means the error is one.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    }
    OnScriptException(type, message, engine::CaptureStackTrace(1));
}

void ScriptExceptionObserver::OnScriptException(const std::string& type, const std::string& message, const std::string& stackTrace) {
    VantrelLogging::Log::Info(VantrelLogging::NamedLogCategory("CrashReporting"),
                              [] { return std::string("ScriptExceptionObserver/OnScriptException"); });
    // Both dropped before the subscribers run: what they log or throw is not a second crash.
    unhandledSubscription.Unsubscribe();
    logSubscription.Unsubscribe();
    // Copies: a handler may log, which must not touch texts the log owns.
    const std::string typeCopy = type, messageCopy = message, stackCopy = stackTrace;
    // Both ways in are closed by now, so the event is not raised again by a later failure.
    scriptException.Invoke(typeCopy, messageCopy, stackCopy);
}

CrashedLastSession::CrashedLastSession(std::shared_ptr<IScriptExceptionObserver> observer, std::shared_ptr<ICrashRepository> repository)
    : observer(std::move(observer)), repository(std::move(repository)) {}

// Nothing is recorded until this has run. The handler holds a plain this, so the subscription is
// kept as a member beside the data it uses.
void CrashedLastSession::Initialize() {
    subscription = observer->ScriptException().Subscribe(
        [this](const std::string&, const std::string&, const std::string&) { MarkSessionAsCrashed(); });
}

void CrashedLastSession::MarkSessionAsCrashed() {
    // Unsubscribes from within the event being handled, so the flag is written once.
    subscription.Unsubscribe();
    repository->SetDidCrashCurrentSession();
}

}  // namespace VantrelModules::CrashReporting
