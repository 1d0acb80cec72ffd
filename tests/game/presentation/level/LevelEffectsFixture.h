// Test support for the board effects and the power cats: an engine with the effect, toolkit and
// level classes registered, an effect pool, and the level contexts with a fresh cosmetic stream.
#pragma once

#include "game/board/pieces/PieceContext.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/EffectPoolSettings.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "runtime/util/random/SeededRandom.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace leveleffects::testing {

// Sets up one engine per test and drives it in fixed steps of a sixtieth of a second. Construction
// puts the piece and effects contexts in scope and registers the component types, so that
// templates given as JSON can then be spawned by name through a shared pool. A template has to be
// registered before the spawn that names it, and time moves only when a test steps frames.
constexpr float kFrame = 1.0f / 60.0f;

class LevelEffectsTest : public ::testing::Test {
protected:
    LevelEffectsTest() : pieceScope_(pieces_), effectsScope_(context) {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        auto& registry = engine.registry();
        effects::RegisterEffectComponents(registry);
        OmbrelUI::RegisterUIToolkitComponents(registry);
        RegisterLevelPresentationTypes(registry);
        pieces_.cosmeticRandom = std::make_shared<VantrelModules::Random::SeededRandom>(5);
    }
    // The pool and its settings are static and would carry over into the next test. This body runs
    // before the members are destroyed, so the pool is released while the engine still exists.
    ~LevelEffectsTest() override {
        effects::EffectPool::Instance.reset();
        effects::EffectPoolSettings::ResetInstance();
    }

    effects::EffectPool& Pool() {
        if (!effects::EffectPool::Instance) effects::EffectPool::CreateInstance(false);
        return *effects::EffectPool::Instance;
    }
    // An effect template "Effects/<name>" from JSON text.
    void Template(const std::string& name, const std::string& json) {
        // Text that doesn't parse fails the test but leaves only this helper: nothing is
        // registered and the test body runs on.
        auto parsed = engine::AssetValue::Parse(json);
        ASSERT_TRUE(parsed) << json;
        engine.RegisterTemplate("Effects/" + name, *parsed);
    }
    // Null also when an effect was spawned but is not a T.
    template <class T>
    T* Spawn(const std::string& name, effects::EffectParameters parameters = {}, engine::Vector3 at = {}) {
        return dynamic_cast<T*>(Pool().SpawnEffect(name, at, 0, std::move(parameters)));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Steps whole frames until `seconds` have passed.
    void Seconds(float seconds) {
        // The tolerance absorbs float drift, so 0.5 gives 30 frames, not 31; a part frame rounds
        // up, so 0.02 gives two.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.Step(kFrame);
    }
    static engine::Transform* Find(engine::Component* c, const std::string& path) { return c->transform()->Find(path); }
    // `at` is relative to the parent, or to the world when the parent is null.
    engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 at = {}) {
        engine::GameObject* child = engine.CreateGameObject(name);
        if (parent) child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalPosition(at);
        return child;
    }

    engine::Engine engine;
    LevelEffectsContext context;
    board::PieceContext pieces_;

private:
    // Declared after the contexts they are built on, so the scopes end first.
    board::PieceContext::Scope pieceScope_;
    LevelEffectsContext::Scope effectsScope_;
};

}  // namespace leveleffects::testing
