// The outro on fake time: what it hides, the fifteen seconds of scrolling and parting clouds,
// the dots that appear only below the octopus, the pops at the end, and an early close.
#include "game/story/outro/StoryOutroView.h"

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace story {
namespace {

// Gives the view real engine objects to hide, move and scale, so the tests read the results from
// the objects themselves. Only the scroll and the avatar location calls are recorded in plain
// fields.
class FakeMapStage final : public IStoryMapStage {
public:
    explicit FakeMapStage(engine::Engine& engine) {
        auto make = [&engine](const std::string& name, engine::GameObject* parent = nullptr) {
            engine::GameObject* go = engine.CreateGameObject(name);
            if (parent) go->transform()->SetParent(parent->transform(), false);
            return go;
        };
        buttons = make("MapButtons");
        engine::GameObject* mapParent = make("MapParent");
        mapView = make("MapView", mapParent);
        // A layer and a height of its own for the map view, so that the tests can tell when the
        // octopus takes over the layer and the view's parent the position.
        mapView->SetLayer(9);
        mapView->transform()->SetLocalPosition({0.0f, 40.0f, 0.0f});
        content = make("Content");
        plain = make("Decoration", content);
        // Under the same parent as the decoration but left out of SpawnedWithoutEndPiece, so it
        // must stay visible when the decoration is hidden.
        endPiece = make("EndPiece", content);
        avatars = make("Avatars");
        marker = make("Marker", avatars);
        avatar = make("Avatar", avatars);
        // One dot below, one level with and one above the octopus, which ends up at height 0.
        for (float y : {-10.0f, 0.0f, 10.0f}) {
            dots.push_back(make("dot" + std::to_string(static_cast<int>(y))));
            dots.back()->transform()->SetPosition({0.0f, y, 0.0f});
        }
    }
    engine::GameObject* ButtonsParent() override { return buttons; }
    engine::Transform* MapView() override { return mapView->transform(); }
    engine::Vector2 ScrollOffset() override { return scroll; }
    void SetScroll(engine::Vector2 offset) override { scroll = offset; }
    std::vector<engine::GameObject*> SpawnedWithoutEndPiece() override { return {plain}; }
    engine::GameObject* AvatarRoot() override { return avatars; }
    engine::GameObject* ProgressMarker() override { return marker; }
    engine::Transform* PlayerAvatar() override { return avatar->transform(); }
    std::vector<engine::GameObject*> LevelDots() override { return dots; }
    // Keeps every call, not just the last value, so a repeated or missing switch shows up in the
    // list.
    void SetAvatarLocationEnabled(bool enabled) override { avatarLocation.push_back(enabled); }

    engine::GameObject *buttons, *mapView, *content, *plain, *endPiece, *avatars, *marker, *avatar;
    std::vector<engine::GameObject*> dots;
    // Starts away from 0, so that the scene's reset to the top can be seen.
    engine::Vector2 scroll{0.0f, 300.0f};
    std::vector<bool> avatarLocation;
};

class StoryOutroTest : public ::testing::Test {
protected:
    // A power of two, so adding it up in `now_` brings no rounding error.
    static constexpr float kFrame = 1.0f / 64.0f;

    // Wires by hand the view, its machine and the one scene. The root is inactive meanwhile and is
    // activated last, after the map and the parameters are in place.
    StoryOutroTest() {
        // The view needs a parent, since it is the parent that gets moved to the map view's place.
        engine::GameObject* holder = engine_.CreateGameObject("OutroParent");
        engine::GameObject* root = engine_.CreateGameObject("StoryOutroView");
        root->transform()->SetParent(holder->transform(), false);
        root->SetActive(false);
        view_ = root->AddComponent<StoryOutroView>();
        machine_ = root->AddComponent<StoryOutroViewStates>();
        ShowMap& scene = machine_->showMap;
        scene.view = view_;
        scene.pivot = engine_.CreateGameObject("ShowMap");
        scene.pivot->transform()->SetParent(root->transform(), false);
        engine::GameObject* octopusHolder = engine_.CreateGameObject("OctopusHolder");
        octopusHolder->transform()->SetParent(scene.pivot->transform(), false);
        // Once the view stands at the map view's place, the octopus is at world height 0.
        octopusHolder->transform()->SetLocalPosition({0.0f, -40.0f, 0.0f});
        engine::GameObject* octopus = engine_.CreateGameObject("Octopus");
        octopus->transform()->SetParent(octopusHolder->transform(), false);
        scene.octopusTransform = octopus->transform();
        engine::GameObject* platform = engine_.CreateGameObject("Platform");
        platform->transform()->SetParent(scene.pivot->transform(), false);
        platform->transform()->SetLocalPosition({0.0f, -50.0f, 0.0f});
        scene.shipPlatform = platform->transform();
        // The distance the platform sinks: from -50 to -50 - 120 = -170.
        scene.shipPlatformHeight = 120.0f;
        view_->map = map_;
        view_->LoadedFromPool({std::any(StoryOutroView::StoryOutroViewParameters{[this] { ++done_; }, nullptr})});
        root->SetActive(true);
    }
    // Takes a time since the start, not a duration, and stops at the frame nearest to it thanks to
    // the half-frame margin. For 6.9 that is frame 442, at 6.90625 s. A time already reached runs
    // no step.
    void RunUntil(float at) {
        while (now_ < at - kFrame * 0.5f) {
            engine_.Step(kFrame);
            now_ += kFrame;
        }
    }
    std::vector<bool> DotsShown() const {
        std::vector<bool> shown;
        for (engine::GameObject* dot : map_->dots) shown.push_back(dot->activeSelf());
        return shown;
    }
    // The scroll moves the map view's parent, while the map view keeps its local height of 40
    // under it.
    float MapParentY() const { return map_->mapView->transform()->parent()->localPosition().y; }

    // Declared before `map_`, whose initialiser already creates objects in this engine.
    engine::Engine engine_;
    float now_ = 0.0f;
    std::shared_ptr<FakeMapStage> map_ = std::make_shared<FakeMapStage>(engine_);
    StoryOutroView* view_ = nullptr;
    StoryOutroViewStates* machine_ = nullptr;
    int done_ = 0;
};

TEST_F(StoryOutroTest, ScrollsTheMapDownAndBackInFifteenSecondsThenPopsTheAvatarAndButtonsIn) {
    RunUntil(0.5f);
    EXPECT_EQ(map_->scroll, engine::Vector2(0.0f, 0.0f));  // the scene starts from the top of the map
    EXPECT_FALSE(map_->buttons->activeSelf());
    EXPECT_FALSE(map_->avatars->activeSelf());
    EXPECT_FALSE(map_->plain->activeSelf());
    EXPECT_TRUE(map_->endPiece->activeSelf());
    EXPECT_EQ(map_->avatarLocation, std::vector<bool>{false});
    EXPECT_EQ(view_->transform()->parent()->localPosition(), engine::Vector3(0.0f, 40.0f, 0.0f));
    // The octopus's holder has left the scene's pivot and has no parent now, so moving the view no
    // longer carries it along.
    EXPECT_EQ(machine_->showMap.octopusTransform->parent()->parent(), nullptr);
    EXPECT_EQ(machine_->showMap.octopusTransform->gameObject()->layer(), 9);
    // Below the octopus only; one level with it stays hidden.
    EXPECT_EQ(DotsShown(), (std::vector<bool>{true, false, false}));

    struct Moment {
        float at;
        float scrollY;
        float platformY;
    };
    const Moment moments[] = {
        {6.9f, 0.0f, -50.0f},        // clouds parted, octopus playing, not scrolling yet
        {12.05f, -2000.0f, -170.0f}, // at the bottom, the platform sunk by its height
        {15.2f, 0.0f, -170.0f},      // back where it started
    };
    for (const Moment& moment : moments) {
        RunUntil(moment.at);
        EXPECT_NEAR(map_->scroll.y, moment.scrollY, 1.0f) << moment.at;
        // The parent moves by the opposite of the scroll: at -2000 it stands at +2000.
        EXPECT_NEAR(MapParentY(), -moment.scrollY, 1.0f) << moment.at;
        EXPECT_NEAR(machine_->showMap.shipPlatform->localPosition().y, moment.platformY, 0.5f) << moment.at;
    }
    // The loop allows a deviation of 1; here the map must have landed exactly where it started.
    EXPECT_FLOAT_EQ(map_->scroll.y, 0.0f);
    EXPECT_FLOAT_EQ(MapParentY(), 0.0f);
    EXPECT_TRUE(map_->buttons->activeSelf());
    EXPECT_TRUE(map_->avatars->activeSelf());
    // The avatars are back, but the progress marker among them stays hidden.
    EXPECT_FALSE(map_->marker->activeSelf());
    // The pops are still playing, and done is called only after them.
    EXPECT_EQ(done_, 0);

    RunUntil(16.2f);
    EXPECT_EQ(done_, 1);
    EXPECT_TRUE(view_->IsClosing());
    EXPECT_EQ(map_->avatar->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(map_->buttons->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    // One switch off at the start and one back on at the end, with none in between.
    EXPECT_EQ(map_->avatarLocation, (std::vector<bool>{false, true}));
    EXPECT_FALSE(map_->plain->activeSelf());  // the map's streaming brings the rest back
}

TEST_F(StoryOutroTest, TheButtonClosesEarlyCallsDoneOnceAndTheEndedSceneGivesTheAvatarLocationBack) {
    // Well before the scrolling, so the scene is cut while the avatar location is still switched
    // off.
    RunUntil(3.0f);
    view_->PlayClicked();
    // The second press finds the view already closing and must not call done again.
    view_->PlayClicked();
    EXPECT_EQ(done_, 1);
    EXPECT_TRUE(view_->IsClosing());

    // The scene never reaches its own end here, so the location has to be given back when it is
    // torn down.
    engine::Object::Destroy(view_->gameObject());
    RunUntil(3.1f);
    EXPECT_EQ(map_->avatarLocation, (std::vector<bool>{false, true}));
    // Past the 16.2 s at which a watched outro has called done, so a timeline still running would
    // raise the count to 2.
    RunUntil(20.0f);
    EXPECT_EQ(done_, 1);
}

}  // namespace
}  // namespace story
