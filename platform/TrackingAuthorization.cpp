/*
 * Keeps one process-wide tracking status and answers a request for it with a native message. On
 * simulated iOS a request copies the preset answer into the status and sends it to the binding
 * object, whose handler, registered in the constructor, raises the completed event. Until
 * SimulateIos has been called, requests end early and the status is none.
 */
#include "platform/TrackingAuthorization.h"

namespace platform {

namespace {

struct TrackingState {
    engine::Event<> completed;
    bool ios = false;
    int status = 0;
    int answer = 0;
};

TrackingState& State() {
    static TrackingState state;
    return state;
}

TrackingState& Ready() {
    // The receiver must exist before a message can reach it, but none is made without an engine or
    // during its teardown.
    if (engine::Engine* current = engine::Engine::TryCurrent(); current && !current->tearingDown())
        TrackingAuthorizationBinding::Instance();
    return State();
}

}  // namespace

engine::Event<>& TrackingAuthorizationBinding::AppTrackingAuthorizationCompleted() { return Ready().completed; }

void TrackingAuthorizationBinding::RequestTrackingAuthorization() {
    TrackingState& state = Ready();
    if (!state.ios) return;
    // Set before sending, so a completed handler that calls Status() sees the new answer.
    state.status = state.answer;
    android::SendNativeMessage(ObjectName, "TrackingAuthorizationCompleted", std::to_string(state.answer));
}

std::optional<int> TrackingAuthorizationBinding::Status() {
    const TrackingState& state = State();
    return state.ios ? std::optional<int>(state.status) : std::nullopt;
}

void TrackingAuthorizationBinding::TrackingAuthorizationCompleted(const std::string& /*text*/) { State().completed.Invoke(); }

void TrackingAuthorizationBinding::SimulateIos(int initialStatus, int answer) {
    TrackingState& state = State();
    state.ios = true;
    state.status = initialStatus;
    state.answer = answer;
}

void TrackingAuthorizationBinding::ResetForNewRun() {
    TrackingState& state = State();
    state.completed.Clear();
    state.ios = false;
    state.status = 0;
    state.answer = 0;
}

TrackingAuthorizationBinding::TrackingAuthorizationBinding() {
    OnMessage<std::string>("TrackingAuthorizationCompleted", [](const std::string& text) { TrackingAuthorizationCompleted(text); });
}

}  // namespace platform
