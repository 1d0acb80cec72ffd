// Fixture of the side-button tests: a fresh engine with an area of 400 x 600 on layer 9 and
// buttons whose visibility and hooks a test steers and reads.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "ui/toolkit/elements/UIElement.h"

#include <gtest/gtest.h>

#include <string>

namespace side_buttons_test {

using namespace VantrelModules::SideMapButtons;

// Runs a real engine and side buttons area around buttons whose visibility the test sets and whose
// callbacks only count. The fixture resets the static lifecycle events and builds the area object.
// Tests then make buttons, hand them to the area and step frames. Afterwards they compare the
// counters, the active state and the local positions. The engine holds every object made here, so
// the raw pointers must not outlive the fixture.
class TestSideButton : public SideMapButton {
public:
    bool VisibilityChecker(const std::any&) override {
        ++checks;
        return wanted;
    }
    engine::Vector2 Size() const override { return size; }
    AreaSide Side() const override { return side; }
    void OnButtonShown() override { ++shown; }
    void OnButtonHidden() override { ++hidden; }
    void UpdateOncePerSecond() override { ++ticks; }
    void Setup() override { ++setups; }

    bool wanted = true;
    engine::Vector2 size{50.0f, 100.0f};
    int checks = 0, shown = 0, hidden = 0, ticks = 0, setups = 0;
};

class SideButtonsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SideButtonsTest() {
        // The events are static, so subscriptions left by an earlier test would otherwise reach
        // this one. The destructor clears them again while the engine member still exists.
        widgets::LifecycleBroadcasting::ResetEvents();
        engine::GameObject* areaObject = engine.CreateGameObject("Area");
        areaObject->SetLayer(9);
        areaObject->AddComponent<OmbrelUI::UIElement>()->SetSize({400.0f, 600.0f});
        area = areaObject->AddComponent<SideButtonsArea>();
    }
    ~SideButtonsTest() override { widgets::LifecycleBroadcasting::ResetEvents(); }

    // Leaves the button unknown to the area, so a test can choose when, or whether, it is
    // registered.
    TestSideButton* MakeButton(const std::string& name, AreaSide side, float height, bool wanted = true) {
        engine::GameObject* go = engine.CreateGameObject(name);
        auto* button = go->AddComponent<TestSideButton>();
        button->side = side;
        button->size = {50.0f, height};
        button->wanted = wanted;
        return button;
    }
    TestSideButton* Register(const std::string& name, AreaSide side, float height, bool wanted = true) {
        TestSideButton* button = MakeButton(name, side, height, wanted);
        area->InitButton(*button);
        return button;
    }
    void Seconds(float seconds) {
        // Runs whole frames only: 1.4 seconds takes about 84 steps, and float rounding can add
        // one.
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    static engine::Vector3 At(const SideMapButton* button) { return button->transform()->localPosition(); }

    engine::Engine engine;
    SideButtonsArea* area = nullptr;
};

}  // namespace side_buttons_test
