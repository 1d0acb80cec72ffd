// ParticleSystem: a recorded particle emitter with its timing settings; nothing is simulated or drawn.
#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class ComponentRegistry;

// Headless: play and stop are recorded, timing settings are data that effects read to know how
// long an emission lasts.
class ParticleSystem final : public Behaviour {
public:
    static constexpr std::string_view ClassName = "ParticleSystem";
    static void DescribeFields(ComponentRegistry& registry, std::string_view className);

    ParticleSystem() = default;

    float duration = 5.0f;       // seconds of emission
    float startDelay = 0.0f;     // seconds before emission starts
    float startLifetime = 5.0f;  // seconds a particle lives
    bool loop = false;
    bool playOnAwake = false;
    bool emissionEnabled = true;
    Color startColor = Color::white();

    // With `withChildren`, the systems on the objects below are played, stopped or cleared too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    // Seconds from Play until the last particle of this system dies.
    float TotalTime() const { return startDelay + duration + startLifetime; }

protected:
    void Awake() override {
        if (playOnAwake) Play(false);
    }

private:
    template <class Call> void ForEach(bool withChildren, Call call);
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace engine
