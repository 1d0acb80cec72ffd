// The level services that the board effects and the power cats reach: tuning assets, sounds, the
// bonus drop, the seagull feature and translation. The cosmetic random stream and the level visuals
// are the piece context's (game/board/pieces/PieceContext.h).
#pragma once

#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/board/setup/TuningAssets.h"

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <memory>

namespace board {
class IBonusDropManager;
class SeagullManager;
class SoundDatabase;
}  // namespace board
namespace powers {
class ISoundPlayer;
}
namespace VantrelModules::Random {
class IRandom;
}

namespace engine {
class Camera;
}
namespace levelscreen {
class IMaskOverlay;
}

namespace leveleffects {

// Where a collected piece's flight to its power slot starts and ends; listeners may move startPos
// and endPos, never startWorldPosition (where the piece was cleared).
struct PindleMovementPositions {
    engine::Vector3 startWorldPosition;
    engine::Vector3 startPos;
    engine::Vector3 endPos;
};

// What the level screen's components share class-wide, kept once per run.
struct LevelScreenHooks {
    // Raised with each collected piece's flight before it starts (a booster that throws pieces
    // from a jar moves the start).
    engine::Event<PindleMovementPositions&> CustomMovementPositions;
    // The board masker's overlay and the camera it found (game/presentation/level/screen/GameBoardMasker.h).
    std::shared_ptr<levelscreen::IMaskOverlay> maskOverlay;
    engine::Ref<engine::Camera> maskerCamera;
};

// One context is current at a time: the level screen installs the level's, tests their own with
// Scope, Reset() returns to the defaults (every service none). A missing service reads as "not
// there": no sound, no drop counts, no seagull feature, texts untranslated.
class LevelEffectsContext {
public:
    LevelEffectsContext();
    ~LevelEffectsContext();

    std::shared_ptr<const board::PowerVisualSettings> powerVisuals;
    std::shared_ptr<const board::SoundDatabase> sounds;
    std::shared_ptr<powers::ISoundPlayer> soundPlayer;
    std::shared_ptr<board::IBonusDropManager> bonusDrops;
    std::shared_ptr<board::SeagullManager> seagulls;
    std::shared_ptr<board::FortuneCatSettings> fortuneCat;
    board::TranslateFunction translate;
    // A fresh set with every Reset, so that no listener of one run reaches the next.
    std::shared_ptr<LevelScreenHooks> screenHooks = std::make_shared<LevelScreenHooks>();

    // The built-in (empty) settings without an asset.
    const board::PowerVisualSettings& PowerVisuals() const;
    // The piece context's level visuals and cosmetic stream: looks never draw from the rules' stream.
    static const board::LevelVisuals& Visuals();
    static VantrelModules::Random::IRandom& Cosmetic();
    // A random fortune message, translated; "" without the fortune-cat settings.
    std::string RandomFortuneMessage() const;
    // These or else the turn modules' (game/board/modules/TurnModuleContext.h).
    board::IBonusDropManager* BonusDrops() const;
    // Plays the database's sound of that member; nothing without a database, a player or a sound.
    void PlaySound(board::SoundDefinitionRef board::SoundDatabase::*sound) const;

    void Reset();
    static LevelEffectsContext& Current();

    class Scope {
    public:
        explicit Scope(LevelEffectsContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LevelEffectsContext* previous_;
    };
};

}  // namespace leveleffects
