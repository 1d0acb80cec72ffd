/*
 * Gathers the values of the started, continued and completed level events and exposes them for
 * logging and reflection. Each constructor lets its base read the attempt first, then adds its own
 * values, so an event is a snapshot of the moment it was built. Params() puts the inherited
 * parameters before the event's own. One member tuple per event feeds both Params() and
 * DescribeLevelEventParams, which keeps the logged parameters and the registered ones the same.
 */
#include "game/flow/analytics/LevelEvents.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"

#include "runtime/json/JsonSerializer.h"
#include "services/economy/ports/IInventoryManager.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {
// The own parameter properties of the events that add some, for their records and their registration.
auto StartedMembers() {
    // Pairs each parameter name with the member that holds it. A parameter added to the class must
    // be added here too, or it is neither listed nor registered.
    return std::make_tuple(analytics::EventParamField("PregameRegularBoostersUsed", &MissionStartedEvent::PregameRegularBoostersUsed),
                           analytics::EventParamField("PregameUnlimitedBoostersUsed", &MissionStartedEvent::PregameUnlimitedBoostersUsed),
                           analytics::EventParamField("UnlimitedLivesTimeLeft", &MissionStartedEvent::UnlimitedLivesTimeLeft),
                           analytics::EventParamField("BoosterInventory", &MissionStartedEvent::BoosterInventory));
}

// The member pointers belong to the base class, so LevelContinuedEvent, which adds no parameters,
// is served by the same tuple.
auto ContinuedMembers() {
    return std::make_tuple(analytics::EventParamField("LevelGoalsRemaining", &LevelContinuedBaseEvent::LevelGoalsRemaining),
                           analytics::EventParamField("CoinBalance", &LevelContinuedBaseEvent::CoinBalance),
                           analytics::EventParamField("OutOfMovesType", &LevelContinuedBaseEvent::OutOfMovesType));
}

auto CompletedMembers() {
    return std::make_tuple(analytics::EventParamField("LevelStars", &MissionCompletedEvent::LevelStars),
                           analytics::EventParamField("FirstComplete", &MissionCompletedEvent::FirstComplete),
                           analytics::EventParamField("ReachedLevelNumber", &MissionCompletedEvent::ReachedLevelNumber),
                           analytics::EventParamField("ReachedLevelFilename", &MissionCompletedEvent::ReachedLevelFilename));
}
}  // namespace

// The base constructor throws for an attempt without a session, so the null check below in
// practice guards the start info. On the early return all four own parameters stay unset rather
// than zero.
MissionStartedEvent::MissionStartedEvent(const ILevelAttempt& attempt) : BasicMissionEvent(attempt) {
    const std::shared_ptr<ILevelSessionRunner> session = attempt.LevelSession();
    const std::shared_ptr<ILevelStartInfo> startInfo = session ? session->LevelStartInfo() : nullptr;
    if (!startInfo) return;
    // Regular and unlimited boosters are counted apart here, while the inherited
    // PregameBoostersUsed holds their sum: 2 regular and 1 unlimited give 2, 1 and 3.
    PregameRegularBoostersUsed = static_cast<int>(startInfo->SelectedRegularPregameBoosters().size());
    PregameUnlimitedBoostersUsed = static_cast<int>(startInfo->SelectedUnlimitedPregameBoosters().size());
    UnlimitedLivesTimeLeft = startInfo->UnlimitedLivesTimeLeft();
    BoosterInventory = JsonSerializer::Encode(startInfo->BoosterInventory(), false, 0);
}

// Appends to the base's list, so inherited parameters come first. The own list is a local that is
// not read again, so its elements are moved instead of copied.
std::vector<analytics::EventParam> MissionStartedEvent::Params() const {
    std::vector<analytics::EventParam> params = BasicMissionEvent::Params();
    std::vector<analytics::EventParam> own = analytics::ListParams(*this, StartedMembers());
    params.insert(params.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return params;
}

LevelContinuedBaseEvent::LevelContinuedBaseEvent(const ILevelAttempt& attempt, const economy::IInventoryManager* inventory,
                                                 const KeepPlayingResult& keepPlaying)
    : MissionEndEvent(attempt) {
    int remaining = 0;
    // Goals are added up regardless of kind: 3 left of one and 5 of another give 8. Without
    // statistics, or with no goals left, the result is 0, and the parameter is still set.
    if (const std::shared_ptr<ILevelSessionStats> stats = attempt.Stats())
        for (const auto& [goal, amount] : stats->GoalAmountsLeft()) remaining += amount;
    LevelGoalsRemaining = remaining;
    if (inventory) CoinBalance = inventory->GetAmount(economy::kCoin);
    OutOfMovesType = keepPlaying.continueType;
}

std::vector<analytics::EventParam> LevelContinuedBaseEvent::Params() const {
    std::vector<analytics::EventParam> params = MissionEndEvent::Params();
    std::vector<analytics::EventParam> own = analytics::ListParams(*this, ContinuedMembers());
    params.insert(params.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return params;
}

// Stars and the first-completion flag are set for each completion, with 0 stars when there are no
// statistics. The reached level is added only if this was the first completion, a main progression
// was given and its farthest unlocked level is valid.
MissionCompletedEvent::MissionCompletedEvent(const ILevelAttempt& attempt, const IMainProgressionForAnalytics* mainProgression)
    : MissionEndEvent(attempt) {
    const std::shared_ptr<ILevelSessionStats> stats = attempt.Stats();
    LevelStars = stats ? stats->Stars() : 0;
    FirstComplete = attempt.WasCompletedForTheFirstTime();
    if (!attempt.WasCompletedForTheFirstTime() || !mainProgression) return;
    const levels::LevelProxy reached = mainProgression->GetFarthestUnlockedLevelProxy();
    if (!reached.IsValid()) return;
    // The number needs the level's root database, but the asset name does not, so a level without
    // a database still reports its filename and leaves the number unset.
    if (const std::shared_ptr<levels::LevelDatabase> database = reached.GetRootLevelDatabase())
        ReachedLevelNumber = database->GetHumanNumber(reached);
    ReachedLevelFilename = reached.LevelAssetName();
}

std::vector<analytics::EventParam> MissionCompletedEvent::Params() const {
    std::vector<analytics::EventParam> params = MissionEndEvent::Params();
    std::vector<analytics::EventParam> own = analytics::ListParams(*this, CompletedMembers());
    params.insert(params.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return params;
}

void DescribeLevelEventParams(core::reflection::ClassBuilder<MissionStartedEvent>& builder) { analytics::DescribeEventParams(builder, StartedMembers()); }
// Registers the parameters on the shared base, matching the class that the tuple's member pointers
// refer to.
void DescribeLevelEventParams(core::reflection::ClassBuilder<LevelContinuedBaseEvent>& builder) {
    analytics::DescribeEventParams(builder, ContinuedMembers());
}
void DescribeLevelEventParams(core::reflection::ClassBuilder<MissionCompletedEvent>& builder) { analytics::DescribeEventParams(builder, CompletedMembers()); }

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
