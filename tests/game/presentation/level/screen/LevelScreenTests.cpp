// The umbrella of the shield, the sky's parallax (on their own and on the shipped template) and the
// board masker's overlay and camera.
#include "../GameViewFixture.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/Transform.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "game/presentation/level/screen/GameBoardMasker.h"
#include "game/presentation/level/screen/MaskOverlay.h"
#include "game/presentation/level/screen/ShieldVisuals.h"
#include "game/presentation/level/screen/SkyBackground.h"
#include "ui/toolkit/elements/animators/ColorPulsator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace levelscreen {
namespace {

using gameview::testing::CallLog;
using LevelScreenTest = gameview::testing::GameViewTest;

// A queue view whose flying piece the test starts and lands.
class FlyingQueue final : public IShieldQueue {
public:
    // The queue's answer to whether a piece is in the air is just this flag. With it set, a shield
    // that has ended stays up, as the second shield test relies on.
    bool IsAnimatingEffect() const override { return flying; }
    engine::EventView<> MinusPieceMoveFinished() override { return minus_; }
    engine::EventView<> DeathPieceMoveFinished() override { return death_; }
    // Keeps the last pointer handed over and does nothing else with it, so a test can tell from
    // null or non-null whether pieces are currently being sent to the umbrella.
    void SetMinusPieceTarget(engine::Transform* t) override { target = t; }
    void LandMinus() {
        // The flag drops before the event is raised, so a listener that asks IsAnimatingEffect
        // from inside its handler already sees the piece as landed. In the reverse order it would
        // still see one flying.
        flying = false;
        minus_();
    }
    void LandDeath() {
        flying = false;
        death_();
    }
    bool flying = false;
    engine::Transform* target = nullptr;

private:
    // Outside code gets these only as EventView, so a landing is raised solely through the two
    // Land methods, which also clear the flag.
    engine::Event<> minus_, death_;
};

class ShieldTest : public gameview::testing::GameViewTest {
protected:
    // The spawn callback writes down the effect's name and drops the position and the number, so
    // the tests pin which effects appear and in what order, not where. It captures this because
    // the log is a member of the fixture.
    ShieldTest() : shield([this](const std::string& name, engine::Vector3, int) { log.push_back("Effect(" + name + ")"); }) {
        // The queue is attached before any test calls Initialize, so a session is never joined
        // without one here.
        shield.SetQueue(queue);
    }
    // The shield is driven by hand: each pass steps the engine first and then updates the shield
    // with the same frame time, so frame counts in the tests translate directly into animation
    // time.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(gameview::testing::kFrame);
            shield.Update(gameview::testing::kFrame);
        }
    }
    // Declared before the shield, so it is built first and destroyed last; the queue is still
    // alive while the shield is being torn down.
    std::shared_ptr<FlyingQueue> queue = std::make_shared<FlyingQueue>();
    ShieldVisuals shield;
};

