// The shark's routine, its bite-time lookup and the baking of the table.
#include "game/presentation/level/effects/FinalPowerHitEffect.h"

#include "game/presentation/effects/SpineExtensions.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"

#include <cmath>
#include <limits>

namespace leveleffects {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

namespace {

// Moves the final power's shark and tells when it bites a given board point. AnimationLogic scales
// in the bait, then runs the label, the bait's removal, the shark's path and its animation side by
// side; path and animation keep in step because both take their durations from the same curves.
// GetDelayFromWorldPos adds up those durations and a fraction from normalizedCollisionDelays,
// which is loaded as a field or baked by CalculateCollisionDelays. Bake, lookup and routine
// therefore have to change together: they share the grid, the curves and the two animation loops
// of the frenzy.
Vector3 LocalOf(engine::Transform* t) { return t ? t->localPosition() : Vector3::zero(); }

// One leg of the path: the unclamped lerp between two local positions by the curve's value.
Coroutine Leg(engine::Ref<engine::Transform> shark, Vector3 from, Vector3 to, engine::AnimationCurve curve) {
    // The leg lasts until the curve's last key. Curve values outside 0 to 1 overshoot the ends:
    // from x 0 to x 10, a value of 1.1 puts the shark at 11.
    Coroutine leg = FiberAnimation::Animate(CurveLength(curve), curve, [shark, from, to](float v) {
        if (engine::Transform* t = shark.Get()) t->SetLocalPosition(FiberAnimation::LerpNoClamp(from, to, v));
    }, false);
    co_yield std::move(leg);
}

}  // namespace

void FinalPowerHitEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using F = FinalPowerHitEffect;
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "baitPivot", &F::baitPivot);
    RegisterCurve(registry, className, "baitScaleCurve", &F::baitScaleCurve);
    RegisterPath(registry, className, "sharkBaitLabel", &F::sharkBaitLabel);
    RegisterPath(registry, className, "sharkPivot", &F::sharkPivot);
    RegisterPath(registry, className, "movementStart", &F::movementStart);
    RegisterPath(registry, className, "movementEnd", &F::movementEnd);
    RegisterPath(registry, className, "frenzyStart", &F::frenzyStart);
    RegisterPath(registry, className, "frenzyEnd", &F::frenzyEnd);
    RegisterPath(registry, className, "moveOut", &F::moveOut);
    RegisterCurve(registry, className, "movementCurve", &F::movementCurve);
    RegisterCurve(registry, className, "moveToFrenzyCurve", &F::moveToFrenzyCurve);
    RegisterCurve(registry, className, "frenzyCurve", &F::frenzyCurve);
    RegisterCurve(registry, className, "moveOutCurve", &F::moveOutCurve);
    RegisterPath(registry, className, "sharkSpine", &F::sharkSpine);
    registry.RegisterField(className, "baitRemoveTime", &F::baitRemoveTime);
    RegisterPath(registry, className, "collisionHeadBone", &F::collisionHeadBone);
    RegisterPath(registry, className, "collisionTransform", &F::collisionTransform);
    RegisterPath(registry, className, "collisionArea", &F::collisionArea);
    RegisterPath(registry, className, "biteParticleSystem", &F::biteParticleSystem);
    registry.RegisterField(className, "rotationMaxAngle", &F::rotationMaxAngle);
    // The baked table; anything but a list of 462 numbers is refused.
    registry.RegisterField(className, "normalizedCollisionDelays", [](engine::Component& target, const engine::AssetValue& value) {
        auto* effect = dynamic_cast<FinalPowerHitEffect*>(&target);
        const engine::AssetValue::Array* list = value.AsArray();
        if (!effect || !list || list->size() != static_cast<std::size_t>(kCells)) return false;
        // Built aside and moved in only when complete, so one unreadable entry leaves the previous
        // table untouched.
        std::vector<float> table;
        table.reserve(list->size());
        for (const engine::AssetValue& item : *list) {
            auto f = engine::FieldValueAs<float>(item);
            if (!f) return false;
            table.push_back(*f);
        }
        effect->normalizedCollisionDelays = std::move(table);
        return true;
    });
}

