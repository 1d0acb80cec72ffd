// The endless challenge: the "endless-challenge" feature type and its model. While an instance is
// active the player plays one endless level as often as wished; the best row of the instance is
// the score of a leaderboard kept on the game web service, and the best row over all instances is
// kept beside it. The endless board and its play flow reach the model through the port they declare.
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
#include "game/levels/LevelProxy.h"
#include "game/mapevents/endless/EndlessChallengeCloud.h"
#include "game/mapevents/endless/EndlessChallengeData.h"
#include "game/mapevents/endless/EndlessChallengeLocalPersistedState.h"
#include "game/powers/endless/EndlessChallengePorts.h"
#include "game/screens/placements/MapPopupManager.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"

namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::AbTesting {
class IEndlessChallengeAbTestGroup;
}
namespace VantrelModules::FeatureManager {
class IFeatureManager;
}
namespace levels {
class ILevelDatabaseCollection;
}

namespace VantrelModules::PuzzleGames::EndlessChallenge {

namespace FM = VantrelModules::FeatureManager;
using Data::EndlessChallengeConfig;
using Data::EndlessChallengeCustomData;
using Data::EndlessChallengeInstanceCustomData;
using Data::EndlessChallengeMetaData;

// The screens the model opens. Each coroutine runs until its view has closed, unless it says otherwise.
// Port: filled by the game's endless challenge screens (game/boot/liveevents/EndlessChallengeAdapters.h); stand-in: tests/game/mapevents/endless/EndlessChallengeFakes.h.
class IEndlessChallengeViews {
public:
    virtual ~IEndlessChallengeViews() = default;
    virtual Fibers::Coroutine ShowStartPopupView() = 0;
    virtual Fibers::Coroutine ShowEndPopupView() = 0;
    // The dialog provider's progress view with the text; the close runs until it has closed.
    virtual void ShowProgressView(const std::string& text) = 0;
    virtual Fibers::Coroutine CloseProgressView() = 0;
    // The leaderboard filled with the participants (showOthers) or with the own row and the
    // not-connected note; runs until it is shown, or until it has closed with `waitUntilClosed`.
    virtual Fibers::Coroutine ShowLeaderboardView(bool showOthers, bool waitUntilClosed) = 0;
    // Pushes the endless play flow for that level onto the flow stack.
    virtual void PushPlayFlow(levels::LevelProxy level) = 0;
    // Starts a routine on the fiber pool without waiting for it.
    virtual void RunInBackground(Fibers::Coroutine routine) = 0;
};

struct EndlessChallengeServices {
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
    std::shared_ptr<IEndlessChallengeViews> views;
    std::shared_ptr<AbTesting::IEndlessChallengeAbTestGroup> abTestGroup;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // The section as it is now; none reads as switched off.
    std::function<EndlessChallengeConfig()> config;
    // The human number of the farthest unlocked main level.
    std::function<int()> farthestUnlockedLevelHumanNumber;
    // The account's cloud device and user ids while valid, else empty.
    std::function<std::string()> deviceId;
    std::function<std::string()> userId;
    // The setup's bonus infos, one per bonus type.
    std::vector<powers::EndlessChallengeBonusInfo> bonusInfos;
};

// Lifetime: the feature manager keeps the handler for the run; the handler holds it weakly, and
// the popups and the background routines hold the handler weakly or by shared_ptr.
class EndlessChallengeHandler final
    : public FM::FeatureTypeHandler<EndlessChallengeInstanceCustomData, EndlessChallengeMetaData, EndlessChallengeCustomData>,
      public FM::IFeatureNotifications,
      public powers::IEndlessChallengeHandler,
      public std::enable_shared_from_this<EndlessChallengeHandler> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.EndlessChallengeHandler";
    static constexpr const char* kNotificationText = "You only have {0} hours left to play the endless challenge!";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument naming the first missing service. Registers the start, reminder and
    // end popups, in that order, with `mapPopups`.
    static std::shared_ptr<EndlessChallengeHandler> Create(EndlessChallengeServices services, placements::IMapPopupManager& mapPopups);
    // Use Create; public for make_shared.
    explicit EndlessChallengeHandler(EndlessChallengeServices services);

