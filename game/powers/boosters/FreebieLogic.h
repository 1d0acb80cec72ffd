// The free booster at a level's start: which booster it is, the announcement and the run through the framework.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/powers/boosters/BoosterLogic.h"

#include <string>
#include <vector>

namespace VantrelModules::Random {
class IRandom;
}

namespace powers {

// The player's count of freebies given (stored with the game statistics under "gs", key "fr").
// Port: filled by GameStatsManager (game/boot/glue/PlayerDefaults.h); stand-in: tests/game/powers/boosters/FreebieTests.cpp.
class IFreebieCounter {
public:
    virtual ~IFreebieCounter() = default;
    virtual int NumFreebieUsed() const = 0;
    virtual void SetNumFreebieUsed(int value) = 0;
};

// The game event manager's emit, with the chosen booster's logic as the context.
// Port: filled by BusFreebieEvents (game/boot/glue/BusFreebieEvents.h) over the game's event bus;
// stand-in: tests/game/powers/boosters/FreebieTests.cpp.
class IFreebieEvents {
public:
    virtual ~IFreebieEvents() = default;
    // `chosen` lives for the call only.
    virtual void Emit(int type, const BoosterLogic& chosen, int value) = 0;
};

// The freebie lists of the content and what the choice reads outside the session.
struct FreebieSources {
    std::vector<board::LevelVisuals::FreebieEntry> normal, hardMode, endlessChallenge;
    // ExperienceConfig "FixedFirstFreebies".
    bool fixedFirstFreebies = false;
    // Item ids of the hot streak's current tier bonus.
    std::vector<board::InventoryItem> hotStreakBonus;
    IFreebieCounter* counter = nullptr;
    IFreebieEvents* events = nullptr;
    // The draw's stream; the session's logic stream when none.
    VantrelModules::Random::IRandom* random = nullptr;
};

class FreebieLogic {
public:
    static constexpr int FreeBeeUsed = 41;

    // The template the freebie is; empty when the list is empty, every entry is left out or the
    // fixed entry names no known template.
    static std::string ChooseFreebie(board::LevelSession& session, const FreebieSources& sources, const BoosterEnvironment& env);
    // The weighted draw over the entries left in: first entry whose running sum reaches r times
    // the total; none when nothing is left. `excluded` marks entries left out.
    static const board::LevelVisuals::FreebieEntry* Draw(const std::vector<board::LevelVisuals::FreebieEntry>& entries,
                                                          const std::vector<bool>& excluded, float r);
    // An empty choice gives nothing, counts nothing and lets input go on. The session and game view
    // are the level screen's and outlive the coroutine, as for BoosterLogic's Resolve coroutines.
    static Fibers::Coroutine ResolveFreeGift(bool wasBought, board::LevelSession& session, IBoosterGameView* gameView,
                                             FreebieSources sources, BoosterEnvironment env);
};

}  // namespace powers