TEST_F(ShieldTest, TheUmbrellaGrowsInAndThenTakesTheMinusAndDeathPieces) {
    board::LevelSession& session = NewSession(Level("level-01"));
    shield.Initialize(session);
    EXPECT_FALSE(shield.Shown());
    session.ActivateShield();
    Step(1);
    EXPECT_TRUE(shield.Shown());
    // Showing the umbrella and redirecting the pieces are separate moments: one frame in, it is
    // visible but the queue has no target yet, since that arrives only once it is fully grown.
    EXPECT_EQ(queue->target, nullptr);
    // 0.4 s of growing.
    Step(23);
    // 24 updates have run by now, which is still just short of full size; the two extra frames
    // below carry it over the end without depending on rounding at the exact boundary.
    EXPECT_LT(shield.Scale(), 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(shield.Scale(), 1.0f);
    EXPECT_NE(queue->target, nullptr);
    queue->LandMinus();
    queue->LandDeath();
    // One opening animation and then one hit for each landing. The two kinds of piece share the
    // hit animation and differ only in the effect, smoke for the minus piece and ink for the death
    // piece.
    EXPECT_EQ(shield.Animations(), (std::vector<std::string>{"animation", "hit", "hit"}));
    EXPECT_EQ(log, (CallLog{"Effect(BubblePopSmoke)", "Effect(InkSplatter)"}));
}

TEST_F(ShieldTest, AShieldEndingWhileAMinusPieceFliesWaitsForItBeforeFolding) {
    board::LevelSession& session = NewSession(Level("level-01"));
    shield.Initialize(session);
    session.ActivateShield();
    Step(30);
    // The piece must be in the air before the shield is deactivated. With the flag still false,
    // folding would not be held back and the 60 frames below would be enough to hide the umbrella.
    queue->flying = true;
    session.DeactivateShield();
    Step(60);
    EXPECT_TRUE(shield.Shown());
    EXPECT_FLOAT_EQ(shield.Scale(), 1.0f);
    // No smoke yet shows that folding has not begun, and also that opening spawns no effect of its
    // own.
    EXPECT_TRUE(log.empty());
    queue->LandMinus();
    EXPECT_EQ(shield.Animations().back(), "hit");
    Step(30);
    EXPECT_FALSE(shield.Shown());
    EXPECT_EQ(queue->target, nullptr);
    // The first smoke belongs to the landed piece and the other two to the folding. The shipped
    // umbrella's test, where no piece lands, sees just those two.
    EXPECT_EQ(log, (CallLog{"Effect(BubblePopSmoke)", "Effect(BubblePopSmoke)", "Effect(BubblePopSmoke)"}));
    // Up again at the next activation; a blink modification blinks until then.
    session.ModifyShield(board::ShieldModification::Blink);
    EXPECT_TRUE(shield.Blinking());
    session.ActivateShield();
    // Activation clears a blink left over from before, so a fresh shield does not start out
    // looking as if it were about to end.
    EXPECT_FALSE(shield.Blinking());
    Step(30);
    EXPECT_TRUE(shield.Shown());
}

TEST_F(ShieldTest, DestroyLetsGoOfTheSessionAndTheQueue) {
    board::LevelSession& session = NewSession(Level("level-01"));
    shield.Initialize(session);
    session.ActivateShield();
    Step(30);
    shield.Destroy();
    // Destroy has to take the target back, or the queue would keep a pointer to an umbrella that
    // is no longer looked after.
    EXPECT_EQ(queue->target, nullptr);
    // Both sources are poked after Destroy: a landing would spawn smoke if the queue's event were
    // still subscribed, and the deactivation would fold with smoke if the session were.
    queue->LandMinus();
    session.DeactivateShield();
    Step(60);
    EXPECT_TRUE(log.empty());
}

// Gives `sky` the area it fills, 1000 high, and in it a layer for each factor, resting at y 100.
std::vector<engine::Transform*> FurnishSky(engine::Engine& engine, SkyBackground& sky, engine::GameObject* area,
                                           const std::vector<float>& factors) {
    // Area, height and layers are filled in before Initialize is called, because Initialize
    // already places the layers, as the test of the still sky shows.
    sky.emptyAreaTransform = area->transform();
    sky.emptyAreaHeight = 1000.0f;
    std::vector<engine::Transform*> layers;
    for (float factor : factors) {
        engine::GameObject* layer = engine.CreateGameObject("Layer");
        // Parented without keeping the world position, then given a local one, so the layer rests
        // at y 100 relative to the area wherever the area stands.
        layer->transform()->SetParent(area->transform(), false);
        layer->transform()->SetLocalPosition(engine::Vector3(0, 100, 0));
        sky.layers.push_back(SkyBackground::Layer{layer->transform(), factor, {}, {}});
        layers.push_back(layer->transform());
    }
    return layers;
}

TEST_F(LevelScreenTest, ASkyLayerMovesByItsFactorOfTheAreaHeightOverTheReferencesRange) {
    engine::GameObject* area = engine.CreateGameObject("Sky");
    engine::GameObject* reference = engine.CreateGameObject("Railing");
    SkyBackground sky;
    const std::vector<float> factors = {0.0f, 0.5f, 1.0f};
    const std::vector<engine::Transform*> layers = FurnishSky(engine, sky, area, factors);
    sky.Initialize(reference->transform());
    const struct {
        float referenceY;
        float t;
    } cases[] = {{500.0f, 0.0f}, {0.0f, 0.5f}, {-500.0f, 1.0f}, {-1500.0f, 2.0f}};
    // With the area at y 0, t is 0.5 minus the reference's y over the height: 500 gives 0 and -500
    // gives 1. It is not clamped, so -1500 gives 2, and a layer of factor 0.5 then sits at 100 -
    // 1000 * 0.5 * 2 = -900.
    for (const auto& c : cases) {
        reference->transform()->SetPosition(engine::Vector3(0, c.referenceY, 0));
        // A zero time step is enough because the placement follows from positions alone, with no
        // easing over time.
        sky.Update(0.0f);
        SCOPED_TRACE(c.referenceY);
        EXPECT_FLOAT_EQ(sky.CurrentT(), c.t);
        for (std::size_t i = 0; i < layers.size(); ++i)
            EXPECT_FLOAT_EQ(layers[i]->localPosition().y, 100.0f - 1000.0f * factors[i] * c.t);
    }
}

// A pooled view initialises its sky again after the layers have slid: they slide from where they
// rest, not from where the last level left them.
TEST_F(LevelScreenTest, ASkyInitialisedAgainSlidesItsLayersFromWhereTheyRest) {
    engine::GameObject* area = engine.CreateGameObject("Sky");
    engine::GameObject* reference = engine.CreateGameObject("Railing");
    SkyBackground sky;
    engine::Transform* const layer = FurnishSky(engine, sky, area, {0.5f})[0];
    reference->transform()->SetPosition(engine::Vector3(0, 500, 0));
    sky.Initialize(reference->transform());
    reference->transform()->SetPosition(engine::Vector3(0, 0, 0));
    sky.Update(0.0f);
    ASSERT_FLOAT_EQ(layer->localPosition().y, -150.0f);
    sky.Initialize(reference->transform());
    // The second Initialize happens at t 0.5 with the layer already slid to -150. Had it taken
    // that as the new rest, the layer would land at -150 - 250 = -400 here and fail to return to
    // 100 below.
    EXPECT_FLOAT_EQ(layer->localPosition().y, -150.0f);
    reference->transform()->SetPosition(engine::Vector3(0, 500, 0));
    sky.Update(0.0f);
    EXPECT_FLOAT_EQ(layer->localPosition().y, 100.0f);
}

// With the reference still, an update leaves the layers where the last one put them; a layer moved
// by another hand, or a move of the area or of what holds the reference, places them again.
TEST_F(LevelScreenTest, AStillSkyIsPlacedAgainWhenALayerTheAreaOrTheReferencesParentMoves) {
    engine::GameObject* area = engine.CreateGameObject("Sky");
    engine::GameObject* deck = engine.CreateGameObject("Deck");
    engine::GameObject* reference = engine.CreateGameObject("Railing");
    reference->transform()->SetParent(deck->transform(), false);
    SkyBackground sky;
    engine::Transform* const layer = FurnishSky(engine, sky, area, {0.5f})[0];
    sky.Initialize(reference->transform());
    ASSERT_FLOAT_EQ(layer->localPosition().y, -150.0f);  // t 0.5, the reference level with the area
    // The move count catches a write even when it stores the same position, which comparing
    // coordinates could not.
    const std::uint64_t placed = layer->moveCount();
    sky.Update(0.0f);
    EXPECT_EQ(layer->moveCount(), placed) << "nothing moved: the layer stays as it was put";

    const struct {
        const char* what;
        std::function<void()> move;
        float layerY;
    } cases[] = {
        {"a layer moved by another hand goes back", [&] { layer->SetLocalPosition(engine::Vector3(7, 7, 7)); }, -150.0f},
        {"the area moved up by 500: t 1", [&] { area->transform()->SetPosition(engine::Vector3(0, 500, 0)); }, -400.0f},
        {"the reference's parent moved up by 500: t 0.5", [&] { deck->transform()->SetPosition(engine::Vector3(0, 500, 0)); }, -150.0f},
    };
    // The cases build on each other and their order matters: the area stays at 500 after the
    // second, so lifting the deck by 500 in the third brings the reference level with it again and
    // t back to 0.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.move();
        sky.Update(0.0f);
        // The first case also pushed x to 7, so this checks that the whole resting position is
        // restored and not merely the height.
        EXPECT_FLOAT_EQ(layer->localPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(layer->localPosition().y, c.layerY);
    }
}

// The shipped template's sky: its layers are the background instance's, resting where the template
// puts them once the intro pan has ended, and each slides by its factor of the board's pan.
TEST_F(LevelScreenTest, TheShippedSkysLayersRestAfterTheIntroAndSlideWithTheBoard) {
    auto sky = std::make_shared<SkyBackground>();
    // The part is put in the environment before the view is shown, so that the view furnishes this
    // very object and the test can look into it.
    environment->parts.sky = sky;
    gameview::GameView* shown = ShowShippedPastStartUp(NewSession(Level("level-01")));
    ASSERT_NE(shown, nullptr);
    engine::Transform* background = shown->transform()->Find("Background");
    ASSERT_NE(background, nullptr);
    ASSERT_GE(sky->layers.size(), 2u);
    EXPECT_GT(sky->emptyAreaHeight, 0.0f);
    EXPECT_NEAR(sky->CurrentT(), 0.0f, 1e-4f);
    std::vector<engine::Vector3> rests;
    bool parallax = false;
    for (const SkyBackground::Layer& layer : sky->layers) {
        engine::Transform* t = layer.transform.Get();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->IsChildOf(background));
        const SkyLayer* own = t->gameObject()->GetComponent<SkyLayer>();
        ASSERT_NE(own, nullptr);
        EXPECT_NEAR(t->localPosition().y, own->RestPosition().y, 1e-3f);
        rests.push_back(own->RestPosition());
        // A factor strictly between 0 and 1 is what makes parallax: 0 would stand still and 1
        // would move in step with the board. One such layer is enough.
        parallax = parallax || (layer.moveFactor > 0.0f && layer.moveFactor < 1.0f);
    }
    EXPECT_TRUE(parallax) << "a layer slides slower than the board";

    shown->PanningRoot()->SetLocalPosition(engine::Vector3(0.0f, 200.0f, 0.0f));
    // A frame has to run before the layers follow the pan. At a pan of 200 a layer of factor 0.5
    // should then be 100 above its rest.
    Frames(1);
    for (std::size_t i = 0; i < sky->layers.size(); ++i)
        EXPECT_NEAR(sky->layers[i].transform->localPosition().y - rests[i].y, 200.0f * sky->layers[i].moveFactor, 1e-2f) << i;
    shown->SetPanningPosToTargetPosition();
    Frames(1);
    for (std::size_t i = 0; i < sky->layers.size(); ++i) EXPECT_NEAR(sky->layers[i].transform->localPosition().y, rests[i].y, 1e-2f) << i;
}

