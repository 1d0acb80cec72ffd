// Debug: the game's facade over the engine's debug services: line drawing, and logging that keeps
// the latest messages.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace VantrelModules::RuntimeConsole {

// The kept messages are state of the run: Reset() clears them for a new run in one process.
// Safe to log from any thread.
class Debug {
public:
    static constexpr std::size_t MaxLogs = 25;
    static constexpr const char* LogsKey = "logs";

    // Lines that only the engine's editor views show; white without a colour.
    static void DrawLine(engine::Vector3 start, engine::Vector3 end);
    static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color);

    // Each keeps the message among the last MaxLogs, then writes it to the engine's log at its level.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // The debug table: the kept messages, oldest first, under LogsKey.
    static std::map<std::string, std::vector<std::string>> DebugTable();
    static void Reset();

private:
    static void Keep(std::string_view message);
};

}  // namespace VantrelModules::RuntimeConsole
