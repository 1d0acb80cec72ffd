// Debug: the engine's console log (log, warning, error, assertion, exception) and its listeners.
#pragma once

#include "engine/scene/Event.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
inline constexpr std::size_t kLogTypeCount = static_cast<std::size_t>(LogType::Exception) + 1;

// "error", "assertion", "warning", "log", "exception".
const char* LogTypeName(LogType type);

struct LogEntry {
    std::string text;
    std::string stack;
    LogType type = LogType::Log;
};

// One engine's console. Records what was written (the most recent `capacity` entries) and tells
// listeners. Writes from the main thread reach listeners at once; writes from other threads are
// recorded at once and reach listeners on the main thread at the next frame's queue step.
class Console {
public:
    // Listeners get (text, stack, kind).
    using Listener = void(const std::string&, const std::string&, LogType);
    EventView<const std::string&, const std::string&, LogType> logMessageReceived() { return logMessageReceived_; }

    explicit Console(std::thread::id mainThread = std::this_thread::get_id()) : mainThread_(mainThread) {}

    void Write(LogType type, std::string text, std::string stack);
    // Delivers writes that came from other threads; the engine calls this on the main thread.
    void DeliverPending();

    std::vector<LogEntry> entries() const;
    std::size_t count(LogType type) const;
    bool Contains(std::string_view fragment) const;
    void Clear();
    void SetCapacity(std::size_t capacity);
    // Echo every line to standard error as it is written (the command-line app turns this on).
    void SetEcho(bool echo) { echo_ = echo; }
    void SetMainThread(std::thread::id id) { mainThread_ = id; }

private:
    // Both under the lock: the entries kept, with a count of each kind that the game's frame loop
    // reads every frame without walking a long log.
    void Keep(LogEntry entry);
    void TrimToCapacity();

    Event<const std::string&, const std::string&, LogType> logMessageReceived_;
    mutable std::mutex mutex_;
    std::deque<LogEntry> entries_;
    // Changed under the lock with entries_, read without it: a frame asks whether a fault came.
    std::array<std::atomic<std::size_t>, kLogTypeCount> counts_{};
    // Set under the lock as a write waits in pending_: a frame delivers the writes of other threads,
    // and mostly there is none, which this tells without the lock.
    std::atomic<bool> anyPending_{false};
    std::vector<LogEntry> pending_;
    std::size_t capacity_ = 10000;
    bool echo_ = false;
    std::thread::id mainThread_;
};

// Writes to the current engine's console; with no engine running, to standard error.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    static void LogException(const std::exception_ptr& error);
    static void LogException(const std::exception& error);
    // Stack text given by the caller (a fiber's start stack, say) instead of the current one.
    static void Write(LogType type, std::string_view message, std::string stack);
    // Logs an assertion failure when the condition is false.
    static void Assert(bool condition, std::string_view message = "Assertion failed");
};

}  // namespace engine
