// The level events of the play flow: a session opened, an attempt started, a continue taken, and
// an attempt ended by how it ended. Each carries the category "LevelPlaying" and requires
// validation.
#pragma once

#include "game/flow/analytics/IMainProgressionForAnalytics.h"
#include "game/flow/analytics/MissionEvents.h"

#include <string>
#include <string_view>
#include <vector>

namespace economy {
class IInventoryManager;
}
namespace core::reflection {
template <class T>
class ClassBuilder;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

#define BUBBLES_LEVEL_EVENT(Class, Name)                                                              \
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying." #Class; \
    static constexpr analytics::VantrelAnalytics::EventAttribute kEvent{Name, true};                   \
    analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }

// Logged when a session starts, before its start view.
class LevelSessionCreatedEvent final : public BasicMissionEventBase {
public:
    BUBBLES_LEVEL_EVENT(LevelSessionCreatedEvent, "levelSessionCreated")
    explicit LevelSessionCreatedEvent(const ILevelSessionRunner& session) : BasicMissionEventBase(session) {}
};

// Logged when an attempt has started on a fresh board. The boosters are left unset when the
// session has no start info.
class MissionStartedEvent final : public BasicMissionEvent {
public:
    BUBBLES_LEVEL_EVENT(MissionStartedEvent, "levelStarted")
    explicit MissionStartedEvent(const ILevelAttempt& attempt);
    std::vector<analytics::EventParam> Params() const override;

    RequiredParam<int> PregameRegularBoostersUsed;
    RequiredParam<int> PregameUnlimitedBoostersUsed;
    // Seconds; 0 without unlimited lives.
    RequiredParam<int> UnlimitedLivesTimeLeft;
    // [{"id":…,"count":…}, …] of every booster, compact.
    RequiredParam<std::string> BoosterInventory;
};

// A continue was taken and the level resumes.
class LevelContinuedBaseEvent : public MissionEndEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.LevelContinuedBaseEvent";
    // Without an inventory the coin balance is left unset.
    LevelContinuedBaseEvent(const ILevelAttempt& attempt, const economy::IInventoryManager* inventory, const KeepPlayingResult& keepPlaying);
    std::vector<analytics::EventParam> Params() const override;

    // The sum of the goal amounts left.
    RequiredParam<int> LevelGoalsRemaining;
    // "Coin" at the time of logging.
    RequiredParam<int> CoinBalance;
    RequiredParam<std::string> OutOfMovesType;
};

class LevelContinuedEvent final : public LevelContinuedBaseEvent {
public:
    BUBBLES_LEVEL_EVENT(LevelContinuedEvent, "levelContinued")
    using LevelContinuedBaseEvent::LevelContinuedBaseEvent;
};

class MissionCompletedEvent final : public MissionEndEvent {
public:
    BUBBLES_LEVEL_EVENT(MissionCompletedEvent, "levelCompleted")
    // The reached level comes from the main progression, only for a first completion.
    MissionCompletedEvent(const ILevelAttempt& attempt, const IMainProgressionForAnalytics* mainProgression);
    std::vector<analytics::EventParam> Params() const override;

    RequiredParam<int> LevelStars;
    RequiredParam<bool> FirstComplete;
    OptionalParam<int> ReachedLevelNumber;
    OptionalParam<std::string> ReachedLevelFilename;
};

class MissionFailedEvent final : public MissionEndEvent {
public:
    BUBBLES_LEVEL_EVENT(MissionFailedEvent, "levelFailed")
    using MissionEndEvent::MissionEndEvent;
};

class MissionAbandonedEvent final : public MissionEndEvent {
public:
    BUBBLES_LEVEL_EVENT(MissionAbandonedEvent, "levelAbandoned")
    using MissionEndEvent::MissionEndEvent;
};

#undef BUBBLES_LEVEL_EVENT

// Register the own parameter properties of the events that add some.
void DescribeLevelEventParams(core::reflection::ClassBuilder<MissionStartedEvent>& builder);
void DescribeLevelEventParams(core::reflection::ClassBuilder<LevelContinuedBaseEvent>& builder);
void DescribeLevelEventParams(core::reflection::ClassBuilder<MissionCompletedEvent>& builder);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
