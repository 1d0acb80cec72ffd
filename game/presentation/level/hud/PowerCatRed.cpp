// The red cat's charged loop and its fire breath.
#include "game/presentation/level/hud/PowerCatRed.h"

#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"

namespace powercats {

using effects::SpineExtensions;
using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

// Plays the red cat's charged loop and its fire breath. AnimatePowerPiece has no eating phase: it
// shows the bubble clone and reports it at once, starts the cat's clip from an event, and then
// runs growth, spray and fireball in parallel. Their delays are measured against the clip, so they
// keep time with the cat.
void PowerCatRed::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    PowerCat::DescribeFields(registry, className);
    leveleffects::RegisterPath(registry, className, "bubblePivot", &PowerCatRed::bubblePivot);
    leveleffects::RegisterPath(registry, className, "fireSpray", &PowerCatRed::fireSpray);
}

void PowerCatRed::OnInitialize() {
    if (engine::GameObject* b = bubblePivot.Get(transform())) b->SetActive(false);
}

Coroutine PowerCatRed::ChargedState() { return PlayChargedLoop("EatingPOP", "ReadyIdleStart", "ReadyIdleStart", "ReadyIdleStop"); }

Coroutine PowerCatRed::AnimatePowerPiece(board::PieceId, engine::Transform* targetPivot, std::function<void()> bubbleSpawned) {
    engine::GameObject* visual = CloneVisual(bubblePivot.Get(transform()), targetPivot);
    engine::Ref<engine::GameObject> fireball;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    if (visual) {
        visual->SetActive(true);
        // The first skeleton in the clone serves as the fireball. It is hidden while the rest of
        // the bubble is already visible, and a delayed step turns it on.
        if (auto* skeleton = visual->GetComponentInChildren<effects::SkeletonAnimation>(true)) {
            fireball = skeleton->gameObject();
            skeleton->gameObject()->SetActive(false);
        }
    }
    // Called before the first wait, and also when no clone was made.
    if (bubbleSpawned) bubbleSpawned();
    if (visual)
        for (engine::ParticleSystem* p : visual->GetComponentsInChildren<engine::ParticleSystem>(true)) particles.emplace_back(p);
    effects::SkeletonAnimation* anim = Spine();
    // The delays below are times in the whole clip, so the time skipped is subtracted. With the
    // event at 6 s, the spray starts after about 0.83 s, the fireball shows after 1.5 s and the
    // spray stops after about 2.07 s. Without a skeleton nothing is subtracted.
    const float t0 = anim ? SpineExtensions::PlayStartingFromEvent(*anim, "EatingPOP", "ReadyIdleStop") : 0.0f;
    ScheduleIdle(kIdleDelay);
    engine::Ref<engine::ParticleSystem> spray = fireSpray.Get(transform());
    std::vector<Coroutine> all;
    if (visual)
        all.push_back(FiberAnimation::ScaleTransform(visual->transform(), Vector3::zero(), Vector3::one(),
                                                     leveleffects::LevelEffectsContext::Current().PowerVisuals().pieceGrowCurve, 0.3f));
    // The order of the list does not matter, since each entry has its own delay: the fireball is
    // added first but comes about 0.67 s after the spray starts.
    all.push_back(FiberHelper::RunDelayed(7.5f - t0, [particles, fireball] {
        for (const auto& p : particles)
            if (engine::ParticleSystem* system = p.Get()) system->Play();
        if (engine::GameObject* f = fireball.Get()) f->SetActive(true);
    }));
    all.push_back(FiberHelper::RunDelayed(6.8333335f - t0, [spray] {
        if (engine::ParticleSystem* s = spray.Get()) s->Play();
    }));
    all.push_back(FiberHelper::RunDelayed(8.066667f - t0, [spray] {
        if (engine::ParticleSystem* s = spray.Get()) s->Stop();
    }));
    co_yield FiberHelper::RunParallel(std::move(all));
    co_yield FiberHelper::Wait(1.0f);
}

}  // namespace powercats
