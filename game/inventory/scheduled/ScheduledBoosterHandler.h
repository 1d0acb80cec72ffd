// The feature type "limited-availability-booster" as the feature manager sees it: several
// instances at once, metadata version 2, uses merged by the larger count; at every fade to black
// it makes the boosters of new instances and removes those whose time is up and that are off.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/inventory/scheduled/ScheduledBoosters.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace Vantrel {
class IUserSettings;
}

namespace VantrelModules::ScheduledBoosters {

// Lifetime: the feature manager holds the handler; the handler holds the manager weakly.
class ScheduledBoosterHandler final
    : public FM::FeatureTypeHandler<ScheduledBoosterInstanceCustomData, ScheduledBoosterMetaData, FM::FeatureTypeCustomData>,
      public FM::IFeatureNotifications {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ScheduledBoosters.ScheduledBoosterHandler";
    static constexpr const char* DisplayName = "Limited Availability Booster \u23F3";
    static constexpr const char* VersionDescription =
        "Use LimitedAvailabilityBoosterType to select booster type, and BoosterPrice to select booster price.";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument without any of them (the settings may be none: nothing is saved then).
    ScheduledBoosterHandler(std::shared_ptr<FM::IFeatureManager> featureManager,
                            std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<ScheduledBoosterConfig>> config,
                            std::shared_ptr<ScheduledBoosterCollection> boosters, std::shared_ptr<ScheduledBoosterFactory> factory,
                            std::shared_ptr<Vantrel::IUserSettings> userSettings);

    std::shared_ptr<ScheduledBoosterInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<ScheduledBoosterInstanceCustomData>();
    }
    std::shared_ptr<FM::FeatureTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<FM::FeatureTypeCustomData>(); }
    void MergeFeatureInstanceStates(ScheduledBoosterInstanceCustomData& toMerge, const ScheduledBoosterInstanceCustomData* current,
                                    const ScheduledBoosterInstanceCustomData* cloud) override;
    void MergeFeatureTypeState(FM::FeatureTypeCustomData&, const FM::FeatureTypeCustomData*, const FM::FeatureTypeCustomData*) override {}
    // Ends the instance at once (its end moves to 1) and saves.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override;
    std::string FeatureType() const override { return std::string(kFeatureType); }
    bool AllowMultipleFeatureInstances() const override { return true; }
    std::int32_t MetaDataVersion() const override { return 2; }
    // 0 to 1 and 1 to 2 keep the table; any other pair is std::logic_error.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;

    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override;
    std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan, const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;

    // The boosters of the instances activated before this run, once.
    void CreateBoostersForActiveFeatures();
    // The booster of an instance activated outside a fade to black (a local one); its type's
    // second booster is refused as at a fade.
    std::shared_ptr<IScheduledBooster> AddBoosterFor(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance);

private:
    std::weak_ptr<FM::IFeatureManager> featureManager_;
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<ScheduledBoosterConfig>> config_;
    std::shared_ptr<ScheduledBoosterCollection> boosters_;
    std::shared_ptr<ScheduledBoosterFactory> factory_;
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    bool createdForActive_ = false;
};

}  // namespace VantrelModules::ScheduledBoosters
