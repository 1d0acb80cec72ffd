// The flows a main-map dot starts: a main level played through the play flow (its result saved
// and its score submitted), and a gate opened with its rewards. Both name the dot that the map
// opens when they end.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/progression/gates/GateConfig.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlow.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::SagaCore {

namespace LevelPlaying = PuzzleCore::LevelPlaying;

// The presentation that follows a completed main level (the game supplies it).
class IMainLevelVictory {
public:
    virtual ~IMainLevelVictory() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowVictory(std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                                        Fibers::EnumeratorResult<LevelPlaying::PostLevelPlayedAction> action) = 0;
};

// The presentation of an opened gate and of a won gate level (the game supplies it).
class IGateVictory {
public:
    virtual ~IGateVictory() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowGateUnlocked(std::vector<game::ItemAmount> gateRewards) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ShowVictory(std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager,
                                                        std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                                        Fibers::EnumeratorResult<LevelPlaying::PostLevelPlayedAction> action) = 0;
};

// Localised when a runtime is set, the source text otherwise.
std::string LocalisedText(const std::string& sourceText);

// The next level for the player's final choice: NextLevel the following index (unchecked), Retry
// the same level, Exit none.
levels::LevelProxy GetLevelToPlayNext(const levels::LevelProxy& current, LevelPlaying::PostLevelPlayedAction action);

// What a main-map dot's play asks of its caller: lives are used, retries allowed, the start view shown.
class MapDotPlayContext : public LevelPlaying::IPlayFlowContext {
public:
    bool ConsumesNormalLives() const override { return true; }
    bool AllowRetries() const override { return true; }
    bool SkipLevelStartView() const override { return false; }
};

// Lifetime: made through std::make_shared (it hands itself to the play flow as its context); the
// services outlive it. Runs once.
class MainLevelFlow final : public virtual screens::IFlow,
                            public INextMapDot,
                            public MapDotPlayContext,
                            public std::enable_shared_from_this<MainLevelFlow> {
public:
    MainLevelFlow(std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory, levels::LevelProxy levelProxy,
                  std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager,
                  std::shared_ptr<ILeaderboards> leaderboards, std::shared_ptr<IMainLevelVictory> mainLevelVictory);

    Fibers::Coroutine Run() override;
    void OnExit() override {}
    int NextDotIndexToOpen() const override { return nextDotIndexToOpen; }

    Fibers::Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                                       Fibers::EnumeratorResult<LevelPlaying::PostLevelPlayedAction> chosenAction) override;
    std::string GetLevelDescriptionForEndUser() const override;

    // Saves and submits a completed attempt; nothing for any other.
    void LevelPlayed(const LevelPlaying::ILevelAttempt& levelAttempt);
    // Developer shortcut: an int in `accomplishmentData` is the wanted stars (3 otherwise). A level
    // without a result is completed (earlier ones with 3 stars); one with a result loses it and
    // every later one.
    void CheatCompleteLevel(const levels::LevelProxy& levelProxy, const std::any& accomplishmentData);
    const levels::LevelProxy& Level() const { return levelProxy; }

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<MainLevelFlow> self);

    std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory;
    levels::LevelProxy levelProxy;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager;
    std::shared_ptr<ILeaderboards> leaderboards;
    std::shared_ptr<IMainLevelVictory> mainLevelVictory;
    int nextDotIndexToOpen = 0;
};

// The rewards of gate `gateIndex`: by position from GateRewards, then from RewardsCycle for the
// later gates; 10 coins when GateRewards is empty. A gate past GateRewards with an empty cycle has
// no entry and gets nothing.
std::vector<game::ItemAmount> ChooseGateRewards(const PuzzleGame::Gates::GateConfig& config, int gateIndex);

// Lifetime: made through std::make_shared; the services outlive it. Runs once.
class GateFlow final : public screens::INotifiedFlow,
                       public INextMapDot,
                       public MapDotPlayContext,
                       public std::enable_shared_from_this<GateFlow> {
public:
    using ConfigGetter = std::function<PuzzleGame::Gates::GateConfig()>;

    GateFlow(std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory, std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager,
             std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager, std::shared_ptr<IGateVictory> gateVictory,
             ConfigGetter gateConfig);

    Fibers::Coroutine Run() override;
    void OnExit() override {}
    void Enter(const std::shared_ptr<screens::IFlow>&) override {}
    // Refreshes a map flow's content so that the gate shows open before its start sequence.
    void Leave(const std::shared_ptr<screens::IFlow>& nextFlow) override;
    int NextDotIndexToOpen() const override { return nextDotIndexToOpen; }

    Fibers::Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                                       Fibers::EnumeratorResult<LevelPlaying::PostLevelPlayedAction> chosenAction) override;
    std::string GetLevelDescriptionForEndUser() const override { return LocalisedText("Gate Level"); }
    // A completed gate level gives the player's own key and restarts the replay timer.
    void LevelPlayed(const LevelPlaying::ILevelAttempt& levelAttempt);

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<GateFlow> self);

    std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory;
    std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager;
    std::shared_ptr<IGateVictory> gateVictory;
    ConfigGetter gateConfig;
    int nextDotIndexToOpen = 0;
};

// Creates the main level flows and the gate flows.
class MainLevelsFlowFactory final : public IMainLevelsFlowFactory {
public:
    MainLevelsFlowFactory(std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory,
                          std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager,
                          std::shared_ptr<ILeaderboards> leaderboards, std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager,
                          std::shared_ptr<IGateVictory> gateVictory, std::shared_ptr<IMainLevelVictory> mainLevelVictory,
                          GateFlow::ConfigGetter gateConfig);

    std::shared_ptr<screens::IFlow> CreateGateFlow() override;
    std::shared_ptr<screens::IFlow> CreateMainLevelFlow(levels::LevelProxy proxy) override;

private:
    std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory;
    std::shared_ptr<ILeaderboards> leaderboards;
    std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager;
    std::shared_ptr<IGateVictory> gateVictory;
    std::shared_ptr<IMainLevelVictory> mainLevelVictory;
    GateFlow::ConfigGetter gateConfig;
};

}  // namespace VantrelModules::SagaCore
