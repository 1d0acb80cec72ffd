// The composed mobile-analytics bridge.
#include "services/analytics/external/FirebaseAnalyticsSystemComposer.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/external/MobileAnalytics.h"

namespace VantrelModules::Analytics {

FirebaseAnalyticsSystemComposer::FirebaseAnalyticsSystemComposer(std::shared_ptr<IExternalAnalytics> externalAnalytics) {
    if (!externalAnalytics) throw std::invalid_argument("FirebaseAnalyticsSystemComposer needs the external analytics");
    // The bridge registers its listener while it is made; nothing of it needs to be kept here.
    const MobileAnalyticsSystemComposer bridge(*externalAnalytics);
    (void)bridge;
}

void FirebaseAnalyticsSystemComposer::Describe(core::reflection::Registry& registry) {
    registry.Class<FirebaseAnalyticsSystemComposer>()
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IExternalAnalytics>>();
}

}  // namespace VantrelModules::Analytics
