// OmbrelUIDebugData: a short log of recent UI actions, each with the view stack of its moment, kept in an inspectable map.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace OmbrelUI {

class OmbrelUIDebugData {
public:
    struct Action {
        std::string action;
        std::vector<std::string> viewStack;
        int Frame = 0;
    };
    // One logged action as it is shown in DebugData["actions"].
    struct ActionEntry {
        std::string action;
        int frame = 0;
        std::vector<std::string> stack;
    };
    using DebugMap = std::map<std::string, std::any>;

    // Starts recording: an empty map and an empty queue of at most `queueSize` actions.
    static void Init(int queueSize);
    // Nothing while recording is off.
    static void LogAction(const std::string& actionName);
    // None until Init.
    static std::optional<DebugMap>& DebugData();
    // The view manager installs this: view names, bottom first ("null" for a layer without a view).
    static void SetViewStackSource(std::function<std::vector<std::string>()> source);
    // Recording off, no source (between tests).
    static void Reset();
};

}  // namespace OmbrelUI
