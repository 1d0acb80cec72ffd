/*
 * Presents what follows a main level or a gate, and wires those presentations together. A recorder
 * listens for new play flows and keeps the leaderboard scores cached when an attempt began. After
 * the level, the main level victory refreshes the cache, shows the leaderboard with the recorded
 * scores, then opens the result view or skips it. The gate presentations and the story flow are
 * thin layers over the injected views, gifts and flow queue. The builder creates one recorder per
 * system and shares it with the main level victory, so both work on the same scores.
 */
#include "game/map/core/LevelVictory.h"

#include "game/progression/mainlevels/MainLevelDatabase.h"

#include <stdexcept>
#include <utility>

namespace VantrelModules::SagaCore {

using LevelPlaying::PostLevelPlayedAction;

// Works in two stages: the subscription sees a flow when it is created, and a hook on that flow
// takes the scores when a level starts. Both lambdas hold a bare `this`, so the recorder has to
// outlive the flows it has hooked.
MainLeaderBoardScoresRecorder::MainLeaderBoardScoresRecorder(LevelPlaying::IPlayFlowEvents& playFlowEvents,
                                                             std::shared_ptr<ILeaderboards> leaderboards)
    : leaderboards(std::move(leaderboards)) {
    created = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<LevelPlaying::ICorePlayFlow>& flow) {
        // Flows with another context, such as a gate's, are passed over and leave the recorded
        // scores as they were.
        if (!flow || !std::dynamic_pointer_cast<MainLevelFlow>(flow->PlayFlowContext())) return;
        (void)flow->LevelStartedHook().Register([this](LevelPlaying::AttemptPtr attempt) {
            // Replaced at every attempt start: the scores from before the latest attempt.
            scoresWhenLevelStarted = attempt ? this->leaderboards->GetCachedCloudScores(attempt->LevelProxy().Index()) : CloudScores{};
            return Fibers::Coroutine();
        });
    });
}

MainLevelVictory::MainLevelVictory(std::shared_ptr<ILeaderboards> leaderboards, std::shared_ptr<MainLeaderBoardScoresRecorder> recorder,
                                   std::shared_ptr<ILoginState> account, std::shared_ptr<IVictoryViews> views, ConfigGetter config)
    : leaderboards(std::move(leaderboards)),
      mainLeaderBoardScoresRecorder(std::move(recorder)),
      account(std::move(account)),
      views(std::move(views)),
      config(std::move(config)) {}

// The coroutine holds a bare pointer to this object but its own share of the attempt, so this
// object must live until the coroutine ends.
Fibers::Coroutine MainLevelVictory::ShowVictory(std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                                Fibers::EnumeratorResult<PostLevelPlayedAction> action) {
    return Show(this, std::move(levelAttempt), action);
}

// The views are asked only when the setting is on. Without a config getter the default settings
// decide.
bool MainLevelVictory::ShouldSkipLevelResult(const LevelPlaying::ILevelAttempt& attempt) {
    const board::LevelImprovementConfig settings = config ? config() : board::LevelImprovementConfig{};
    return settings.TapToSkip.SkipToMap && views->SessionAskedToSkipLevelResult(attempt);
}

