/*
 * Keeps the list of playing sources of one engine and steps them once per frame from a hook that
 * Of installs. Sources add and remove themselves, and the list holds plain pointers it does not
 * own, so a source must leave before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem() { playing_.reserve(64); }

AudioSystem& AudioSystem::Of(Engine& engine) {
    AudioSystem& system = engine.RunState<AudioSystem>();
    // Without this flag every call would add another hook, and sources would advance several times
    // per frame.
    if (!system.hooked_) {
        system.hooked_ = true;
        // Audio follows real time, not the game clock's scale. The mixer lives as long as the engine's run states, which outlive every frame.
        Engine* e = &engine;
        engine.AddFrameHook(FramePhase::Time, [&system, e] { system.Advance(e->time().unscaledDeltaTime); });
    }
    return system;
}

AudioSystem& AudioSystem::Current() { return Of(Engine::Current()); }

void AudioSystem::Advance(float deltaSeconds) {
    if (paused_) return;
    for (std::size_t i = 0; i < playing_.size();) {
        if (playing_[i]->Advance(deltaSeconds)) {
            ++i;
        } else {
            // The last source fills the gap and i stays put, so it is still advanced this frame:
            // when A ends in A, B, C, the list becomes C, B and C is next.
            playing_[i] = playing_.back();
            playing_.pop_back();
        }
    }
}

void AudioSystem::Add(AudioSource* source) {
    // A duplicate entry would be advanced twice per frame.
    if (std::find(playing_.begin(), playing_.end(), source) == playing_.end()) playing_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    auto it = std::find(playing_.begin(), playing_.end(), source);
    if (it != playing_.end()) playing_.erase(it);
}

void AudioSystem::Record(AudioEvent event) {
    if (recording_) events_.push_back(std::move(event));
}

}  // namespace engine
