// The boosters' pictures over the shipped game view: the paintbrush's painter, the pindle jar with
// its pindles and movement hook, and the rainbow look on the pieces with its flash.
#include "../GameViewFixture.h"

#include "core/fibers/Fiber.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "game/presentation/level/boosters/PaintbrushPainter.h"
#include "game/presentation/level/boosters/PindleJarView.h"
#include "game/presentation/level/boosters/RainbowPresenter.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/UISprite.h"

#include <gtest/gtest.h>

namespace levelboosters {
namespace {

using gameview::testing::CallLog;
using gameview::testing::kFrame;

constexpr float kNear = 1e-3f;

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

class BoosterViewsTest : public gameview::testing::GameViewTest {
protected:
    // Steps frames with the routine on a fiber of its own, as the booster's fiber would run it,
    // until it ends; the frames it took.
    int Run(Fibers::Coroutine routine, int limit = 600) {
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(std::move(routine));
        fiber.Step();
        int frames = 0;
        for (; !fiber.IsTerminated() && frames < limit; ++frames) {
            engine.Step(kFrame);
            fiber.Step();
        }
        EXPECT_TRUE(fiber.IsTerminated());
        return frames;
    }
    board::FWPiece* PieceOnBoard(gameview::GameView& view, std::size_t index) {
        const std::vector<board::Piece*> pieces = view.Board()->GetAllPiecesOnBoard();
        return index < pieces.size() ? dynamic_cast<board::FWPiece*>(pieces[index]) : nullptr;
    }
};

// The painter waits hidden off the board; it starts from its spawn point in the paint's colour,
// flies onto the board's root (so it pans with the board), follows the sweep, splashes and grows
// each repainted piece, and flies back, hidden again in its template.
TEST_F(BoosterViewsTest, TheShippedPainterFliesOntoTheBoardPaintsAndFliesBack) {
    CallLog spawned;
    engine::GameObject* splash = engine.CreateGameObject("Splash");
    auto* drop = splash->AddComponent<engine::ParticleSystem>();
    auto painter = std::make_shared<PaintbrushPainter>([&](const std::string& name, engine::Vector3, int) {
        spawned.push_back(name);
        return splash;
    });
    environment->parts.paintbrush = painter;
    gameview::GameView* shown = ShowShippedPastStartUp(NewSession(Level("level-01")));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->PaintbrushView(), painter.get());
    engine::Transform* instance = shown->transform()->Find("Paintbrush")->GetChild(0);
    engine::Transform* body = painter->painter.Get();
    ASSERT_TRUE(body && painter->spawnPivot && painter->effectPivot && painter->paint && painter->drops);
    EXPECT_EQ(body->parent(), instance);
    EXPECT_FALSE(body->gameObject()->activeSelf());
    EXPECT_FALSE(painter->effectPivot->activeSelf());

    painter->ShowEffectPivot();
    EXPECT_TRUE(painter->effectPivot->activeSelf());
    painter->HideEffectPivot();
    EXPECT_FALSE(painter->effectPivot->activeSelf());

    const engine::Vector3 spawn = painter->spawnPivot->position();
    painter->PainterStarted(board::MatchFlag::Green);
    EXPECT_EQ(painter->Animation(), "Green");
    const engine::Color green = painter->dropColors[2].second;
    EXPECT_EQ(painter->paint->Color(), green);
    ExpectNear(body->position(), spawn);

    engine::Transform* root = shown->Board()->Root();
    const int frames = Run(painter->SlideIn({-100.0f, -200.0f}));
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_EQ(body->parent(), root);
    EXPECT_TRUE(body->gameObject()->activeInHierarchy());
    EXPECT_TRUE(painter->drops->isPlaying());
    EXPECT_NEAR(body->localPosition().x, -100.0f, kNear);
    EXPECT_NEAR(body->localPosition().y, -200.0f, kNear);
    painter->PainterAt({30.0f, 40.0f}, -12.0f);
    ExpectNear(body->localPosition(), {30.0f, 40.0f, -12.0f});