Fibers::Coroutine MainLevelVictory::Show(MainLevelVictory* self, std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                         Fibers::EnumeratorResult<PostLevelPlayedAction> action) {
    // No view opens for a missing attempt or one that is not game play, but the caller still gets
    // an action: NextLevel for a completed attempt, Exit for an uncompleted or null one.
    if (!levelAttempt || !self->views->IsGamePlay(*levelAttempt)) {
        action.Set(levelAttempt && levelAttempt->Completed() ? PostLevelPlayedAction::NextLevel : PostLevelPlayedAction::Exit);
        co_return;
    }
    const levels::LevelProxy level = levelAttempt->LevelProxy();
    // Copied before the first yield, because the recorder replaces its scores when another main
    // level attempt starts.
    CloudScores oldScores = self->mainLeaderBoardScoresRecorder ? self->mainLeaderBoardScoresRecorder->GetCloudScoresFromWhenSessionStarted()
                                                                : CloudScores{};
    const board::LevelImprovementConfig settings = self->config ? self->config() : board::LevelImprovementConfig{};
    // The refresh has to end before the board opens, so that the cache is current when the board
    // is shown with the old scores. A signed-out player goes straight to the skip check.
    if (settings.Leaderboard && self->account && self->account->IsLoggedIn()) {
        auto fade = self->views->FadeFrontFillIn(kFrontFillSeconds);
        co_yield std::move(fade);
        auto refresh = self->leaderboards->UpdateCachedCloudScoresCr(level.Index());
        co_yield std::move(refresh);
        auto board = self->views->ShowLevelLeaderboard(level, std::move(oldScores));
        co_yield std::move(board);
    }
    // Checked after the leaderboard, so a skip drops the result view but not the board.
    if (self->ShouldSkipLevelResult(*levelAttempt)) {
        action.Set(PostLevelPlayedAction::NextLevel);
        co_return;
    }
    // The view receives the action and nothing here sets it afterwards, so on this path the choice
    // is the view's to report.
    auto result = self->views->ShowLevelResult(levelAttempt, action);
    co_yield std::move(result);
}

GateVictory::GateVictory(std::shared_ptr<IVictoryViews> views, std::shared_ptr<IGiftPresenter> gifts)
    : views(std::move(views)), gifts(std::move(gifts)) {}

// Returns the gift coroutine itself, with no wrapper around it: its first step, which adds the
// items, is then the caller's first step too. GateFlow::RunFlow depends on that.
Fibers::Coroutine GateVictory::ShowGateUnlocked(std::vector<game::ItemAmount> gateRewards) {
    return gifts->GivePresent(std::move(gateRewards), "Gate Rewards!", "Where there is a way, there are countless paws-ibilities", true,
                              "Bronze", "");
}

Fibers::Coroutine GateVictory::ShowVictory(std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager,
                                           std::shared_ptr<LevelPlaying::ILevelAttempt>, Fibers::EnumeratorResult<PostLevelPlayedAction>) {
    return Victory(this, std::move(gateManager));
}

Fibers::Coroutine GateVictory::Victory(GateVictory* self, std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager) {
    self->views->ShowGateVictoryBackground();
    // A null manager counts as an incomplete gate and leads to the key message.
    const bool complete = gateManager && gateManager->CurrentGateComplete();
    auto box = complete ? self->views->ShowMessageBoxAndWait("Gate Unlocked!", "You have unlocked the gate!", "Continue")
                        : self->views->ShowMessageBoxAndWait("Victory", "You earned a gate key!", "Continue");
    co_yield std::move(box);
}

StoryFromMapFlow::StoryFromMapFlow(std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression,
                                   std::shared_ptr<IStoryFlows> flowFactory)
    : mainProgression(std::move(mainProgression)), flowFactory(std::move(flowFactory)) {}

Fibers::Coroutine StoryFromMapFlow::Run() {
    const auto database = mainProgression ? mainProgression->GetDatabase() : nullptr;
    const levels::LevelProxy storyLevel = database ? database->GetLevel(0) : levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0});
    // The queue starts the story once the current flow has ended, so this flow must finish and not
    // wait for it.
    flowFactory->Enqueue(flowFactory->CreateStoryFlow(storyLevel));
    co_return;
}

// The services are copied into the system, not moved, so the builder stays usable; a further call
// makes a separate system with its own listening recorder. The events are checked first because
// the recorder takes them by reference.
SagaCoreClientSystem SagaCoreClientSystemBuilder::Build() {
    if (!services.playFlowEvents) throw std::logic_error("The saga core's client needs the play-flow events");
    SagaCoreClientSystem system;
    system.scoresRecorder = std::make_shared<MainLeaderBoardScoresRecorder>(*services.playFlowEvents, services.leaderboards);
    system.mainLevelVictory = std::make_shared<MainLevelVictory>(services.leaderboards, system.scoresRecorder, services.account,
                                                                 services.views, services.levelImprovementConfig);
    system.gateVictory = std::make_shared<GateVictory>(services.views, services.gifts);
    system.storyIntroProvider = std::make_shared<StoryFlowProvider>(services.mainProgression, services.flowFactory);
    return system;
}

}  // namespace VantrelModules::SagaCore
