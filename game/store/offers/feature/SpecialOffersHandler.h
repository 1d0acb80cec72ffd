// The "special-offer" feature type as the feature manager sees it: several instances at once,
// metadata version 8 with its upgrades, fresh and merged custom data, expiry notifications and
// the artwork files to cache.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/store/offers/feature/SpecialOfferMetaData.h"
#include "game/store/offers/model/SpecialOfferSelection.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"

namespace VantrelModules::SpecialOffers {

class ISpecialOffersHandler
    : public FM::FeatureTypeHandler<Common::SpecialOfferInstanceCustomData, SpecialOfferMetaData, Common::SpecialOfferCustomData>,
      public FM::IFeatureNotifications,
      public FM::IFeatureUrlFileHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffers.ISpecialOffersHandler";
};

class SpecialOffersHandler final : public ISpecialOffersHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffers.SpecialOffersHandler";
    static constexpr const char* FEATURE_TYPE_ID = "special-offer";
    static constexpr const char* DisplayName = "Special Offer";
    static constexpr const char* VersionNote = "Include new inventory items";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument without the section getter.
    explicit SpecialOffersHandler(std::shared_ptr<Common::SpecialOffersConfigGetter> configGetter);

    std::shared_ptr<Common::SpecialOfferInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<Common::SpecialOfferInstanceCustomData>();
    }
    std::shared_ptr<Common::SpecialOfferCustomData> NewFeatureTypeCustomData() override {
        return std::make_shared<Common::SpecialOfferCustomData>();
    }
    // The later "DidShowTimeStamp".
    void MergeFeatureInstanceStates(Common::SpecialOfferInstanceCustomData& toMerge, const Common::SpecialOfferInstanceCustomData* current,
                                    const Common::SpecialOfferInstanceCustomData* cloud) override;
    // The later "gct"; the local pending purchases are kept, so a delivered offer whose screen has
    // not acknowledged it stays pending (and is not sold again) whatever the cloud copy holds.
    void MergeFeatureTypeState(Common::SpecialOfferCustomData& toMerge, const Common::SpecialOfferCustomData* current,
                               const Common::SpecialOfferCustomData* cloud) override;
    // Ends the instance at Unix time 1: the next update of the offers deactivates it as expired.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return FEATURE_TYPE_ID; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    std::int32_t MetaDataVersion() const override { return 8; }
    // One version at a time; 3 → 4 cannot be upgraded (null), a step outside the table throws.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;
    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override;
    std::string GetNotificationText(const runtime::util::TimeSpan& span, const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    // "textureURL" then "buttonTextureURL", each when not empty.
    std::vector<std::string> GetUrlsToCache(const std::shared_ptr<FM::FeatureData>& featureData) override;
    void FeatureInstanceWasHidden(const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) override {}

private:
    std::shared_ptr<Common::SpecialOffersConfigGetter> configGetter;
};

}  // namespace VantrelModules::SpecialOffers