FinalPowerHitEffect::FinalPowerHitEffect() {
    // The pool's "OnSpawned": the bait starts from the effect's origin at every spawn.
    OnMessage("OnSpawned", [this] {
        // SetCenter changes the bait's local position, which a pooled instance would otherwise
        // carry into its next use.
        if (engine::GameObject* bait = baitPivot.Get(transform())) bait->transform()->SetLocalPosition(Vector3::zero());
    });
}

// Only x changes. The bait's world position is read first and put back last, because a bait below
// this object would move along with it: with both at x 0 and a centre of 3, the effect goes to 3
// and the bait stays at 0.
void FinalPowerHitEffect::SetCenter(Vector3 worldPositionCenter) {
    engine::Transform* self = transform();
    engine::GameObject* bait = baitPivot.Get(self);
    const Vector3 baitWorld = bait ? bait->transform()->position() : Vector3::zero();
    Vector3 p = self->position();
    p.x = worldPositionCenter.x;
    self->SetPosition(p);
    if (bait) bait->transform()->SetPosition(baitWorld);
}

// The rectangle is centred on the area's local origin: a size of 220 × 210 starts at (-110, -105).
// Peek does not look the area up, so callers must have called collisionArea.Get first, or the
// result is empty.
engine::Rect FinalPowerHitEffect::AreaRect() const {
    const OmbrelUI::UIElement* area = collisionArea.Peek();
    if (!area) return {};
    const engine::Vector2 size = area->Size();
    return engine::Rect(-size.x / 2.0f, -size.y / 2.0f, size.x, size.y);
}

int FinalPowerHitEffect::GetCellFromWorldPos(Vector3 worldPosition) const {
    // This Get has to come before AreaRect, which reads only an area already found.
    const OmbrelUI::UIElement* area = collisionArea.Get(transform());
    const engine::Rect rect = AreaRect();
    if (!area || !(rect.width != 0.0f) || !(rect.height != 0.0f)) return 0;
    const Vector3 local = area->transform()->InverseTransformPoint(worldPosition);
    // With an area of 220 × 210 each cell is 10 × 10: the local point (-95, -72) gives column
    // floor(1.5) = 1 and row floor(3.3) = 3, so cell 1 + 3 × 22 = 67.
    const float column = std::floor((local.x - rect.x) / (rect.width / collisionGridWidth));
    const float row = std::floor((local.y - rect.y) / (rect.height / collisionGridHeight));
    // Converting a NaN or an infinity to int is undefined, so such points go to cell 0.
    if (!std::isfinite(column) || !std::isfinite(row)) return 0;
    // Clamped while still a float, since a value too large for int could not be converted first.
    // Points outside the area take the nearest edge cell.
    const int c = static_cast<int>(engine::Mathf::Clamp(column, 0.0f, collisionGridWidth - 1.0f));
    const int r = static_cast<int>(engine::Mathf::Clamp(row, 0.0f, collisionGridHeight - 1.0f));
    return c + r * collisionGridWidth;
}

float FinalPowerHitEffect::GetDelayFromWorldPos(Vector3 worldPosition) const {
    // The size check also keeps the index below in range, as cells run from 0 to 461.
    if (normalizedCollisionDelays.size() != static_cast<std::size_t>(kCells)) return kUnbakedDelay;
    const int cell = GetCellFromWorldPos(worldPosition);
    // The 0.4 s is the bait's scale-in, which comes before the first leg. With movement 1 s, move
    // to frenzy 0.5 s, frenzy 2 s and a cell fraction of 0.25, the delay is 1 + 0.4 + 0.5 + 0.5 =
    // 2.4 s.
    return CurveLength(movementCurve) + 0.4f + CurveLength(moveToFrenzyCurve) +
           CurveLength(frenzyCurve) * normalizedCollisionDelays[static_cast<std::size_t>(cell)];
}

