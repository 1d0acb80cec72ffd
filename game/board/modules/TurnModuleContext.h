// The services the turn modules reach outside the board: the bonus-drop feature, effects, sounds
// and the booster resolver, installed per level like the other level contexts.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/board/session/LevelSessionPorts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace powers {
class ISoundPlayer;
}

namespace board {

class LevelSession;
struct SeagullServices;
class SoundDatabase;

// The side feature that hands out a bonus pickup every so many moves.
// Port: filled by VantrelModules::BonusDrop::BonusDropManager (game/sidefeatures/bonusdrop/), set by the boot's registration
// (game/boot/liveevents/BonusDropAdapters.h); stand-in: tests/game/board/modules/TurnModulesTests.cpp.
class IBonusDropManager {
public:
    virtual ~IBonusDropManager() = default;
    virtual bool CanSpawnItem() const = 0;
    virtual void ResetMoves() = 0;
    // One more move towards the next drop.
    virtual void MarkMove() = 0;
    // One "BonusDrop" item into the inventory.
    virtual void CollectDrop() = 0;
    // The counts the bonus pickup's counter shows ("{0}/{1}").
    virtual int DropsCollected() const = 0;
    virtual int DropsRequiredForPrize() const = 0;
};

// An effect the modules spawn at the world origin; parameters as the effect template expects.
struct ModuleEffect {
    std::string name;
    int layer = 0;
    std::optional<MatchFlag> color;
    std::optional<engine::Vector3> worldPosition;
};

// Port: filled by game/presentation/level/effects/ModuleEffects.h (over the effect pool), installed by the game view as each
// level begins; stand-in: tests/game/board/modules/TurnModulesTests.cpp.
class IModuleEffects {
public:
    virtual ~IModuleEffects() = default;
    // `finished` runs once when the effect has played out (at once when it cannot be shown).
    virtual void Spawn(const ModuleEffect& effect, std::function<void()> finished) = 0;
};

inline constexpr const char* kBonusPieceCollectedEffect = "BonusPieceCollectedEffect";
inline constexpr const char* kOneTurnBoosterStampEffect = "OneTurnBoosterStampEffect";

// Every entry may be empty: no bonus-drop feature means no drops, no effects means they finish at
// once, no sounds are silent, and without a booster resolver a one-turn booster is switched on
// directly on the session, cannon or queue.
class TurnModuleContext {
public:
    std::shared_ptr<IBonusDropManager> bonusDrop;
    std::shared_ptr<IModuleEffects> effects;
    std::shared_ptr<powers::ISoundPlayer> soundPlayer;
    std::shared_ptr<const SoundDatabase> sounds;
    // Runs the booster's script against the session (it switches the booster on). The module's
    // end-of-turn coroutine yields the result at once and keeps the item and the session alive
    // while it runs.
    std::function<Fibers::Coroutine(const InventoryItem&, LevelSession&)> resolveBooster;
    // The game view's render layer, for the one-turn stamp.
    int gameViewLayer = 0;
    // The seagull's manager, effect and reward ports; none means no seagull.
    std::shared_ptr<SeagullServices> seagull;

    void Reset() { *this = TurnModuleContext(); }

    static TurnModuleContext& Current();

    // Installs a context for its lifetime and restores the previous one.
    class Scope {
    public:
        explicit Scope(TurnModuleContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TurnModuleContext* previous_;
    };
};

}  // namespace board
