// The "treasure-hunt" feature type and the hub every other part of the hunt asks: the active
// instance's progress and time, the level set the instance plays, the texts, the chest's claim,
// and the switch to the hunt's map.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/reflection/fwd.h"
#include "game/levels/LevelProxy.h"
#include "game/levels/MapIdentifier.h"
#include "game/mapevents/treasurehunt/TreasureHuntData.h"
#include "game/mapevents/treasurehunt/TreasureHuntPorts.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace Vantrel {
class IUserSettings;
}
namespace levels {
class ILevelDatabaseCollection;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IPlayFlowFactory;
}
namespace VantrelModules::SagaCore {
class IMapFacade;
}
namespace screens {
class IFlowStack;
class IFullScreenManager;
}  // namespace screens

namespace VantrelModules::PuzzleGames::TreasureHunt {

class TreasureHuntLevelDatabase;

// The set an instance plays among `setCount`: the 1-based override when it names a set, else the
// id's hash taken as unsigned modulo the count; -1 when there is no set.
int ChooseLevelSet(std::int32_t overrideIndex, const std::string& instanceId, int setCount);

struct TreasureHuntServices {
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<TreasureHuntConfig>> config;
    std::shared_ptr<ITreasureHuntProvider> provider;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<IRewardFlow> rewardFlow;
    std::shared_ptr<ITreasureHuntViews> views;
    // The map flow's; optional (a run without the hunt's map opens nothing). Held weakly: they
    // live for the run, and what they hold leads back to the feature manager.
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
    std::shared_ptr<SagaCore::IMapFacade> mapFacade;
    // Both live for the whole run and outlive the manager.
    screens::IFullScreenManager* fullScreenManager = nullptr;
    screens::IFlowStack* flowStack = nullptr;
    ClientErrorReporter reportClientError;
};

// Lifetime: the feature manager keeps the handler for the run and outlives it (held by reference
// as every handler does); everything else holds the handler weakly or finds it anew.
class TreasureHuntManager final
    : public FM::FeatureTypeHandler<TreasureHuntInstanceCustomData, TreasureHuntMetaData, FM::FeatureTypeCustomData>,
      public FM::IFeatureNotifications,
      public std::enable_shared_from_this<TreasureHuntManager> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntManager";
    static constexpr const char* DisplayName = "Treasure Hunt";
    static constexpr const char* VersionDescription = "Use levelSetOverrideIndex to select level sequence to use for treasure hunt";
    static constexpr std::int32_t kMetaDataVersion = 3;
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument naming the first missing service (the map's may be absent).
    explicit TreasureHuntManager(TreasureHuntServices services);

    // The handler's side.
    std::shared_ptr<TreasureHuntInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<TreasureHuntInstanceCustomData>();
    }
    std::shared_ptr<FM::FeatureTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<FM::FeatureTypeCustomData>(); }
    // The farther progress; a claim on either side stays claimed.
    void MergeFeatureInstanceStates(TreasureHuntInstanceCustomData& toMerge, const TreasureHuntInstanceCustomData* current,
                                    const TreasureHuntInstanceCustomData* cloud) override;
    void MergeFeatureTypeState(FM::FeatureTypeCustomData&, const FM::FeatureTypeCustomData*, const FM::FeatureTypeCustomData*) override {}
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return std::string(kFeatureType); }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return kMetaDataVersion; }
    // 0→1 keeps the table; 1→2 and 2→3 give a new metadata's table; std::logic_error otherwise.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;
    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override { return Config().FeatureNotificationSettings; }
    std::string GetNotificationText(const runtime::util::TimeSpan& timeLeft, const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;

    // What the hunt's flows, popups and views read.
    // The section as it is now; a missing one reads as switched off.
    TreasureHuntConfig Config() const;
    FM::IFeatureManager& GetFeatureManager() const { return featureManager_; }
    std::shared_ptr<FM::ActivatedFeatureInstanceData> ActiveInstance() const;
    std::shared_ptr<TreasureHuntInstanceCustomData> CustomData() const;
    std::shared_ptr<TreasureHuntMetaData> MetaData() const;
    // -1 without an active instance.
    int FarthestCompletedLevel() const;
    int SecondsLeft() const;
    // An instance runs and its chest is not claimed.
    bool IsActive() const;
    levels::MapIdentifier GetFinalMapIdentifier() const;
    // None when the collection has no hunt database for the map identifier.
    std::shared_ptr<TreasureHuntLevelDatabase> LevelDatabase() const;
    // The first set's gate levelCount; 0 without a database or gate metadata.
    int LevelCount() const;
    int LevelsLeft() const { return LevelCount() - FarthestCompletedLevel() - 2; }
    levels::LevelProxy GetNextLevel() const;
    levels::LevelProxy GetLevel(int levelIndex) const;
    // The set the active instance plays in a database of `setCount` sets; 0 without an instance,
    // -1 without sets.
    int ChosenSet(int setCount) const;
    std::string TimeLeftAsText() const;
    // Moves the progress to the proxy's index and saves.
    void LevelCompleted(const levels::LevelProxy& proxy);
    void Save();
    // The provider's fresh level result.
    std::shared_ptr<levels::ILevelAccomplishment> NewLevelAccomplishment() const { return services_.provider->NewLevelAccomplishment(); }

    // Activates `offer` unless it can no longer be activated or the hunt's database for its map
    // has no level set (a client error); the new instance, or none.
    std::shared_ptr<FM::ActivatedFeatureInstanceData> TryActivate(const FM::IFeatureManager::FeatureDataPtr& offer);
    void DeactivateFeature();
    // The chest: marks it claimed and saves before the grant, grants and shows it, and deactivates
    // the hunt when left, also when the fiber is terminated. A claimed chest is not paid again.
    // The manager must outlive it.
    [[nodiscard]] Fibers::Coroutine ClaimReward();
    [[nodiscard]] Fibers::Coroutine ShowEventStartView(bool startSessionPopup);
    [[nodiscard]] Fibers::Coroutine ShowEventEndedView();
    ITreasureHuntViews& Views() const { return *services_.views; }
    // Pushes a new map flow; nothing without the map's services or an active instance.
    void SwitchToTreasureHuntMapView();
    bool CanOpenMap() const { return !mapFacade_.expired() && services_.fullScreenManager && services_.flowStack && !playFlowFactory_.expired(); }
    screens::IFlowStack* FlowStack() const { return services_.flowStack; }

private:
    static Fibers::Coroutine Claim(std::shared_ptr<TreasureHuntManager> self);
    std::shared_ptr<TreasureHuntLevelDatabase> LevelDatabaseFor(const levels::MapIdentifier& map) const;

    FM::IFeatureManager& featureManager_;
    TreasureHuntServices services_;
    std::weak_ptr<Vantrel::IUserSettings> userSettings_;
    std::weak_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory_;
    std::weak_ptr<SagaCore::IMapFacade> mapFacade_;
};

// The hunt's stored classes and its handler, for the type registry.
void RegisterTreasureHuntTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
