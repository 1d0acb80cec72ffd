// Lane traffic: set-up, emission of groups and the motion of the particles.
#include "game/story/decorations/LaneAnimation.h"

#include "engine/console/Debug.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/story/decorations/DecorationFields.h"
#include "game/story/decorations/DecorationRandom.h"
#include "runtime/util/random/IRandom.h"
#include "runtime/util/random/Lottery.h"
#include "ui/toolkit/elements/UIElement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace story {

namespace {

// A lane no longer than this counts as having no length, which keeps RelativeWidth from dividing
// by zero.
constexpr float kShortestLane = 0.00001f;
// How close, in its own speed, a particle comes to the tail of a slower one before it slows.
constexpr float kFollowingGap = 0.2f;
// The share of the speed difference closed per second of lane time: a step of 0.05 s closes 0.4 of
// it.
constexpr float kSlowingRate = 8.0f;

// An unresolved end counts as the origin, so a lane with neither end has length zero.
engine::Vector3 LocalPosition(const engine::Ref<engine::Transform>& t) {
    const engine::Transform* transform = t.Get();
    return transform ? transform->localPosition() : engine::Vector3::zero();
}

}  // namespace

LaneAnimation::LaneAnimation() = default;
LaneAnimation::~LaneAnimation() = default;

// Gives the width as a share of the lane, the unit of particle positions: from -20 to 30 on a lane
// of 500 is 0.1.
float LaneAnimation::RelativeWidth(const ParticleType& type, float laneLength) {
    return laneLength > kShortestLane ? (type.max - type.min) / laneLength : 0.0f;
}

void LaneAnimation::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    engine::Transform* self = transform();
    if (!startTransform && !startTransformPath.empty()) startTransform = FindRelative(self, startTransformPath);
    if (!endTransform && !endTransformPath.empty()) endTransform = FindRelative(self, endTransformPath);
    // Shared ownership keeps this stream usable after the current one is replaced. The lottery
    // draws from it too, so types and timings follow one sequence.
    random = DecorationRandom::Shared();
    particleTypesLottery = std::make_unique<VantrelModules::RuntimeTools::Random::SeededLottery<const ParticleType*>>(random);
    for (ParticleType& type : particleTypes) {
        // This instance is a sample for measuring; it is hidden at the end of the loop and the
        // moving particles are made separately.
        if (!type.pivot && !type.pivotTemplate.empty()) type.pivot = engine().Instantiate(type.pivotTemplate, self);
        if (!type.bounds)
            if (engine::Transform* at = FindRelative(type.pivot ? type.pivot->transform() : nullptr, type.boundsPath))
                type.bounds = OmbrelUI::UIElementExtensions::GetElement(at->gameObject());
        // The lottery, and later each particle, points into particleTypes, so that vector must not
        // be resized or replaced from here on.
        particleTypesLottery->Add(type.probability, &type);
        Measure(type);
        if (engine::GameObject* pivot = type.pivot.Get()) pivot->SetActive(false);
    }
    activeParticles.clear();
}

void LaneAnimation::Measure(ParticleType& type) const {
    // A type without bounds keeps zero width, so the next particle of its group starts at the same
    // position.
    type.min = type.max = 0.0f;
    const OmbrelUI::UIElement* bounds = type.bounds.Get();
    if (!bounds) return;
    // The bounds are taken as centred on their own origin, then carried through world space into
    // the space of the pivot's parent. A width of 100 whose centre lies at 10 there, unscaled,
    // gives min -40 and max 60.
    const float halfWidth = bounds->Size().x * 0.5f;
    const engine::Transform* at = bounds->transform();
    engine::Vector3 left = at->TransformPoint({-halfWidth, 0.0f, 0.0f});
    engine::Vector3 right = at->TransformPoint({halfWidth, 0.0f, 0.0f});
    if (const engine::GameObject* pivot = type.pivot.Get())
        if (const engine::Transform* space = pivot->transform()->parent()) {
            left = space->InverseTransformPoint(left);
            right = space->InverseTransformPoint(right);
        }
    type.min = left.x;
    type.max = right.x;
}

