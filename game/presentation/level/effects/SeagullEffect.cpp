// The seagull's flight, its hit and the module's handle on it.
#include "game/presentation/level/effects/SeagullEffect.h"

#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/effects/EffectParameters.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "runtime/util/random/IRandom.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"

namespace leveleffects {

using Fibers::Coroutine;
using engine::Vector3;

// Registers the base class's fields first, then this class's own. The references go through
// RegisterPath and are looked up from the effect's transform at each use, so an unset one has to
// be handled there. wasHit and hitPosition are the state of one flight and stay unregistered.
void SeagullEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "seagullTransform", &SeagullEffect::seagullTransform);
    RegisterPath(registry, className, "spine", &SeagullEffect::spine);
    RegisterPath(registry, className, "spineRenderer", &SeagullEffect::spineRenderer);
    registry.RegisterField(className, "farAwayColor", &SeagullEffect::farAwayColor);
    registry.RegisterField(className, "farAwayScale", &SeagullEffect::farAwayScale);
    RegisterPath(registry, className, "flyArea", &SeagullEffect::flyArea);
}

engine::GameObject* SeagullEffect::Bird() const {
    // Never the effect's own object: hiding that would stop its routine.
    engine::Transform* t = seagullTransform.Get(transform());
    // Null stands for an unresolved path as well as for a path leading back to the effect itself;
    // AnimationLogic then skips hiding and showing.
    return t && t != transform() ? t->gameObject() : nullptr;
}

// The area is taken as centred on its origin: with a size of 800 by 400, (0, 0.5) becomes local
// (-400, 0) and (1, 0.5) becomes (400, 0). Fractions outside 0..1 are not clamped. Without an area
// every fraction gives the effect's own position, so a flight starts and ends on one spot.
Vector3 SeagullEffect::FlyAreaPoint(float nx, float ny) const {
    const OmbrelUI::UIElement* area = flyArea.Get(transform());
    if (!area) return transform()->position();
    const engine::Vector2 size = area->Size();
    return area->transform()->TransformPoint(Vector3(nx * size.x - size.x / 2.0f, ny * size.y - size.y / 2.0f, 0.0f));
}

// Falls back to the effect's transform just as Fly does, so this is the position of the object
// that Fly moves.
Vector3 SeagullEffect::WorldPosition() const {
    const engine::Transform* t = seagullTransform.Get(transform());
    return (t ? t : transform())->position();
}

// Only records the hit and switches the animation; the running Fly sees wasHit at its next check
// and AnimationLogic then starts the second leg from hitPosition. A hit during that leg replays
// the animation but leaves the path alone, because Fly holds its own copy of the start.
void SeagullEffect::Hit() {
    if (effects::SkeletonAnimation* anim = spine.Get(transform())) {
        auto entry = effects::SpineExtensions::PlayAnimation(*anim, 0, "Hit", false, false);
        // The time passed is the end of the hit animation less its mix time: an end of 1.0 and a
        // mix of 0.2 give 0.8.
        if (entry) effects::SpineExtensions::AddAnimationInQueue(*anim, 0, "Idle", true, entry->AnimationEnd() - entry->mixDuration, false);
    }
    wasHit = true;
    hitPosition = WorldPosition();
}

Coroutine SeagullEffect::ShowRewards() { co_return; }

// Each frame adds deltaTime / duration to i, so at a duration of 4 s a frame of 0.5 s adds 0.125;
// the clamp makes a long last frame land exactly on the destination. The second leg must pass
// stopOnHit as false, since wasHit is still true then and would end it before its first step.
Coroutine SeagullEffect::Fly(Vector3 from, Vector3 to, float duration, bool stopOnHit) {
    engine::Transform* moved = seagullTransform.Get(transform());
    if (!moved) moved = transform();
    // Rate 0 avoids the division for a duration of 0 or less. i cannot grow by it, so the loop has
    // to end that flight itself.
    const float rate = duration > 0.0f ? 1.0f / duration : 0.0f;
    float i = 0.0f;
    moved->SetPosition(from);
    while (i < 1.0f && !(stopOnHit && wasHit)) {
        co_yield nullptr;
        // A hit can arrive while the routine is suspended. Without this second check the bird
        // would take one more step and then jump back to hitPosition.
        if (stopOnHit && wasHit) break;
        i += engine::Time::deltaTime() * rate;
        // A flight of no duration is over at once.
        if (rate == 0.0f) i = 1.0f;
        moved->SetPosition(Vector3::Lerp(from, to, engine::Mathf::Clamp01(i)));
    }
}

