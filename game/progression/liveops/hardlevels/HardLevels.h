// Hard levels: a live feature ("hard-levels") marks a range of main-map human numbers hard for a
// while. The activation decides when a scheduled instance starts (the player is at or before the
// range's end), when it ends silently (the player never reached the range) and with a message
// (completed or expired), and HardLevels answers whether a level is hard.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelProxy.h"
#include "game/progression/mainlevels/IHardLevels.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "runtime/util/time/DateTime.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::HardLevels {

namespace FM = VantrelModules::FeatureManager;

struct HardLevelRange {
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.HardLevelRange";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t FromHumanNumber = 0;  // inclusive
    std::int32_t ToHumanNumber = 0;    // inclusive
};

struct HardLevelsMetaData : FM::FeatureMetaData {
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.HardLevelsMetaData";
    static void Describe(core::reflection::Registry& registry);
    // The analytics descriptor of the levels' root database: "main" for the main map.
    std::string LevelDatabaseContext;
    HardLevelRange LevelRange;
    bool ShowInfoViews = false;
};

struct HardLevelsInstanceCustomData : FM::FeatureInstanceCustomData {
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.HardLevelsInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    bool ShowedStartedPopup = false;
};

enum class RangeMatchFilter : std::int32_t { Any = 0, Start = 1, End = 2 };
enum class EventState : std::int32_t { None = 0, Started = 1, Reminder = 2, Completed = 3, Expired = 4 };

using HardLevelsHandlerBase = FM::FeatureTypeHandler<HardLevelsInstanceCustomData, HardLevelsMetaData, FM::FeatureTypeCustomData>;

class IHardLevelsFeatureTypeHandler : public HardLevelsHandlerBase {};

class HardLevelsFeatureHandler final : public IHardLevelsFeatureTypeHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.HardLevelsFeatureHandler";
    static constexpr const char* Type = "hard-levels";
    static constexpr const char* DisplayName = "Hard Levels \xE2\x98\xA0";  // U+2620
    static constexpr const char* VersionNote = "Now supports setting hard levels range using human numbers.";
    static constexpr const char* UnexpectedMetaDataMessage = "Current meta data did not contain expected data";
    // Main-map feature, display name and version note.
    static void Describe(core::reflection::Registry& registry);

    explicit HardLevelsFeatureHandler(std::shared_ptr<levels::ILevelDatabaseGetter> mainLevelDatabaseGetter)
        : mainLevelDatabaseGetter(std::move(mainLevelDatabaseGetter)) {}

    std::shared_ptr<HardLevelsInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<HardLevelsInstanceCustomData>();
    }
    std::shared_ptr<FM::FeatureTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<FM::FeatureTypeCustomData>(); }
    // The started popup counts as shown when either copy showed it.
    void MergeFeatureInstanceStates(HardLevelsInstanceCustomData& toMerge, const HardLevelsInstanceCustomData* current,
                                    const HardLevelsInstanceCustomData* cloud) override;
    void MergeFeatureTypeState(FM::FeatureTypeCustomData&, const FM::FeatureTypeCustomData*, const FM::FeatureTypeCustomData*) override {}
    // Ends the instance at Unix time 1, which makes it due for deactivation.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& activatedFeatureInstanceData) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return Type; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    std::int32_t MetaDataVersion() const override { return 3; }
    // 1→2 takes the first of "levelRanges" as dot indexes; 2→3 turns them into human numbers.
    // std::runtime_error for a version-1 table without either range; NotSupportedError otherwise.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;

    int GetHumanNumber(int index) const;

private:
    std::shared_ptr<levels::ILevelDatabaseGetter> mainLevelDatabaseGetter;
};

// One activated instance seen through its handler.
class IActivationData {
public:
    virtual ~IActivationData() = default;
    virtual HardLevelRange GetLevelRange() const = 0;
    virtual bool ShouldShownInfoViews() const = 0;
    virtual bool HasShowedStartedPopup() const = 0;
};

class ActivationData final : public IActivationData {
public:
    ActivationData(std::shared_ptr<HardLevelsMetaData> metaData, std::shared_ptr<HardLevelsInstanceCustomData> instanceData,
                   std::shared_ptr<FM::ActivatedFeatureInstanceData> instance)
        : metaData(std::move(metaData)), instanceData(std::move(instanceData)), instance(std::move(instance)) {}
    HardLevelRange GetLevelRange() const override { return metaData->LevelRange; }
    bool ShouldShownInfoViews() const override { return metaData->ShowInfoViews; }
    bool HasShowedStartedPopup() const override { return instanceData && instanceData->ShowedStartedPopup; }
    const std::shared_ptr<FM::ActivatedFeatureInstanceData>& Instance() const { return instance; }

private:
    std::shared_ptr<HardLevelsMetaData> metaData;
    std::shared_ptr<HardLevelsInstanceCustomData> instanceData;
    std::shared_ptr<FM::ActivatedFeatureInstanceData> instance;
};

