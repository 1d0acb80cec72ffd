// The "one-life-challenge" feature type and the hub every other part of the challenge asks: the
// active instance's progress through its chain, its time, the chain the instance plays, the
// texts, the prize's claim. A run climbs a chain of levels one try each; a loss sends it back to
// the chain's first level, and the last level pays the prize once and ends the run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/reflection/fwd.h"
#include "game/levels/LevelProxy.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeData.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace Vantrel {
class IUserSettings;
}
namespace levels {
class ILevelDatabaseCollection;
}

namespace Fablewick {

class OneLifeChallengeLevelDatabase;

// What the challenge asks of the game: the prize's grant and the views it shows, each coroutine
// running to the end of what it shows, and the notification text.
// Port: filled by OneLifeChallengeManagerProvider (views/OneLifeChallengeManagerProvider.h);
// stand-in: tests/game/sidefeatures/onelifechallenge/OneLifeChallengeFakes.h (RecordingProvider).
class IOneLifeChallengeProvider {
public:
    virtual ~IOneLifeChallengeProvider() = default;
    virtual Fibers::Coroutine ClaimReward() = 0;
    virtual Fibers::Coroutine ShowEventStartView() = 0;
    virtual Fibers::Coroutine ShowEventStartSessionView() = 0;
    virtual Fibers::Coroutine ShowEventEndedView() = 0;
    virtual Fibers::Coroutine ShowLevelResultView() = 0;
    virtual std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                            const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) = 0;
};

// The chain an instance plays among `chainCount`: the id's text hash taken as unsigned modulo the
// count (a negated INT_MIN would stay negative); -1 without chains.
int ChooseChain(const std::string& instanceId, int chainCount);

using ClientErrorReporter = std::function<void(const std::string& errorName, const std::string& detail)>;

struct OneLifeChallengeServices {
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<IOneLifeChallengeProvider> provider;
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<OneLifeChallengeConfig>> config;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // The human number of the farthest unlocked main level (the start popup's requirement).
    std::function<int()> farthestUnlockedLevelHumanNumber;
    // None: the engine log.
    ClientErrorReporter reportClientError;
};

// Lifetime: the feature manager keeps the handler for the run and outlives it (held by reference
// as every handler does); everything else holds the handler weakly or finds it anew.
class OneLifeChallengeManager final
    : public FM::FeatureTypeHandler<OneLifeChallengeInstanceCustomData, FM::FeatureMetaData, FM::FeatureTypeCustomData>,
      public FM::IFeatureNotifications,
      public std::enable_shared_from_this<OneLifeChallengeManager> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.OneLifeChallengeManager";
    static constexpr const char* DisplayName = "One Life Challenge \U0001F494";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument naming the first missing service: "featureManager", then "provider".
    explicit OneLifeChallengeManager(OneLifeChallengeServices services);

    // The handler's side.
    std::shared_ptr<OneLifeChallengeInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<OneLifeChallengeInstanceCustomData>();
    }
    std::shared_ptr<FM::FeatureTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<FM::FeatureTypeCustomData>(); }
    // The newer revision wins, even with less progress (a reset beats an older, farther climb);
    // equal revisions keep the farther progress; a claim on either side stays claimed.
    void MergeFeatureInstanceStates(OneLifeChallengeInstanceCustomData& toMerge, const OneLifeChallengeInstanceCustomData* current,
                                    const OneLifeChallengeInstanceCustomData* cloud) override;
    void MergeFeatureTypeState(FM::FeatureTypeCustomData&, const FM::FeatureTypeCustomData*, const FM::FeatureTypeCustomData*) override {}
    // Sets the activation stamp to -1.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return std::string(kOneLifeChallengeFeatureType); }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 0; }
    // std::logic_error: there is no other version.
    VantrelModules::JSON::HashtablePtr UpgradeMetaData(VantrelModules::JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;
    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override { return Config().FeatureNotificationSettings; }
    std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                    const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) override;

    // What the challenge's flows, popups and views read.
    // The section as it is now; a missing one reads as switched off.
    OneLifeChallengeConfig Config() const;
    FM::IFeatureManager& GetFeatureManager() const { return featureManager_; }
    IOneLifeChallengeProvider& Provider() const { return *services_.provider; }
    int FarthestUnlockedLevelHumanNumber() const;
    std::shared_ptr<FM::ActivatedFeatureInstanceData> ActiveInstance() const;
    std::shared_ptr<OneLifeChallengeInstanceCustomData> CustomData() const;
    // -1 without an active instance.
    int SecondsLeft() const;
    int FarthestCompletedLevel() const;
    // Raises the revision and stores the value; nothing without an active instance.
    void SetFarthestCompletedLevel(int value);
    // Root entry 0's gate levelCount; 0 without a database or gate metadata.
    int LevelCount() const;
    int LevelsLeft() const { return LevelCount() - FarthestCompletedLevel() - 1; }
    levels::LevelProxy GetNextLevel() const;
    levels::LevelProxy GetLevel(int levelIndex) const;
    bool EventCompleted() const { return LevelCount() > 0 && FarthestCompletedLevel() == LevelCount() - 1; }
    // The last played and failed attempt's level, in memory only.
    const levels::LevelProxy& FailedLevelProxy() const { return failedLevelProxy_; }
    void SetFailedLevelProxy(levels::LevelProxy proxy) { failedLevelProxy_ = std::move(proxy); }
    bool LevelFailed() const { return failedLevelProxy_.IsValid(); }
    // An instance runs and its prize is not claimed.
    bool IsActive() const;
    // None when the collection has no challenge database.
    std::shared_ptr<OneLifeChallengeLevelDatabase> LevelDatabase() const;
    // The chain the active instance plays among `chainCount`; 0 without an instance, -1 without chains.
    int ChosenChain(int chainCount) const;
    std::string TimeLeftAsText() const;

    void LevelCompleted(const levels::LevelProxy& levelProxy);
    void ResetProgress();
    void Save();

    // Activates `offer` unless it can no longer be activated or the database has no chain (a
    // client error); the new instance, or none.
    std::shared_ptr<FM::ActivatedFeatureInstanceData> TryActivate(const FM::IFeatureManager::FeatureDataPtr& offer);
    void DeactivateFeature();
    // Marks the prize claimed and saves before the grant, runs the provider's reward flow and
    // deactivates the run when left, also when the fiber is terminated. A claimed prize is not
    // paid again. The manager must outlive it.
    [[nodiscard]] Fibers::Coroutine ClaimReward();

private:
    static Fibers::Coroutine Claim(std::shared_ptr<OneLifeChallengeManager> self);

    FM::IFeatureManager& featureManager_;
    OneLifeChallengeServices services_;
    std::weak_ptr<Vantrel::IUserSettings> userSettings_;
    levels::LevelProxy failedLevelProxy_ = levels::LevelProxy::Invalid();
};

// The challenge's stored classes and its handler, for the type registry.
void RegisterOneLifeChallengeTypes(core::reflection::Registry& registry);

}  // namespace Fablewick
