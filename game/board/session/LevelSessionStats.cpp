// Counting an attempt's continues, boosters, power combinations, time and stars.
#include "game/board/session/LevelSessionStats.h"

#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/powers/boosters/PindleJarBoosters.h"
#include "game/powers/boosters/SimpleBoosters.h"
#include "game/powers/cats/GamePowers.h"
#include "game/powers/cats/PowerComboStats.h"

#include <limits>
#include <string_view>

namespace board {

// Keeps one attempt's running counts by listening to the session's shots, the inventory's changes
// and the game event bus, and works out totals and stars from them on request. The inventory, the
// boosters and the bus may be absent, and their counts then stay untouched, but the clock is
// called at once and must be callable. The session is held by reference and has to outlive this
// object. At the end of an attempt the moves left are frozen by the pre-aftermath mark if it comes
// first, otherwise by the end mark.
LevelSessionStats::LevelSessionStats(LevelSession& session, std::shared_ptr<IBoostersForSaga> boosters,
                                     std::shared_ptr<IInventoryEvents> inventory, std::function<float()> gameTime,
                                     std::shared_ptr<GameEventBus> gameEvents)
    : session_(session),
      boosters_(std::move(boosters)),
      inventory_(std::move(inventory)),
      gameTime_(std::move(gameTime)),
      gameEvents_(std::move(gameEvents)) {
    timeStarted = gameTime_();
    timeEnded = timeStarted;
    // The ball queue has to exist before the statistics are built, or this starting count is
    // skipped.
    if (session_.BallQueue()) MovesLeftBeforeAftermath = session_.BallQueue()->BallsLeft();
    shotSubscription_ = session_.ShotFired().Subscribe([this] { HandleShotFired(); });
    if (inventory_)
        inventorySubscription_ =
            inventory_->InventoryChanged().Subscribe([this](const ItemChangeInfo& info) { HandleInventoryChanged(info); });
    if (gameEvents_)
        gameEventSubscription_ = gameEvents_->Subscribe([this](const GameEvent& event) { HandleGameEvent(event); });
}

// The handlers capture this object, so the subscriptions must be released before its members go.
LevelSessionStats::~LevelSessionStats() { End(); }

void LevelSessionStats::End() {
    shotSubscription_.Unsubscribe();
    inventorySubscription_.Unsubscribe();
    gameEventSubscription_.Unsubscribe();
}

void LevelSessionStats::MarkEndValues() {
    timeEnded = gameTime_();
    // A failed or abandoned attempt spent its moves; the starting count would read as none used.
    if (!reachedAftermath_ && session_.BallQueue()) MovesLeftBeforeAftermath = session_.BallQueue()->BallsLeft();
}

// Latches the count: with 7 balls left here, a later MarkEndValues still reports 7, whatever the
// queue holds by then, and updates only the end time.
void LevelSessionStats::MarkEndValuesPreAftermath() {
    reachedAftermath_ = true;
    if (session_.BallQueue()) MovesLeftBeforeAftermath = session_.BallQueue()->BallsLeft();
}

void LevelSessionStats::AddBoosterUsage(const InventoryItem& item, int amount) { boostersUsed[item] += amount; }

int LevelSessionStats::GetTimesBoosterWasUsed(const InventoryItem& item) const {
    const auto found = boostersUsed.find(item);
    return found == boostersUsed.end() ? 0 : found->second;
}

namespace {

// Walks the booster table rather than the recorded usage, so an item that was used but is not
// listed there adds to neither group's total.
int TimesUsed(const LevelSessionStats& stats, powers::BoosterGroup group) {
    int times = 0;
    for (const powers::BoosterItem& booster : powers::BoosterItems())
        if (booster.group == group) times += stats.GetTimesBoosterWasUsed(InventoryItem(booster.id));
    return times;
}

}  // namespace

int LevelSessionStats::GetTimesPregameBoostersWasUsed() const { return TimesUsed(*this, powers::BoosterGroup::Pregame); }

int LevelSessionStats::GetTimesIngameBoostersWasUsed() const { return TimesUsed(*this, powers::BoosterGroup::InLevel); }

int LevelSessionStats::GetTimesPowerCombosUsed(int withNumCats) const {
    const auto found = powerCombinationsUsed.find(withNumCats);
    return found == powerCombinationsUsed.end() ? 0 : found->second;
}

// The first threshold is never read, so even 0 points earn one star. With 100, 200, 300, a score
// of 199 gives 1, 200 gives 2 and 300 gives 3. A missing entry reads as the largest int, which
// keeps a short list from being read past its end.
int LevelSessionStats::StarsFor(int points, const std::vector<int>& t) {
    const auto at = [&](std::size_t i) { return i < t.size() ? t[i] : std::numeric_limits<int>::max(); };
    if (points >= at(2)) return 3;
    if (points < at(1)) return 1;
    return 2;
}

int LevelSessionStats::StarsAchieved() const { return StarsFor(session_.Points, session_.AdjustedStarThresholds()); }

// Created on first use; the reference dies with ClearPowerComboStats, after which the next call
// starts a fresh object.
powers::PowerComboStats& LevelSessionStats::GetPowercomboStats() {
    if (!powerComboStats_) powerComboStats_ = std::make_unique<powers::PowerComboStats>();
    return *powerComboStats_;
}

void LevelSessionStats::ClearPowerComboStats() { powerComboStats_.reset(); }

void LevelSessionStats::HandleShotFired() {
    const powers::PowerCombination combination =
        session_.Powers() ? session_.Powers()->CurrentCombination() : powers::PowerCombination::None;
    // Key 0 collects the shots fired without cats, including those of a session that has no
    // powers.
    powerCombinationsUsed[session_.Powers() ? combination.Count() : 0] += 1;
    powerCombinationsByColors[combination.colors] += 1;
}

void LevelSessionStats::HandleInventoryChanged(const ItemChangeInfo& info) {
    // Only spending counts: a change of -2 adds 2 uses, while a gain is ignored.
    if (info.ChangeByAmount < 0 && boosters_ && boosters_->IsInventoryItemABooster(info.Item))
        AddBoosterUsage(info.Item, -info.ChangeByAmount);
}

void LevelSessionStats::HandleGameEvent(const GameEvent& event) {
    if (event.type == GameEventType::WatchedAdForReward) {
        FreeBeeVideosWatched = true;
        return;
    }
    if (event.type != GameEventType::FreeBeeUsed) return;
    // The freebie scripts by class name, and the flag each one sets.
    static constexpr std::pair<std::string_view, bool LevelSessionStats::*> kFreebieFlags[] = {
        {powers::FreebieExtraMovesLogic::TemplateName, &LevelSessionStats::FreebieExtraMovesUsed},
        {powers::PindleJarBoosterLogic::TemplateName, &LevelSessionStats::FreebiePowercatUsed},
        {powers::SuperAimBoosterLogic::TemplateName, &LevelSessionStats::FreebieCatVision},
        {powers::TripleQueueBoosterLogic::TemplateName, &LevelSessionStats::FreebieTripleSwap},
    };
    // The context yields a pointer to a stored pointer and either may be null; the type name is
    // then empty.
    const powers::BoosterLogic* const* logic = event.ContextAs<const powers::BoosterLogic*>();
    const std::string_view type = logic && *logic ? (*logic)->TypeName() : std::string_view();
    FreebieType = std::string(type);
    // Flags are only ever set, so they add up over several freebies, while FreebieType and
    // FreebiePaid describe the latest one, even if its name matches no entry.
    for (const auto& [name, flag] : kFreebieFlags)
        if (type == name) this->*flag = true;
    FreebiePaid = event.value == 0;
}

}  // namespace board
