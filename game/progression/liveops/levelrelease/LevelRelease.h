// The level release: a live feature ("level-release") names the highest main-map human number
// released so far; the type data keeps the highest number ever seen, so the cap never shrinks, and
// the main progression reads it through MainProgressionLevelAmountProvider.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "game/levels/LevelProxy.h"
#include "game/progression/mainlevels/LevelAmount.h"
#include "services/liveops/features/manager/FeatureActivationBase.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::LevelRelease {

namespace FM = VantrelModules::FeatureManager;

struct LevelReleaseFeatureMetaData : FM::FeatureMetaData {
    static constexpr std::string_view QualifiedName = "VantrelModules.LevelRelease.LevelReleaseFeatureMetaData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t MaxAvailableHumanNumber = 0;  // "maxAvailableHumanNumber"
};

struct LevelReleaseTypeCustomData : FM::FeatureTypeCustomData {
    static constexpr std::string_view QualifiedName = "VantrelModules.LevelRelease.LevelReleaseTypeCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t LastKnownMaxAvailableHumanLevelNumber = 0;  // "hln"
};

using LevelReleaseHandlerBase = FM::FeatureTypeHandler<FM::FeatureInstanceCustomData, LevelReleaseFeatureMetaData, LevelReleaseTypeCustomData>;

class ILevelReleaseFeatureHandler : public LevelReleaseHandlerBase {};

class LevelReleaseFeatureHandler final : public ILevelReleaseFeatureHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LevelRelease.LevelReleaseFeatureHandler";
    static constexpr const char* Type = "level-release";
    static constexpr const char* DisplayName = "Level Release \xF0\x9F\x97\x93";  // U+1F5D3
    static constexpr const char* VersionNote = "Now uses Human Number instead of Dot Index for determining the highest level.";
    static constexpr const char* UnexpectedMetaDataMessage = "Current meta data did not contain expected data";
    static void Describe(core::reflection::Registry& registry);

    // The manager owns its handlers and outlives them.
    LevelReleaseFeatureHandler(std::shared_ptr<levels::ILevelDatabaseGetter> mainLevelDatabaseGetter, FM::IFeatureManager& featureManager)
        : mainLevelDatabaseGetter(std::move(mainLevelDatabaseGetter)), featureManager(featureManager) {}

    std::shared_ptr<FM::FeatureInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<FM::FeatureInstanceCustomData>();
    }
    std::shared_ptr<LevelReleaseTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<LevelReleaseTypeCustomData>(); }
    void MergeFeatureInstanceStates(FM::FeatureInstanceCustomData&, const FM::FeatureInstanceCustomData*,
                                    const FM::FeatureInstanceCustomData*) override {}
    // The larger "hln" of the two copies.
    void MergeFeatureTypeState(LevelReleaseTypeCustomData& toMerge, const LevelReleaseTypeCustomData* current,
                               const LevelReleaseTypeCustomData* cloud) override;
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& activatedFeatureInstanceData) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return Type; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 3; }
    // 0→1 and 1→2 pass through; 2→3 turns "maxAvailableLevel" (a dot index) into
    // "maxAvailableHumanNumber". std::runtime_error for a version-2 table with neither key,
    // RuntimeTools::NotSupportedError for any other pair.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;

    // The human number of the main database's level at that dot index.
    int GetHumanNumberForLevelIndex(int index) const;

private:
    std::shared_ptr<levels::ILevelDatabaseGetter> mainLevelDatabaseGetter;
    FM::IFeatureManager& featureManager;
};

// The level release's activation; also an FM::IFeatureActivation (LevelReleaseFeatureActivation).
class ILevelReleaseFeatureActivation {
public:
    using InstancePtr = std::shared_ptr<FM::ActivatedFeatureInstanceData>;
    virtual ~ILevelReleaseFeatureActivation() = default;
    virtual void RefreshFeatureState() = 0;
    virtual engine::EventView<InstancePtr> FeatureActivated() = 0;
    virtual engine::EventView<InstancePtr> FeatureDeactivated() = 0;
};

