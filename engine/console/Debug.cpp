// The console log's record, its listeners, and the Debug facade.
#include "engine/console/Debug.h"

#include "engine/console/StackTrace.h"
#include "engine/scene/Engine.h"

#include <cstdio>

namespace engine {

// Records console lines and hands them to listeners. Debug's logging calls capture a stack and go
// through Debug::Write to the current engine's Console, or to standard error when there is no
// engine. Console::Write stores the entry under the mutex, then invokes the listeners itself on
// the main thread, or queues the entry until DeliverPending runs. Entries, queue and per-kind
// counts change under that one mutex, while count and the early exit of DeliverPending read
// atomics without it.
const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "error";
        case LogType::Assert: return "assertion";
        case LogType::Warning: return "warning";
        case LogType::Log: return "log";
        case LogType::Exception: return "exception";
    }
    return "log";
}

namespace {

// The slot of a kind in the counts; none for a value outside the enumeration.
template <class Counts>
auto* CountOf(Counts& counts, LogType type) {
    // A negative value turns into a huge slot in the cast, so the one comparison rejects both
    // ends.
    const auto slot = static_cast<std::size_t>(type);
    return slot < counts.size() ? &counts[slot] : nullptr;
}

}  // namespace

void Console::Keep(LogEntry entry) {
    // Counted before trimming: at capacity 1, an Error replacing an Error takes that count through
    // 1, 2, 1, so a reader without the lock never sees it drop to 0.
    if (auto* n = CountOf(counts_, entry.type)) n->fetch_add(1, std::memory_order_release);
    entries_.push_back(std::move(entry));
    TrimToCapacity();
}

void Console::TrimToCapacity() {
    while (entries_.size() > capacity_) {
        if (auto* n = CountOf(counts_, entries_.front().type)) n->fetch_sub(1, std::memory_order_release);
        entries_.pop_front();
    }
}

void Console::Write(LogType type, std::string text, std::string stack) {
    if (stack.empty()) stack = "  at <unknown>\n";
    bool onMain = std::this_thread::get_id() == mainThread_;
    {
        std::lock_guard lock(mutex_);
        Keep({text, stack, type});
        if (echo_) std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
        if (!onMain) {
            pending_.push_back({std::move(text), std::move(stack), type});
            anyPending_.store(true, std::memory_order_release);
            return;
        }
    }
    // Called with the mutex released: a listener that logs or reads entries() takes the same
    // non-recursive mutex.
    logMessageReceived_.Invoke(text, stack, type);
}

void Console::DeliverPending() {
    if (!anyPending_.load(std::memory_order_acquire)) return;
    std::vector<LogEntry> pending;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the queue in one step, so writes that arrive while listeners run wait
        // for the next call.
        pending.swap(pending_);
        anyPending_.store(false, std::memory_order_relaxed);
    }
    for (auto& e : pending) logMessageReceived_.Invoke(e.text, e.stack, e.type);
}

std::vector<LogEntry> Console::entries() const {
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

std::size_t Console::count(LogType type) const {
    const auto* n = CountOf(counts_, type);
    return n ? n->load(std::memory_order_acquire) : 0;
}

bool Console::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Console::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    for (auto& n : counts_) n.store(0, std::memory_order_release);
}

void Console::SetCapacity(std::size_t capacity) {
    std::lock_guard lock(mutex_);
    // At 0, Keep would trim away each entry as soon as it was added.
    capacity_ = capacity == 0 ? 1 : capacity;
    TrimToCapacity();
}

void Debug::Write(LogType type, std::string_view message, std::string stack) {
    if (Engine* e = Engine::TryCurrent()) {
        e->console().Write(type, std::string(message), std::move(stack));
        return;
    }
    // The view need not end in a null, so its length is passed as the precision; the stack is
    // dropped on this path.
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
}

// Skipping 1 drops this method's own frame, so the trace starts at its caller; capturing inside
// Write would need a larger skip.
void Debug::Log(std::string_view message) { Write(LogType::Log, message, CaptureStackTrace(1)); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message, CaptureStackTrace(1)); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message, CaptureStackTrace(1)); }
void Debug::LogAssertion(std::string_view message) { Write(LogType::Assert, message, CaptureStackTrace(1)); }

void Debug::LogException(const std::exception_ptr& error) {
    Write(LogType::Exception, DescribeException(error), CaptureStackTrace(1));
}

void Debug::LogException(const std::exception& error) {
    Write(LogType::Exception, DescribeException(std::make_exception_ptr(error)), CaptureStackTrace(1));
}

void Debug::Assert(bool condition, std::string_view message) {
    if (!condition) Write(LogType::Assert, message, CaptureStackTrace(1));
}

}  // namespace engine
