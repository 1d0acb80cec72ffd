#include "game/flow/analytics/LevelEvents.h"

#include "runtime/json/JsonSerializer.h"
#include "services/economy/ports/IInventoryManager.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

MissionStartedEvent::MissionStartedEvent(const ILevelAttempt& attempt) : BasicMissionEvent(attempt) {
    const std::shared_ptr<ILevelSessionRunner> session = attempt.LevelSession();
    const std::shared_ptr<ILevelStartInfo> startInfo = session ? session->LevelStartInfo() : nullptr;
    if (!startInfo) return;
    PregameRegularBoostersUsed = static_cast<int>(startInfo->SelectedRegularPregameBoosters().size());
    PregameUnlimitedBoostersUsed = static_cast<int>(startInfo->SelectedUnlimitedPregameBoosters().size());
    UnlimitedLivesTimeLeft = startInfo->UnlimitedLivesTimeLeft();
    BoosterInventory = JsonSerializer::Encode(startInfo->BoosterInventory(), false, 0);
}

std::vector<analytics::EventParam> MissionStartedEvent::Params() const {
    std::vector<analytics::EventParam> params = BasicMissionEvent::Params();
    Add(params, "PregameRegularBoostersUsed", PregameRegularBoostersUsed);
    Add(params, "PregameUnlimitedBoostersUsed", PregameUnlimitedBoostersUsed);
    Add(params, "UnlimitedLivesTimeLeft", UnlimitedLivesTimeLeft);
    Add(params, "BoosterInventory", BoosterInventory);
    return params;
}

LevelContinuedBaseEvent::LevelContinuedBaseEvent(const ILevelAttempt& attempt, const economy::IInventoryManager* inventory,
                                                 const KeepPlayingResult& keepPlaying)
    : MissionEndEvent(attempt) {
    int remaining = 0;
    if (const std::shared_ptr<ILevelSessionStats> stats = attempt.Stats())
        for (const auto& [goal, amount] : stats->GoalAmountsLeft()) remaining += amount;
    LevelGoalsRemaining = remaining;
    if (inventory) CoinBalance = inventory->GetAmount(economy::kCoin);
    OutOfMovesType = keepPlaying.continueType;
}

std::vector<analytics::EventParam> LevelContinuedBaseEvent::Params() const {
    std::vector<analytics::EventParam> params = MissionEndEvent::Params();
    Add(params, "LevelGoalsRemaining", LevelGoalsRemaining);
    Add(params, "CoinBalance", CoinBalance);
    Add(params, "OutOfMovesType", OutOfMovesType);
    return params;
}

MissionCompletedEvent::MissionCompletedEvent(const ILevelAttempt& attempt, const IMainProgressionForAnalytics* mainProgression)
    : MissionEndEvent(attempt) {
    const std::shared_ptr<ILevelSessionStats> stats = attempt.Stats();
    LevelStars = stats ? stats->Stars() : 0;
    FirstComplete = attempt.WasCompletedForTheFirstTime();
    if (!attempt.WasCompletedForTheFirstTime() || !mainProgression) return;
    const levels::LevelProxy reached = mainProgression->GetFarthestUnlockedLevelProxy();
    if (!reached.IsValid()) return;
    if (const std::shared_ptr<levels::LevelDatabase> database = reached.GetRootLevelDatabase())
        ReachedLevelNumber = database->GetHumanNumber(reached);
    ReachedLevelFilename = reached.LevelAssetName();
}

std::vector<analytics::EventParam> MissionCompletedEvent::Params() const {
    std::vector<analytics::EventParam> params = MissionEndEvent::Params();
    Add(params, "LevelStars", LevelStars);
    Add(params, "FirstComplete", FirstComplete);
    Add(params, "ReachedLevelNumber", ReachedLevelNumber);
    Add(params, "ReachedLevelFilename", ReachedLevelFilename);
    return params;
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
