// The current level-effects context and its defaults.
#include "game/presentation/level/effects/LevelEffectsContext.h"

#include "game/board/modules/TurnModuleContext.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/powers/cats/PowerEffectPorts.h"

namespace leveleffects {

namespace {

// Holds the current context in one process-wide slot and resolves services through it. The slot
// starts at a default context built on first use; Scope points it elsewhere and restores the
// former pointer at its end. Sounds and bonus drops come from the context's own services first,
// then from the turn modules' current context. The slot owns nothing, so a scoped context must
// outlive its Scope, and nested scopes must end in reverse order.
LevelEffectsContext*& CurrentSlot() {
    static LevelEffectsContext process;
    static LevelEffectsContext* current = &process;
    return current;
}

}  // namespace

LevelEffectsContext::LevelEffectsContext() = default;
LevelEffectsContext::~LevelEffectsContext() = default;

const board::PowerVisualSettings& LevelEffectsContext::PowerVisuals() const {
    static const board::PowerVisualSettings defaults;
    return powerVisuals ? *powerVisuals : defaults;
}

const board::LevelVisuals& LevelEffectsContext::Visuals() { return board::PieceContext::Current().Visuals(); }

VantrelModules::Random::IRandom& LevelEffectsContext::Cosmetic() { return board::PieceContext::Current().Cosmetic(); }

std::string LevelEffectsContext::RandomFortuneMessage() const {
    if (!fortuneCat) return "";
    std::string key = fortuneCat->GetRandomMessage(Cosmetic());
    // Without a translate function the raw key is returned, and an empty key is never passed to
    // it.
    return translate && !key.empty() ? translate(key) : key;
}

void LevelEffectsContext::PlaySound(board::SoundDefinitionRef board::SoundDatabase::*sound) const {
    const board::TurnModuleContext& level = board::TurnModuleContext::Current();
    // Database and player fall back separately, so this context's sounds can play through the turn
    // modules' player.
    const board::SoundDatabase* database = sounds ? sounds.get() : level.sounds.get();
    powers::ISoundPlayer* player = soundPlayer ? soundPlayer.get() : level.soundPlayer.get();
    if (!database || !player) return;
    const board::SoundDefinitionRef& ref = database->*sound;
    if (!ref.IsEmpty()) player->Play(ref);
}

board::IBonusDropManager* LevelEffectsContext::BonusDrops() const {
    return bonusDrops ? bonusDrops.get() : board::TurnModuleContext::Current().bonusDrop.get();
}

// Assigns in place, so the object keeps its address and the slot and references from Current()
// remain valid.
void LevelEffectsContext::Reset() { *this = LevelEffectsContext(); }

LevelEffectsContext& LevelEffectsContext::Current() { return *CurrentSlot(); }

LevelEffectsContext::Scope::Scope(LevelEffectsContext& context) : previous_(CurrentSlot()) { CurrentSlot() = &context; }
LevelEffectsContext::Scope::~Scope() { CurrentSlot() = previous_; }

}  // namespace leveleffects
