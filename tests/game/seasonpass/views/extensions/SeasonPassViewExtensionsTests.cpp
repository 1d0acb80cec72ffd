// The game's extensions: chests held on the first frame of their pose, the info screens' parts
// scaled in one after another, and the purchase reward's lives texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/fibers/FiberHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/storage/AssetJson.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/seasonpass/views/extensions/SeasonPassViewExtensions.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace seasonviews_test {
namespace {

namespace Game = Fablewick::SeasonPass;

// The names here are the ones Pose() is compared with, so renaming one breaks the checks below.
// The opening animation lasts 2 s, longer than the 30 frames the test runs after opening, so it is
// still under way when its time is read.
const char* kChestSkeleton = R"({"bones": [{"name": "root"}], "slots": [{"name": "lid", "bone": "root"}],
  "animations": {"Still_Closed": {"duration": 1.0}, "Ready": {"duration": 1.0}, "animation": {"duration": 2.0}}})";

class ChestExtensionTest : public SeasonViewsEngineTest {
protected:
    // Registration comes first because the components added next are looked up through the
    // engine's registry. The chest child carries the name "WoodenChest" in its name map, which is
    // the same name the tests pass in their tier list, and the skeleton hangs below that child.
    ChestExtensionTest() {
        Game::RegisterSeasonPassViewExtensionComponents(engine.registry());
        view = root->AddComponent<SP::SeasonPassChestView>();
        root->AddComponent<Game::SeasonPassChestViewExtension>();
        engine::GameObject* chest = engine::GameObject::Create("WoodenChest");
        chest->transform()->SetParent(root->transform(), false);
        chest->AddComponent<SP::SeasonPassChestNameToObjectMap>()->chestName = "WoodenChest";
        skeleton = effects::SkeletonAnimation::NewSkeletonAnimationGameObject(
            engine::SkeletonData::FromAsset(*engine::AssetValue::Parse(kChestSkeleton), "Chest"));
        skeleton->transform()->SetParent(chest->transform(), false);
    }
    // Puts the name and the track time into one string, so a single comparison catches both a
    // wrong pose and a pose that has moved on. A held pose reads "Ready @0.000000", since
    // std::to_string prints six decimals; an empty track reads "none".
    std::string Pose() const {
        const auto entry = skeleton->AnimationState()->GetCurrent(0);
        return entry && entry->animation ? entry->animation->name + " @" + std::to_string(entry->trackTime) : "none";
    }
    engine::GameObject* root = engine::GameObject::Create("Chest");
    SP::SeasonPassChestView* view = nullptr;
    effects::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(ChestExtensionTest, AChestHoldsTheFirstFrameOfItsPoseUntilOpened) {
    // The unclaimable state runs first and the claimable one second on the same chest, so the
    // second round also checks that the pose changes when the tier is toggled again.
    for (bool canClaim : {false, true}) {
        SCOPED_TRACE(canClaim);
        view->ToggleChestTier({{1, "WoodenChest", "wood"}}, 1, canClaim);
        const std::string expected = std::string(canClaim ? "Ready" : "Still_Closed") + " @" + std::to_string(0.0f);
        EXPECT_EQ(Pose(), expected);
        // Half a second of frames: a pose that was playing would by now read about 0.5 instead of
        // 0.
        Frame(30);
        EXPECT_EQ(Pose(), expected);
        EXPECT_FLOAT_EQ(skeleton->timeScale, 0.0f);
    }
    view->OpenChest();
    // The hold is made with a time scale of 0, so opening has to set it back to 1 or the opening
    // animation would stay on its first frame.
    EXPECT_FLOAT_EQ(skeleton->timeScale, 1.0f);
    Frame(30);
    // Searching from position 0 for a match at 0 is a prefix test: the animation's name must match
    // while its time is left free, and is bounded separately below.
    EXPECT_EQ(Pose().rfind("animation @", 0), 0u) << Pose();
    EXPECT_FALSE(skeleton->AnimationState()->GetCurrent(0)->loop);
    // Thirty frames give about 0.5 s, so 0.4 leaves room for a few frames of delay before the
    // track starts to advance.
    EXPECT_GT(skeleton->AnimationState()->GetCurrent(0)->trackTime, 0.4f);
}

// The chest is toggled while active and switched off afterwards, so the held "Ready" pose is
// already in place. Opening must then leave both the pose and the zero time scale as they were.
TEST_F(ChestExtensionTest, OpeningAnInactiveChestDoesNothing) {
    view->ToggleChestTier({{1, "WoodenChest", "wood"}}, 1, true);
    root->SetActive(false);
    view->OpenChest();
    EXPECT_FLOAT_EQ(skeleton->timeScale, 0.0f);
    EXPECT_EQ(Pose(), "Ready @" + std::to_string(0.0f));
}

// A view whose parts scale in over a curve of 0.5 s: 30 frames each.
class TutorialAnimationTest : public SeasonViewsEngineTest {
protected:
    // The parts get a scale of 2 rather than 1 so that the curve's end value, 1, can be told from
    // the part's own scale: a finished part must read 1 * 2 = 2. They are not listed as steps
    // here; each test picks its own list.
    TutorialAnimationTest() {
        Game::RegisterSeasonPassViewExtensionComponents(engine.registry());
        animation = root->AddComponent<Game::SeasonPassTutorialAnimation>();
        extension = root->AddComponent<Game::SeasonPassInfoViewExtension>();
        animation->scaleInCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}});
        for (const char* name : {"A", "B", "C"}) {
            engine::GameObject* part = engine::GameObject::Create(name);
            part->transform()->SetParent(root->transform(), false);
            part->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
            parts.push_back(part->transform());
        }
    }
    float Scale(int part) const { return parts[part]->localScale().x; }
    engine::GameObject* root = engine::GameObject::Create("InfoView");
    Game::SeasonPassTutorialAnimation* animation = nullptr;
    Game::SeasonPassInfoViewExtension* extension = nullptr;
    std::vector<engine::Transform*> parts;
};

