// The board effects' and power cats' registration, class after class.
#include "game/presentation/level/RegisterLevelPresentationTypes.h"

#include "game/board/aim/GameCannon.h"
#include "game/presentation/boss/BossVisuals.h"
#include "game/presentation/level/camera/BoardCamera.h"
#include "game/presentation/level/cannon/BubbleAimingAid.h"
#include "game/presentation/level/cannon/CannonOperator.h"
#include "game/presentation/level/cannon/CannonTouchInput.h"
#include "game/presentation/level/cannon/CannonTracerDots.h"
#include "game/presentation/level/effects/BoardEffects.h"
#include "game/presentation/level/effects/BonusPieceCollectedEffect.h"
#include "game/presentation/level/effects/FinalPowerHitEffect.h"
#include "game/presentation/level/effects/FlyingInkEffect.h"
#include "game/presentation/level/hud/SavedKittenEffect.h"
#include "game/presentation/level/effects/FrogHitEffect.h"
#include "game/presentation/level/effects/NoteHitEffect.h"
#include "game/presentation/level/effects/NotesMesh.h"
#include "game/presentation/level/effects/OmbrelStarHitEffect.h"
#include "game/presentation/level/effects/SeagullEffect.h"
#include "game/presentation/level/effects/TextEffects.h"
#include "game/presentation/level/endless/EndlessCheckpointView.h"
#include "game/presentation/level/hud/HudDisplay.h"
#include "game/presentation/level/hud/PowerCatBlue.h"
#include "game/presentation/level/hud/PowerCatGreen.h"
#include "game/presentation/level/hud/PowerCatRed.h"
#include "game/presentation/level/hud/PowerCatYellow.h"
#include "game/presentation/level/queue/CannonBallQueue.h"
#include "game/presentation/level/screen/SkyBackground.h"
#include "game/presentation/level/view/SuperAimLens.h"

#include "engine/rendering/RenderingRegistration.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "engine/scene/ComponentRegistry.h"

namespace leveleffects {

// Fills the registry with the component classes that the level's templates use. It first runs the
// rendering and effect libraries' own registrations, then describes the level's classes one by
// one. The calls form one straight sequence with no condition, so each run registers the same
// classes in the same order. A new class needs its header included above and a line of its own
// here.
void RegisterLevelPresentationTypes(engine::ComponentRegistry& registry) {
    // The level screen's templates give the cannon and the queue box colliders for the UI cameras.
    engine::RegisterRenderingComponents(registry);
    // The boss's figure and kittens are skeletons with particle effects.
    effects::RegisterEffectComponents(registry);
    // Describe has no argument to deduce a type from, so each class is named explicitly, with its
    // namespace where that is not leveleffects.
    registry.Describe<hud::HudDisplay>();
    registry.Describe<bosspresentation::BossVisuals>();
    registry.Describe<bosspresentation::BossLevelIntroKitten>();
    registry.Describe<bosspresentation::BossLevelAreas>();
    // Unqualified names from here on belong to leveleffects, the namespace this function is in.
    registry.Describe<NotesMesh>();
    registry.Describe<AnimatingNotesMesh>();
    registry.Describe<OmbrelStarHitEffect>();
    registry.Describe<FrogHitEffect>();
    registry.Describe<NoteHitEffect>();
    registry.Describe<FinalPowerHitEffect>();
    // This class and the three after it have no header named after them among the includes, so
    // search by class name when looking for a declaration.
    registry.Describe<DriftingPointsEffect>();
    registry.Describe<SummaryPointsEffect>();
    registry.Describe<HotStreakEffect>();
    registry.Describe<FlyingMovesEffect>();
    registry.Describe<FlyingInkEffect>();
    // Qualified because it belongs to hud, although it is registered among the board effects.
    registry.Describe<hud::SavedKittenEffect>();
    registry.Describe<BonusPieceCollectedEffect>();
    registry.Describe<CatPowerReadyEffect>();
    registry.Describe<VignetteEffect>();
    registry.Describe<OneTurnBoosterStampEffect>();
    registry.Describe<SeagullEffect>();
    registry.Describe<BurningParticleEffect>();
    registry.Describe<AnimatingParticleEffect>();
    // The four cats are separate classes, so each needs its own entry; describing one does nothing
    // for the others.
    registry.Describe<powercats::PowerCatYellow>();
    registry.Describe<powercats::PowerCatRed>();
    registry.Describe<powercats::PowerCatBlue>();
    registry.Describe<powercats::PowerCatGreen>();
    registry.Describe<cannonview::CannonOperator>();
    // This one comes from the board code rather than from presentation, which is why a game/board
    // header is included at the top.
    registry.Describe<board::GameCannon>();
    registry.Describe<cannonview::CannonTouchInput>();
    registry.Describe<cannonview::CannonTracerDots>();
    registry.Describe<cannonview::BubbleAimingAid>();
    registry.Describe<ballqueue::CannonBallQueue>();
    registry.Describe<boardcamera::BoardCamera>();
    registry.Describe<gameview::SuperAimLens>();
    // The last two share the levelscreen namespace but come from different folders, screen and
    // endless.
    registry.Describe<levelscreen::SkyLayer>();
    registry.Describe<levelscreen::EndlessCheckpointLine>();
}

}  // namespace leveleffects