Coroutine SeagullEffect::AnimationLogic(effects::EffectParameters parameters) {
    // The module waits for the finished call: it comes also when the flight is cut short.
    Fibers::OnExitHandler tell = [this] {
        // The member is emptied before the call, so a callback runs once at most, and one that it
        // sets in turn is kept.
        if (auto finished = std::exchange(finished_, nullptr)) finished();
    };
    // Installed ahead of every co_return, so the early end for a ready seagull reports too. The
    // handler reads finished_ only when it runs, which lets the module set its callback after the
    // spawn.
    co_yield Fibers::OnExit(std::move(tell));
    // A hit left over from an earlier run would end this flight before it moved.
    wasHit = false;
    engine::GameObject* bird = Bird();
    // Hidden during the first wait, because scale, tint and position are set only after it.
    if (bird) bird->SetActive(false);
    co_yield nullptr;
    if (bird) bird->SetActive(true);
    std::optional<SetupParameters> setup;
    LevelEffectsContext& context = LevelEffectsContext::Current();
    if (parameters.empty()) {
        if (context.seagulls && context.seagulls->IsSeagullReady()) co_return;
        if (context.seagulls) setup = context.seagulls->GetBackgroundParams(LevelEffectsContext::Cosmetic());
    } else if (const auto* given = ParameterAt<SetupParameters>(parameters, 0)) {
        setup = *given;
    }
    // A call whose parameter 0 is of another type also comes here: it does not ask the feature, as
    // its parameter list is not empty.
    if (!setup) {
        VantrelModules::Random::IRandom& random = LevelEffectsContext::Cosmetic();
        setup.emplace();
        setup->distanceAway = random.RangeFloat(0.5f, 1.0f);
        setup->flyDuration = random.RangeFloat(4.0f, 8.0f);
        setup->flyLeft = random.RangeFloat(0.0f, 1.0f) < 0.5f;
        setup->height = random.RangeFloat(0.0f, 1.0f);
    }
    effects::SkeletonAnimation* anim = spine.Get(transform());
    if (anim) effects::SpineExtensions::PlayAnimation(*anim, 0, "Idle", true, false);
    // Flying left means from fraction 1 to fraction 0 at one height. A bird flying right gets a
    // negative x scale below, which mirrors it.
    const Vector3 source = FlyAreaPoint(setup->flyLeft ? 1.0f : 0.0f, setup->height);
    const Vector3 destination = FlyAreaPoint(setup->flyLeft ? 0.0f : 1.0f, setup->height);
    // Linear from 1 at distance 0 to farAwayScale at distance 1: with 0.2, a distance of 0.5 gives
    // -0.8 * 0.5 + 1 = 0.6.
    const float s = (farAwayScale - 1.0f) * engine::Mathf::Clamp01(setup->distanceAway) + 1.0f;
    engine::Transform* scaled = seagullTransform.Get(transform());
    (scaled ? scaled : transform())->SetLocalScale(Vector3(setup->flyLeft ? s : -s, s, s));
    if (engine::Renderer* renderer = spineRenderer.Get(transform()))
        if (auto material = renderer->material()) {
            material->SetColor("_TintColor", LevelEffectsContext::Visuals().GameSpineTintColor);
            material->SetFloat("_TintAmount", setup->distanceAway);
        }
    co_yield Fly(source, destination, setup->flyDuration, true);
    // The quarter is of the whole flight time, whatever distance is left. After a hit halfway
    // through an 8 s flight the rest takes 2 s, twice the earlier speed; past three quarters of
    // the way the bird goes on slower than before.
    if (wasHit) co_yield Fly(hitPosition, destination, setup->flyDuration * 0.25f, false);
}

namespace {

// Holds the effect by handle: the pool may take the bird back while the module still looks at it.
class SeagullFlightHandle final : public board::ISeagullFlight {
public:
    explicit SeagullFlightHandle(SeagullEffect* effect) : effect_(effect) {}
    Vector3 WorldPosition() const override { return effect_.Get() ? effect_.Get()->WorldPosition() : Vector3(); }
    void SetFinishedCallback(std::function<void()> finished) override {
        // Once the effect is gone no exit handler can report, so the callback runs right here and
        // the module is not left waiting.
        if (SeagullEffect* e = effect_.Get()) e->SetFinishedCallback(std::move(finished));
        else if (finished) finished();
    }
    void SetupRewards(const std::vector<board::SeagullReward>& rewards) override {
        if (SeagullEffect* e = effect_.Get()) e->SetupRewards(rewards);
    }
    void Hit() override {
        if (SeagullEffect* e = effect_.Get()) e->Hit();
    }
    Coroutine ShowRewards() override {
        if (SeagullEffect* e = effect_.Get()) return e->ShowRewards();
        return Fibers::FiberHelper::WaitForFrames(0);
    }
    void Terminate() override {
        if (SeagullEffect* e = effect_.Get()) e->Terminate();
    }

private:
    engine::Ref<SeagullEffect> effect_;
};

}  // namespace

std::shared_ptr<board::ISeagullFlight> SpawnSeagullFlight(effects::IEffectPool& pool, const board::SeagullSetupParameters& parameters,
                                                          int layer) {
    // The setup becomes parameter 0, so AnimationLogic flies exactly this one and does not consult
    // the feature.
    effects::SpawnedEffect* spawned = pool.SpawnEffect("SeagullEffect", Vector3::zero(), layer, {parameters});
    auto* seagull = dynamic_cast<SeagullEffect*>(spawned);
    // The cast yields null for a failed spawn and for an effect of another type, so one check
    // covers both.
    if (!seagull) return nullptr;
    return std::make_shared<SeagullFlightHandle>(seagull);
}

}  // namespace leveleffects
