/*
 * Advances every clip of an animation together by the frame time and records the times reached,
 * until no clip has any time left.
 */
#include "engine/scene/KeyframeAnimation.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void KeyframeAnimation::Describe(ComponentRegistry& registry) { registry.Describe<KeyframeAnimation>(); }

void KeyframeAnimation::AddState(std::string name, float length) { states_.push_back(State{std::move(name), length, 0.0f}); }

void KeyframeAnimation::Play() {
    ++plays_;
    // A clip at its end starts again, as a replay would.
    for (State& state : states_)
        if (state.time >= state.length) state.time = 0.0f;
    playing_ = !states_.empty();
}

void KeyframeAnimation::Sample() {
    sampled_.clear();
    for (const State& state : states_) sampled_.push_back(state.time);
}

void KeyframeAnimation::Update() {
    if (!playing_) return;
    const float dt = Time::deltaTime();
    bool anyLeft = false;
    for (State& state : states_) {
        state.time += dt;
        // Held at the end: 0.95 plus 0.1 on a length of 1 gives 1, not 1.05.
        if (state.time >= state.length) state.time = state.length;
        else anyLeft = true;
    }
    // Also runs in the frame that ends the last clip, so the end times are recorded.
    Sample();
    playing_ = anyLeft;
}

}  // namespace engine
