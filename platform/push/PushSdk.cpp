/*
 * Answers the game's push calls from the public script, which holds the device's permission and
 * subscription and is also changed by the calls themselves. Tags and the prompt go through Later
 * and the engine's queue; opened, foreground and permission events reach their handlers directly,
 * within the call.
 */
#include "platform/push/PushSdk.h"

#include <sstream>

#include "engine/scene/Engine.h"

namespace platform::push {

const char* ToString(Permission permission) {
    switch (permission) {
        case Permission::NotDetermined: return "NotDetermined";
        case Permission::Denied: return "Denied";
        case Permission::Authorized: return "Authorized";
        case Permission::Provisional: return "Provisional";
        case Permission::Ephemeral: return "Ephemeral";
    }
    return "Unknown";
}

std::string ToString(const DataValue& value) {
    struct Text {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            std::ostringstream out;
            // Default stream formatting keeps six significant digits: 2.0 becomes "2" and
            // 0.1234567 becomes "0.123457".
            out << d;
            return out.str();
        }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    };
    return std::visit(Text{}, value);
}

PushSdk& PushSdk::ForRun() { return engine::Engine::Current().RunState<PushSdk>(); }

void PushSdk::Initialize(const std::string& appId) {
    appId_ = appId;
    initialized_ = true;
}

void PushSdk::Later(std::function<void()> action) {
    // Each frame's queue step re-posts once, so the answer lands `answerFrames` frames on.
    auto remaining = std::make_shared<int>(script.answerFrames < 1 ? 1 : script.answerFrames);
    // The function holds itself only weakly, since a shared pointer inside its own closure would
    // be a cycle that never frees; the posted closures keep it alive between frames. With
    // answerFrames 3 the count goes 2, 1, 0: two re-posts, then the action.
    auto step = std::make_shared<std::function<void()>>();
    *step = [remaining, action = std::move(action), weakStep = std::weak_ptr<std::function<void()>>(step)]() {
        if (--*remaining > 0) {
            if (auto again = weakStep.lock()) engine::Engine::Current().Post([again] { (*again)(); });
            return;
        }
        action();
    };
    engine::Engine::Current().Post([step] { (*step)(); });
}

void PushSdk::RequestTags(std::function<void(std::map<std::string, std::string>)> onTags) {
    // The tags are read when the answer is delivered, so a change to the script while waiting is
    // seen.
    Later([this, onTags = std::move(onTags)] { onTags(script.storedTags); });
}

void PushSdk::PromptForPushNotifications(std::function<void(Permission)> onAnswer) {
    ++prompts_;
    Later([this, onAnswer = std::move(onAnswer)] {
        script.permission = script.promptAnswer;
        if (script.permission == Permission::Authorized) {
            // Starting from the existing state keeps pushDisabled, so a player who turned push off
            // stays unsubscribed even with a new token. An empty token also leaves subscribed
            // false.
            SubscriptionState state = script.subscription.value_or(SubscriptionState{});
            state.token = script.tokenOnAuthorize;
            state.userId = script.userIdOnAuthorize;
            state.subscribed = !state.token.empty() && !state.pushDisabled;
            script.subscription = state;
        }
        onAnswer(script.permission);
    });
}

void PushSdk::SetPushEnabled(bool enabled) {
    pushEnabledCalls_.push_back(enabled);
    // Without a subscription the call is recorded but changes nothing, and a later authorisation
    // does not apply it.
    if (script.subscription) {
        script.subscription->pushDisabled = !enabled;
        script.subscription->subscribed = enabled && !script.subscription->token.empty();
    }
}

bool PushSdk::ReceiveInForeground(const Notification& notification) {
    // With no handler set, the notification is shown unchanged; a handler may replace it or return
    // none to suppress it.
    std::optional<Notification> show = foreground_ ? foreground_(notification) : std::optional<Notification>(notification);
    if (show) shown_.push_back(*show);
    return show.has_value();
}

void PushSdk::Open(const OpenedResult& result) {
    if (opened_) opened_(result);
}

void PushSdk::ChangePermission(Permission permission) {
    // Saved before the overwrite so the handler gets both values; it is called even when they are
    // equal.
    const Permission previous = script.permission;
    script.permission = permission;
    if (permissionChanged_) permissionChanged_(permission, previous);
}

}  // namespace platform::push
