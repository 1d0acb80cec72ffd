/*
 * Subscribes to the signals of one level session and passes them on through Emit to the injected
 * bus or, without one, the shared one. Initialize does the wiring; most handlers emit directly,
 * while failures and completions go through LevelSession_StateChanged. That method also drives the
 * stored fail count, which TryEmitLevelFailed raises and a completed level resets. The handlers
 * capture this, so the subscriptions must not outlive the listener.
 */
#include "game/sidefeatures/achievements/listener/AchievementsLevelSessionListener.h"

#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/ITurnLogic.h"
#include "game/powers/cats/GamePowers.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "runtime/prefs/VantrelPrefStore.h"

#include <string>

namespace VantrelModules::Achievements {

namespace {

using Type = GameEvents::GameEventType;
using board::LevelSessionState;

// The comparison is strict, so level 31 is the first that reports its remaining balls.
constexpr int kMovesLeftAfterLevel = 30;

// The level as the bus's listeners read it: the map's level proxy (the map's unlock hook and the
// reengagement reward take that), or the session's own level where it has none behind it.
std::any LevelContext(const board::ILevelProxy& level) {
    // The two returns put different types into the std::any, and any_cast matches types exactly,
    // so a receiver has to try both. The second is a plain pointer that owns nothing and is valid
    // only while the level exists.
    if (const auto* proxy = dynamic_cast<const board::DatabaseLevelProxy*>(&level)) return proxy->Proxy();
    return &level;
}

}  // namespace

std::int32_t AchievementsLevelSessionListener::LevelIdentity(const board::ILevelProxy& level) {
    // The casts keep the low 32 bits of the hash, so an identity can be negative: 0x80000001
    // becomes -2147483647.
    if (const auto* proxy = dynamic_cast<const board::DatabaseLevelProxy*>(&level))
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(proxy->Proxy().GetHashCode()));
    // A level outside the databases has its index alone.
    return level.Index();
}

int AchievementsLevelSessionListener::HumanNumber(const board::ILevelProxy& level) {
    if (const auto* proxy = dynamic_cast<const board::DatabaseLevelProxy*>(&level)) return proxy->Proxy().HumanNumber();
    return level.Index() + 1;
}

void AchievementsLevelSessionListener::Initialize(board::LevelSession& session) {
    // The state subscription tells a live session from a new one made where a dead one was.
    if (session_ == &session && stateSubscription_.Connected()) return;
    // Drops the previous session's handlers before new ones are added; otherwise both sets would
    // emit. The state subscription is held separately because the check above asks whether it is
    // still connected.
    subscriptions_.Clear();
    session_ = &session;
    stateSubscription_ = session.StateChanged().Subscribe([this](board::LevelSession& changed) { LevelSession_StateChanged(changed); });
    // Powers, ball queue and turn logic may each be null; the session then simply yields no events
    // of that kind.
    if (powers::GamePowers* powers = session.Powers())
        subscriptions_ += powers->PowerActivated().Subscribe([this](powers::GamePowers::Power& power) {
            static const std::pair<const board::MatchFlag*, std::int32_t> kColourIds[] = {{&board::MatchFlag::Red, Type::ActivateRedPower},
                                                                                         {&board::MatchFlag::Green, Type::ActivateGreenPower},
                                                                                         {&board::MatchFlag::Blue, Type::ActivateBluePower},
                                                                                         {&board::MatchFlag::Yellow, Type::ActivateYellowPower}};
            // One activation gives the general event first and then the one for its colour: a red
            // power emits ActivatePower and ActivateRedPower. A colour outside the table gives the
            // general event alone.
            Emit(Type::ActivatePower, power.Color);
            for (const auto& [colour, id] : kColourIds)
                if (power.Color == *colour) Emit(id, power.Color);
        });
    if (board::GameBallQueue* queue = session.BallQueue())
        subscriptions_ += queue->QueueSwapped().Subscribe([this] { Emit(Type::SwappedQueue); });
    if (board::ITurnLogic* turn = session.TurnLogic()) {
        subscriptions_ += turn->PieceCleared().Subscribe([this](board::FWPiece* piece, int, const board::HitMark&) { Emit(Type::PieceCleared, piece); });
        subscriptions_ += turn->TurnCompleted().Subscribe([this] { Emit(Type::BoardReadyForNextMove); });
    }
    subscriptions_ += session.ShotFired().Subscribe([this] { Emit(Type::ShotFired); });
    // Sends the session's current Points, not the number the signal delivers.
    subscriptions_ += session.PointsChanged().Subscribe([this, &session](int) { Emit(Type::GotPoints, {}, session.Points); });
    // Decided once, from the level the session has when Initialize runs.
    if (HumanNumber(session.Level()) > kMovesLeftAfterLevel)
        subscriptions_ += session.StateChanged().Subscribe([this](board::LevelSession& changed) {
            if (changed.SessionState != LevelSessionState::ReadyForAftermath) return;
            board::GameBallQueue* queue = changed.BallQueue();
            Emit(Type::MovesLeftAfterLevel30, {}, queue ? queue->BallsLeft() : 0);
        });
}

