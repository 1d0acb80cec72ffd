#pragma once

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Ads {

// The sections, stored records and events of the ads.
void RegisterAdsServiceTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Ads
