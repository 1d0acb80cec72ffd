/*
 * Connects narrow interfaces and plain callbacks to the one analytics front. The seagull logger
 * and the context setter capture that front by reference, so they act on its state at call time.
 * Client errors take another path and build a ClientErrorEvent for the module directly.
 */
#include "game/analytics/AnalyticsPorts.h"

#include "game/map/core/MainLevelFlows.h"
#include "game/map/core/MainMapFlow.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"

#include <stdexcept>

namespace Fablewick {

MapStreamingAnalyticsPort::MapStreamingAnalyticsPort(Analytics& front, std::shared_ptr<va::IAnalytics> analytics)
    : front_(front), analytics_(std::move(analytics)) {
    // Fails at construction, since LogClientError uses the pointer without a check.
    if (!analytics_) throw std::invalid_argument("MapStreamingAnalyticsPort needs the analytics module");
}

void MapStreamingAnalyticsPort::LogClientError(const std::string& errorName, const std::string& stackTrace, const std::string& data0) {
    analytics_->LogEvent(va::ClientErrorEvent(errorName, stackTrace, std::nullopt, data0));
}

std::function<void(bool)> SeagullSeenLogger(Analytics& front) {
    return [&front](bool hit) { front.LogSeagullSeen(hit); };
}

std::function<void(const std::string&)> MasterContextSetter(Analytics& front) {
    return [&front](const std::string& name) {
        if (const MasterContext* context = MasterContext::Named(name)) front.SetMasterContext(*context);
    };
}

void AddGameMasterContextFlows(Analytics& front) {
    // Main needs its own row so that returning from a gate to the map resets the context.
    front.AddMasterContextFlow<VantrelModules::SagaCore::MainMapFlow>(MasterContext::Main);
    front.AddMasterContextFlow<VantrelModules::SagaCore::GateFlow>(MasterContext::Gate);
}

}  // namespace Fablewick
