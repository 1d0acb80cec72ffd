// The tracer dots as a component on simulated time: dots from the pool while the cannon aims,
// placed through the board root and coloured by distance, the same objects frame after frame,
// a shorter aim handing back only its surplus, a bounce cut short unless super aim, the hint
// arrow's layer, and none for a spacing of 0.
#include "game/presentation/level/cannon/CannonTracerDots.h"

#include "../LevelEffectsFixture.h"

#include "game/board/aim/GameCannon.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/presentation/effects/SpawnPool.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/UISprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace cannonview {
namespace {

using engine::Vector2;
using engine::Vector3;

// Gives the tests a way to set the aim and to raise the cannon's aiming events without touches.
// Setting the aim and raising an event are separate steps, so a test can change the line while
// aiming goes on and see what the next frame draws.
class StandInCannon : public board::GameCannon {
public:
    // Overwrites the main aim in place and raises no event.
    void Aim(Vector2 origin, std::vector<Vector2> points) {
        board::AimInfo& main = aimingState.Main();
        main.aimOriginInBoardSpace = origin;
        main.collisionPoints = std::move(points);
        // Straight up whatever the points are, so the aim counts as one that may be shot even when
        // a later segment runs sideways.
        main.direction = {0.0f, 1.0f};
    }
    void StartAim() { aimingStarted_(aimingState); }
    void EndAim() { aimingEnded_(aimingState); }
};

// The board root stands at (100, 50) at twice the size; dots every 50 board units, 100 after a
// bounce.
class TracerDotsTest : public leveleffects::testing::LevelEffectsTest {
protected:
    // The visuals and the dot template are in place before the tracer is initialized, and the
    // layer, cannon and colour callback are set before that call too.
    void SetUp() override {
        visuals = std::make_shared<board::LevelVisuals>();
        visuals->aimDot = "Effects/AimDot";
        visuals->unitsPerDot = 50.0f;
        visuals->tracerBounceLength = 100.0f;
        // The fixture keeps its own pointer to these visuals, so a test can change the spacing
        // while the tracer is running.
        pieces_.levelVisuals = visuals;
        Template("AimDot", R"({"components": [{"class": "UISprite"}]})");

        root = engine.CreateGameObject("BoardRoot")->transform();
        // With this offset and scale the board point (0, r) lies at world (100, 50 + 2r), so a dot
        // placed without the root's transform would fail the position checks.
        root->SetPosition({100, 50, 0});
        root->SetLocalScale({2, 2, 2});
        cannon = engine.CreateGameObject("Cannon")->AddComponent<StandInCannon>();
        engine::GameObject* view = engine.CreateGameObject("Tracer");
        // A layer other than the default shows that the dots take over the tracer's own.
        view->SetLayer(6);
        tracer = view->AddComponent<CannonTracerDots>();
        tracer->cannon.Set(cannon);
        // Writes the distance into the red channel, so a test can read back from the colour which
        // distance a dot was given: 150 units give 0.15.
        tracer->ColorRetriever = [](float distance) { return engine::Color(distance / 1000.0f, 0, 0, 1); };
        tracer->Initialize(root);
    }
    // A set ignores order, which suits checks that the same objects are still in use.
    std::set<engine::Transform*> Shown() const {
        const std::vector<engine::Transform*> dots = tracer->DotObjects();
        return {dots.begin(), dots.end()};
    }

    std::shared_ptr<board::LevelVisuals> visuals;
    engine::Transform* root = nullptr;
    StandInCannon* cannon = nullptr;
    CannonTracerDots* tracer = nullptr;
};

// Setting an aim draws nothing until the start event arrives. After that, 200 units at a spacing
// of 50 make four dots.
TEST_F(TracerDotsTest, AimingDrawsPooledDotsThroughTheBoardRootAndItsEndTakesThemBack) {
    EXPECT_NE(tracer->DotsPool(), nullptr);
    cannon->Aim({0, 0}, {{0, 200}});
    Frames(1);
    EXPECT_TRUE(tracer->DotObjects().empty());
    cannon->StartAim();
    Frames(1);
    ASSERT_EQ(tracer->DotObjects().size(), 4u);
    // The dots crawl with time, so the phase is taken from the first dot and not assumed; the
    // others must follow at whole spacings from it.
    const float phase = tracer->Dots()[0].distanceFromSegmentStart / 50.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Transform* dot = tracer->DotObjects()[i];
        const float r = 50.0f * (phase + static_cast<float>(i));
        EXPECT_NEAR(dot->position().x, 100.0f, 1e-3f);
        // With a phase of 0, the second dot has r = 50 and stands at y = 150.
        EXPECT_NEAR(dot->position().y, 50.0f + 2.0f * r, 1e-2f);
        EXPECT_EQ(dot->gameObject()->layer(), 6);
        EXPECT_NEAR(dot->gameObject()->GetComponent<OmbrelUI::UIWidget>()->Color().r, r / 1000.0f, 1e-4f);
    }

    // Rebuilt every frame from the same objects.
    const std::set<engine::Transform*> first = Shown();
    Frames(5);
    EXPECT_EQ(Shown(), first);

    cannon->EndAim();
    // No frame runs between the event and this check: the dots go back within the event itself.
    EXPECT_TRUE(tracer->DotObjects().empty());
    for (engine::Transform* dot : first) EXPECT_FALSE(dot->gameObject()->activeSelf());
    Frames(2);
    EXPECT_TRUE(tracer->DotObjects().empty());
}

