/*
 * Passes each tracked event to the registered listeners in the order they were registered, and
 * keeps the failure of one from stopping the others. The system builder creates a new, empty
 * instance for each system it builds, and Describe makes the system and its builder known to the
 * reflection registry.
 */
#include "services/analytics/external/ExternalAnalytics.h"

#include <algorithm>
#include <exception>

#include "core/reflection/ClassBuilder.h"
#include "engine/console/Debug.h"

namespace VantrelModules::Analytics {

void ExternalAnalytics::RegisterListener(std::shared_ptr<IExternalAnalyticsListener> listener) {
    // Duplicates are found by pointer, so one object registered twice still gets each event once.
    // Refusing null here lets Track call every entry unchecked.
    if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
    listeners.push_back(std::move(listener));
}

void ExternalAnalytics::Track(const std::string& eventName, const ExternalValue& value) {
    // A copy: a listener may register another while the event runs.
    const auto current = listeners;
    for (const auto& listener : current) {
        // The try sits inside the loop, so an exception ends only that listener's turn and does
        // not reach the caller of Track.
        try {
            listener->Track(eventName, value);
        } catch (const std::exception& error) {
            engine::Debug::LogWarning("External analytics listener failed on " + eventName + ": " + error.what());
        } catch (...) {
            engine::Debug::LogWarning("External analytics listener failed on " + eventName);
        }
    }
}

std::shared_ptr<ExternalAnalyticsSystem> ExternalAnalyticsSystemBuilder::BuildSystem() {
    auto system = std::make_shared<ExternalAnalyticsSystem>();
    system->externalAnalytics = std::make_shared<ExternalAnalytics>();
    return system;
}

void ExternalAnalyticsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<ExternalAnalyticsSystem>()
        .Implements<Foundation::ISystem>()
        .Field("externalAnalytics", &ExternalAnalyticsSystem::externalAnalytics);
    Foundation::RegisterSystemBuilder<ExternalAnalyticsSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::Analytics
