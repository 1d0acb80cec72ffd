#include "services/consent/RegisterConsentTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/consent/agegate/AgeInfo.h"
#include "services/consent/personal/PersonalProperties.h"
#include "services/consent/presenter/PlayerConsent.h"
#include "services/consent/tracking/AppTracking.h"

namespace VantrelModules::PlayerConsent {

void RegisterConsentTypes(core::reflection::Registry& registry) {
    registry.Interface<IPlayerConsentRegistry>();
    registry.Interface<IPlayerConsentsPresenter>();
    PlayerConsentSystem::Describe(registry);
    PlayerConsentSystemBuilder::Describe(registry);
    PersonalPropertiesProvider::PersonalPropertiesProviderSystem::Describe(registry);
    PersonalPropertiesProvider::PersonalPropertiesProviderSystemBuilder::Describe(registry);
    registry.Interface<AppTracking::ITrackingStatus>();
    AppTracking::AppTrackingConfig::Describe(registry);
    AppTracking::TrackingAuthorizationCompletedEvent::Describe(registry);
    AppTracking::AppTrackingSystem::Describe(registry);
    AppTracking::AppTrackingSystemBuilder::Describe(registry);
    AgeInfo::RegisterAgeInfoTypes(registry);
}

}  // namespace VantrelModules::PlayerConsent
