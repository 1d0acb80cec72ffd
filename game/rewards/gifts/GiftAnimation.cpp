/*
 * Stateless helpers that drive a gift's skeleton and particle effects. They accept whatever
 * present, pivot or effects the caller has linked and skip what is missing, so the extensions need
 * no null checks of their own. Playing and waking need an animated present, found by a cast;
 * setting a skin needs a valid renderer, and moving needs just its transform.
 */
#include "game/rewards/gifts/GiftAnimation.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/presentation/effects/SkeletonAnimation.h"

namespace VantrelModules::Rewards::GiftAnimation {

namespace {

effects::SkeletonAnimation* Animated(engine::SkeletonRenderer* present) { return dynamic_cast<effects::SkeletonAnimation*>(present); }

}  // namespace

std::shared_ptr<engine::TrackEntry> Play(engine::SkeletonRenderer* present, std::string_view name, bool loop) {
    effects::SkeletonAnimation* animated = Animated(present);
    if (name.empty() || !animated || !animated->AnimationState()) return nullptr;
    // An unknown name is caught before SetAnimation is reached, so the caller gets null and track
    // 0 keeps what it was playing.
    if (!animated->skeletonData() || !animated->skeletonData()->FindAnimation(name)) return nullptr;
    return animated->AnimationState()->SetAnimation(0, name, loop);
}

void WakeIfPaused(engine::SkeletonRenderer* present) {
    // Just an exact 0 counts as paused; a present slowed to 0.5 keeps its speed.
    if (effects::SkeletonAnimation* animated = Animated(present); animated && animated->timeScale == 0.0f) animated->timeScale = 1.0f;
}

bool SetSkin(engine::SkeletonRenderer* present, std::string_view skin) {
    return present && present->valid() && present->skeleton()->SetSkin(skin);
}

void StartParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& particles) {
    for (const auto& each : particles)
        if (engine::ParticleSystem* effect = each.Get()) {
            // Activation comes first because HideParticles may have left the object inactive;
            // Clear then drops particles of an earlier run before Play.
            effect->gameObject()->SetActive(true);
            effect->Clear();
            effect->Play();
        }
}

void HideParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& particles) {
    for (const auto& each : particles)
        if (engine::ParticleSystem* effect = each.Get()) effect->gameObject()->SetActive(false);
}

Fibers::Coroutine MoveToPivot(engine::SkeletonRenderer* present, engine::Transform* pivot, float duration, engine::AnimationCurve curve) {
    if (!present || !pivot) return Fibers::FiberHelper::WaitForFrames(0);
    // Both positions are read when the coroutine is built, not when it runs, so call this at the
    // moment the move should start.
    engine::Transform* moved = present->transform();
    return Fibers::FiberAnimation::MoveTransform(moved, moved->position(), pivot->position(), std::move(curve), duration);
}

}  // namespace VantrelModules::Rewards::GiftAnimation