void LaneAnimation::Update() {
    // Set-up waits until there are types, since it runs only once.
    if (particleTypes.empty()) return;
    Initialize();
    engine::Vector3 start = LocalPosition(startTransform);
    engine::Vector3 end = LocalPosition(endTransform);
    if (flip) std::swap(start, end);
    const float laneLength = engine::Vector3::Distance(start, end);
    const float dt = engine::Time::deltaTime();

    // The lane alternates between two states: counting towards the next group, and waiting until
    // the last group has wholly entered. Groups therefore never overlap at the start, and new
    // particles are placed by MoveParticles in the same frame.
    if (lastEmitFullyVisible) {
        if (emitImmediately || emitProgress > nextEmitTime) {
            emitImmediately = false;
            emitProgress = 0.0f;
            // The wait for the following group is drawn as this one is emitted; its count starts
            // only once the group is fully in.
            nextEmitTime = random->RangeFloat(minFrequency, maxFrequency);
            // The range is taken either way round: the draw refuses a reversed one.
            const auto [fewest, most] = std::minmax(minEmission, maxEmission);
            // The + 1 makes the larger number itself a possible draw: limits of 1 and 3 give one
            // to three particles.
            const int count = random->Range(fewest, most + 1);
            lastEmitFullyVisible = false;
            Emit(count, start, end, laneLength);
        }
        // A stopped lane (speedScaler 0) does not count towards its next group.
        if (static_cast<int>(activeParticles.size()) < maxParticles && speedScaler > 0.0f) emitProgress += dt / speedScaler;
    } else {
        // A particle of width 0.1 is in once its position passes 0.1. An empty lane passes too, so
        // a group of which nothing could be made does not block the next.
        lastEmitFullyVisible = std::none_of(activeParticles.begin(), activeParticles.end(), [&](const auto& particle) {
            return !(particle->position > RelativeWidth(*particle->type, laneLength));
        });
    }
    MoveParticles(dt * speedScaler, start, end, laneLength);
}

// Lays a group out nose to tail behind the start: widths 0.1 and 0.15 put three particles at 0,
// -0.1 and -0.25.
void LaneAnimation::Emit(int count, engine::Vector3 start, engine::Vector3 end, float laneLength) {
    typeSpawnedThisEmit.clear();
    const bool mirrored = IsFlipped(start, end);
    engine::GameObject* lane = gameObject();
    float position = 0.0f;
    // Infinity lets the first particle keep its own speed. Each later one is capped by those
    // before it, so speeds 0.2, 0.3, 0.1 become 0.2, 0.2, 0.1 and nobody runs into its own group.
    float groupSpeed = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        const ParticleType* type = nullptr;
        // Redraws to avoid a type already in this group. When the draws run out the last repeat is
        // accepted, so a group can be larger than the number of types.
        for (int draws = 0; draws < kMaxTypeDraws; ++draws) {
            type = particleTypesLottery->PickRandomItem(false);
            if (!type || std::find(typeSpawnedThisEmit.begin(), typeSpawnedThisEmit.end(), type) == typeSpawnedThisEmit.end())
                break;
        }
        if (!type) continue;
        typeSpawnedThisEmit.push_back(type);
        std::unique_ptr<Particle> particle = CreateParticle(*type);
        // A particle that could not be made takes no room, as the position moves on only below.
        if (!particle) continue;
        // Made as a child of the lane already.
        engine::GameObject* object = particle->pivot.Get();
        if (mirrored) object->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
        object->SetLayerRecursively(lane->layer());
        particle->position = position;
        position -= RelativeWidth(*type, laneLength);
        particle->speed = std::min(particle->speed, groupSpeed);
        groupSpeed = particle->speed;
        // Particles are appended in order of emission, so the last one is directly ahead, even if
        // it belongs to an earlier group. The pointer does not own it; Remove keeps it valid.
        particle->inFront = activeParticles.empty() ? nullptr : activeParticles.back().get();
        activeParticles.push_back(std::move(particle));
    }
}

std::unique_ptr<LaneAnimation::Particle> LaneAnimation::CreateParticle(const ParticleType& type) {
    engine::GameObject* object = nullptr;
    // A template takes precedence; a pivot set directly is cloned instead.
    if (!type.pivotTemplate.empty()) object = engine().Instantiate(type.pivotTemplate, transform());
    else if (const engine::GameObject* pivot = type.pivot.Get()) object = engine::Clone(*pivot, transform());
    // The engine has logged why; the group goes on without this one.
    if (!object) return nullptr;
    // Needed for clones, whose source was deactivated in Initialize.
    object->SetActive(true);
    auto particle = std::make_unique<Particle>();
    particle->type = &type;
    particle->pivot = object;
    // Speed is in lane lengths per second: a drawn time of 4 s gives 0.25.
    particle->speed = 1.0f / random->RangeFloat(type.minTime, type.maxTime);
    return particle;
}

