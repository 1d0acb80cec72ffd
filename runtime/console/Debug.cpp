// The game's debug facade.
#include "runtime/console/Debug.h"

#include <deque>
#include <mutex>

#include "engine/console/Debug.h"
#include "engine/rendering/DebugLines.h"

namespace VantrelModules::RuntimeConsole {

namespace {

// Passes lines and messages on to the engine, and keeps recent messages in one process-wide queue
// behind a mutex. The logging methods call Keep first and reach the engine once its lock is
// released, so slow engine output does not block other threads' access to the queue.
struct KeptLogs {
    std::mutex mutex;
    std::deque<std::string> messages;
};

// Built on first use, which C++ makes thread-safe, so logging also works during static
// initialization.
KeptLogs& Kept() {
    static KeptLogs kept;
    return kept;
}

}  // namespace

void Debug::DrawLine(engine::Vector3 start, engine::Vector3 end) { engine::DebugDraw::DrawLine(start, end); }
void Debug::DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color) {
    engine::DebugDraw::DrawLine(start, end, color);
}

void Debug::Keep(std::string_view message) {
    KeptLogs& kept = Kept();
    std::lock_guard lock(kept.mutex);
    // The loop below then trims from the front: a 26th message drops the oldest and leaves 25.
    kept.messages.emplace_back(message);
    while (kept.messages.size() > MaxLogs) kept.messages.pop_front();
}

void Debug::Log(std::string_view message) {
    Keep(message);
    engine::Debug::Log(message);
}

void Debug::LogWarning(std::string_view message) {
    Keep(message);
    engine::Debug::LogWarning(message);
}

void Debug::LogError(std::string_view message) {
    Keep(message);
    engine::Debug::LogError(message);
}

std::map<std::string, std::vector<std::string>> Debug::DebugTable() {
    KeptLogs& kept = Kept();
    std::lock_guard lock(kept.mutex);
    return {{LogsKey, std::vector<std::string>(kept.messages.begin(), kept.messages.end())}};
}

void Debug::Reset() {
    KeptLogs& kept = Kept();
    std::lock_guard lock(kept.mutex);
    kept.messages.clear();
}

}  // namespace VantrelModules::RuntimeConsole