    board::FWPiece* piece = PieceOnBoard(*shown, 0);
    ASSERT_NE(piece, nullptr);
    const engine::Vector3 full = piece->cachedTransform()->localScale();
    painter->Painted(*piece);
    EXPECT_EQ(spawned, (CallLog{"ColorChangePaintEffect"}));
    EXPECT_EQ(drop->startColor, green);
    EXPECT_LT(piece->cachedTransform()->localScale().x, full.x);
    Frames(10);
    ExpectNear(piece->cachedTransform()->localScale(), full);

    Run(painter->SlideOut());
    EXPECT_FALSE(painter->drops->isPlaying());
    EXPECT_EQ(body->parent(), instance);
    EXPECT_FALSE(body->gameObject()->activeSelf());
    EXPECT_FALSE(painter->OnBoard());
}

// A view that goes while the painter is over the board takes the painter back first: the board's
// root goes with the view's level, and a pooled view's next level needs its painter.
TEST_F(BoosterViewsTest, AViewClosedMidSweepKeepsItsPainter) {
    auto painter = std::make_shared<PaintbrushPainter>([](const std::string&, engine::Vector3, int) { return nullptr; });
    environment->parts.paintbrush = painter;
    gameview::GameView* shown = ShowShippedPastStartUp(NewSession(Level("level-01")));
    ASSERT_NE(shown, nullptr);
    painter->PainterStarted(board::MatchFlag::Red);
    Run(painter->SlideIn({0.0f, 0.0f}));
    ASSERT_TRUE(painter->OnBoard());

    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
    Frames(2);
    ASSERT_NE(painter->painter.Get(), nullptr);
    EXPECT_FALSE(painter->OnBoard());
    EXPECT_TRUE(painter->painter->IsChildOf(shown->transform()));
    EXPECT_EQ(shown->PaintbrushView(), nullptr);
}

// The jar booster played over the shipped view: the jar grows in with one pindle object for each
// unit of charge in its area, the glass slides to its target, the cats are charged and every
// pindle flies from the jar at the jar's depth; afterwards the jar is gone, and so are the pindles
// and the hook.
TEST_F(BoosterViewsTest, TheJarBoosterFillsTheShippedJarAndHandsItsPindlesOut) {
    auto jar = std::make_shared<PindleJarView>();
    environment->parts.pindleJar = jar;
    board::LevelSession& session = NewSession(Level("level-01"));
    gameview::GameView* shown = ShowShippedPastStartUp(session);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->PindleJarView(), jar.get());
    ASSERT_TRUE(jar->jarTransform && jar->jarGlass && jar->glassTarget && jar->pindleArea);
    EXPECT_FALSE(jar->jarTransform->gameObject()->activeSelf());
    const engine::Vector2 size = jar->pindleArea->Size();
    const engine::Rect area = jar->PindleArea();
    EXPECT_FLOAT_EQ(area.width, size.x);
    EXPECT_FLOAT_EQ(area.center().x, 0.0f);

    powers::GamePowers* powers = session.Powers();
    ASSERT_NE(powers, nullptr);
    const std::vector<powers::GamePowers::Power*> cats = powers->AvailablePowers();
    ASSERT_EQ(cats.size(), 2u);
    const int charge = cats[0]->MaxValue / 2 + 1 + (cats[0]->MaxValue / 2 + 1) / 2;