// The frame on which each part first reaches its scale, and that of a half-second wait started with the animation.
struct Finishes {
    // A value of -1 means the event has not been seen yet; frames are counted from 1, so it cannot
    // be mistaken for a real one.
    std::vector<int> parts;
    int halfSecond = -1;
};

TEST_F(TutorialAnimationTest, ThePartsScaleInOneAfterTheOtherOverTheCurvesLength) {
    for (engine::Transform* part : parts) animation->stepsToAnimate.emplace_back(part);
    extension->Show();
    // Checked before a single frame has run: Show itself must bring the listed parts to nothing,
    // or they would flash at full size first.
    for (int part = 0; part < 3; ++part) EXPECT_FLOAT_EQ(Scale(part), 0.0f);
    bool waited = false;
    // The wait runs on the same engine frames as the animation, so the expected length is measured
    // rather than written down as a frame count.
    Fibers::Fiber clock(Fibers::FiberBucket::Update);
    // The flag is passed as a parameter instead of being captured. The lambda object is a
    // temporary that is gone after this statement, while the coroutine goes on and keeps its
    // parameters; the reference stays good because waited is declared before the fiber and
    // outlives it.
    clock.Start([](bool& done) -> Fibers::Coroutine {
        co_yield Fibers::FiberHelper::Wait(0.5f);
        done = true;
    }(waited));
    Finishes finishes{{-1, -1, -1}, -1};
    // Three parts at about 30 frames each need roughly 90 frames, so 200 leaves ample room.
    for (int frame = 1; frame <= 200; ++frame) {
        Frame();
        if (waited && finishes.halfSecond < 0) finishes.halfSecond = frame;
        for (int part = 0; part < 3; ++part) {
            // Keeps the first frame on which the full scale is met exactly. The test runs before
            // the order check below, so a part finishing and its successor starting in the same
            // frame is accepted.
            if (finishes.parts[part] < 0 && Scale(part) == 2.0f) finishes.parts[part] = frame;
            // A part starts only once the one before it has finished.
            if (part > 0 && Scale(part) > 0.0f) {
                EXPECT_GE(finishes.parts[part - 1], 0) << "frame " << frame;
            }
        }
    }
    // Stops here if the wait never ended, since the comparisons below would otherwise be made
    // against -1.
    ASSERT_GT(finishes.halfSecond, 0);
    EXPECT_NEAR(finishes.parts[0], finishes.halfSecond, 1);
    // Each gap is the difference of two observed frames, so it is given a tolerance of two frames
    // where the first part has one.
    EXPECT_NEAR(finishes.parts[1] - finishes.parts[0], finishes.halfSecond, 2);
    EXPECT_NEAR(finishes.parts[2] - finishes.parts[1], finishes.halfSecond, 2);
}

