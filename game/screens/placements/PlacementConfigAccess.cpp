// The runnable entries of one placement, the missing-configuration report and the placement list.
#include "game/screens/placements/PlacementConfigAccess.h"

#include "engine/console/StackTrace.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"

namespace placements {

// Turns a placement and a behavior into its configured runnables, and reports placements without
// configuration. Get looks the placement up by ID; a null answer goes to the error handler, and
// the handler here sends a client error through LogPlacementClientError. Nothing is kept between
// calls, so each request asks the getter again.
ConfigPlacementRunnableDataProvider::ConfigPlacementRunnableDataProvider(
    std::shared_ptr<IConfigPropertyGetter<PlacementConfigData>> propertyGetter,
    std::shared_ptr<IErrorHandler<PlacementIdentifier>> errorHandler)
    : propertyGetter(std::move(propertyGetter)), errorHandler(std::move(errorHandler)) {}

std::vector<PlacementRunnableData> ConfigPlacementRunnableDataProvider::Get(const PlacementIdentifier& placement,
                                                                            PlacementBehavior behavior) {
    std::shared_ptr<PlacementConfigData> data = propertyGetter->Get(placement.ID());
    if (!data) {
        errorHandler->HandleError(placement);
        return {};
    }
    // Any behavior other than Unskippable selects the skippable list. The vector is copied, so
    // adding or removing entries in the result leaves the configuration unchanged.
    return behavior == PlacementBehavior::Unskippable ? data->UnskippableRunnables : data->SkippableRunnables;
}

// The pointer is dereferenced on each report, so it must not be null.
MissingConfigErrorHandler::MissingConfigErrorHandler(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : analytics(std::move(analytics)) {}

void MissingConfigErrorHandler::HandleError(const PlacementIdentifier& placement) {
    LogPlacementClientError(*analytics, "PlacementsError", "Could not locate config for placement " + placement.ID());
}

std::vector<const PlacementIdentifier*> PlacementEnumerator::GetPlacements() {
    // Callers get non-owning pointers to the shared placement objects and must not delete them.
    return {&PlacementIdentifier::PreAnimateAvatar, &PlacementIdentifier::PostAnimateAvatar,
            &PlacementIdentifier::SessionStart, &PlacementIdentifier::MapIdle};
}

// The missing-placement report passes only data0, so its data1 stays empty.
void LogPlacementClientError(VantrelModules::Analytics::IAnalytics& analytics, const std::string& errorName,
                             std::string data0, std::optional<std::string> data1) {
    VantrelModules::Analytics::ClientErrorEvent event(errorName, engine::CaptureStackTrace(1), std::nullopt,
                                                      std::move(data0), std::move(data1));
    analytics.LogEvent(event, VantrelModules::Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
}

}  // namespace placements
