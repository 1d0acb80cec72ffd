// Shared pieces of the decoration tests: a fresh engine with the class table filled, and a
// scripted cosmetic stream that counts its draws.
#pragma once

#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "game/story/decorations/DecorationRandom.h"
#include "game/story/decorations/RegisterDecorationTypes.h"
#include "runtime/util/random/IRandom.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace story::testing {

// Answers from its queues, then a fixed fallback: GetNextFloat the `floats` (else 0.5), RangeFloat
// the `spans` (else the middle of the range), Range the `ints` (else the lowest value).
class ScriptedRandom final : public VantrelModules::Random::IRandom {
public:
    float GetNextFloat() override {
        ++floatDraws;
        return Next(floats, 0.5f);
    }
    int Range(int minValue, int /*maxValue*/) override {
        ++intDraws;
        if (ints.empty()) return minValue;
        const int value = ints.front();
        ints.pop_front();
        return value;
    }
    float RangeFloat(float minValue, float maxValue) override {
        ++spanDraws;
        return Next(spans, (minValue + maxValue) * 0.5f);
    }

    std::deque<float> floats;
    std::deque<float> spans;
    std::deque<int> ints;
    int floatDraws = 0;
    int spanDraws = 0;
    int intDraws = 0;

private:
    static float Next(std::deque<float>& queue, float fallback) {
        if (queue.empty()) return fallback;
        const float value = queue.front();
        queue.pop_front();
        return value;
    }
};

class DecorationTest : public ::testing::Test {
protected:
    DecorationTest() : randomScope_(random_) {
        engine::RegisterRenderingComponents(engine_.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine_.registry());
        RegisterDecorationTypes(engine_.registry());
    }

    // Inactive, so that a behaviour added to it wakes only once the test has set its fields.
    engine::GameObject* MakeAsleep(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->SetActive(false);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr, engine::Vector3 position = {}) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(position);
        return go;
    }
    void RegisterTemplate(const std::string& name, const std::string& json) {
        std::string error;
        auto parsed = engine::AssetValue::Parse(json, &error);
        ASSERT_TRUE(parsed) << error;
        engine_.RegisterTemplate(name, std::move(*parsed));
    }

    engine::Engine engine_;
    std::shared_ptr<ScriptedRandom> random_ = std::make_shared<ScriptedRandom>();
    DecorationRandom::Scope randomScope_;
};

}  // namespace story::testing
