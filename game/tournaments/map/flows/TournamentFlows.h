// The flows that put the ranked tournament on screen: the tournament map with its six dots (a
// refresh and submit on every return, the join and end flows, the next dot opening by itself),
// one tournament level played with tournament lives, the popup that gives the first tickets once
// and opens the map, and the factory that pushes the map flow.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/fibers/Fiber.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/IPlayLevel.h"
#include "game/map/core/MapFlow.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/tournaments/ranked/data/TournamentData.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "game/tournaments/ranked/rewards/TournamentRewardFlows.h"

namespace VantrelModules::Tournament {

class ITournamentAccount;
class ITournamentCloud;
class TournamentViewButtons;
}  // namespace VantrelModules::Tournament
namespace OmbrelUI {
class UIViewState;
}
namespace VantrelModules::Tournament {

inline constexpr const char* kTournamentMapIdentifier = "Tournament";

// One visit to one tournament level: a won attempt stores its score for the map to submit and
// names the next dot; a lost one names the highest unlocked dot; a failed attempt costs a
// tournament life.
class TournamentPlayFlow final : public screens::IFlow,
                                 public SagaCore::INextMapDot,
                                 public PuzzleCore::LevelPlaying::IPlayFlowContext,
                                 public std::enable_shared_from_this<TournamentPlayFlow> {
public:
    TournamentPlayFlow(int dotIndexToPlay, std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playLevelSystem,
                       std::shared_ptr<ITournament> tournament);

    Fibers::Coroutine Run() override;
    void OnExit() override {}
    int NextDotIndexToOpen() const override { return nextDotIndexToOpen; }

    bool ConsumesNormalLives() const override { return false; }
    bool AllowRetries() const override { return true; }
    bool SkipLevelStartView() const override { return false; }
    Fibers::Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<PuzzleCore::LevelPlaying::ILevelAttempt> levelAttempt,
                                                       Fibers::EnumeratorResult<PuzzleCore::LevelPlaying::PostLevelPlayedAction> chosenAction) override;
    std::string GetLevelDescriptionForEndUser() const override;

    // Unlimited lives, or a level of the tournament's database and a tournament life left.
    bool HasEnoughLivesForPlay() const;
    void ConsumeFeatureLife() { tournament->UseLife(); }
    int DotIndexToPlay() const { return dotIndexToPlay; }

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<TournamentPlayFlow> self);

    int dotIndexToPlay;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playLevelSystem;
    std::shared_ptr<ITournament> tournament;
    int nextDotIndexToOpen = 0;
};

// Lifetime: made through std::make_shared (the base hands itself to the full-screen manager).
class TournamentMapFlow final : public SagaCore::MapFlow {
public:
    // The screens the model's end and join flows show.
    class FlowProvider final : public IFlowProvider {
    public:
        FlowProvider(std::shared_ptr<ITournamentAccount> account, std::shared_ptr<ITournament> tournament,
                     std::shared_ptr<ITournamentCloud> tournamentCloud, std::shared_ptr<IRewardFlow> rewardFlow)
            : account(std::move(account)), tournament(std::move(tournament)), tournamentCloud(std::move(tournamentCloud)),
              rewardFlow(std::move(rewardFlow)) {}
        Fibers::Coroutine ShowTournamentEnded() override;
        Fibers::Coroutine JoinNewTournament() override;
        Fibers::Coroutine ShowReward(std::optional<TournamentPrizeConfig> reward) override;
        TournamentRank EndRank() const { return tournamentEndRank; }

    private:
        std::shared_ptr<ITournamentAccount> account;
        std::shared_ptr<ITournament> tournament;
        std::shared_ptr<ITournamentCloud> tournamentCloud;
        std::shared_ptr<IRewardFlow> rewardFlow;
        TournamentRank tournamentEndRank = TournamentRank::None;
    };

    TournamentMapFlow(std::shared_ptr<ITournamentAccount> account, levels::MapIdentifier mapIdentifier, std::shared_ptr<SagaCore::IMapFacade> mapFacade,
                      std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory, screens::IFullScreenManager& fullScreenManager,
                      screens::IFlowStack& flowStack, std::shared_ptr<ITournament> tournament, std::shared_ptr<ITournamentCloud> tournamentCloud,
                      std::shared_ptr<IRewardFlow> rewardFlow);
    ~TournamentMapFlow() override;

