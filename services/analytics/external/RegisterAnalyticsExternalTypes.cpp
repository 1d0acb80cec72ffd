// The registration function of the analytics_external library.
#include "services/analytics/external/RegisterAnalyticsExternalTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/external/ExternalAnalytics.h"
#include "services/analytics/external/FirebaseAnalyticsSystemComposer.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/analytics/external/ProgressionEvents.h"
#include "services/analytics/external/SingularSystemBuilder.h"

namespace VantrelModules::Analytics {

// IPersistableAttributionCache, IMobileMeasurementPartnerRegistry and ExternalAnalytics are
// registered inline, the other types through their own Describe. A type added to this library
// needs its own line here or a place in one of those Describe functions.
void RegisterAnalyticsExternalTypes(core::reflection::Registry& registry) {
    registry.Interface<IPersistableAttributionCache>();
    registry.Interface<IMobileMeasurementPartnerRegistry>();
    // Built without arguments and offered as IExternalAnalytics, the type SingularSystemBuilder
    // and the progression events' builder take in their constructors.
    registry.Class<ExternalAnalytics>().Implements<IExternalAnalytics>().Constructor<>();
    // Also registers SingularSystem and SingularCommandHandler with its console commands, which is
    // why neither has a line here.
    SingularSystemBuilder::Describe(registry);
    FirebaseAnalyticsSystemComposer::Describe(registry);
    SKAdNetworkConversionValueUpdatedEvent::Describe(registry);
    ExternalAnalyticsProgressionEventsConfig::Describe(registry);
    InstallIdSetEvent::Describe(registry);
    ExternalAnalyticsSystemBuilder::Describe(registry);
    MobileMeasurementPartnerSystemBuilder::Describe(registry);
    ExternalAnalyticsProgressionEventsClientSystemBuilder::Describe(registry);
    ExternalAnalyticsProgressionEventsSystemBuilder::Describe(registry);
    InstallIdAnalyticsSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Analytics
