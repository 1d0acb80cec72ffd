// Recorded particle systems: play, stop and clear, on one object or its whole subtree.
#include "engine/rendering/ParticleSystem.h"

#include "engine/scene/GameObject.h"

namespace engine {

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
        ++s.playCount_;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem&) {});
}

}  // namespace engine
