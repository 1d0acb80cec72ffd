#include "services/analytics/external/ExternalAnalytics.h"

#include <algorithm>
#include <exception>

#include "engine/console/Debug.h"

namespace VantrelModules::Analytics {

void ExternalAnalytics::RegisterListener(std::shared_ptr<IExternalAnalyticsListener> listener) {
    if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
    listeners.push_back(std::move(listener));
}

void ExternalAnalytics::Track(const std::string& eventName, const ExternalValue& value) {
    // A copy: a listener may register another while the event runs.
    const auto current = listeners;
    for (const auto& listener : current) {
        try {
            listener->Track(eventName, value);
        } catch (const std::exception& error) {
            engine::Debug::LogWarning("External analytics listener failed on " + eventName + ": " + error.what());
        } catch (...) {
            engine::Debug::LogWarning("External analytics listener failed on " + eventName);
        }
    }
}

}  // namespace VantrelModules::Analytics
