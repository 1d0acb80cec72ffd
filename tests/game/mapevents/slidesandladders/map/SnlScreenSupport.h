// The event's screens under test: the engine with every component the shipped templates name,
// a view manager, records held by the test, an event map whose levels are shaped by the test, and
// the feature maps' buttons recorded.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/boot/views/RegisterBootViewsComponents.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/mapevents/slidesandladders/animations/SlidesAndLaddersAnimations.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapView.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/screens/menus/RegisterScreenMenusTypes.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/tutorials/MaskOverlay.h"
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIProjectSettings.h"

namespace snl_screen_test {

using namespace snl_test;
namespace MS = VantrelModules::PuzzleGame::MapStreaming;

// Levels by index whose kinds the test chooses.
class ShapedLevels final : public SNL::ISlidesAndLaddersLevelDatabase {
public:
    // The count is taken from the stubs behind the proxies, so it cannot drift from what
    // GetLevelProxy can address: ten with the default database.
    int NumberOfLevels() const override { return static_cast<int>(database->levelStubs.size()); }
    levels::LevelProxy NextLevel(const levels::LevelProxy& current, bool) override { return current; }
    // A negative index gives the invalid proxy, and any other index becomes a one-element path, so
    // 3 gives {3}. There is no upper check here, so a test keeps its indices below
    // NumberOfLevels().
    levels::LevelProxy GetLevelProxy(int index) override {
        return index < 0 ? levels::LevelProxy::Invalid() : levels::LevelProxy(*database, std::vector<int>{index});
    }
    // Kinds are plain set membership, looked up on each call, so a test may reshape the map after
    // the object has been handed out. With the sets left empty, no level has a kind.
    bool IsTreasureLevel(int index) const override { return treasures.count(index) > 0; }
    bool IsSlideLevel(int index) const override { return slides.count(index) > 0; }
    bool IsLadderLevel(int index) const override { return ladders.count(index) > 0; }
    // Treasure plays no part in this answer: with treasures = {4} and the other sets empty, level
    // 4 is a treasure level and also neither slide nor ladder.
    bool IsNeitherSlideOrLadderLevel(int index) const override { return !IsSlideLevel(index) && !IsLadderLevel(index); }
    int GetChestRank(int) const override { return 0; }

    // The lambda runs once per object, so each ShapedLevels owns its own database. Indices count
    // from 0 and the stub's number from 1: index 0 is "snl-0" with 1, index 9 is "snl-9" with 10.
    std::shared_ptr<levels::LevelDatabase> database = levels::testing::MakeDatabase(
        [] {
            std::vector<levels::LevelStub> stubs;
            for (int i = 0; i < 10; ++i) stubs.push_back(levels::testing::LevelEntryStub("snl-" + std::to_string(i), i + 1));
            return stubs;
        }(),
        "SlidesAndLadders");
    std::set<int> treasures, slides, ladders;
};

// Both show calls append to one list, so a test can check their order as well as their number.
// Asking for the lives leaves no entry.
class RecordingMapButtons final : public MS::IFeatureMapButtons {
public:
    int LivesInInventory() override { return lives; }
    void ShowNoMoreLivesView() override { calls.push_back("NoMoreLives"); }
    void ShowSlidesAndLaddersInfoView() override { calls.push_back("Info"); }
    // Read afresh on each query, so a test can change the lives after the fixture has installed
    // the buttons.
    int lives = 5;
    std::vector<std::string> calls;
};

// A random that keeps every list in its order: the wheel rolls its first remaining slot.
class FirstSlotRandom final : public VantrelModules::Random::IRandom {
public:
    float GetNextFloat() override { return 0.0f; }
    // The upper bound is ignored and the lower one returned, so Range(0, 5) and Range(0, 1) both
    // give 0 and an outcome never depends on how many choices remain.
    int Range(int minValue, int) override { return minValue; }
    float RangeFloat(float minValue, float) override { return minValue; }
};

// The progression the tutorial reads, over the held record and a flag of its own.
class HeldProgression final : public SNL::ISlidesAndLaddersFeatureProgression {
public:
    // The record is shared with whoever made it. Writes made here show in the test's copy of the
    // pointer, and the test's edits show here, because each getter goes through data->value when
    // called.
    explicit HeldProgression(std::shared_ptr<Held<SNL::SlidesAndLaddersInstanceCustomData>> data) : data(std::move(data)) {}
    SNL::ResultState GetResultState() override { return data->value->State; }
    int CurrentLevelIndex() override { return data->value->CurrentLevelIndex; }
    void SetCurrentLevelIndex(int value) override { data->value->CurrentLevelIndex = value; }
    int FarthestUnlockedLevelIndex() override { return data->value->FarthestUnlockedLevelIndex; }
    void SetFarthestUnlockedLevelIndex(int value) override { data->value->FarthestUnlockedLevelIndex = value; }
    bool HasShownInitialTutorial() override { return shownTutorial; }
    // Every write counts, even one that repeats the current value, so a test can tell a flag set
    // once from one set again.
    void SetHasShownInitialTutorial(bool value) override {
        shownTutorial = value;
        ++tutorialFlagWrites;
    }
    // Reads false whatever was written, since the setter below drops its value.
    bool HasShownAdditionalTutorial() override { return false; }
    void SetHasShownAdditionalTutorial(bool) override {}
    // Returns a copy, so appending to the result changes nothing in the record. The whole list has
    // to go back through SetCompletedLevels.
    std::vector<std::int32_t> CompletedLevels() override { return data->value->CompletedLevels; }
    void SetCompletedLevels(std::vector<std::int32_t> value) override { data->value->CompletedLevels = std::move(value); }
    bool CompletedFeature() override { return data->value->CompletedFeature; }
    void SetCompletedFeature(bool value) override { data->value->CompletedFeature = value; }
    bool CanSpinWheel() override { return data->value->CanSpinWheel; }
    void SetCanSpinWheel(bool value) override { data->value->CanSpinWheel = value; }
    void SetResultState(SNL::ResultState state) override { data->value->State = state; }
    // Every level counts as ready, and below none is the end chest, so neither answer depends on
    // the record.
    bool IsReadyToPlayLevel(const levels::LevelProxy&) override { return true; }
    bool IsLevelIndexEndChest(int) override { return false; }
    int FeatureSpinCount() override { return data->value->SpinCount; }

