// The hot streak: the "hot-streak" feature type and its model. While a run is active, every main
// level completed for the first time adds a win and every main level played and not completed
// (lost, or left after a move) sets the streak back to 0; the streak places the player in a tier
// whose bonus boosters every main level starts with. The first run of every player is a local
// one, started on the device; scheduled runs come only after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/reflection/fwd.h"
#include "game/mapevents/base/LevelEndedHooks.h"
#include "game/mapevents/hotstreak/HotStreakData.h"
#include "game/screens/placements/MapPopupManager.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"

namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::FeatureManager {
class IFeatureManager;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class ILevelAttempt;
class IPlayFlowEvents;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying

namespace VantrelModules::PuzzleGame::HotStreak {

namespace FM = VantrelModules::FeatureManager;
using Data::HotStreakConfig;
using Data::HotStreakInstanceCustomData;
using Data::HotStreakMetaData;
using Data::HotStreakTier;
using Data::HotStreakTypeCustomData;
using Data::ItemAmount;

// What the game supplies.
// Port: filled by HotStreakProvider (HotStreakProvider.h); stand-in: tests/game/mapevents/hotstreak/HotStreakFakes.h.
class IHotStreakProvider {
public:
    virtual ~IHotStreakProvider() = default;
    // The section as it is now; a missing one reads as switched off with no tiers.
    virtual HotStreakConfig Config() = 0;
    virtual std::string GetTextForNotification(const runtime::util::TimeSpan& timeSpan,
                                               const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) = 0;
    // Ends when the progress view has closed.
    virtual Fibers::Coroutine ShowProgressViewAndWait() = 0;
};

struct HotStreakServices {
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<IHotStreakProvider> provider;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // The human number of the farthest unlocked main level.
    std::function<int()> farthestUnlockedLevelHumanNumber;
};

// Lifetime: the feature manager keeps the handler for the run; the handler holds it weakly, and
// the play flows' hooks and the popups hold the handler weakly.
class HotStreakManager final : public FM::FeatureTypeHandler<HotStreakInstanceCustomData, HotStreakMetaData, HotStreakTypeCustomData>,
                               public FM::IFeatureNotifications,
                               public std::enable_shared_from_this<HotStreakManager> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.HotStreakManager";
    static constexpr const char* DisplayName = "Hot Streak ";
    static constexpr const char* VersionDescription =
        "Use Tiers to define the tiers of rewards, and how many wins are required to reach those tiers.";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument naming the first missing service. Joins every core play flow from now
    // on and registers the start, progress and session popups, in that order, with `mapPopups`.
    static std::shared_ptr<HotStreakManager> Create(HotStreakServices services, placements::IMapPopupManager& mapPopups);
    // Use Create; public for make_shared.
    explicit HotStreakManager(HotStreakServices services);

    // The handler's side.
    std::shared_ptr<HotStreakInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<HotStreakInstanceCustomData>();
    }
    std::shared_ptr<HotStreakTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<HotStreakTypeCustomData>(); }
    // The larger streak. A reset on one device is thus undone by a longer streak in the cloud copy.
    void MergeFeatureInstanceStates(HotStreakInstanceCustomData& toMerge, const HotStreakInstanceCustomData* current,
                                    const HotStreakInstanceCustomData* cloud) override;
    void MergeFeatureTypeState(HotStreakTypeCustomData& toMerge, const HotStreakTypeCustomData* current,
                               const HotStreakTypeCustomData* cloud) override;
    // Sets the activation stamp to −1 and saves: the time rules end the run from there.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    // Ends a run with less than 1 second left.
    void FadeToBlack() override;
    std::string FeatureType() const override { return std::string(Data::kFeatureType); }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    // std::logic_error: there is no older version to come from.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;
    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override;
    std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                    const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) override;

    // What the rest of the game reads.
    // Switched on and an instance running.
    bool IsHotStreakActive() const;
    // The running instance's streak; 0 while not active.
    int Progress() const;
    // Only while active: keeps the previous streak and marks the progress popup due when the
    // streak changed and is not past MaxWins.
    void SetProgress(int value);
    // RequiredWins of the last tier; 0 without tiers.
    int MaxWins() const;
    // The current tier's bonuses; empty while not active, so a tier of 0 wins gives nothing from
    // a switched-off feature.
    std::vector<ItemAmount> CurrentTierBonus() const;
    // Stabilised seconds left to the run's end; −1 without a run.
    int SecondsLeft() const;
    bool IsLocalFeature() const;
    // The section's tiers for the local run, the metadata's for a scheduled one, none without a run.
    std::vector<HotStreakTier> GetTiers() const;
    // The last tier whose RequiredWins the streak reaches; −1 below the first.
    int CurrentTierIndex() const;
    HotStreakTier CurrentTier() const;
    // Empty outside the tiers.
    std::vector<ItemAmount> GetBonusForTier(int tierIndex) const;
    bool ProgressChanged() const { return progressChanged_; }
    int PreviousProgress() const { return previousProgress_; }

    void IncreaseProgress(int levelNumber);
    void ResetProgress(int levelNumber);
    // Counts first completions of main levels and resets on main levels played and not completed.
    void LevelPlayed(const PuzzleCore::LevelPlaying::ILevelAttempt& levelAttempt);

    bool ShouldActiveLocalHotStreak() const;
    bool ShouldActivateHotStreak() const;
    // The local run for the section's duration (and the flag that it was started), or the
    // scheduled one. Checks nothing again.
    void ActivateHotStreak(bool local);
    bool ShouldDeactivateHotStreak() const;
    void DeactivateHotStreak();
    // Shows the progress view, then clears ProgressChanged. The manager must outlive it.
    Fibers::Coroutine ShowProgressViewAndWait();
    // The time left as the views show it, "Ended" at 0.
    std::string GetTimeRemainingForHotStreakAsString() const;

    HotStreakConfig Config() const;

private:
    std::shared_ptr<FM::ActivatedFeatureInstanceData> Active() const;
    std::shared_ptr<HotStreakInstanceCustomData> ActiveData() const;
    std::shared_ptr<HotStreakTypeCustomData> TypeData() const;
    std::string ActiveId() const;
    static Fibers::Coroutine ShowAndClear(std::weak_ptr<HotStreakManager> self);

    HotStreakServices services_;
    std::weak_ptr<FM::IFeatureManager> featureManager_;
    std::weak_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::weak_ptr<Vantrel::IUserSettings> userSettings_;
    std::unique_ptr<MapEvents::LevelEndedHooks> levelEnded_;
    bool progressChanged_ = false;
    int previousProgress_ = 0;
};

namespace Popups {

// The three map popups; the popup configuration places them by class name.
class HotStreakPopup : public placements::IMapPopup {
public:
    explicit HotStreakPopup(std::weak_ptr<HotStreakManager> manager) : manager_(std::move(manager)) {}

protected:
    std::weak_ptr<HotStreakManager> manager_;
};

// Starts a run: the local one first, later a scheduled one; the step activates without checking again.
class HotStreakStartPopup final : public HotStreakPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Popups.HotStreakStartPopup";
    using HotStreakPopup::HotStreakPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

// Shows the streak at the session's start while a run is active.
class HotStreakSessionPopup final : public HotStreakPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Popups.HotStreakSessionPopup";
    using HotStreakPopup::HotStreakPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

// Shows the streak after it changed.
class HotStreakProgressPopup final : public HotStreakPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Popups.HotStreakProgressPopup";
    using HotStreakPopup::HotStreakPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

}  // namespace Popups

// The data, the events, the handler and the popups.
void RegisterHotStreakTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::HotStreak
