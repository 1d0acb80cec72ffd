// The UI action log and its inspectable form.
#include "ui/toolkit/views/OmbrelUIDebugData.h"

#include "engine/scene/Engine.h"

namespace OmbrelUI {

namespace {
// Keeps one process-wide log, off until Init. LogAction queues an action with its frame and the
// current view stack, drops the oldest beyond the limit and then publishes a copy of the queue
// under "actions" in the map that DebugData hands out.
struct State {
    std::optional<OmbrelUIDebugData::DebugMap> debugData;
    std::deque<OmbrelUIDebugData::Action> actionQueue;
    int maxQueueSize = 0;
    std::function<std::vector<std::string>()> viewStack;
};
State& TheState() {
    static State state;
    return state;
}
}  // namespace

void OmbrelUIDebugData::Init(int queueSize) {
    State& s = TheState();
    // Replaces an earlier map, so a second Init starts afresh; the view stack source stays.
    s.debugData.emplace();
    s.maxQueueSize = queueSize;
    s.actionQueue.clear();
}

std::optional<OmbrelUIDebugData::DebugMap>& OmbrelUIDebugData::DebugData() { return TheState().debugData; }

void OmbrelUIDebugData::SetViewStackSource(std::function<std::vector<std::string>()> source) { TheState().viewStack = std::move(source); }

void OmbrelUIDebugData::Reset() {
    State& s = TheState();
    s.debugData.reset();
    s.actionQueue.clear();
    s.maxQueueSize = 0;
    s.viewStack = nullptr;
}

void OmbrelUIDebugData::LogAction(const std::string& actionName) {
    State& s = TheState();
    if (!s.debugData) return;
    Action action;
    action.action = actionName;
    if (s.viewStack) action.viewStack = s.viewStack();
    engine::Engine* e = engine::Engine::TryCurrent();
    action.Frame = e ? e->time().frameCount : 0;
    // Added before trimming: with a limit of 2, logging a, b and c leaves b and c, and a limit of
    // 0 leaves nothing.
    s.actionQueue.push_back(std::move(action));
    while (static_cast<int>(s.actionQueue.size()) > s.maxQueueSize && !s.actionQueue.empty()) s.actionQueue.pop_front();
    // A copy, rebuilt on each action, so changes made to the map's list do not reach the queue.
    std::vector<ActionEntry> list;
    list.reserve(s.actionQueue.size());
    for (auto& a : s.actionQueue) list.push_back({a.action, a.Frame, a.viewStack});
    (*s.debugData)["actions"] = std::move(list);
}

}  // namespace OmbrelUI
