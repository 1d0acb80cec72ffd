// The activity callbacks and their events.
#include "services/device/bridges/ActivityManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/fibers/FiberCtrl.h"
#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"

namespace VantrelModules::DeviceUtils {

namespace {

struct ActivityEvents {
    engine::Event<> resume;
    engine::Event<const std::string&> openUrl;
    engine::Event<> resumeNeverIgnored;
    engine::Event<> newIntent;
    engine::Event<bool> windowFocusChanged;
    engine::Event<bool> requestPermissionsResult;
    engine::Event<std::int32_t> trimMemory;
    std::int32_t ignoreNextOnResumeEventIfNoNewIntent = 0;
};

ActivityEvents& Events() {
    static ActivityEvents events;
    return events;
}

// The receiving object, on an engine that is running (not one tearing down).
ActivityEvents& Ready() {
    if (engine::Engine* current = engine::Engine::TryCurrent(); current && !current->tearingDown())
        ActivityManager::Instance();
    return Events();
}

std::optional<bool> ParseBool(const std::string& text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end) return std::nullopt;
    return value;
}

Fibers::Coroutine PopAfterOneFrame() {
    co_yield nullptr;
    std::int32_t& counter = Events().ignoreNextOnResumeEventIfNoNewIntent;
    counter = std::max(0, counter - 1);
}

}  // namespace

engine::Event<>& ActivityManager::onResumeEvent() { return Ready().resume; }
engine::Event<const std::string&>& ActivityManager::onOpenUrlEvent() { return Ready().openUrl; }
engine::Event<>& ActivityManager::onResumeNeverIgnoredEvent() { return Ready().resumeNeverIgnored; }
engine::Event<>& ActivityManager::onNewIntentEvent() { return Ready().newIntent; }
engine::Event<bool>& ActivityManager::onWindowFocusChangedEvent() { return Ready().windowFocusChanged; }
engine::Event<bool>& ActivityManager::onRequestPermissionsResultEvent() { return Ready().requestPermissionsResult; }
engine::Event<std::int32_t>& ActivityManager::onTrimMemoryEvent() { return Ready().trimMemory; }

void ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent() { ++Events().ignoreNextOnResumeEventIfNoNewIntent; }

void ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent() { Fibers::FiberCtrl::Pool().Run(PopAfterOneFrame()); }

bool ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent() { return Events().ignoreNextOnResumeEventIfNoNewIntent > 0; }

void ActivityManager::onResume() {
    ActivityEvents& events = Events();
    if (events.ignoreNextOnResumeEventIfNoNewIntent == 0 && !events.resume.empty()) events.resume.Invoke();
    if (!events.resumeNeverIgnored.empty()) events.resumeNeverIgnored.Invoke();
    events.ignoreNextOnResumeEventIfNoNewIntent = 0;
}

void ActivityManager::onOpenUrl(const std::string& url) {
    if (!Events().openUrl.empty()) Events().openUrl.Invoke(url);
}

void ActivityManager::onNewIntent(const std::string&) {
    ActivityEvents& events = Events();
    if (!events.newIntent.empty()) events.newIntent.Invoke();
    events.ignoreNextOnResumeEventIfNoNewIntent = 0;
}

void ActivityManager::onWindowFocusChanged(const std::string& focus) {
    if (!Events().windowFocusChanged.empty()) Events().windowFocusChanged.Invoke(focus == "1");
}

void ActivityManager::onRequestPermissionsResult(const std::string& granted) {
    if (Events().requestPermissionsResult.empty()) return;
    const std::optional<bool> parsed = ParseBool(granted);
    if (!parsed) {
        engine::Debug::LogWarning("ActivityManager: onRequestPermissionsResult ignored, not a boolean: \"" + granted + "\"");
        return;
    }
    Events().requestPermissionsResult.Invoke(*parsed);
}

void ActivityManager::onTrimMemory(const std::string& level) {
    if (Events().trimMemory.empty()) return;
    const std::optional<std::int32_t> parsed = ParseInt(level);
    if (!parsed) {
        engine::Debug::LogWarning("ActivityManager: onTrimMemory ignored, not a level: \"" + level + "\"");
        return;
    }
    Events().trimMemory.Invoke(*parsed);
}

void ActivityManager::ResetForNewRun() {
    ActivityEvents& events = Events();
    events.resume.Clear();
    events.openUrl.Clear();
    events.resumeNeverIgnored.Clear();
    events.newIntent.Clear();
    events.windowFocusChanged.Clear();
    events.requestPermissionsResult.Clear();
    events.trimMemory.Clear();
    events.ignoreNextOnResumeEventIfNoNewIntent = 0;
}

ActivityManager::ActivityManager() {
    OnMessage("onResume", [] { onResume(); });
    OnMessage<std::string>("onOpenUrl", [](const std::string& text) { onOpenUrl(text); });
    OnMessage<std::string>("onNewIntent", [](const std::string& text) { onNewIntent(text); });
    OnMessage<std::string>("onWindowFocusChanged", [](const std::string& text) { onWindowFocusChanged(text); });
    OnMessage<std::string>("onRequestPermissionsResult", [](const std::string& text) { onRequestPermissionsResult(text); });
    OnMessage<std::string>("onTrimMemory", [](const std::string& text) { onTrimMemory(text); });
}

}  // namespace VantrelModules::DeviceUtils