// Poses the real shark and skeleton at every sample and leaves them at the last one, so it must
// not run beside AnimationLogic, which drives the same objects.
bool FinalPowerHitEffect::CalculateCollisionDelays(int sampleResolution) {
    engine::Transform* self = transform();
    effects::SkeletonAnimation* spine = sharkSpine.Get(self);
    engine::Transform* bitePoint = collisionTransform.Get(self);
    OmbrelUI::UIElement* area = collisionArea.Get(self);
    engine::Transform* headFollower = collisionHeadBone.Get(self);
    engine::GameObject* shark = sharkPivot.Get(self);
    // A resolution of zero would divide by zero below. The head follower is not required here;
    // without it the bite point is read wherever it stands.
    if (sampleResolution <= 0 || !spine || !spine->skeleton() || !bitePoint || !area || !shark) return false;
    engine::Bone* head = spine->skeleton()->FindBone("Head");
    if (!head || !effects::SpineExtensions::HasAnimation(*spine, sharkAnimation)) return false;
    auto entry = effects::SpineExtensions::PlayAnimation(*spine, 0, sharkAnimation, false, true);
    if (!entry) return false;
    const float start = effects::SpineExtensions::GetEventTime(*spine, sharkAnimation, "ActiveLoopStart");
    const float end = effects::SpineExtensions::GetEventTime(*spine, sharkAnimation, "ActiveLoopEnd");
    const std::vector<float> bites = effects::SpineExtensions::GetEventTimings(*spine, sharkAnimation, "Bite");
    std::vector<float> table(kCells, 0.0f);
    // Starting at the largest float lets the first biting sample win every cell. If no sample
    // bites, all cells keep the fraction 0, the start of the frenzy.
    std::vector<float> best(kCells, std::numeric_limits<float>::max());
    const engine::Rect rect = AreaRect();
    const Vector3 from = LocalOf(frenzyStart.Get(self));
    const Vector3 to = LocalOf(frenzyEnd.Get(self));
    const float step = 1.0f / static_cast<float>(sampleResolution);
    for (int k = 0; k <= sampleResolution; ++k) {
        const float f = static_cast<float>(k) * step;
        // f is a fraction of the frenzy's time, not of its distance; evaluating the curve at that
        // time gives the position the frenzy leg has then.
        shark->transform()->SetLocalPosition(FiberAnimation::LerpNoClamp(from, to, frenzyCurve.Evaluate(f * CurveLength(frenzyCurve))));
        spine->Update(step);
        // The loop range plays twice over the frenzy, as in AnimationLogic: f = 0.25 gives 0.5,
        // the middle of the first loop, and f = 0.75 gives 1.5, the middle of the second.
        const float twice = 2.0f * f;
        entry->trackTime = start + (end - start) * engine::Mathf::Clamp01(twice - std::floor(twice));
        spine->Update(step);
        spine->skeleton()->UpdateWorldTransform();
        // The follower is placed by hand from the bone's fresh world transform, before the bite
        // point is read, so that a bite point below it is in this sample's pose.
        if (headFollower) {
            headFollower->SetPosition(effects::SkeletonExtensions::GetWorldPosition(*head, *spine->transform()));
            headFollower->SetRotation(spine->transform()->rotation() * engine::Quaternion::Euler(Vector3(0, 0, head->worldRotation)));
        }
        bool biting = false;
        // A sample counts within about 0.067 s of a bite on either side. Samples lie 2 × (end -
        // start) / sampleResolution apart in track time, so a low resolution can step over a bite:
        // a 1 s loop at resolution 10 has gaps of 0.2 s.
        for (float bite : bites) biting = biting || std::fabs(entry->trackTime - bite) <= 0.06666667f;
        if (!biting) continue;
        const Vector3 p = area->transform()->InverseTransformPoint(bitePoint->position());
        for (int cell = 0; cell < kCells; ++cell) {
            const int column = cell % collisionGridWidth;
            const int row = cell / collisionGridWidth;
            // The cell's middle, in the same local space and row order as the lookup: for a width
            // of 220, column 1 lies at -110 + 1.5 × 10 = -95.
            const float mx = rect.x + (column + 0.5f) * rect.width / collisionGridWidth;
            const float my = rect.y + (row + 0.5f) * rect.height / collisionGridHeight;
            const float d = (p.x - mx) * (p.x - mx) + (p.y - my) * (p.y - my);
            // Squared distances are enough for comparing. There is no distance limit, so even a
            // cell the shark never touches gets the time of the nearest bite; on a tie the earlier
            // sample stays.
            if (d < best[static_cast<std::size_t>(cell)]) {
                best[static_cast<std::size_t>(cell)] = d;
                table[static_cast<std::size_t>(cell)] = f;
            }
        }
    }
    normalizedCollisionDelays = std::move(table);
    return true;
}

