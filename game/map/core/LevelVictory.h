// What the game shows after a main level or at a gate, the friends' scores the leaderboard compares
// with, and the flow a tap on the story dot starts.
#pragma once

#include "game/board/setup/LevelImprovementConfig.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/core/MainLevelFlows.h"
#include "game/map/core/MainMapFlow.h"

#include <functional>
#include <memory>
#include <optional>

namespace VantrelModules::SagaCore {

// Keeps the friends' scores of a main level as they stood when its latest attempt started.
// Lifetime: lives for the run; the play-flow events outlive it.
class MainLeaderBoardScoresRecorder {
public:
    MainLeaderBoardScoresRecorder(LevelPlaying::IPlayFlowEvents& playFlowEvents, std::shared_ptr<ILeaderboards> leaderboards);
    const CloudScores& GetCloudScoresFromWhenSessionStarted() const { return scoresWhenLevelStarted; }

private:
    std::shared_ptr<ILeaderboards> leaderboards;
    CloudScores scoresWhenLevelStarted;
    engine::Subscription created;
};

class MainLevelVictory final : public IMainLevelVictory {
public:
    static constexpr float kFrontFillSeconds = 0.2f;
    using ConfigGetter = std::function<board::LevelImprovementConfig()>;

    MainLevelVictory(std::shared_ptr<ILeaderboards> leaderboards, std::shared_ptr<MainLeaderBoardScoresRecorder> recorder,
                     std::shared_ptr<ILoginState> account, std::shared_ptr<IVictoryViews> views, ConfigGetter config);

    Fibers::Coroutine ShowVictory(std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                  Fibers::EnumeratorResult<LevelPlaying::PostLevelPlayedAction> action) override;
    bool ShouldSkipLevelResult(const LevelPlaying::ILevelAttempt& attempt);
    void HandleClickedAction(LevelPlaying::PostLevelPlayedAction action) { clickedAction = action; }

private:
    static Fibers::Coroutine Show(MainLevelVictory* self, std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                  Fibers::EnumeratorResult<LevelPlaying::PostLevelPlayedAction> action);

    std::optional<LevelPlaying::PostLevelPlayedAction> clickedAction;
    std::shared_ptr<ILeaderboards> leaderboards;
    std::shared_ptr<MainLeaderBoardScoresRecorder> mainLeaderBoardScoresRecorder;
    std::shared_ptr<ILoginState> account;
    std::shared_ptr<IVictoryViews> views;
    ConfigGetter config;
};

class GateVictory final : public IGateVictory {
public:
    GateVictory(std::shared_ptr<IVictoryViews> views, std::shared_ptr<IGiftPresenter> gifts);
    Fibers::Coroutine ShowGateUnlocked(std::vector<game::ItemAmount> gateRewards) override;
    Fibers::Coroutine ShowVictory(std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager,
                                  std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                  Fibers::EnumeratorResult<LevelPlaying::PostLevelPlayedAction> action) override;

private:
    static Fibers::Coroutine Victory(GateVictory* self, std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager);

    std::shared_ptr<IVictoryViews> views;
    std::shared_ptr<IGiftPresenter> gifts;
};

// Queues the story flow of the main map's level 0 and ends at once; the map then opens dot 1.
class StoryFromMapFlow final : public screens::IFlow, public INextMapDot {
public:
    StoryFromMapFlow(std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression, std::shared_ptr<IStoryFlows> flowFactory);
    Fibers::Coroutine Run() override;
    void OnExit() override {}
    int NextDotIndexToOpen() const override { return 1; }

private:
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<IStoryFlows> flowFactory;
};

// What a tap on the story dot starts: the story, queued after the current flow.
class StoryFlowProvider final : public IStoryIntroProvider {
public:
    StoryFlowProvider(std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression, std::shared_ptr<IStoryFlows> flowFactory)
        : mainProgression(std::move(mainProgression)), flowFactory(std::move(flowFactory)) {}
    std::shared_ptr<screens::IFlow> CreateStoryFlow() override { return std::make_shared<StoryFromMapFlow>(mainProgression, flowFactory); }

private:
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<IStoryFlows> flowFactory;
};

// The game's side of the saga core: the victories and the story provider it hands the module.
struct SagaCoreClientSystem {
    std::shared_ptr<IGateVictory> gateVictory;
    std::shared_ptr<IMainLevelVictory> mainLevelVictory;
    std::shared_ptr<IStoryIntroProvider> storyIntroProvider;
    // Kept for the run: it listens to every new play flow.
    std::shared_ptr<MainLeaderBoardScoresRecorder> scoresRecorder;
};

// Lifetime: the play-flow events outlive the system it builds.
class SagaCoreClientSystemBuilder {
public:
    struct Services {
        std::shared_ptr<ILeaderboards> leaderboards;
        LevelPlaying::IPlayFlowEvents* playFlowEvents = nullptr;
        std::shared_ptr<ILoginState> account;
        std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
        std::shared_ptr<IStoryFlows> flowFactory;
        std::shared_ptr<IVictoryViews> views;
        std::shared_ptr<IGiftPresenter> gifts;
        MainLevelVictory::ConfigGetter levelImprovementConfig;
    };
    explicit SagaCoreClientSystemBuilder(Services services) : services(std::move(services)) {}
    SagaCoreClientSystem Build();

private:
    Services services;
};

}  // namespace VantrelModules::SagaCore
