// The "endless-offer" feature type as the feature manager sees it: one instance at a time,
// metadata version 1, progress and cooldown merged by the larger value, and the active instance's
// data for the rest of the module.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/store/endlessoffer/model/EndlessOfferData.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace Vantrel {
class IUserSettings;
}

namespace VantrelModules::EndlessOffer {

class IEndlessOfferFeatureHandler
    : public FM::FeatureTypeHandler<EndlessOfferInstanceCustomData, EndlessOfferMetaData, EndlessOfferTypeCustomData> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.IEndlessOfferFeatureHandler";
    // The active instance's; null without one.
    virtual std::shared_ptr<EndlessOfferInstanceCustomData> InstanceCustomData() = 0;
    virtual std::shared_ptr<EndlessOfferMetaData> MetaData() = 0;
    // "" without an active instance.
    virtual std::string GetFeatureId() = 0;
    // The active instance's corrected end in Unix seconds; −1 without one.
    virtual std::int64_t GetFeatureEndTime() = 0;
    // Null before the type has a record.
    virtual std::shared_ptr<EndlessOfferTypeCustomData> TypeCustomData() = 0;
};

// Lifetime: the feature manager holds the handler; the handler holds the manager weakly, as the
// manager keeps its handlers for the run.
class EndlessOfferFeatureHandler final : public IEndlessOfferFeatureHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.EndlessOfferFeatureHandler";
    static constexpr const char* DisplayName = "Endless Offer";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument without either.
    EndlessOfferFeatureHandler(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<Vantrel::IUserSettings> userSettings);

    std::shared_ptr<EndlessOfferInstanceCustomData> InstanceCustomData() override;
    std::shared_ptr<EndlessOfferMetaData> MetaData() override;
    std::string GetFeatureId() override;
    std::int64_t GetFeatureEndTime() override;
    std::shared_ptr<EndlessOfferTypeCustomData> TypeCustomData() override;

    std::shared_ptr<EndlessOfferInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<EndlessOfferInstanceCustomData>();
    }
    std::shared_ptr<EndlessOfferTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<EndlessOfferTypeCustomData>(); }
    // The larger progress.
    void MergeFeatureInstanceStates(EndlessOfferInstanceCustomData& toMerge, const EndlessOfferInstanceCustomData* current,
                                    const EndlessOfferInstanceCustomData* cloud) override;
    // The later "gct"; the local tiers being paid for are kept, as only this device can deliver them.
    void MergeFeatureTypeState(EndlessOfferTypeCustomData& toMerge, const EndlessOfferTypeCustomData* current,
                               const EndlessOfferTypeCustomData* cloud) override;
    // Sets the activation stamp to −1, so a maximum duration counted from activation is over; saves.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return std::string(kFeatureType); }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t, std::int32_t) override { return metaData; }

private:
    FM::IFeatureManager::InstancePtr Active();
    std::weak_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

}  // namespace VantrelModules::EndlessOffer
