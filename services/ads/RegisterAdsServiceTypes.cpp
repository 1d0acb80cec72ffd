/*
 * Gathers the type descriptions of the ads into one call, passing the same registry to the
 * configuration types, the two stored records and the analytics events in turn.
 */
#include "services/ads/RegisterAdsServiceTypes.h"

#include "services/ads/AdConfiguration.h"
#include "services/ads/AdsAnalytics.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/RewardedVideoCoolDowns.h"

namespace VantrelModules::Ads {

void RegisterAdsServiceTypes(core::reflection::Registry& registry) {
    Configuration::DescribeAdConfigurationTypes(registry);
    RewardedVideoPersistedData::Describe(registry);
    InterstitialProviderManagerData::Describe(registry);
    Analytics::DescribeAdsEventTypes(registry);
}

}  // namespace VantrelModules::Ads