// The shipped template's umbrella: hidden until a shield is up, then opened over the queue, where
// minus pieces now fly; a blink pulses its picture; folded and hidden once the shield has ended.
TEST_F(LevelScreenTest, TheShippedUmbrellaOpensOverTheQueueWhileAShieldIsUp) {
    CallLog spawned;
    auto shield = std::make_shared<ShieldVisuals>([&spawned](const std::string& name, engine::Vector3, int) { spawned.push_back("Effect(" + name + ")"); });
    environment->parts.shield = shield;
    board::LevelSession& session = NewSession(Level("level-01"));
    gameview::GameView* shown = ShowShippedPastStartUp(session);
    ASSERT_NE(shown, nullptr);
    engine::Transform* umbrella = shown->transform()->Find("Shield");
    ASSERT_NE(umbrella, nullptr);
    engine::Transform* scaler = umbrella->Find("Scaler");
    auto* pulse = umbrella->Find("Scaler/Picture")->gameObject()->GetComponent<OmbrelUI::ColorPulsator>();
    ASSERT_TRUE(scaler && pulse);
    ballqueue::CannonBallQueue* queue = shown->cannonBallQueue.Get();
    ASSERT_NE(queue, nullptr);
    EXPECT_FALSE(umbrella->gameObject()->activeSelf());

    session.ActivateShield();
    // 30 frames cover the growing with some to spare, so the scale is exactly 1 and the queue has
    // been given its target.
    Frames(30);
    EXPECT_TRUE(umbrella->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(scaler->localScale().x, 1.0f);
    // The target is a separate child of the umbrella, not its root, so pieces fly to the spot the
    // template marks.
    EXPECT_EQ(queue->minusPieceTarget.Peek(), umbrella->Find("PieceTarget"));
    session.ModifyShield(board::ShieldModification::Blink);
    EXPECT_TRUE(pulse->enabled());

    session.DeactivateShield();
    Frames(40);
    EXPECT_FALSE(umbrella->gameObject()->activeSelf());
    // Folding leaves the scaler at 0, and the object is switched off as well, so the next opening
    // grows from nothing.
    EXPECT_FLOAT_EQ(scaler->localScale().x, 0.0f);
    EXPECT_EQ(queue->minusPieceTarget.Peek(), nullptr);
    EXPECT_EQ(spawned, (CallLog{"Effect(BubblePopSmoke)", "Effect(BubblePopSmoke)"}));
}

TEST_F(LevelScreenTest, TheMaskersCameraIsTheFirstDrawingExactlyTheBoardsLayerOrEverything) {
    auto camera = [&](std::uint32_t mask) {
        auto* c = engine.CreateGameObject("Camera")->AddComponent<engine::Camera>();
        c->cullingMask = mask;
        return c;
    };
    engine::Camera* empty = camera(0);
    engine::Camera* other = camera(1u << 5);
    engine::Camera* exact = camera(1u << 8);
    engine::Camera* everything = camera(engine::LayerMask::Everything);
    const std::uint32_t board = 1u << 8;
    // List order decides, not how good the match is: the exact camera wins here because it comes
    // first, while in the next check the one drawing everything precedes it and is returned
    // instead.
    EXPECT_EQ(GameBoardMasker::FindCamera({empty, other, exact, everything}, board), exact);
    EXPECT_EQ(GameBoardMasker::FindCamera({empty, everything, exact}, board), everything);
    EXPECT_EQ(GameBoardMasker::FindCamera({empty, other}, board), nullptr);
    // An empty mask never matches, not even an empty board mask.
    EXPECT_EQ(GameBoardMasker::FindCamera({empty}, 0), nullptr);
}

TEST_F(LevelScreenTest, TheMaskerCutsOvalsOverTheShownLevelAndEndClearsThem) {
    leveleffects::LevelEffectsContext context;
    // The scope is opened before the view is shown and lasts to the end of the test, so the
    // context is in place for all the masker calls below.
    leveleffects::LevelEffectsContext::Scope scope(context);
    auto overlay = std::make_shared<RecordingMaskOverlay>();
    GameBoardMasker::SetOverlay(overlay);
    gameview::GameView* shown = ShowShippedPastStartUp(NewSession(Level("level-01")));
    ASSERT_NE(shown, nullptr);
    // The fixture lets the view go of its level before the session goes.
    view = shown;
    GameBoardMasker::Begin(*shown->Board());
    EXPECT_TRUE(overlay->Enabled());
    ASSERT_NE(shown->ViewCamera(), nullptr);
    // The overlay's camera sits slightly above the view's own in depth, and follows it rather than
    // using a fixed number.
    EXPECT_FLOAT_EQ(overlay->cameraDepth, shown->ViewCamera()->depth + 0.05f);
    GameBoardMasker::HighlightTiles({0, 1}, *shown->Board());
    GameBoardMasker::HighlightTarget(*shown->Board(), 2);
    GameBoardMasker::HighlightShooter();
    GameBoardMasker::HighlightPos(engine::Vector3(1, 2, 3), 600.0f);
    std::vector<float> sizes;
    for (const MaskCutout& c : overlay->Cutouts()) sizes.push_back(c.size.x);
    // Cutouts keep the order of the calls: 90 for each of the two tiles, 250 for the target and
    // for the shooter, and 600 as passed in for the free position.
    EXPECT_EQ(sizes, (std::vector<float>{90, 90, 250, 250, 600}));
    // Tile positions are local to the board's root, while cutouts are stored in world space, so
    // the expected point goes through the root's transform first. Index 1 is tile 1, the second
    // one highlighted.
    const engine::Vector3 tile = shown->Board()->Root()->TransformPoint(shown->Board()->GetTilePosition(1));
    EXPECT_EQ(overlay->Cutouts()[1].worldPosition, tile);
    GameBoardMasker::End();
    EXPECT_FALSE(overlay->Enabled());
    EXPECT_TRUE(overlay->Cutouts().empty());
}

}  // namespace
}  // namespace levelscreen
