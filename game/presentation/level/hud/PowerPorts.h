// What the power area and its slots play through: sounds, effects, game events, the shop item of
// a refill, its purchase dialog, the booster script a bought refill runs, and translation.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/math/Math.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "services/economy/ports/IShopManager.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace board {
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
class LevelSession;
class PieceDatabase;
}  // namespace board
namespace gameview {
class IGameViewSounds;
}

namespace hud {

// The power-purchase dialog (BuyCatPowerView): puts its raw closing result into `result`, empty
// when it closed without one.
// Port: filled by game/presentation/views (ViewPowerRefillDialog, over the view manager); stand-in: tests/game/presentation/level/hud/PowerAreaFixture.h.
class IPowerRefillDialog {
public:
    virtual ~IPowerRefillDialog() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowBuyCatPower(std::shared_ptr<const economy::ShopItem> item, bool tutorial,
                                                            Fibers::EnumeratorResult<std::any> result) = 0;
};

// Every entry may be empty: no sound, no effect, no event, no purchase (a tap on a slot that is
// not full then does nothing), texts untranslated.
struct PowerAreaServices {
    std::shared_ptr<gameview::IGameViewSounds> sounds;
    std::shared_ptr<const board::SoundDatabase> soundDatabase;
    // The toolkit's normal button sound, played as the refill is offered.
    board::SoundDefinitionRef soundButtonNormal;
    // PowerComboUsed goes here.
    std::shared_ptr<board::GameEventBus> gameEvents;
    std::shared_ptr<economy::IShopManager> shop;
    std::shared_ptr<IPowerRefillDialog> refillDialog;
    // Runs the named booster template against the session (the bought refill's script); the
    // session outlives the coroutine. None ends at once.
    std::function<Fibers::Coroutine(std::string, board::LevelSession&)> resolveBoosterTemplate;
    // Spawns a named effect at a world position on a layer; none spawns nothing.
    std::function<void(const std::string&, engine::Vector3, int, effects::EffectParameters)> spawnEffect;
    board::TranslateFunction translate;
    // The power pieces' templates; none shows no piece at the cannon.
    std::shared_ptr<const board::PieceDatabase> pieceDatabase;
};

}  // namespace hud
