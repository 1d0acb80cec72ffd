// Recorded particle systems: play, stop and clear, on one object or its whole subtree.
#include "engine/rendering/ParticleSystem.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Shared walk behind Play, Stop and Clear, which differ just in the call they pass. The template
// body lives here, so its callers must too.
template <class Call>
void ParticleSystem::ForEach(bool withChildren, Call call) {
    if (!withChildren) {
        call(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) call(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.playing_ = true;
        // Counts calls, not transitions: two Plays without a Stop between them give 2.
        ++s.playCount_;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    // playCount_ is kept, so plays can still be counted after stopping.
    ForEach(withChildren, [](ParticleSystem& s) { s.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    // No particles are stored, so there is nothing to drop; the playing state and count stay
    // unchanged.
    ForEach(withChildren, [](ParticleSystem&) {});
}

// TotalTime adds the first three of these: the defaults give 0 + 5 + 5 = 10 seconds, whatever
// `loop` says.
void ParticleSystem::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<ParticleSystem>(className, "duration", &ParticleSystem::duration);
    registry.RegisterField<ParticleSystem>(className, "startDelay", &ParticleSystem::startDelay);
    registry.RegisterField<ParticleSystem>(className, "startLifetime", &ParticleSystem::startLifetime);
    registry.RegisterField<ParticleSystem>(className, "loop", &ParticleSystem::loop);
    registry.RegisterField<ParticleSystem>(className, "playOnAwake", &ParticleSystem::playOnAwake);
    registry.RegisterField<ParticleSystem>(className, "startColor", &ParticleSystem::startColor);
}

}  // namespace engine
