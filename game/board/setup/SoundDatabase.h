// The in-level sound asset: one sound definition per game event and the power cats' sound sets.
#pragma once

#include "game/board/pieces/MatchFlag.h"

#include <string>
#include <string_view>

namespace board {

// A sound definition asset by resource name; empty when the asset leaves the event silent.
struct SoundDefinitionRef {
    std::string asset;
    bool IsEmpty() const { return asset.empty(); }
};

struct PowerSounds {
    SoundDefinitionRef thanksForPindle, ready, activated, resolve;
};

// The events in declared order; the loader and the tests walk the same list.
#define BOARD_SOUND_EVENTS_BEFORE_POWERS(X)                                                               \
    X(ingameMusic) X(mapMusic) X(aim) X(pinkThrow) X(releaseForShot) X(shoot) X(shotHits) X(bubblePop)     \
    X(deathBubblePop) X(deathBubbleSquish) X(kittenReleased) X(swapBubbles) X(receivePoints)               \
    X(poppedByPower) X(aftermathCannon) X(morphBubbleChange) X(minusTwo) X(plusTwo) X(hitBouncer)          \
    X(fortunePindleCollected) X(pindleToPowercat) X(powerActivation) X(burn) X(frog) X(seagullHit)         \
    X(squidLaugh) X(squidJump) X(squidHit) X(squidDeath)
#define BOARD_SOUND_POWER_SETS(X) X(powerRed) X(powerGreen) X(powerYellow) X(powerBlue)
#define BOARD_SOUND_EVENTS_AFTER_POWERS(X)                                                                 \
    X(showObjective) X(goalAchieved) X(levelResultStar) X(levelFailed) X(fortuneCatActivated)              \
    X(levelResultFireworks) X(victoriousMotif) X(vipReward) X(vipRewardBling) X(rewardChestAnticipate)     \
    X(rewardChestOpen) X(slideDown) X(climbLadder) X(wheelAvailable) X(wheelSpinning) X(wheelStopped)      \
    X(bossEvilLaugh) X(bossKittenUhOh) X(bossKittenMeow) X(bossKittenSwoosh) X(bossSuction)                \
    X(bossSuctionPlop) X(bossBlowingWind) X(bossBlowingSingleBubble) X(bossHit) X(bossDestroyed)           \
    X(bossKittenYipee) X(bossDoorClose) X(bossNoisesLoop) X(bossMusic)

class SoundDatabase {
public:
    static constexpr const char* ResourcePath = "SoundDatabase";

#define BOARD_SOUND_FIELD(name) SoundDefinitionRef name;
#define BOARD_POWER_FIELD(name) PowerSounds name;
    BOARD_SOUND_EVENTS_BEFORE_POWERS(BOARD_SOUND_FIELD)
    BOARD_SOUND_POWER_SETS(BOARD_POWER_FIELD)
    BOARD_SOUND_EVENTS_AFTER_POWERS(BOARD_SOUND_FIELD)
#undef BOARD_SOUND_FIELD
#undef BOARD_POWER_FIELD

    // The event's definition by the event's name ("bossHit"); none for a name not listed above or
    // for a power set's name.
    const SoundDefinitionRef* Find(std::string_view event) const;
    // Blue, Red, Yellow and Green have power sets; any other colour none.
    const PowerSounds* GetPowerSounds(const MatchFlag& color) const;
};

}  // namespace board