class LevelReleaseFeatureActivation final : public FM::FeatureActivationBase<LevelReleaseFeatureMetaData>,
                                            public ILevelReleaseFeatureActivation {
public:
    using InstancePtr = FM::IFeatureActivation::InstancePtr;
    LevelReleaseFeatureActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                                  std::shared_ptr<Vantrel::IUserSettings> userSettings);

    // Deactivates an instance whose time is up, else activates an offered one.
    void RefreshFeatureState() override;
    bool FeatureEnabled() override { return true; }
    engine::EventView<InstancePtr> FeatureActivated() override { return FeatureActivationBase::FeatureActivated(); }
    engine::EventView<InstancePtr> FeatureDeactivated() override { return FeatureActivationBase::FeatureDeactivated(); }

protected:
    std::int32_t LocalFeatureDuration() override { return 0; }
    bool ShouldActivateFeatureInternal(const std::shared_ptr<LevelReleaseFeatureMetaData>&) override { return true; }
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    void SetupFeatureInstance(const InstancePtr&) override { userSettings->SaveLocalSettings(); }

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

class ILevelReleaseFeatureDataProvider {
public:
    virtual ~ILevelReleaseFeatureDataProvider() = default;
    // None when the manager holds no type data of this class.
    virtual std::shared_ptr<LevelReleaseTypeCustomData> GetTypeCustomData() = 0;
    // The activated instance's metadata; none without one.
    virtual std::shared_ptr<LevelReleaseFeatureMetaData> GetFeatureMetaData() = 0;
};

class LevelReleaseFeatureDataProvider final : public ILevelReleaseFeatureDataProvider {
public:
    LevelReleaseFeatureDataProvider(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> featureHandler)
        : featureManager(std::move(featureManager)), featureHandler(std::move(featureHandler)) {}
    std::shared_ptr<LevelReleaseTypeCustomData> GetTypeCustomData() override;
    std::shared_ptr<LevelReleaseFeatureMetaData> GetFeatureMetaData() override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<FM::IFeatureTypeHandler> featureHandler;
};

class ILevelRelease {
public:
    virtual ~ILevelRelease() = default;
    // "hln"; 0 without type data.
    virtual int GetMaxAvailableHumanNumber() = 0;
    virtual void UpdateMaxAvailableHumanNumber() = 0;
};

// Raises "hln" on every activation of the feature; a lower released number never lowers it.
class LevelRelease final : public ILevelRelease {
public:
    LevelRelease(std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<ILevelReleaseFeatureDataProvider> featureDataProvider,
                 ILevelReleaseFeatureActivation& activation);
    int GetMaxAvailableHumanNumber() override;
    void UpdateMaxAvailableHumanNumber() override;

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<ILevelReleaseFeatureDataProvider> featureDataProvider;
    engine::Subscription activated;
};

class ILevelReleaseSyncEventProvider {
public:
    virtual ~ILevelReleaseSyncEventProvider() = default;
    // A moment at which the feature state may change under the player.
    virtual engine::EventView<> SafeToSync() = 0;
};

// Refreshes the feature state at every safe moment.
class LevelReleaseActivationRefresher final {
public:
    LevelReleaseActivationRefresher(std::shared_ptr<ILevelReleaseFeatureActivation> activation, ILevelReleaseSyncEventProvider& syncEvents);

private:
    std::shared_ptr<ILevelReleaseFeatureActivation> activation;
    engine::Subscription safeToSync;
};

// The main progression's release cap: the level release's "hln".
class MainProgressionLevelAmountProvider final : public PuzzleGame::MainLevels::ILevelAmountProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LevelRelease.MainProgressionLevelAmountProvider";
    explicit MainProgressionLevelAmountProvider(std::shared_ptr<ILevelRelease> levelRelease) : levelRelease(std::move(levelRelease)) {}
    int GetMaxAvailableHumanNumber() override { return levelRelease->GetMaxAvailableHumanNumber(); }

private:
    std::shared_ptr<ILevelRelease> levelRelease;
};

}  // namespace VantrelModules::LevelRelease