void LaneAnimation::MoveParticles(float dt, engine::Vector3 start, engine::Vector3 end, float laneLength) {
    const bool mirrored = IsFlipped(start, end);
    // Capped at 1 so that a long frame brings a particle down to the slower speed at most, never
    // below it.
    const float slowing = std::min(dt * kSlowingRate, 1.0f);
    // The index advances only when a particle stays, because Remove shifts the next one into its
    // place.
    for (std::size_t i = 0; i < activeParticles.size();) {
        Particle& particle = *activeParticles[i];
        engine::GameObject* object = particle.pivot.Get();
        // Destroyed by someone else: it leaves the lane with its object.
        if (!object) {
            Remove(i);
            continue;
        }
        // Positions are not limited to 0 to 1: negative ones lie before the start and those above
        // 1 beyond the end.
        engine::Vector3 at = start + (end - start) * particle.position;
        // Without mirroring, a lane point at x 100 and a min of -20 put the object at 120.
        at.x -= mirrored ? particle.type->max : particle.type->min;
        engine::Transform* t = object->transform();
        t->SetLocalPosition(at);
        t->SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
        // Particles only ever slow down. The one ahead comes earlier in the list and has already
        // moved this frame. At speed 0.25 slowing begins within 0.05 of its tail; behind a speed
        // of 0.15, a slowing of 0.4 gives 0.21.
        if (const Particle* ahead = particle.inFront; ahead && ahead->speed < particle.speed) {
            const float tail = ahead->position - RelativeWidth(*ahead->type, laneLength);
            if (tail - particle.position < kFollowingGap * particle.speed) particle.speed += (ahead->speed - particle.speed) * slowing;
        }
        particle.position += particle.speed * dt;
        // It stays until its tail has left as well: a width of 0.1 keeps it up to position 1.1.
        if (particle.position < 1.0f + RelativeWidth(*particle.type, laneLength)) {
            ++i;
            continue;
        }
        engine::Object::Destroy(object);
        // Frees the particle, so the reference taken above must not be used afterwards.
        Remove(i);
    }
}

void LaneAnimation::Remove(std::size_t index) {
    Particle* gone = activeParticles[index].get();
    // Whoever followed it now follows what was ahead of it: nothing, when it led the lane.
    for (const auto& other : activeParticles)
        if (other->inFront == gone) other->inFront = gone->inFront;
    // Erased only after the relinking above, as this frees the particle the followers pointed to.
    activeParticles.erase(activeParticles.begin() + static_cast<std::ptrdiff_t>(index));
}

// Clears the traffic but keeps the set-up and the timer. If a group was still entering, the empty
// lane counts as clear on the next Update and emission resumes.
void LaneAnimation::OnDisable() {
    for (const auto& particle : activeParticles)
        if (engine::GameObject* object = particle->pivot.Get()) engine::Object::Destroy(object);
    activeParticles.clear();
}

void LaneAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Stricter than a plain field: an unknown key or a value of the wrong type refuses the whole
    // list and leaves the lane's types as they were. It must run before Initialize, which takes
    // pointers into that list.
    registry.RegisterField(className, "particleTypes", [](engine::Component& target, const engine::AssetValue& value) {
        auto* lane = dynamic_cast<LaneAnimation*>(&target);
        const engine::AssetValue::Array* list = value.AsArray();
        if (!lane || !list) return false;
        std::vector<ParticleType> types;
        for (const engine::AssetValue& item : *list) {
            if (!item.isObject()) return false;
            ParticleType type;
            for (const auto& [key, field] : *item.AsObject()) {
                // Assigned inside the conditions below, so a value that does not read as a number
                // falls through to the refusal.
                std::optional<float> number;
                if (key == "pivot" && field.AsString()) type.pivotTemplate = *field.AsString();
                else if (key == "bounds" && field.AsString()) type.boundsPath = *field.AsString();
                else if (key == "minTime" && (number = engine::FieldValueAs<float>(field))) type.minTime = *number;
                else if (key == "maxTime" && (number = engine::FieldValueAs<float>(field))) type.maxTime = *number;
                else if (key == "probability" && (number = engine::FieldValueAs<float>(field))) type.probability = *number;
                else return false;
            }
            types.push_back(std::move(type));
        }
        lane->particleTypes = std::move(types);
        return true;
    });
    registry.RegisterField<LaneAnimation>(className, "emitImmediately", &LaneAnimation::emitImmediately);
    registry.RegisterField<LaneAnimation>(className, "speedScaler", &LaneAnimation::speedScaler);
    // Both ends are stored as paths here and looked up in Initialize.
    registry.RegisterField<LaneAnimation>(className, "startTransform", &LaneAnimation::startTransformPath);
    registry.RegisterField<LaneAnimation>(className, "endTransform", &LaneAnimation::endTransformPath);
    registry.RegisterField<LaneAnimation>(className, "minEmission", &LaneAnimation::minEmission);
    registry.RegisterField<LaneAnimation>(className, "maxEmission", &LaneAnimation::maxEmission);
    registry.RegisterField<LaneAnimation>(className, "minFrequency", &LaneAnimation::minFrequency);
    registry.RegisterField<LaneAnimation>(className, "maxFrequency", &LaneAnimation::maxFrequency);
    registry.RegisterField<LaneAnimation>(className, "maxParticles", &LaneAnimation::maxParticles);
    registry.RegisterField<LaneAnimation>(className, "Flip", &LaneAnimation::flip);
}

}  // namespace story
