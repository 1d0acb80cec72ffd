// A headless engine with the sounds' stream replaced by scripted draws, and clip makers.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"
#include "game/audio/SoundDefinition.h"
#include "runtime/util/random/IRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <numbers>
#include <string>

namespace audio::testing {

// Hands out the queued draws, then 0.5.
class ScriptedRandom : public VantrelModules::Random::IRandom {
public:
    std::deque<float> draws;
    float GetNextFloat() override {
        if (draws.empty()) return 0.5f;
        float d = draws.front();
        draws.pop_front();
        return d;
    }
    int Range(int minValue, int maxValue) override { return minValue + static_cast<int>(GetNextFloat() * static_cast<float>(maxValue - minValue)); }
    float RangeFloat(float minValue, float maxValue) override { return minValue + GetNextFloat() * (maxValue - minValue); }
};

// `seconds` of a one-channel sine at 1000 samples per second, `cycles` periods per 128 samples.
inline std::shared_ptr<engine::AudioClip> MakeClip(std::string name, float seconds, float cycles = 4.0f, float amplitude = 1.0f) {
    const int samples = static_cast<int>(std::lround(seconds * 1000.0f));
    std::vector<float> data(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        data[static_cast<std::size_t>(i)] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles * i / 128.0));
    return std::make_shared<engine::AudioClip>(std::move(name), 1000, 1, std::move(data));
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : random(std::make_shared<ScriptedRandom>()) { SoundDefinition::State().random = random; }

    const std::vector<engine::AudioEvent>& Events() { return engine::AudioSystem::Current().events(); }

    engine::Engine engine_;
    std::shared_ptr<ScriptedRandom> random;
};

}  // namespace audio::testing