TEST_F(TutorialAnimationTest, ClosingPartWayLeavesThePartsNotReachedHidden) {
    for (engine::Transform* part : parts) animation->stepsToAnimate.emplace_back(part);
    extension->Show();
    while (Scale(1) == 0.0f) Frame();
    extension->Close();
    const float stopped = Scale(1);
    // Two seconds, more than the remaining parts would need to finish if closing had not stopped
    // them.
    Frame(120);
    EXPECT_FLOAT_EQ(Scale(0), 2.0f);
    EXPECT_FLOAT_EQ(Scale(1), stopped);
    // Shows that the second part was really caught midway; had it already finished, the comparison
    // with the stopped value would prove nothing.
    EXPECT_LT(Scale(1), 2.0f);
    EXPECT_FLOAT_EQ(Scale(2), 0.0f);
}

TEST_F(TutorialAnimationTest, APartListedTwiceScalesInTwiceToItsFirstScale) {
    animation->stepsToAnimate = {engine::Ref<engine::Transform>(parts[0]), engine::Ref<engine::Transform>(parts[0])};
    extension->Show();
    std::vector<float> scales;
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        scales.push_back(Scale(0));
    }
    // Up to its scale, back to nothing, up again; never past the scale recorded first.
    int drops = 0;
    for (std::size_t i = 1; i < scales.size(); ++i)
        if (scales[i] < scales[i - 1]) ++drops;
    // One drop is the restart of the second run. None would mean that the repeated entry was
    // skipped, and more would mean that the scale wavered within a run.
    EXPECT_EQ(drops, 1);
    EXPECT_FLOAT_EQ(*std::max_element(scales.begin(), scales.end()), 2.0f);
    EXPECT_FLOAT_EQ(scales.back(), 2.0f);
    EXPECT_FLOAT_EQ(animation->GetOriginalScaleForTransform(parts[0]).x, 2.0f);
    // This part was never a step, and its real scale is 2, so the 1 is a default for unknown
    // transforms and not a value read from the part.
    EXPECT_FLOAT_EQ(animation->GetOriginalScaleForTransform(parts[1]).x, 1.0f);
}

TEST(SeasonPassPurchaseRewardExtension, NewLivesFillTheSentenceAndEveryLivesLabel) {
    engine::Engine engine;
    // The localization runtime is static and outlives this test's engine, which is why the last
    // line of the test sets it back to null.
    VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    engine::GameObject* root = engine::GameObject::Create("PurchaseReward");
    auto label = [&](const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform()->SetParent(root->transform(), false);
        return child->AddComponent<OmbrelUI::UILabel>();
    };
    OmbrelUI::UILabel* description = label("Description");
    std::vector<OmbrelUI::UILabel*> lives = {label("Lives1"), label("Lives2")};
    engine::GameObject* effects = engine::GameObject::Create("Effects");
    auto* extension = root->AddComponent<Game::SeasonPassPurchaseRewardViewExtension>();
    extension->description = description;
    for (OmbrelUI::UILabel* l : lives) extension->newNumberOfLivesLabels.emplace_back(l);
    // The first round runs with no particle effects assigned, which must work even with activate
    // set; they are assigned at the end of that round, so the second already has them. Of the two
    // numbers passed, 5 and 8, the texts must take the 8.
    for (bool activate : {true, false}) {
        extension->Initialize("Autumn", "Pip", 5, 8, activate);
        EXPECT_EQ(description->Text(), "[You will have a maximum of 8 lives until the end of Pindle Pass!]");
        for (OmbrelUI::UILabel* l : lives) EXPECT_EQ(l->Text(), "8");
        extension->particleEffects = effects;
    }
    extension->Initialize("Autumn", "Pip", 5, 8, true);
    EXPECT_TRUE(effects->activeSelf());
    // Switching off after switching on shows that the flag is applied in both directions, not just
    // used to start the effects.
    extension->Initialize("Autumn", "Pip", 5, 8, false);
    EXPECT_FALSE(effects->activeSelf());
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

}  // namespace
}  // namespace seasonviews_test