    powers::BoosterCatalog catalog;
    powers::RegisterBoosterTemplates(catalog);
    Fibers::Fiber booster{Fibers::FiberBucket::Manual};
    booster.Start(powers::BoosterLogic::ResolveBoosterTemplate("PindleJarBoosterLogic", session, shown, {&catalog, nullptr}));
    booster.Step();
    const std::shared_ptr<leveleffects::LevelScreenHooks> hooks = leveleffects::LevelEffectsContext::Current().screenHooks;
    std::size_t mostPindles = 0;
    bool fullJar = false, glassAtTarget = false, allUnderTheArea = true;
    leveleffects::PindleMovementPositions flight{{5.0f, 6.0f, -7.0f}, {}, {1.0f, 2.0f, 3.0f}};
    for (int frames = 0; !booster.IsTerminated() && frames < 600; ++frames) {
        engine.Step(kFrame);
        booster.Step();
        mostPindles = std::max(mostPindles, jar->Pindles().size());
        fullJar = fullJar || (jar->jarTransform->gameObject()->activeSelf() && jar->jarTransform->localScale().x > 0.99f);
        glassAtTarget = glassAtTarget || (jar->jarGlass->localPosition() - jar->glassTarget->localPosition()).magnitude() < kNear;
        for (const engine::Ref<engine::GameObject>& pindle : jar->Pindles())
            allUnderTheArea = allUnderTheArea && pindle && pindle->transform()->parent() == jar->pindleArea->transform();
        if (jar->HookInstalled() && hooks) hooks->CustomMovementPositions(flight);
    }
    ASSERT_TRUE(booster.IsTerminated());
    EXPECT_EQ(mostPindles, static_cast<std::size_t>(charge));
    EXPECT_TRUE(allUnderTheArea);
    EXPECT_TRUE(fullJar);
    EXPECT_TRUE(glassAtTarget);
    EXPECT_GT(cats[0]->value + cats[1]->value, 0);
    // The hook moved the flight's start to the jar and its end to the jar's depth.
    ExpectNear(flight.startPos, {5.0f, 6.0f, -7.0f});
    ExpectNear(flight.endPos, {1.0f, 2.0f, -7.0f});

    EXPECT_TRUE(jar->Pindles().empty());
    EXPECT_FALSE(jar->HookInstalled());
    EXPECT_FALSE(jar->jarTransform->gameObject()->activeSelf());
    EXPECT_TRUE(jar->jarGlass->gameObject()->activeSelf());
    ExpectNear(jar->jarGlass->localPosition(), engine::Vector3::zero());
}

// Each pindle is known by its index: placed where the jar says, shown as it says, at its own
// world position, and hidden alone; a flight outside the hook's time keeps its positions.
TEST_F(BoosterViewsTest, TheJarsPindlesAreKnownByTheirIndex) {
    auto jar = std::make_shared<PindleJarView>();
    environment->parts.pindleJar = jar;
    board::LevelSession& session = NewSession(Level("level-01"));
    ASSERT_NE(ShowShippedPastStartUp(session), nullptr);
    powers::GamePowers::Power* cat = session.Powers()->AvailablePowers().front();
    const struct {
        engine::Vector3 at;
        bool visible;
    } pindles[] = {{{-10.0f, -20.0f, 0.0f}, true}, {{30.0f, -20.0f, -0.01f}, false}, {{-10.0f, 5.0f, -0.02f}, true}};
    for (int i = 0; i < 3; ++i) jar->PindleCreated(powers::Pindle{pindles[i].at, cat, pindles[i].visible, i});
    ASSERT_EQ(jar->Pindles().size(), 3u);
    const engine::Transform* area = jar->pindleArea->transform();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* object = jar->Pindles()[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(object, nullptr);
        ExpectNear(object->transform()->localPosition(), pindles[i].at);
        EXPECT_EQ(object->activeSelf(), pindles[i].visible);
        ExpectNear(jar->PindleWorldPosition(powers::Pindle{{}, cat, false, i}), area->TransformPoint(pindles[i].at));
    }
    jar->PindleHidden(powers::Pindle{{}, cat, true, 2});
    EXPECT_FALSE(jar->Pindles()[2]->activeSelf());
    EXPECT_TRUE(jar->Pindles()[0]->activeSelf());

    leveleffects::PindleMovementPositions flight{{5.0f, 6.0f, -7.0f}, {0.0f, 0.0f, 9.0f}, {1.0f, 2.0f, 3.0f}};
    leveleffects::LevelEffectsContext::Current().screenHooks->CustomMovementPositions(flight);
    ExpectNear(flight.startPos, {0.0f, 0.0f, 9.0f});
    ExpectNear(flight.endPos, {1.0f, 2.0f, 3.0f});

    engine::Ref<engine::GameObject> first = jar->Pindles()[0];
    jar->DestroyPindles();
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(jar->Pindles().empty());
}