    std::shared_ptr<Held<SNL::SlidesAndLaddersInstanceCustomData>> data;
    bool shownTutorial = false;
    int tutorialFlagWrites = 0;
};

// Fixture for tests that instantiate real templates. The engine comes from the base class and
// exists before the members and the constructor body. The body then fills the component registry,
// so a test can call Make or show a view straight away, with data, levels and buttons as the knobs
// it turns.
class ScreenTest : public toolkit_test::ViewsTest {
protected:
    ScreenTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // The settings instance is static, so it is cleared here to keep one test's settings from
        // reaching the next.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        // Templates name their components by class, so all these registrations must come before
        // the first Instantiate.
        engine::RegisterRenderingComponents(engine.registry());
        engine.registry().Describe<engine::ParticleSystem>();
        Fablewick::RegisterBootViewsComponents(engine.registry());
        menus::RegisterScreenMenusComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        SNL::RegisterSlidesAndLaddersViewComponents(engine.registry());
        SNL::RegisterSlidesAndLaddersEventViewComponents(engine.registry());
        SNL::RegisterSlidesAndLaddersMapViewComponents(engine.registry());
        SNL::RegisterSlidesAndLaddersAnimationComponents(engine.registry());
        // This service is reached through a static accessor, so the recorder is installed for
        // every user of it until the destructor resets it.
        MS::MapDotServices::Current().featureMapButtons = buttons;
    }
    ~ScreenTest() override {
        MS::MapDotServices::Reset();
        // Input state is static too and outlives the fixture. One enabling may not undo several
        // disablings, so the loop goes on until input is reported enabled and the next test starts
        // with working input.
        OmbrelUI::UICamera::EnableInput();
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }
    SNL::SlidesAndLaddersMapSource Source() { return {data, levels}; }
    // The default step is a sixtieth of a second, so Frames(60) plays about one second.
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }
    // Every error the engine's console recorded, one a line.
    std::string ConsoleErrors() {
        std::string errors;
        // Warnings and plain messages are left out, so an empty result means no errors, not a
        // silent console.
        for (const auto& entry : engine.console().entries())
            if (entry.type == engine::LogType::Error) errors += entry.text + "\n";
        return errors;
    }
    template <class View>
    View* Shown() {
        // Null when the manager finds no such view, so callers check the pointer before using it.
        return dynamic_cast<View*>(manager->FindView(typeid(View)));
    }
    engine::GameObject* Make(const std::string& templatePath) {
        engine::GameObject* made = engine.Instantiate(templatePath);
        // An EXPECT, because gtest's ASSERT cannot be used in a function that returns a value. A
        // failed load therefore still returns null to the caller. The console's errors are
        // gathered only when the check fails.
        EXPECT_NE(made, nullptr) << templatePath << "\n" << ConsoleErrors();
        return made;
    }

    // Built from the base's engine before the constructor body runs, and destroyed while that
    // engine is still alive.
    widgets_test::ScopedWidgetState widgetState{engine};
    std::shared_ptr<Held<SNL::SlidesAndLaddersInstanceCustomData>> data = std::make_shared<Held<SNL::SlidesAndLaddersInstanceCustomData>>();
    std::shared_ptr<ShapedLevels> levels = std::make_shared<ShapedLevels>();
    std::shared_ptr<RecordingMapButtons> buttons = std::make_shared<RecordingMapButtons>();
};

}  // namespace snl_screen_test
