// Fixture of the widget tests: a fresh engine reading the shipped data, the widgets' services and
// assets reset, a fake localisation runtime, and helpers to read scales frame by frame.
#pragma once

#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/setup/ViewAnimatorCurveSets.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/util/assets/SingletonAsset.h"
#include "services/economy/ports/SoundDefinition.h"
#include "services/localisation/L.h"
#include "services/localisation/StringFormatter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace widgets_test {

// Translates by a table; every other text stays as it is.
class TableLocalization : public VantrelModules::Localization::ILocalizationRuntime {
public:
    explicit TableLocalization(std::map<std::string, std::string> table) : table(std::move(table)) {}
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override {
        return VantrelModules::Localization::LanguageCode::EN;
    }
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    std::string Get(const std::string& sourceText, const std::string&) override {
        const auto found = table.find(sourceText);
        return found == table.end() ? sourceText : found->second;
    }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}

private:
    std::map<std::string, std::string> table;
    VantrelModules::Localization::StringFormatter formatter;
};

// Curve sets by name, as the game's composition will hand them over.
class CurveSetTable : public widgets::IViewAnimatorCurveSets {
public:
    std::vector<widgets::ViewAnimatorCurveSet> sets;
    const widgets::ViewAnimatorCurveSet* GetCurve(const std::string& name) const override {
        for (const auto& set : sets)
            if (set.name == name) return &set;
        return nullptr;
    }
};

// The widgets' shared state, registered and cleared for one test, and cleared again after it.
class ScopedWidgetState {
public:
    explicit ScopedWidgetState(engine::Engine& engine) {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        widgets::RegisterGameWidgetsTypes(registry.Get());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        ResetAll();
    }
    ~ScopedWidgetState() { ResetAll(); }
    ScopedWidgetState(const ScopedWidgetState&) = delete;
    ScopedWidgetState& operator=(const ScopedWidgetState&) = delete;

private:
    static void ResetAll() {
        JsonSerializer::Reset();
        runtime::util::SingletonAssets::ResetAll();
        economy::SoundPlayback::Reset();
        widgets::WidgetServices::Reset();
        widgets::IViewAnimatorCurveSets::SetCurrent(nullptr);
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }
    core::reflection::ScopedRegistry registry;
};

class WidgetsTest : public toolkit_test::ToolkitTest {
protected:

    // A new object with component T (and the components Before... added first).
    template <class T, class... Before>
    T* MakeWith(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = Make(name, parent);
        (go->AddComponent<Before>(), ...);
        return go->AddComponent<T>();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    static std::vector<std::string> Played() { return economy::SoundPlayback::Played(); }

    ScopedWidgetState state{engine};
};

// Steps `coroutine` once per frame on a manual fiber of its own, after each engine frame.
class Driven {
public:
    explicit Driven(Fibers::Coroutine coroutine) { fiber.Start(std::move(coroutine)); }
    bool Running() const { return !fiber.IsTerminated(); }
    void Step() { fiber.Step(); }

    // Engine frames of 1/60 s, each followed by a step, while it runs; at most `frames`.
    void RunFrames(engine::Engine& engine, int frames) {
        for (int i = 0; i < frames && Running(); ++i) {
            engine.Step(1.0f / 60.0f);
            Step();
        }
    }

private:
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

inline void ExpectVector(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace widgets_test