// When an instance expires. An instance without an end (its end at 0 or below, or past the
// calendar) has no date: `date` is then none, and no arithmetic may be done with it.
struct HardLevelsExpiry {
    std::optional<runtime::util::DateTime> date;
    bool HasEnd() const { return date.has_value(); }
};

class IHardLevelsActivation {
public:
    virtual ~IHardLevelsActivation() = default;
    virtual engine::EventView<> OnHardLevelsChanged() = 0;
    virtual void Deactivate() = 0;
    // Completed ends the instance whose range ends at the level, Expired the one covering it;
    // std::logic_error for any other state.
    virtual void DeactivateHardLevels(const levels::LevelProxy& levelProxy, EventState eventState) = 0;
    virtual bool IsFeatureExpired(const levels::LevelProxy& levelProxy) = 0;
    // The started popup was shown: the instance's duration counts from now; saved.
    virtual void MarkHardlLevelAsActivated(const levels::LevelProxy& levelProxy) = 0;
    virtual std::shared_ptr<IActivationData> GetActivationDataForLevelInRange(const levels::LevelProxy& levelProxy,
                                                                             RangeMatchFilter matchFilter) = 0;
    // True also when no instance covers the level.
    virtual bool ShouldDeactivate(const levels::LevelProxy& levelProxy) = 0;
    virtual void RefreshFeatures() = 0;
    // 1970-01-01 when no instance covers the level.
    virtual HardLevelsExpiry GetExpirationDateForHardLevels(const levels::LevelProxy& levelProxy) = 0;
};

class HardLevelsActivation final : public IHardLevelsActivation {
public:
    static constexpr const char* WrongStateMessage = "Hard levels should only deactivate due to completion or expiration";

    // The manager owns the handler and outlives this object.
    HardLevelsActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<HardLevelsFeatureHandler> handler,
                         std::shared_ptr<Vantrel::IUserSettings> userSettings,
                         std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression);

    engine::EventView<> OnHardLevelsChanged() override { return onHardLevelsChanged; }
    void Deactivate() override;
    void DeactivateHardLevels(const levels::LevelProxy& levelProxy, EventState eventState) override;
    bool IsFeatureExpired(const levels::LevelProxy& levelProxy) override;
    void MarkHardlLevelAsActivated(const levels::LevelProxy& levelProxy) override;
    std::shared_ptr<IActivationData> GetActivationDataForLevelInRange(const levels::LevelProxy& levelProxy,
                                                                     RangeMatchFilter matchFilter) override;
    bool ShouldDeactivate(const levels::LevelProxy& levelProxy) override;
    void RefreshFeatures() override;
    HardLevelsExpiry GetExpirationDateForHardLevels(const levels::LevelProxy& levelProxy) override;

    // Activates every offered instance whose range ends at or after the farthest unlocked level.
    bool TryActivate();
    // Ends instances due to end whose range the player never reached; see the .cpp for the stop.
    bool TryDeactivateSilently();

private:
    std::shared_ptr<ActivationData> Match(const levels::LevelProxy& levelProxy, RangeMatchFilter matchFilter);
    std::shared_ptr<HardLevelsMetaData> MetaDataOf(const FM::ActivatedFeatureInstanceData& instance);

    engine::Event<> onHardLevelsChanged;
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<HardLevelsFeatureHandler> handler;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
};

class HardLevels final : public IHardLevels {
public:
    explicit HardLevels(std::shared_ptr<IHardLevelsActivation> activation);
    engine::EventView<> OnHardLevelsChanged() override { return onHardLevelsChanged; }
    bool IsLevelHard(const levels::LevelProxy& levelProxy) override;

private:
    std::shared_ptr<IHardLevelsActivation> activation;
    engine::Event<> onHardLevelsChanged;
    engine::Subscription relay;
};

// Held weakly: the level databases keep their difficulty modifiers, and the hard levels reach the
// databases through the feature manager's handler, so a strong hold would keep the run's feature
// manager alive past the run. Once the hard levels are gone, no level is hard.
class HardLevelsLevelDifficultyModifier final : public levels::ILevelDifficultyModifier {
public:
    explicit HardLevelsLevelDifficultyModifier(const std::shared_ptr<IHardLevels>& hardLevels) : hardLevels(hardLevels) {}
    bool IsLevelHard(const levels::LevelProxy& level) const override {
        const auto levels = hardLevels.lock();
        return levels && levels->IsLevelHard(level);
    }

private:
    std::weak_ptr<IHardLevels> hardLevels;
};

}  // namespace VantrelModules::HardLevels
