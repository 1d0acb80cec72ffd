// The mobile-analytics bridge as the boot composes it: the back end from the factory (the maker's
// Android plug-in) with a listener over it on the external-analytics fan-out, so ad revenue reaches
// the service as "ad_impression".
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemComposer.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/ExternalAnalytics.h"

namespace VantrelModules::Analytics {

// Wires everything in its constructor and exposes nothing: the fan-out keeps the listener.
class FirebaseAnalyticsSystemComposer : public SystemComposition::ISystemComposer {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.FirebaseAnalyticsSystemComposer";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument without a fan-out.
    explicit FirebaseAnalyticsSystemComposer(std::shared_ptr<IExternalAnalytics> externalAnalytics);
};

}  // namespace VantrelModules::Analytics