// The aim shrinks from 400 units, eight dots, to 150 units, three dots, without aiming being
// ended. The first three objects must stay active in the same order, and the rest must be
// inactive.
TEST_F(TracerDotsTest, AShorterAimHandsBackOnlyTheDotsItNoLongerShows) {
    cannon->Aim({0, 0}, {{0, 400}});
    cannon->StartAim();
    Frames(1);
    // A copy, since the tracer's own list changes with the next frame.
    const std::vector<engine::Transform*> longer = tracer->DotObjects();
    ASSERT_GE(longer.size(), 6u);
    cannon->Aim({0, 0}, {{0, 150}});
    Frames(1);
    const std::vector<engine::Transform*> shorter = tracer->DotObjects();
    ASSERT_FALSE(shorter.empty());
    ASSERT_LT(shorter.size(), longer.size());
    for (std::size_t i = 0; i < longer.size(); ++i) EXPECT_EQ(longer[i]->gameObject()->activeSelf(), i < shorter.size()) << i;
    EXPECT_TRUE(std::equal(shorter.begin(), shorter.end(), longer.begin()));

    // A dot put away by another hand is replaced, not left in the line inactive.
    tracer->DotsPool()->Despawn(shorter[0]);
    Frames(1);
    EXPECT_EQ(tracer->DotObjects().size(), shorter.size());
    for (engine::Transform* dot : tracer->DotObjects()) EXPECT_TRUE(dot->gameObject()->activeSelf());
}

// The dot object stays in the line while its widget is swapped, so the tracer has to notice that
// the widget it coloured before is gone.
TEST_F(TracerDotsTest, ADotWhoseWidgetIsReplacedTakesItsColourOnTheNewOne) {
    cannon->Aim({0, 0}, {{0, 200}});
    cannon->StartAim();
    Frames(1);
    ASSERT_FALSE(tracer->DotObjects().empty());
    engine::GameObject* dot = tracer->DotObjects()[0]->gameObject();
    // Destroyed at once, so the object carries a single widget when the next frame colours it.
    engine::Object::DestroyImmediate(dot->GetComponent<OmbrelUI::UIWidget>());
    auto* replacement = dot->AddComponent<OmbrelUI::UISprite>();
    // Starts green, so a green value of 0 afterwards proves that the whole colour was written.
    replacement->SetColor(engine::Color(0, 1, 0, 1));
    Frames(1);
    EXPECT_EQ(tracer->DotObjects()[0]->gameObject(), dot);
    EXPECT_NEAR(replacement->Color().r, tracer->Dots()[0].distanceFromSegmentStart / 1000.0f, 1e-4f);
    EXPECT_EQ(replacement->Color().g, 0.0f);
}

// The rotation checked is the world one, so it must be restored both when a dot itself was turned
// and when something above it was.
TEST_F(TracerDotsTest, DotsStaySquareToTheWorldWhateverTurnedThemOrThePoolSinceTheFrameBefore) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, 30.0f);
    const struct {
        const char* what;
        std::function<void()> turnSomething;
    } cases[] = {
        {"one dot turned by another hand", [&] { tracer->DotObjects()[1]->SetRotation(turn); }},
        {"the tracer turned, and the pool with it", [&] { tracer->transform()->SetRotation(turn); }},
    };
    cannon->Aim({0, 0}, {{0, 200}});
    cannon->StartAim();
    for (const auto& c : cases) {
        // Draws the dots first, because the first case turns the one at index 1.
        Frames(1);
        ASSERT_GE(tracer->DotObjects().size(), 3u) << c.what;
        c.turnSomething();
        Frames(1);
        for (const engine::Transform* dot : tracer->DotObjects()) EXPECT_TRUE(dot->rotation() == engine::Quaternion::identity()) << c.what;
    }
}

// The first segment gives 100 / 50 = 2 dots. The stub of 100 units adds at most three, at 0, 50
// and 100 when the phase is 0. Super aim shows the whole second segment instead, 400 / 50 = 8
// dots.
TEST_F(TracerDotsTest, ABounceShowsAStubUnlessSuperAimFollowsIt) {
    // 100 units up, then 400 units across after the bounce.
    cannon->Aim({0, 0}, {{0, 100}, {400, 100}});
    cannon->StartAim();
    Frames(1);
    const std::size_t stub = tracer->DotObjects().size();
    EXPECT_LE(stub, 2u + 3u);
    cannon->ActivateSuperAim();
    Frames(1);
    EXPECT_EQ(tracer->DotObjects().size(), 2u + 8u);
    EXPECT_LT(stub, tracer->DotObjects().size());
}

TEST_F(TracerDotsTest, DotsLieOnTheHintArrowsLayerWhileItShows) {
    std::optional<int> hint = 12;
    // The callback is asked again as frames go by: clearing the optional later is enough to send
    // the dots back to layer 6.
    tracer->hintArrowLayer = [&] { return hint; };
    cannon->Aim({0, 0}, {{0, 200}});
    cannon->StartAim();
    Frames(1);
    ASSERT_FALSE(tracer->DotObjects().empty());
    EXPECT_EQ(tracer->DotObjects()[0]->gameObject()->layer(), 12);
    hint.reset();
    Frames(1);
    EXPECT_EQ(tracer->DotObjects()[0]->gameObject()->layer(), 6);
}

// Aiming stays on throughout, so the empty line comes from the spacing alone, read anew after it
// was changed.
TEST_F(TracerDotsTest, ASpacingOfZeroOrLessDrawsNoDots) {
    cannon->Aim({0, 0}, {{0, 200}});
    cannon->StartAim();
    for (float spacing : {0.0f, -5.0f}) {
        visuals->unitsPerDot = spacing;
        Frames(1);
        EXPECT_TRUE(tracer->DotObjects().empty()) << spacing;
        EXPECT_TRUE(tracer->Dots().empty()) << spacing;
    }
}

}  // namespace
}  // namespace cannonview
