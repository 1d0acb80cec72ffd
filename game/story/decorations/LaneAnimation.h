// LaneAnimation: traffic along a lane: groups of particles (cars, boats, clouds) made from
// hidden templates, entering at one end, keeping their distance and leaving at the other.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class Transform;
}  // namespace engine

namespace OmbrelUI {
class UIElement;
}

namespace VantrelModules::Random {
class IRandom;
template <typename T>
class Lottery;
}  // namespace VantrelModules::Random

namespace story {

// The lane runs from the local position of startTransform to that of endTransform (swapped by
// Flip), recomputed every frame; a particle's position is 0 at the start and 1 at the end, so its
// speed is in lanes per second, and widths are shares of the lane's length. Particles are children
// of the lane. Each frame, with particle types:
//   - once the previous group has wholly entered the lane, a new group of minEmission to
//     maxEmission particles is emitted when emitImmediately is set or emitProgress has passed
//     nextEmitTime (drawn between minFrequency and maxFrequency); emitProgress grows by frame
//     time ÷ speedScaler while fewer than maxParticles are active;
//   - every particle moves by its speed × frame time × speedScaler, slowing towards a slower one
//     ahead once within 0.2 × its speed of that one's tail, and leaves once its tail has left.
// A group's particles stand nose to tail, no faster than those emitted before them, each of a
// type not yet in the group while the lottery finds one within kMaxTypeDraws draws.
// Every draw comes from the cosmetic stream (DecorationRandom) current at set-up.
class LaneAnimation : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LaneAnimation";
    // "particleTypes" as [{"pivot": template name, "bounds": path in the pivot, "minTime",
    // "maxTime", "probability"}], "startTransform"/"endTransform" as paths from this object
    // (see FindRelative), and the plain fields under their names, "Flip" included.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    static constexpr int kMaxTypeDraws = 1000;

    struct ParticleType {
        // The template object, hidden at set-up. Particles are made from pivotTemplate when it is
        // set (the pivot then is one made from it under the lane at set-up), otherwise cloned from
        // the pivot, which must have come from a template (engine::Clone).
        engine::Ref<engine::GameObject> pivot;
        std::string pivotTemplate;
        // Gives the particle's width; found at boundsPath inside the pivot when not set ("" is the
        // pivot itself). None: a particle of no width.
        engine::Ref<OmbrelUI::UIElement> bounds;
        std::string boundsPath;
        float minTime = 0.0f;  // seconds to cross the lane
        float maxTime = 0.0f;
        float probability = 1.0f;
        // Left and right edges, as x in the pivot's parent's space, from the set-up.
        float min = 0.0f;
        float max = 0.0f;
    };

    struct Particle {
        const ParticleType* type = nullptr;
        engine::Ref<engine::GameObject> pivot;
        float speed = 0.0f;     // lanes per second
        float position = 0.0f;  // of its front edge
        Particle* inFront = nullptr;
    };

    LaneAnimation();
    ~LaneAnimation() override;

    // Fixed once the set-up ran: the lottery and the particles point into it.
    std::vector<ParticleType> particleTypes;
    bool emitImmediately = false;
    float speedScaler = 1.0f;
    engine::Ref<engine::Transform> startTransform;
    engine::Ref<engine::Transform> endTransform;
    int minEmission = 1;
    int maxEmission = 1;
    float minFrequency = 0.0f;  // seconds between groups
    float maxFrequency = 0.0f;
    int maxParticles = 3;

    bool Flip() const { return flip; }
    void SetFlip(bool value) { flip = value; }
    // Whether particles between s and e are mirrored: true when s lies left of e.
    static bool IsFlipped(engine::Vector3 s, engine::Vector3 e) { return s.x < e.x; }

    // Resolves the template references, builds the type lottery, measures each type and hides its
    // template. Runs once (later calls do nothing); also when the behaviour starts.
    void Initialize();

    const std::vector<std::unique_ptr<Particle>>& ActiveParticles() const { return activeParticles; }
    float EmitProgress() const { return emitProgress; }
    float NextEmitTime() const { return nextEmitTime; }
    bool LastEmitFullyVisible() const { return lastEmitFullyVisible; }
    bool IsInitialized() const { return isInitialized; }
    // A type's width as a share of a lane of length `laneLength` (0 for a lane of no length).
    static float RelativeWidth(const ParticleType& type, float laneLength);

    std::string startTransformPath;
    std::string endTransformPath;

protected:
    void Start() override { Initialize(); }
    void Update() override;
    // Destroys the particles; the set-up stays, and traffic resumes when enabled again.
    void OnDisable() override;

private:
    void Emit(int count, engine::Vector3 start, engine::Vector3 end, float laneLength);
    std::unique_ptr<Particle> CreateParticle(const ParticleType& type);
    void MoveParticles(float dt, engine::Vector3 start, engine::Vector3 end, float laneLength);
    void Remove(std::size_t index);
    void Measure(ParticleType& type) const;

    bool flip = false;
    std::shared_ptr<VantrelModules::Random::IRandom> random;
    std::unique_ptr<VantrelModules::Random::Lottery<const ParticleType*>> particleTypesLottery;
    std::vector<std::unique_ptr<Particle>> activeParticles;
    std::vector<const ParticleType*> typeSpawnedThisEmit;
    float emitProgress = 0.0f;
    float nextEmitTime = 0.0f;
    bool lastEmitFullyVisible = false;
    bool isInitialized = false;
};

}  // namespace story