    int GetFarthestUnlockedDotIndex() override { return tournament->GetHighestUnlockedLevel(); }
    FriendsAvatarInfos CreateFriendsAvatarInfos() override { return {}; }
    std::optional<SagaCore::SagaAvatarInfo> CreateMeAvatarInfo() override;
    void Refresh() { GetMapContentController().Refresh(); }

    // The cloud's ended event: starts the end sequence unless one is running (here or in the model).
    void TournamentEndedHandler();
    bool EndSequenceRunning() const { return !flowFiber.IsTerminated(); }
    // True once the map has taken the screen (its overlay shown), also after it has lost it again.
    bool ScreenAcquired() const { return screenAcquired; }
    const std::shared_ptr<FlowProvider>& Provider() const { return flowProvider; }

protected:
    Fibers::Coroutine PostPlayFlowSequence(int nextDotIndexToOpen) override;
    Fibers::Coroutine AfterScreenAcquired() override;
    void AfterScreenLost() override;
    std::shared_ptr<screens::IFlow> CreateFlowForDot(int dotIndex) override;

private:
    static Fibers::Coroutine PostPlay(TournamentMapFlow* self, int nextDotIndexToOpen);
    static Fibers::Coroutine EndSequence(TournamentMapFlow* self);

    std::shared_ptr<ITournamentAccount> account;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
    std::shared_ptr<ITournament> tournament;
    std::shared_ptr<ITournamentCloud> tournamentCloud;
    std::shared_ptr<FlowProvider> flowProvider;
    std::shared_ptr<OmbrelUI::UIViewState> buttonsState;
    engine::Subscription buttonsExit, endedSubscription;
    bool screenAcquired = false;
    // Last: destroyed first, while what the end sequence reads still exists.
    Fibers::Fiber flowFiber{Fibers::FiberBucket::Update};
};

class ITournamentControllerFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.ITournamentControllerFactory";
    virtual ~ITournamentControllerFactory() = default;
    virtual std::shared_ptr<TournamentMapFlow> CreateAndPushMapFlow() = 0;
};

class TournamentControllerFactory final : public ITournamentControllerFactory {
public:
    // The full-screen manager and the flow stack live for the whole run.
    TournamentControllerFactory(std::shared_ptr<ITournamentAccount> account, std::shared_ptr<SagaCore::IMapFacade> mapFacade,
                                std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory,
                                screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack, std::shared_ptr<ITournament> tournament,
                                std::shared_ptr<ITournamentCloud> tournamentCloud, std::shared_ptr<IRewardFlow> rewardFlow);
    std::shared_ptr<TournamentMapFlow> CreateAndPushMapFlow() override;

private:
    std::shared_ptr<ITournamentAccount> account;
    std::shared_ptr<SagaCore::IMapFacade> mapFacade;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
    screens::IFullScreenManager& fullScreenManager;
    screens::IFlowStack& flowStack;
    std::shared_ptr<ITournament> tournament;
    std::shared_ptr<ITournamentCloud> tournamentCloud;
    std::shared_ptr<IRewardFlow> rewardFlow;
};

// Gives the first 3 Bronze tickets once, when the Bronze rank unlocks, then opens the map.
class TournamentPopup final : public placements::IMapPopup {
public:
    static constexpr std::string_view Identifier = "ITournament";
    static constexpr int kFreeTickets = 3;
    static constexpr std::string_view kAnalyticsTag = "tournamentsUnlocked";

    TournamentPopup(std::shared_ptr<ITournament> tournamentManager, std::shared_ptr<ITournamentControllerFactory> controllerFactory)
        : tournamentManager(std::move(tournamentManager)), controllerFactory(std::move(controllerFactory)) {}
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
    bool ShouldShowPopup() const;
    [[nodiscard]] Fibers::Coroutine ShowPopupMessage();

private:
    static Fibers::Coroutine GiveTicketsAndShow(std::shared_ptr<ITournament> tournamentManager,
                                                std::shared_ptr<ITournamentControllerFactory> controllerFactory);
    static Fibers::Coroutine ShowUnlockedMessage(std::shared_ptr<ITournamentControllerFactory> controllerFactory);

    std::shared_ptr<ITournament> tournamentManager;
    std::shared_ptr<ITournamentControllerFactory> controllerFactory;
};

}  // namespace VantrelModules::Tournament