void AchievementsLevelSessionListener::LevelSession_StateChanged(board::LevelSession& session) {
    if (session.SessionState == LevelSessionState::Failed) {
        TryEmitLevelFailed(session);
        return;
    }
    if (session.SessionState != LevelSessionState::Completed) return;
    const board::ILevelProxy& level = session.Level();
    if (level.IsMainLevel()) {
        // The first-time event is limited to a first completion, while the star total follows for
        // each completed main level, repeats included.
        if (session.FirstTimeCompleted()) Emit(Type::MainLevelCompletedFirstTime, LevelContext(level), HumanNumber(level));
        Emit(Type::TotalStarsEarned, {}, services_.totalEarnedStars ? services_.totalEarnedStars() : 0);
    } else if (session.IsDailyQuestLevel()) {
        Emit(Type::DailyQuestLevelCompleted);
    }
    // Any completed level ends the row of fails, even if it is not the level that was failed.
    ResetLevelFailCounter();
}

void AchievementsLevelSessionListener::TryEmitLevelFailed(board::LevelSession& session) {
    const std::int32_t identity = LevelIdentity(session.Level());
    // A different level restarts the count before it is raised. Failing A, A, B, A emits 1, 2, 1,
    // 1, since just one level is remembered at a time.
    if (GetInt(kFailedLevelIdKey, -1) != identity) {
        SetInt(kFailedLevelIdKey, identity);
        SetInt(kFailsForSameLevelKey, 0);
    }
    const int fails = GetInt(kFailsForSameLevelKey, 0) + 1;
    SetInt(kFailsForSameLevelKey, fails);
    Emit(Type::FailedLevelInRow, LevelContext(session.Level()), fails);
}

void AchievementsLevelSessionListener::ResetLevelFailCounter() {
    SetInt(kFailedLevelIdKey, -1);
    SetInt(kFailsForSameLevelKey, 0);
}

// With neither an injected nor a shared bus the event is dropped silently. The context is moved,
// as it is not needed afterwards.
void AchievementsLevelSessionListener::Emit(std::int32_t id, std::any context, std::int32_t value) {
    GameEvents::IGameEventManager* bus = services_.bus ? services_.bus.get() : GameEvents::GameEventManager::Instance().get();
    if (bus) bus->Emit(id, std::move(context), value);
}

int AchievementsLevelSessionListener::GetInt(const char* key, int defaultValue) {
    if (services_.prefs) return services_.prefs->GetInt(key, defaultValue);
    return VantrelPrefStore::GetInt(key, defaultValue);
}

void AchievementsLevelSessionListener::SetInt(const char* key, int value) {
    // Injected preferences take the write alone; the device store is also saved after each write,
    // so TryEmitLevelFailed can save up to three times for one fail.
    if (services_.prefs) return services_.prefs->SetInt(key, value);
    VantrelPrefStore::SetInt(key, value);
    VantrelPrefStore::Save();
}

}  // namespace VantrelModules::Achievements
