// KeyframeAnimation: the engine's keyframe animation component as the game's dialogs use it. Each
// state is one named clip with a length; Play starts every state from its current time, the
// frame loop advances playing states by the scaled frame time, and a state stops at its end.
// Sample records what was sampled so tests can read the pose the clip would show.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;

class KeyframeAnimation : public Behaviour {
public:
    static constexpr std::string_view ClassName = "KeyframeAnimation";
    static void Describe(ComponentRegistry& registry);

    struct State {
        std::string name;
        float length = 1.0f;  // seconds
        float time = 0.0f;
    };

    // Adds a clip; a template's "states" field does the same.
    void AddState(std::string name, float length);
    std::vector<State>& States() { return states_; }
    const std::vector<State>& States() const { return states_; }

    void Play();
    bool IsPlaying() const { return playing_; }
    void Stop() { playing_ = false; }
    // Applies the states' current times to the animated objects.
    void Sample();
    // The times of the last Sample, one per state.
    const std::vector<float>& SampledTimes() const { return sampled_; }
    int Plays() const { return plays_; }

protected:
    void Update() override;

private:
    std::vector<State> states_;
    std::vector<float> sampled_;
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
