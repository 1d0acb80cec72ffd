// The daily quest on screen and in play: the map flow that owns the map while it is open and
// answers the model, the play flow of one quest level, the popup that announces the unlock, the
// game's reward presentation, the "Daily" level database, the cloud-sync provider, and the
// builder that composes them.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/IPlayLevel.h"
#include "game/levels/LevelEntryJson.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/sidefeatures/dailyquest/model/DailyQuest.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestSagaView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace screens {
class IFlowStack;
}
namespace VantrelModules::SagaCore {
class IGiftPresenter;
}

namespace VantrelModules::DailyQuest {

inline constexpr std::string_view kRewardTag = "dailyQuest";

// Presents and grants one quest's reward on the open map.
// Port: filled by DailyQuestRewardFlow below; stand-in: tests/game/sidefeatures/dailyquest/flows/.
class IRewardFlow {
public:
    virtual ~IRewardFlow() = default;
    // The view outlives the coroutine: the map flow closes it only after the check-in ended.
    [[nodiscard]] virtual Fibers::Coroutine Run(int questIndex, DailyQuestInfo info, engine::Ref<DailyQuestSagaView> view) = 0;
};

// The game's presentation: every bubble closed, the quest's rewards as a bronze gift (the gift
// adds them to the inventory), then the avatar walks one node on.
class DailyQuestRewardFlow final : public IRewardFlow {
public:
    // std::invalid_argument without the gifts.
    explicit DailyQuestRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts);
    Fibers::Coroutine Run(int questIndex, DailyQuestInfo info, engine::Ref<DailyQuestSagaView> view) override;

private:
    std::shared_ptr<SagaCore::IGiftPresenter> gifts;
};

// Starts a cloud synchronisation run that is not a new session.
class DailyQuestManagerProvider final : public IDailyQuestCloudSyncProvider {
public:
    explicit DailyQuestManagerProvider(std::function<void()> synchronizeCloud) : synchronizeCloud(std::move(synchronizeCloud)) {}
    void SyncUserSettings() override {
        if (synchronizeCloud) synchronizeCloud();
    }

private:
    std::function<void()> synchronizeCloud;
};

// Map "Daily": no stars or points are kept per quest level; the progress lives in "dq".
class DailyQuestLevelDatabase final : public levels::LevelDatabase {
public:
    static constexpr std::string_view ClassName = "DailyQuestLevelDatabase";
    levels::LevelProxy GetLevel(int levelIndex) override { return levels::LevelProxy(*this, std::vector<int>{levelIndex}); }
    std::string GetAnalyticsDescriptor() const override { return "daily"; }
    const levels::MapIdentifier& GetMapAndLevelsIdentifier() const override {
        static const levels::MapIdentifier map{std::string(kDailyMap)};
        return map;
    }
    std::string GetPersistedKey(const levels::LevelProxy&) const override { return "DummyEntryDaily"; }
    void Save() override {}
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy&) override { return nullptr; }
    void RemoveLevelData(const levels::LevelProxy&) override {}
    double GetGateProgress(const levels::LevelProxy&) const override { return 0.0; }
    std::string_view LevelDatabaseClassName() const override { return ClassName; }
};
void RegisterDailyQuestLevelDatabase(levels::LevelDatabaseClassRegistry& registry);

struct DailyQuestFlowServices {
    std::shared_ptr<DailyQuest> model;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
    std::shared_ptr<IRewardFlow> rewardFlow;
    std::shared_ptr<screens::IFlowStack> flowStack;
    // The item kinds and the shop of the map; its countdown is the model's cooldown text.
    DailyQuestMapServices map;
};

class DailyQuestFactory;

// Plays the current quest's level: no normal lives, retries allowed, the start view shown, no
// victory screen. A won attempt is submitted to the model and the completed view shown; a lost or
// abandoned one leaves the model as it was.
class DailyQuestPlayFlow final : public PuzzleCore::LevelPlaying::IPlayFlowContext,
                                 public screens::IFlow,
                                 public std::enable_shared_from_this<DailyQuestPlayFlow> {
public:
    DailyQuestPlayFlow(std::shared_ptr<DailyQuest> model, std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory,
                       levels::LevelProxy level);
    Fibers::Coroutine Run() override;
    void OnExit() override {}

    bool ConsumesNormalLives() const override { return false; }
    bool AllowRetries() const override { return true; }
    bool SkipLevelStartView() const override { return false; }
    Fibers::Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<PuzzleCore::LevelPlaying::ILevelAttempt>,
                                                       Fibers::EnumeratorResult<PuzzleCore::LevelPlaying::PostLevelPlayedAction>) override {
        return {};
    }
    // "Daily Quest", translated.
    std::string GetLevelDescriptionForEndUser() const override;

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<DailyQuestPlayFlow> self);

    std::shared_ptr<DailyQuest> model;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
    levels::LevelProxy level;
};

