// The bonus pickup's routine.
#include "game/presentation/level/effects/BonusPieceCollectedEffect.h"

#include "game/board/modules/TurnModuleContext.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/effects/EffectParameters.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "game/presentation/level/effects/TextEffects.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/console/Debug.h"
#include "engine/device/Input.h"
#include "engine/device/Time.h"

namespace leveleffects {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

// Shows a collected bonus drop flying to its place. A flag shared by all instances admits one
// routine at a time; that routine fills the two texts, plays the sound and gathers the flight and
// the counter's scaling as parallel parts. The parts run in a fiber that AnimationLogic steps
// itself, once a frame, which lets a released touch run many of their steps inside one frame.
// Pickup picks the skin through the map filled here, whose keys must match the colour's text
// exactly ("Purple" gives the skin "pink").
BonusPieceCollectedEffect::BonusPieceCollectedEffect()
    : colorToSkin{{"Blue", "blue"}, {"Green", "green"}, {"Red", "red"}, {"Purple", "pink"}, {"Yellow", "yellow"}} {}

void BonusPieceCollectedEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using E = BonusPieceCollectedEffect;
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "spine", &E::spine);
    RegisterPath(registry, className, "label", &E::label);
    RegisterCurve(registry, className, "counterScaleCurve", &E::counterScaleCurve);
    RegisterPath(registry, className, "counterPivot", &E::counterPivot);
    RegisterPath(registry, className, "counter", &E::counter);
}

// Any finger counts, and so does a cancelled touch, so a touch that is taken away still
// fast-forwards the pickup.
bool BonusPieceCollectedEffect::TouchReleasedThisFrame() {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) return true;
    }
    return false;
}

Coroutine BonusPieceCollectedEffect::AnimationLogic(effects::EffectParameters parameters) {
    // A refused pickup leaves before the exit handler below is registered; otherwise its exit
    // would clear the flag the showing pickup still holds.
    if (isShowing) {
        co_yield nullptr;
        co_return;
    }
    isShowing = true;
    Fibers::OnExitHandler clear = [] { isShowing = false; };
    co_yield Fibers::OnExit(std::move(clear));

    std::string colour;
    if (auto* flag = ParameterAt<board::MatchFlag>(parameters, 0)) colour = flag->ToString();
    else colour = TextAt(parameters, 0).value_or("");
    // Read before Pickup starts moving the object, because this position is the flight's target.
    const Vector3 spawn = transform()->position();
    const Vector3* given = ParameterAt<Vector3>(parameters, 1);
    const Vector3 start = given ? *given : spawn;
    LevelEffectsContext& context = LevelEffectsContext::Current();
    if (OmbrelUI::UILabel* message = label.Get(transform())) {
        // Hidden until Pickup copies the slot's alpha into it after the flight.
        message->SetAlpha(0.0f);
        ShowText(*message, context.RandomFortuneMessage());
    }
    if (OmbrelUI::UILabel* count = counter.Get(transform())) {
        // With 3 of 10 drops collected the counter reads "3/10"; without a drop manager it reads
        // "0/0".
        const board::IBonusDropManager* drops = context.BonusDrops();
        ShowText(*count, std::to_string(drops ? drops->DropsCollected() : 0) + "/" +
                       std::to_string(drops ? drops->DropsRequiredForPrize() : 0));
    }
    context.PlaySound(&board::SoundDatabase::fortunePindleCollected);

    std::vector<Coroutine> parts;
    parts.push_back(Pickup(colour, start, spawn));
    if (engine::Transform* pivot = counterPivot.Get(transform()))
        parts.push_back(FiberAnimation::ScaleTransform(pivot, Vector3::zero(), Vector3::one(), counterScaleCurve, 0.0f));
    Fibers::Fiber own(FiberHelper::RunParallel(std::move(parts)), Fibers::FiberBucket::Manual);
    while (!own.IsTerminated()) {
        if (TouchReleasedThisFrame()) {
            int steps = 0;
            // Time::deltaTime() stays the same within a frame, so each step advances the parts by
            // one frame's worth: at 0.02 s a frame, a remaining second takes about 50 steps.
            while (!own.IsTerminated() && steps < kMaxFastForwardSteps) {
                own.Step();
                ++steps;
            }
            if (!own.IsTerminated()) {
                engine::Debug::LogWarning("BonusPieceCollectedEffect: the pickup did not end within " +
                                          std::to_string(kMaxFastForwardSteps) + " steps of a release; cut short");
                own.Terminate();
            }
            break;
        }
        own.Step();
        if (own.IsTerminated()) break;
        co_yield nullptr;
    }
    // Holds the end state for one more frame, also after a fast-forward, before the exit handler
    // clears the flag.
    co_yield nullptr;
}

Coroutine BonusPieceCollectedEffect::Pickup(std::string colour, Vector3 start, Vector3 spawn) {
    engine::Transform* self = transform();
    Vector3 p = self->position();
    p.z = kOverlayZ;
    // Both ends of the flight use the same depth, so the pickup stays at kOverlayZ and does not
    // return to its spawn depth.
    self->SetPosition(p);
    effects::SkeletonAnimation* anim = spine.Get(self);
    std::shared_ptr<engine::TrackEntry> entry;
    if (anim && anim->skeleton()) {
        if (auto skin = colorToSkin.find(colour); skin != colorToSkin.end()) anim->skeleton()->SetSkin(skin->second);
        entry = effects::SpineExtensions::PlayAnimation(*anim, 0, "animation", false, true);
        if (entry) entry->trackTime = 0.13333334f;
    }
    co_yield FiberAnimation::MoveTransform(self, Vector3(start.x, start.y, kOverlayZ), Vector3(spawn.x, spawn.y, kOverlayZ), {}, 0.4f);
    if (!entry) co_return;
    // The routine's own clock: a release steps this routine many times in one frame, in which the
    // skeleton does not move on.
    float elapsed = entry->trackTime;
    // The message follows the slot until 0.3 s before the animation's end: for a 2 s animation,
    // until 1.7 s. If elapsed is already past that, the loop is skipped and the routine ends.
    const float until = entry->AnimationEnd() - 0.3f;
    engine::Ref<effects::SkeletonAnimation> skeleton = anim;
    while (elapsed < until) {
        effects::SkeletonAnimation* a = skeleton.Get();
        OmbrelUI::UILabel* message = label.Get(self);
        if (a && a->skeleton() && message)
            if (engine::Slot* slot = a->skeleton()->FindSlot("fortune_txt")) message->SetAlpha(slot->color.a);
        // Yielding before adding the time means that each addition uses the delta of the frame
        // just entered.
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
}

}  // namespace leveleffects