Coroutine FinalPowerHitEffect::AnimationLogic(effects::EffectParameters) {
    engine::Transform* self = transform();
    engine::GameObject* bait = baitPivot.Get(self);
    engine::GameObject* shark = sharkPivot.Get(self);
    engine::Transform* label = sharkBaitLabel.Get(self);
    // Must come before the label shrinks: the first call records the scale, and later spawns get
    // it back after the previous run left it at zero.
    labelScale_.Restore(label);
    // Undoes the previous run, which ended with the bait inactive, and hides the shark until the
    // bait has scaled in.
    if (bait) bait->SetActive(true);
    if (shark) shark->SetActive(false);
    if (bait) co_yield FiberAnimation::ScaleTransform(bait->transform(), Vector3::zero(), Vector3::one(), baitScaleCurve, 0.4f);
    if (shark) shark->SetActive(true);
    std::vector<Coroutine> all;
    if (label) {
        engine::Ref<engine::Transform> labelRef = label;
        // The handle is passed as a parameter, not captured: parameters are copied into the
        // coroutine's frame, while captures would die with this temporary lambda before the wait
        // is over.
        all.push_back([](engine::Ref<engine::Transform> l) -> Coroutine {
            co_yield FiberHelper::Wait(0.5f);
            if (engine::Transform* t = l.Get())
                co_yield FiberAnimation::ScaleTransform(l, t->localScale(), Vector3::zero(), engine::AnimationCurve::EaseInOut(0, 0, 1, 1), 0.4f);
        }(labelRef));
    }
    engine::Ref<engine::GameObject> baitRef = bait;
    // Counted from the end of the bait's scale-in, so the default of 2 s removes the bait about
    // 2.4 s after the routine starts.
    all.push_back(FiberHelper::RunDelayed(baitRemoveTime, [baitRef] {
        if (engine::GameObject* b = baitRef.Get()) b->SetActive(false);
    }));
    if (shark) {
        engine::Ref<engine::Transform> s = shark->transform();
        // The marker positions are read once, here, so moving a marker later does not change the
        // path. They are applied as the shark's local position, so the markers must share its
        // parent's space. Each leg starts where the one before ends, which avoids jumps.
        all.push_back(FiberHelper::RunSerial(Leg(s, LocalOf(movementStart.Get(self)), LocalOf(movementEnd.Get(self)), movementCurve),
                                             Leg(s, LocalOf(movementEnd.Get(self)), LocalOf(frenzyStart.Get(self)), moveToFrenzyCurve),
                                             Leg(s, LocalOf(frenzyStart.Get(self)), LocalOf(frenzyEnd.Get(self)), frenzyCurve),
                                             Leg(s, LocalOf(frenzyEnd.Get(self)), LocalOf(moveOut.Get(self)), moveOutCurve)));
    }
    if (effects::SkeletonAnimation* spine = sharkSpine.Get(self)) {
        using effects::SpineExtensions;
        const std::string name(sharkAnimation);
        // Each range of the animation is given the duration of its leg; the last leg, out of the
        // board, has no range of its own. The 2 loops of the frenzy must match the doubling in
        // CalculateCollisionDelays, or the baked bite times no longer fit what is shown.
        all.push_back(FiberHelper::RunSerial(
            SpineExtensions::PlayTimeline(spine, name, "IdleStart", "IdleEnd", CurveLength(movementCurve), 1),
            SpineExtensions::PlayTimeline(spine, name, "IdleEnd", "ActiveLoopStart", CurveLength(moveToFrenzyCurve), 1),
            SpineExtensions::PlayTimeline(spine, name, "ActiveLoopStart", "ActiveLoopEnd", CurveLength(frenzyCurve), 2)));
    }
    co_yield FiberHelper::RunParallel(std::move(all));
}

}  // namespace leveleffects
