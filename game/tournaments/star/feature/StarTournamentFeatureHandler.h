// The star tournament's side of the feature manager's contract for the type "star-tournament":
// one instance at a time, metadata version 1, a fresh and a merged player record per instance.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/tournaments/star/feature/StarTournamentData.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"

namespace VantrelModules::StarTournament {

using StarTournamentConfigGetter = PuzzleGames::Configuration::IConfigGetter<StarTournamentConfig>;

// The text of the end notification for the time left.
// Port: filled by StarTournamentNotificationProvider (game/tournaments/star/flows/); stand-in: tests/game/tournaments/star/StarTournamentFakes.h (FixedNotificationText).
class IStarTournamentNotificationProvider {
public:
    virtual ~IStarTournamentNotificationProvider() = default;
    virtual std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan) = 0;
};

class IStateMerger {
public:
    virtual ~IStateMerger() = default;
    virtual void MergeFeatureInstanceStates(StarTournamentInstanceCustomData& toMerge, const StarTournamentInstanceCustomData* current,
                                            const StarTournamentInstanceCustomData* cloud) = 0;
};

// Participating when either copy takes part; the claimed goals are the larger count of the two,
// as the manager merges into a fresh record and a lower count would grant reached goals again.
class StateMerger final : public IStateMerger {
public:
    void MergeFeatureInstanceStates(StarTournamentInstanceCustomData& toMerge, const StarTournamentInstanceCustomData* current,
                                    const StarTournamentInstanceCustomData* cloud) override;
};

class IStarTournamentFeatureHandler
    : public FM::FeatureTypeHandler<StarTournamentInstanceCustomData, StarTournamentMetaData, FM::FeatureTypeCustomData>,
      public FM::IFeatureNotifications,
      public FM::IEndPreviousFeature {};

class StarTournamentFeatureHandler final : public IStarTournamentFeatureHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.StarTournamentFeatureHandler";
    static constexpr const char* FEATURE_TYPE_ID = "star-tournament";
    static constexpr const char* DisplayName = "Star Tournament";
    static void Describe(core::reflection::Registry& registry);

    StarTournamentFeatureHandler(std::shared_ptr<IStateMerger> stateMerger, std::shared_ptr<StarTournamentConfigGetter> config,
                                 std::shared_ptr<IStarTournamentNotificationProvider> notificationProvider);

    std::shared_ptr<StarTournamentInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<StarTournamentInstanceCustomData>();
    }
    std::shared_ptr<FM::FeatureTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<FM::FeatureTypeCustomData>(); }
    void MergeFeatureInstanceStates(StarTournamentInstanceCustomData& toMerge, const StarTournamentInstanceCustomData* current,
                                    const StarTournamentInstanceCustomData* cloud) override {
        stateMerger->MergeFeatureInstanceStates(toMerge, current, cloud);
    }
    // The module keeps nothing per type.
    void MergeFeatureTypeState(FM::FeatureTypeCustomData&, const FM::FeatureTypeCustomData*, const FM::FeatureTypeCustomData*) override {}
    // Ends the instance at Unix time 1, so it counts as ended from now on.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& activatedFeatureInstanceData) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return FEATURE_TYPE_ID; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    // 0 → 1 hands the table back; every other step throws RuntimeTools::NotSupportedError.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;
    void EndPreviousInstanceOfFeature(const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) override {}
    // Read from the section on every call.
    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override;
    std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan, const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) override {
        return notificationProvider->GetNotificationText(timeSpan);
    }

private:
    std::shared_ptr<IStateMerger> stateMerger;
    std::shared_ptr<StarTournamentConfigGetter> config;
    std::shared_ptr<IStarTournamentNotificationProvider> notificationProvider;
};

}  // namespace VantrelModules::StarTournament
