/*
 * Fills an area with kittens that cheer, pause and hop to random points inside a quad. KittenArea
 * makes the kittens and hands each a function that picks its next target; each kitten runs its
 * behaviour as an endless coroutine on its own fiber. The area's Update steps those fibers and
 * then sets the kittens' depth, so they move only while the area is updated. Random choices draw
 * on the services' cosmetic stream.
 */
#include "game/presentation/views/KittenArea.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "game/presentation/views/EndLevelRules.h"
#include "game/presentation/views/EndLevelServices.h"
#include "runtime/util/random/IRandom.h"

#include <algorithm>

namespace leveldialogs {

using engine::Vector3;

namespace {
VantrelModules::Random::IRandom& Cosmetic() { return EndLevelServices::Current().Cosmetic(); }
// Clamped so that a point blended from these values cannot leave the quad.
float Unit() { return std::clamp(Cosmetic().RangeFloat(0.0f, 1.0f), 0.0f, 1.0f); }
}  // namespace

// ---- WalkingKitten ----

void WalkingKitten::Describe(engine::ComponentRegistry& registry) {
    registry.Describe<WalkingKitten>();
    registry.RegisterField(ClassName, "prefix", &WalkingKitten::prefix);
    registry.RegisterField(ClassName, "happy", &WalkingKitten::happy);
    registry.RegisterField(ClassName, "idle", &WalkingKitten::idle);
}

void WalkingKitten::Initialize(std::function<Vector3()> target) {
    targetFunction = std::move(target);
    // Target and index are set before the fiber starts, because Behave uses both from its first
    // lines.
    kittenIndex = Cosmetic().Range(1, 4);
    animFiber.Start(Behave());
}

void WalkingKitten::PlayAnimation(const std::string& suffix) {
    // The name is recorded even when there is no skeleton to play it.
    animation_ = prefix + std::to_string(kittenIndex) + suffix;
    effects::SkeletonAnimation* anim = skeleton.Get();
    if (!anim) return;
    const bool isIdle = suffix == idle;
    effects::SpineExtensions::Entry entry = effects::SpineExtensions::PlayAnimation(*anim, 0, animation_, isIdle, false);
    if (isIdle || !entry) return;
    // The cheer settles back into the idle loop by itself.
    const float delay = entry->AnimationEnd() - entry->mixDuration;
    // The idle is queued to start one mix length before the cheer ends: a 1.2 s cheer with a 0.2 s
    // mix gives a delay of 1.0 s.
    effects::SpineExtensions::AddAnimationInQueue(*anim, 0, prefix + std::to_string(kittenIndex) + idle, true, delay, false);
}

Fibers::Coroutine WalkingKitten::Behave() {
    // The first target is taken as the starting place at once, without a walk.
    transform()->SetLocalPosition(targetFunction ? targetFunction() : Vector3());
    PlayAnimation(idle);
    // A random wait of up to 0.3 s keeps kittens created together from cheering in step.
    co_yield Fibers::FiberHelper::Wait(Cosmetic().RangeFloat(0.0f, 1.0f) * 0.3f);
    for (;;) {
        PlayAnimation(happy);
        co_yield Fibers::FiberHelper::Wait(static_cast<float>(Cosmetic().Range(2, 5)));
        const Vector3 from = transform()->localPosition();
        // Without a target function the kitten walks to where it stands: distance 0, so no hops,
        // for 0.25 s.
        const Vector3 to = targetFunction ? targetFunction() : from;
        co_yield AnimateWalk(from, to);
    }
}

Fibers::Coroutine WalkingKitten::AnimateWalk(Vector3 localFrom, Vector3 localTo) {
    const board::LevelVisuals& visuals = leveleffects::LevelEffectsContext::Visuals();
    // A value set on the kitten itself takes precedence over the level's visuals.
    const float step = walkStepLength.value_or(visuals.kittenWalkStepLength);
    const float height = walkHeight.value_or(visuals.kittenWalkHeight);
    const KittenHop hop = PlanKittenHop(localFrom, localTo, step);
    engine::Ref<engine::Transform> self = transform();
    engine::Ref<engine::Transform> feet = feetPivot;
    walking_ = true;
    // The lambda copies all it needs and tests both references on each call, so a transform
    // destroyed during the walk is skipped.
    Fibers::Coroutine walk = Fibers::FiberAnimation::Animate(hop.duration, [=](float v) {
        const KittenHopPose pose = KittenHopPoseAt(hop, localFrom, localTo, height, v);
        if (self) self->SetLocalPosition(pose.position);
        if (feet) {
            feet->SetLocalPosition(pose.feetPosition);
            feet->SetLocalScale(pose.feetScale);
        }
    });
    co_yield std::move(walk);
    // At v = 1 the hop height is back to about 0, but the stretch still stands at |sin(-0.4)|,
    // about 0.39, so the scale needs its own reset.
    if (feet) feet->SetLocalScale(Vector3(1, 1, 1));
    walking_ = false;
}

// ---- KittenArea ----

void KittenArea::Describe(engine::ComponentRegistry& registry) { registry.Describe<KittenArea>(); }

engine::GameObject* KittenArea::MakeKitten() {
    engine::GameObject* original = walkingKittenTemplate.Get();
    if (!original) return nullptr;
    // An original that carries a TemplateOrigin can be cloned whole, parts and settings included.
    if (original->GetComponent<engine::TemplateOrigin>()) return engine::Clone(*original, transform(), false);
    // A template built at run time has no description to copy: make the same parts anew.
    const WalkingKitten* model = original->GetComponent<WalkingKitten>();
    engine::GameObject* copy = engine::GameObject::Create(original->name());
    copy->transform()->SetParent(transform(), false);
    auto* kitten = copy->AddComponent<WalkingKitten>();
    engine::GameObject* feet = engine::GameObject::Create("Feet");
    feet->transform()->SetParent(copy->transform(), false);
    kitten->feetPivot = feet->transform();
    if (model) {
        kitten->prefix = model->prefix;
        kitten->happy = model->happy;
        kitten->idle = model->idle;
        kitten->walkHeight = model->walkHeight;
        kitten->walkStepLength = model->walkStepLength;
    }
    return copy;
}

void KittenArea::Initialize(int numberOfKittens) {
    // A repeated call replaces the earlier kittens instead of adding to them.
    Clear();
    for (int i = 0; i < numberOfKittens; ++i) {
        engine::GameObject* object = MakeKitten();
        // With no template, further turns would fail the same way.
        if (!object) break;
        object->transform()->SetParent(transform(), false);
        object->transform()->SetLocalScale(Vector3(1, 1, 1));
        object->SetLayerRecursively(gameObject()->layer());
        // The template is switched off at the end of this method, so copies made by a later call
        // may start inactive.
        if (!object->activeSelf()) object->SetActive(true);
        WalkingKitten* kitten = object->GetComponent<WalkingKitten>();
        if (!kitten) continue;
        // The function holds a bare pointer to this area, so a kitten's fiber must not be stepped
        // after the area is gone.
        kitten->Initialize([this] { return GetRandomWalkingPosition(); });
        kittens.emplace_back(kitten);
    }
    if (engine::GameObject* original = walkingKittenTemplate.Get()) original->SetActive(false);
}

void KittenArea::Clear() {
    for (auto& kitten : kittens)
        if (WalkingKitten* k = kitten.Get()) {
            // The fiber ends before its kitten is destroyed, because the suspended coroutine works
            // on that kitten.
            k->AnimFiber().Terminate();
            engine::Object::DestroyImmediate(k->gameObject());
        }
    kittens.clear();
}

// Picks one point on edge 0-1 and one on edge 3-2 at the same fraction u, then blends between them
// by w. The corners must therefore run round the quad in order. For (0,0), (4,0), (4,2), (0,2)
// with u = w = 0.5, p is (2,0), q is (2,2) and the result (2,1). An unset corner counts as the
// origin.
Vector3 KittenArea::GetRandomWalkingPosition() {
    std::array<Vector3, 4> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (engine::Transform* t = walkingAreaQuadVertices[i].Get()) corners[i] = t->localPosition();
    const float u = Unit();
    const float w = Unit();
    const Vector3 p = corners[0] + (corners[1] - corners[0]) * u;
    const Vector3 q = corners[3] + (corners[2] - corners[3]) * u;
    return p + (q - p) * w;
}

void KittenArea::Update() {
    if (kittens.empty()) return;
    std::erase_if(kittens, [](const engine::Ref<WalkingKitten>& k) { return !k; });
    for (auto& kitten : kittens)
        if (kitten) kitten->AnimFiber().Step();
    // Stepping may have destroyed a kitten, and the sort below dereferences every entry.
    std::erase_if(kittens, [](const engine::Ref<WalkingKitten>& k) { return !k; });
    // Orders by height, lowest first; being stable, it keeps kittens at equal height from swapping
    // depth between frames.
    std::stable_sort(kittens.begin(), kittens.end(), [](const auto& a, const auto& b) {
        return a->transform()->localPosition().y < b->transform()->localPosition().y;
    });
    const std::size_t n = kittens.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* t = kittens[i]->transform();
        // The fraction stays below 1: four kittens over a span from 0 to 4 get z = 0, 1, 2 and 3.
        const float f = std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
        Vector3 p = t->localPosition();
        p.z = zSortSpan.x + f * (zSortSpan.y - zSortSpan.x);
        // Written after the fibers have stepped, since a walk sets the whole position, z included.
        t->SetLocalPosition(p);
    }
}

void KittenArea::OnDestroy() { kittens.clear(); }

}  // namespace leveldialogs