// The rainbow look: every sprite of the given pieces draws with a rainbow copy of its own material
// (named as the power visuals name it, placed at the rainbow ball), the band travels, the front
// fill flashes white, and the restore gives each sprite still there its material back and the
// front fill its colour.
TEST_F(BoosterViewsTest, TheRainbowSwapsThePiecesMaterialsFlashesAndRestores) {
    auto rainbow = std::make_shared<RainbowPresenter>("Materials/RainbowHit", engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    environment->parts.rainbow = rainbow;
    gameview::GameView* shown = ShowShippedPastStartUp(NewSession(Level("level-01")));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(powers::RainbowEffectOnPieces::Presenter(), rainbow);
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    ASSERT_NE(manager, nullptr);
    const engine::Color fillBefore = manager->FrontFillColor();

    std::vector<board::FWPiece*> pieces;
    for (std::size_t i = 0; i < 3; ++i) pieces.push_back(PieceOnBoard(*shown, i));
    ASSERT_TRUE(pieces[0] && pieces[1] && pieces[2]);
    struct Before {
        engine::Ref<engine::Renderer> renderer;
        std::shared_ptr<engine::Material> material;
    };
    std::vector<Before> before;
    for (board::FWPiece* piece : pieces)
        for (OmbrelUI::UISprite* sprite : piece->GetComponentsInChildren<OmbrelUI::UISprite>(true))
            before.push_back({sprite->renderer(), sprite->renderer()->sharedMaterial()});
    ASSERT_FALSE(before.empty());

    rainbow->Shimmer(pieces, pieces[2]);
    EXPECT_EQ(rainbow->SwappedCount(), before.size());
    std::shared_ptr<engine::Material> copy;
    for (const Before& b : before) {
        copy = b.renderer->sharedMaterial();
        ASSERT_NE(copy, b.material);
        EXPECT_EQ(copy, rainbow->RainbowOf(b.material.get()));
        EXPECT_EQ(copy->name(), "Materials/RainbowHit");
        EXPECT_EQ(copy->mainTexture(), b.material->mainTexture());
    }
    EXPECT_TRUE(copy->HasFloat(RainbowPresenter::kPositionX));
    EXPECT_TRUE(copy->HasFloat(RainbowPresenter::kScreenAspect));
    EXPECT_GT(copy->GetFloat(RainbowPresenter::kScreenAspect), 0.0f);

    rainbow->SetLocationOffset(0.15f);
    EXPECT_FLOAT_EQ(copy->GetFloat(RainbowPresenter::kLocationOffset), 0.15f);
    EXPECT_EQ(copy->color(), RainbowPresenter::BandColour(0.15f));
    rainbow->SetFlash(0.5f);
    EXPECT_FLOAT_EQ(manager->FrontFill(), 0.5f);
    EXPECT_EQ(manager->FrontFillColor().r, 1.0f);

    // A piece whose object goes during the show is skipped.
    engine::Object::DestroyImmediate(pieces[1]->gameObject());
    rainbow->Restore();
    for (const Before& b : before) {
        if (engine::Renderer* renderer = b.renderer.Get()) {
            EXPECT_EQ(renderer->sharedMaterial(), b.material);
        }
    }
    EXPECT_EQ(rainbow->SwappedCount(), 0u);
    EXPECT_FLOAT_EQ(manager->FrontFill(), 0.0f);
    EXPECT_EQ(manager->FrontFillColor().r, fillBefore.r);

    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
    EXPECT_EQ(powers::RainbowEffectOnPieces::Presenter(), nullptr);
}

TEST(RainbowBandTest, TheBandGoesOnceRoundTheColourWheel) {
    const struct {
        float offset;
        engine::Color colour;
    } cases[] = {{-0.5f, {1.0f, 0.0f, 0.0f, 1.0f}}, {-0.9f, {1.0f, 0.0f, 0.0f, 1.0f}}, {-0.5f + 1.3f / 3.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
                 {-0.5f + 1.3f * 2.0f / 3.0f, {0.0f, 0.0f, 1.0f, 1.0f}}, {0.8f, {1.0f, 0.0f, 0.0f, 1.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const engine::Color band = RainbowPresenter::BandColour(c.offset);
        EXPECT_NEAR(band.r, c.colour.r, 1e-3f);
        EXPECT_NEAR(band.g, c.colour.g, 1e-3f);
        EXPECT_NEAR(band.b, c.colour.b, 1e-3f);
    }
}

}  // namespace
}  // namespace levelboosters
