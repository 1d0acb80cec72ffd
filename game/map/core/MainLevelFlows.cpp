/*
 * Runs the two kinds of flow behind a main-map dot and works out which dot the map opens next. A
 * main level flow creates a play flow with itself as context, hooks the end of each attempt to
 * save and submit results, waits for play to finish, and turns the player's final action into the
 * next dot. A gate flow plays no level in its run: it picks the rewards, unlocks the gate, saves,
 * then presents the gift. Both write to the same progression manager and leave their victory
 * screens to injected presenters. The factory at the end builds them from shared services.
 */
#include "game/map/core/MainLevelFlows.h"

#include "game/map/core/MapFlow.h"
#include "services/localisation/L.h"

#include <utility>

namespace VantrelModules::SagaCore {

using LevelPlaying::PostLevelPlayedAction;
using Localization::L;

std::string LocalisedText(const std::string& sourceText) { return L::HasRuntime() ? L::Get(sourceText) : sourceText; }

// Exit leaves the switch and yields the invalid level, as would a value outside the three cases.
levels::LevelProxy GetLevelToPlayNext(const levels::LevelProxy& current, PostLevelPlayedAction action) {
    switch (action) {
    case PostLevelPlayedAction::NextLevel: return current.NextLevel();
    case PostLevelPlayedAction::Retry: return current;
    case PostLevelPlayedAction::Exit: break;
    }
    return levels::LevelProxy::Invalid();
}

MainLevelFlow::MainLevelFlow(std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory, levels::LevelProxy levelProxy,
                             std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager,
                             std::shared_ptr<ILeaderboards> leaderboards, std::shared_ptr<IMainLevelVictory> mainLevelVictory)
    : playFlowFactory(std::move(playFlowFactory)),
      levelProxy(std::move(levelProxy)),
      mainProgressionManager(std::move(mainProgressionManager)),
      leaderboards(std::move(leaderboards)),
      mainLevelVictory(std::move(mainLevelVictory)) {}

// The coroutine takes a share of this flow, so the flow stays alive while it is suspended.
// shared_from_this throws std::bad_weak_ptr if no shared_ptr owns the object.
Fibers::Coroutine MainLevelFlow::Run() { return RunFlow(shared_from_this()); }

Fibers::Coroutine MainLevelFlow::RunFlow(std::shared_ptr<MainLevelFlow> self) {
    // Creating the flow announces it first, so the hooks features add on creation run before ours.
    auto corePlayFlow = self->playFlowFactory->CreateCorePlayFlow(self->levelProxy, self);
    // The hook takes no ownership; `self` in this coroutine's frame keeps the pointer valid while
    // the play flow runs.
    MainLevelFlow* raw = self.get();
    (void)corePlayFlow->LevelEndedHook().Register([raw](LevelPlaying::AttemptPtr attempt) {
        // Runs for each ended attempt, retries included; LevelPlayed itself drops those that were
        // not completed.
        if (attempt) raw->LevelPlayed(*attempt);
        return Fibers::Coroutine();
    });
    // A second pointer is moved into the yield, so corePlayFlow is still there to be asked for the
    // final action afterwards.
    std::shared_ptr<Fibers::IFiberRunnable> runnable = corePlayFlow;
    co_yield std::move(runnable);
    // Set only once play is over; until then NextDotIndexToOpen gives 0. For a level with index 7,
    // NextLevel opens dot 8 and Retry opens dot 7.
    self->nextDotIndexToOpen = GetLevelToPlayNext(self->levelProxy, corePlayFlow->FinalPostLevelAction()).Index();
}

Fibers::Coroutine MainLevelFlow::ShowVictoryScreenAndChooseAction(std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                                                  Fibers::EnumeratorResult<PostLevelPlayedAction> chosenAction) {
    return mainLevelVictory->ShowVictory(std::move(levelAttempt), chosenAction);
}

// Only the first placeholder is replaced, and 3 is the length of "{0}". With the display name "12"
// the text "Level {0}" becomes "Level 12"; a translation without the placeholder is returned
// unchanged.
std::string MainLevelFlow::GetLevelDescriptionForEndUser() const {
    std::string text = LocalisedText("Level {0}");
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, levelProxy.DisplayName());
    return text;
}

void MainLevelFlow::LevelPlayed(const LevelPlaying::ILevelAttempt& levelAttempt) {
    if (!levelAttempt.Completed()) return;
    const auto stats = levelAttempt.Stats();
    // A completed attempt without stats still counts: it is saved and submitted with a score of 0.
    const int score = stats ? stats->Score() : 0;
    mainProgressionManager->SaveLevelAccomplishments(levelAttempt.LevelProxy(), score);
    leaderboards->SubmitScore(score, levelAttempt.LevelProxy().Index());
}

void MainLevelFlow::CheatCompleteLevel(const levels::LevelProxy& level, const std::any& accomplishmentData) {
    // The pointer form of any_cast gives null on an empty value or another type instead of
    // throwing, so even a long or a float ends up as 3 stars.
    const int* asInt = std::any_cast<int>(&accomplishmentData);
    const int wantedStars = asInt ? *asInt : 3;
    const auto data = mainProgressionManager->GetLevelData(true, level);
    const int points = data ? data->Points() : 0;
    // One point or more means the level already has a result. For index 5 the call then completes
    // up to 4, and the wanted stars play no part; without a result it completes up to 5 with the
    // wanted stars.
    if (points >= 1)
        mainProgressionManager->Developer_CompleteLevels(level.Index() - 1, 3, true);
    else
        mainProgressionManager->Developer_CompleteLevels(level.Index(), wantedStars, true);
    mainProgressionManager->Save();
}