    // The handler's side.
    std::shared_ptr<EndlessChallengeInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<EndlessChallengeInstanceCustomData>();
    }
    std::shared_ptr<EndlessChallengeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<EndlessChallengeCustomData>(); }
    void MergeFeatureInstanceStates(EndlessChallengeInstanceCustomData& toMerge, const EndlessChallengeInstanceCustomData* current,
                                    const EndlessChallengeInstanceCustomData* cloud) override;
    void MergeFeatureTypeState(EndlessChallengeCustomData& toMerge, const EndlessChallengeCustomData* current,
                               const EndlessChallengeCustomData* cloud) override;
    // Ends the instance at Unix time 1, so its time left reads 0, and saves.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    // Nothing: the end popup deactivates the instance.
    void FadeToBlack() override {}
    std::string FeatureType() const override { return std::string(Data::kFeatureType); }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    // std::logic_error: there is no older version to come from.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;
    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override;
    // The total hours in the general format (24, 2.5) in place of {0}.
    std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                    const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) override;

    // What the endless board and its play flow ask. Without an active instance (a merge may end it
    // while the level is played) they do nothing and give nothing.
    std::vector<powers::EndlessChallengeCheckpointData> GetCheckPointsData() const override;
    std::optional<powers::EndlessChallengeBonusInfo> GetBonusInfo(powers::EndlessChallengeBonusType type) const override;
    void TrySetHighestRow(int row) override;
    bool ShouldDeactivateFeature() const override;
    Fibers::Coroutine TryShowLeaderboard() override { return TryShowLeaderboard(true); }
    Fibers::Coroutine SubmitAndUpdateAfterPlayedLevel(std::string sessionId, powers::EndlessChallengeSessionStats stats, int rowsCleared,
                                                      powers::EndlessAttemptFigures figures) override;

    // The leaderboard flow: the end popup instead when the time is up; nothing without an active
    // instance; else submit, status, store and show. Runs until the leaderboard is shown, or
    // closed with `waitUntilClosed`. Reports whether a leaderboard was shown.
    Fibers::Coroutine TryShowLeaderboard(bool waitUntilClosed, std::shared_ptr<bool> shown = nullptr);

    // What the rest of the game reads.
    EndlessChallengeConfig Config() const;
    bool IsEndlessChallengeActive() const;
    // 0 without an active instance.
    int HighestRow() const;
    void SetHighestRow(int row);
    int AllTimeHighestRow() const;
    void SetAllTimeHighestRow(int row);
    // Stabilised seconds left to the instance's end; -1 without one.
    int SecondsLeft() const;
    std::string GetTimeRemainingForEndlessChallengeAsString() const;
    std::string DeviceId() const;
    std::string UserId() const;
    std::string ActiveInstanceId() const;

    // Level 1 of the endless database when it holds other than exactly one stub and the A/B
    // group asks for the alternative level; level 0 otherwise. None without the database.
    std::optional<levels::LevelProxy> EndlessLevel() const;
    bool ShouldActivateEndlessChallenge() const;
    // Activates the available instance and joins in the background; nothing when it cannot.
    void ActivateEndlessChallenge();
    void DeactivateEndlessChallenge();
    // Joins with the farthest unlocked level; a success replaces the stored leaderboard. The
    // handler is kept alive by the routine.
    Fibers::Coroutine Join();
    // Pushes the endless play flow when the level is an endless one.
    void StartFlow();
    void MapButtonClicked();
    // The stored participants, best row first (sorted in place).
    std::vector<Data::Entry>& GetAllParticipants();
    const Data::CloudUser* GetCloudUser(const std::string& userId);
    EndlessChallengeLocalPersistedState& PersistedState() { return persistedState_; }
    EndlessChallengeCloud& Cloud() { return *cloud_; }
    IEndlessChallengeViews& Views() const { return *services_.views; }

private:
    std::shared_ptr<FM::ActivatedFeatureInstanceData> Active() const;
    std::shared_ptr<EndlessChallengeInstanceCustomData> ActiveData() const;
    std::shared_ptr<EndlessChallengeCustomData> TypeData() const;
    std::shared_ptr<EndlessChallengeMetaData> ActiveMetaData() const;
    void SaveLocal() const;
    static Fibers::Coroutine RunLeaderboard(std::shared_ptr<EndlessChallengeHandler> self, bool waitUntilClosed, std::shared_ptr<bool> shown);
    static Fibers::Coroutine RunJoin(std::shared_ptr<EndlessChallengeHandler> self);

    EndlessChallengeServices services_;
    std::weak_ptr<FM::IFeatureManager> featureManager_;
    std::weak_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::weak_ptr<Vantrel::IUserSettings> userSettings_;
    std::unique_ptr<EndlessChallengeCloud> cloud_;
    EndlessChallengeLocalPersistedState persistedState_;
};

namespace Popups {

class EndlessChallengePopup : public placements::IMapPopup {
public:
    explicit EndlessChallengePopup(std::weak_ptr<EndlessChallengeHandler> handler) : handler_(std::move(handler)) {}
    virtual bool ShouldShow() const = 0;

protected:
    std::weak_ptr<EndlessChallengeHandler> handler_;
};

// Activates an instance and shows the start popup view.
class EndlessChallengeStartPopup final : public EndlessChallengePopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Popups.EndlessChallengeStartPopup";
    using EndlessChallengePopup::EndlessChallengePopup;
    bool ShouldShow() const override;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

// Opens the leaderboard while an instance runs.
class EndlessChallengeReminderPopup final : public EndlessChallengePopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Popups.EndlessChallengeReminderPopup";
    using EndlessChallengePopup::EndlessChallengePopup;
    bool ShouldShow() const override;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

// Shows the end popup view once the time is up, then deactivates the instance.
class EndlessChallengeEndPopup final : public EndlessChallengePopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Popups.EndlessChallengeEndPopup";
    using EndlessChallengePopup::EndlessChallengePopup;
    bool ShouldShow() const override;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

}  // namespace Popups

// The data, the event, the handler and the popups.
void RegisterEndlessChallengeTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