// Owns the map view from its opening to its closing; every opening checks in, every closing
// checks out. The view's buttons only choose the next action, so a tap during the check-in takes
// effect once the check-in has ended; claim and the two skips act at once.
class DailyQuestMapFlow final : public screens::IFlow, public std::enable_shared_from_this<DailyQuestMapFlow> {
public:
    enum class FlowAction { None = 0, Play = 1, Close = 2 };

    explicit DailyQuestMapFlow(DailyQuestFlowServices services);
    Fibers::Coroutine Run() override;
    void OnExit() override {}

    void PlayQuestLevel() { nextFlowAction = FlowAction::Play; }
    void CloseClicked() { nextFlowAction = FlowAction::Close; }
    void ClaimClicked();
    void QuestSkipped();
    void CooldownSkipped();
    std::string CoolDownTimerLabelCallback() const;
    DailyQuestSagaView* View() const { return view.Get(); }

    // The model's delegate while the map is open.
    class ManagerUpdateDelegate final : public IUpdateDelegate {
    public:
        ManagerUpdateDelegate(engine::Ref<DailyQuestSagaView> view, std::shared_ptr<IRewardFlow> rewardFlow)
            : view(std::move(view)), rewardFlow(std::move(rewardFlow)) {}
        Fibers::Coroutine OnConsumeReward(int questIndex, DailyQuestInfo info, bool isLastReward) override;
        Fibers::Coroutine OnShowHeadStartView() override;
        Fibers::Coroutine OnChallengeExpired() override { return {}; }
        Fibers::Coroutine OnMissedQuests(int missed, int furthestAvailableQuestIndex) override;
        void OnStateUpdated(const DailyQuestChallengeState& state) override;

    private:
        engine::Ref<DailyQuestSagaView> view;
        std::shared_ptr<IRewardFlow> rewardFlow;
    };

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<DailyQuestMapFlow> self);
    // False when the view cannot be shown.
    bool OpenMap();
    void DestroyMapViewAndCheckOut();

    DailyQuestFlowServices services;
    engine::Ref<DailyQuestSagaView> view;
    std::vector<engine::Subscription> handlers;
    FlowAction nextFlowAction = FlowAction::None;
};

class DailyQuestFactory final : public std::enable_shared_from_this<DailyQuestFactory> {
public:
    explicit DailyQuestFactory(DailyQuestFlowServices services) : services(std::move(services)) {}
    std::shared_ptr<DailyQuestMapFlow> CreateMapFlow() const { return std::make_shared<DailyQuestMapFlow>(services); }
    static std::string_view GetMeAvatarTemplate() { return kPlayerAvatarTemplate; }
    // The locked view, without waiting for it.
    void ShowDailyQuestLockedView() const;
    const DailyQuestFlowServices& Services() const { return services; }

private:
    DailyQuestFlowServices services;
};

// Announces the unlock when the required level has just been unlocked (with the head start set
// for the first check-in), then opens the map; a player already past it gets a challenge silently.
class DailyQuestUnlockPopup final : public placements::IMapPopup, public std::enable_shared_from_this<DailyQuestUnlockPopup> {
public:
    DailyQuestUnlockPopup(std::shared_ptr<DailyQuest> model, std::shared_ptr<DailyQuestFactory> factory);
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    static Fibers::Coroutine ShowUnlockPopup(std::shared_ptr<DailyQuestUnlockPopup> self);

    std::shared_ptr<DailyQuest> model;
    std::shared_ptr<DailyQuestFactory> factory;
};

struct DailyQuestSystem {
    std::shared_ptr<DailyQuest> dailyQuest;
    std::shared_ptr<DailyQuestFactory> factory;
    std::shared_ptr<DailyQuestUnlockPopup> unlockPopup;
};

// The run's model (DailyQuest::CreateInstance), its factory, and the unlock popup registered with
// the map popups.
DailyQuestSystem BuildDailyQuestSystem(DailyQuestServices model, DailyQuestFlowServices flows, placements::IMapPopupManager& popups);

}  // namespace VantrelModules::DailyQuest