// With 5 entries in GateRewards and 3 in RewardsCycle, gate 4 takes GateRewards[4], gate 5 takes
// RewardsCycle[0], and gate 9 takes RewardsCycle[1], as (9 - 5) % 3 is 1.
std::vector<game::ItemAmount> ChooseGateRewards(const PuzzleGame::Gates::GateConfig& config, int gateIndex) {
    const int n = static_cast<int>(config.GateRewards.size());
    // Comes before any look at the cycle, so a filled RewardsCycle is ignored here. The default
    // config of a flow without a getter is handled by the same rules.
    if (n == 0) return {game::ItemAmount{"Coin", 10}};
    if (gateIndex >= 0 && gateIndex < n) return config.GateRewards[static_cast<std::size_t>(gateIndex)].Rewards;
    const int m = static_cast<int>(config.RewardsCycle.size());
    // An empty cycle holds no entry for the later gates (a modulo by zero otherwise).
    if (m == 0) return {};
    int at = (gateIndex - n) % m;
    // The remainder takes the sign of the dividend in C++, so a negative gate index can give a
    // negative position. With sizes 5 and 3, gate -2 gives -7 % 3 = -1, which becomes 2.
    if (at < 0) at += m;
    return config.RewardsCycle[static_cast<std::size_t>(at)].Rewards;
}

GateFlow::GateFlow(std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory, std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager,
                   std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager, std::shared_ptr<IGateVictory> gateVictory,
                   ConfigGetter gateConfig)
    : playFlowFactory(std::move(playFlowFactory)),
      gateManager(std::move(gateManager)),
      mainProgressionManager(std::move(mainProgressionManager)),
      gateVictory(std::move(gateVictory)),
      gateConfig(std::move(gateConfig)) {}

Fibers::Coroutine GateFlow::Run() { return RunFlow(shared_from_this()); }

Fibers::Coroutine GateFlow::RunFlow(std::shared_ptr<GateFlow> self) {
    // The gate index, the rewards and the next dot are all taken before the unlock, so they belong
    // to the gate being opened even if unlocking changes the current gate.
    const int gateIndex = self->gateManager->GetCurrentGateIndex();
    const PuzzleGame::Gates::GateConfig config = self->gateConfig ? self->gateConfig() : PuzzleGame::Gates::GateConfig{};
    auto rewards = ChooseGateRewards(config, gateIndex);
    // The dot right after the gate: a gate at index 20 leads to dot 21. It is set before the early
    // return below, so a gate without rewards moves the map on as well.
    self->nextDotIndexToOpen = self->gateManager->GetCurrentGate().Index() + 1;
    self->gateManager->UnlockGateWithoutNotification();
    self->mainProgressionManager->Save();
    // The presentation grants the rewards in its first step, before anything waits: yielding the
    // coroutine steps it in this frame, so one flush of the stored settings holds the open gate
    // and the items together.
    // A gate without a reward entry opens with nothing granted or shown.
    if (rewards.empty()) co_return;
    auto shown = self->gateVictory->ShowGateUnlocked(std::move(rewards));
    co_yield std::move(shown);
}

// The cast gives null for a null flow or one that is not a map flow, and nothing is refreshed
// then.
void GateFlow::Leave(const std::shared_ptr<screens::IFlow>& nextFlow) {
    if (auto* mapFlow = dynamic_cast<MapFlow*>(nextFlow.get())) mapFlow->GetMapContentController().Refresh();
}

// The manager goes along so that the presenter can tell a completed gate from a single earned key.
Fibers::Coroutine GateFlow::ShowVictoryScreenAndChooseAction(std::shared_ptr<LevelPlaying::ILevelAttempt> levelAttempt,
                                                             Fibers::EnumeratorResult<PostLevelPlayedAction> chosenAction) {
    return gateVictory->ShowVictory(gateManager, std::move(levelAttempt), chosenAction);
}

// Saves last, so the new key and the restarted timer are stored by the same call.
void GateFlow::LevelPlayed(const LevelPlaying::ILevelAttempt& levelAttempt) {
    if (!levelAttempt.Completed()) return;
    gateManager->AddKey("");
    gateManager->ResetTimer();
    mainProgressionManager->Save();
}

MainLevelsFlowFactory::MainLevelsFlowFactory(std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory,
                                             std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager,
                                             std::shared_ptr<ILeaderboards> leaderboards,
                                             std::shared_ptr<PuzzleGame::Gates::IGateManager> gateManager,
                                             std::shared_ptr<IGateVictory> gateVictory, std::shared_ptr<IMainLevelVictory> mainLevelVictory,
                                             GateFlow::ConfigGetter gateConfig)
    : playFlowFactory(std::move(playFlowFactory)),
      leaderboards(std::move(leaderboards)),
      gateManager(std::move(gateManager)),
      mainProgressionManager(std::move(mainProgressionManager)),
      gateVictory(std::move(gateVictory)),
      mainLevelVictory(std::move(mainLevelVictory)),
      gateConfig(std::move(gateConfig)) {}

// Each call makes a new flow, as a flow runs once. The config getter is handed on uncalled, so the
// gate's settings are read when the flow runs, not when it is created.
std::shared_ptr<screens::IFlow> MainLevelsFlowFactory::CreateGateFlow() {
    return std::make_shared<GateFlow>(playFlowFactory, gateManager, mainProgressionManager, gateVictory, gateConfig);
}

std::shared_ptr<screens::IFlow> MainLevelsFlowFactory::CreateMainLevelFlow(levels::LevelProxy proxy) {
    return std::make_shared<MainLevelFlow>(playFlowFactory, std::move(proxy), mainProgressionManager, leaderboards, mainLevelVictory);
}

}  // namespace VantrelModules::SagaCore
