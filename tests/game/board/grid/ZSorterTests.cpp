// Depth layers: the world z of each layer, placing a transform at a layer's depth, finding an
// object's sorter, and the sorter's band around its layer.
#include "game/board/grid/ZSorter.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "game/board/grid/ZLayer.h"

#include <gtest/gtest.h>

#include <string>

namespace board {
namespace {

static_assert(ZLayerExtension::Z(ZLayer::BoardPiece) == -1.0f, "usable in constant expressions");

TEST(ZLayerExtension, ZIsMinusTheLayerOverAHundred) {
    const std::pair<ZLayer, float> cases[] = {
        {ZLayer::BehindWall, 15.0f},         {ZLayer::AboveWall, 5.0f},           {ZLayer::BoardTile, 0.0f},
        {ZLayer::BackgroundAttachment, -0.5f}, {ZLayer::BelowBoardPiece, -0.75f}, {ZLayer::BoardPiece, -1.0f},
        {ZLayer::BoardPieceEffect, -1.25f},  {ZLayer::ForegroundAttachment, -1.5f}, {ZLayer::BoardMask, -2.0f},
        {ZLayer::BoardEdge, -3.0f},          {ZLayer::AboveTilesAndPieces, -5.0f}, {ZLayer::AboveTilesAndPieces2, -5.5f},
        {ZLayer::AboveTilesAndPieces3, -5.6f}, {ZLayer::EffectOverlay, -6.0f},
    };
    for (auto [layer, z] : cases) EXPECT_FLOAT_EQ(ZLayerExtension::Z(layer), z) << static_cast<int>(layer);
}

class ZSorterTest : public ::testing::Test {
protected:
    engine::Engine engine_;
};

TEST_F(ZSorterTest, AdjustTransformSetsTheWorldDepthKeepingXAndY) {
    engine::GameObject* holder = engine_.CreateGameObject("holder");
    holder->transform()->SetPosition({1.0f, 2.0f, 4.0f});
    engine::GameObject* tile = engine_.CreateGameObject("tile");
    tile->transform()->SetParent(holder->transform(), false);
    tile->transform()->SetLocalPosition({3.0f, 5.0f, -2.0f});
    ZLayerExtension::AdjustTransform(ZLayer::BoardTile, *tile->transform());
    EXPECT_EQ(tile->transform()->position(), engine::Vector3(4.0f, 7.0f, 0.0f));
    ZLayerExtension::AdjustTransform(ZLayer::EffectOverlay, *tile->transform());
    EXPECT_EQ(tile->transform()->position(), engine::Vector3(4.0f, 7.0f, -6.0f));
}

TEST_F(ZSorterTest, TheSorterOfAComponentOrAnObject) {
    engine::GameObject* sorted = engine_.CreateGameObject("sorted");
    ZSorter* sorter = sorted->AddComponent<ZSorter>();
    engine::GameObject* plain = engine_.CreateGameObject("plain");
    EXPECT_EQ(ZLayerExtension::ZSorter(sorted), sorter);
    EXPECT_EQ(ZLayerExtension::ZSorter(sorted->transform()), sorter);
    EXPECT_EQ(ZLayerExtension::ZSorter(plain), nullptr);
    EXPECT_EQ(ZLayerExtension::ZSorter(plain->transform()), nullptr);
    EXPECT_EQ(ZLayerExtension::ZSorter(static_cast<const engine::GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(ZLayerExtension::ZSorter(static_cast<const engine::Component*>(nullptr)), nullptr);
}

// Within 0.01 of its layer's depth an object keeps its z, whatever its height; beyond it the
// sorter moves it to the depth plus y / 10000.
TEST_F(ZSorterTest, OnlyObjectsOffTheirLayersBandAreMoved) {
    struct Case {
        const char* name;
        float offset;  // from the layer's depth
        float expectedZ;
    };
    const float base = ZLayerExtension::Z(ZLayer::BoardPieceEffect);
    const float y = 250.0f;  // its own share, 0.025, would take it out of the band
    const Case cases[] = {
        {"exactly at the depth", 0.0f, base},
        {"just inside the band", 0.009f, base + 0.009f},
        {"0.02 behind", 0.02f, base + y / 10000.0f},
        {"0.02 in front", -0.02f, base + y / 10000.0f},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine_.CreateGameObject(c.name);
        go->transform()->SetPosition({7.0f, y, base + c.offset});
        go->AddComponent<ZSorter>()->SetLayer(ZLayer::BoardPieceEffect);
        engine_.Step();
        EXPECT_NEAR(go->transform()->position().z, c.expectedZ, 1e-6f) << c.name;
        EXPECT_FLOAT_EQ(go->transform()->position().x, 7.0f) << c.name;
        EXPECT_FLOAT_EQ(go->transform()->position().y, y) << c.name;
        go->SetActive(false);
    }
}

// A sorted object that then moves, the way a piece's spring moves it, lands where the rule puts
// it from its new world position, whatever its parent's turn: a parent tipped about x turns a move
// in y into one in depth, one turned about z does not.
TEST_F(ZSorterTest, AMoveAfterASortIsSortedAgainByWhereItTakesTheObject) {
    struct Case {
        const char* name;
        engine::Quaternion parentTurn;
        engine::Vector3 move;  // added to the local position after the first sort
    };
    const Case cases[] = {
        {"no turn, a move in x and y", engine::Quaternion::identity(), {40.0f, 300.0f, 0.0f}},
        {"turned about z, a move in x and y", engine::Quaternion::Euler(0.0f, 0.0f, 30.0f), {40.0f, 300.0f, 0.0f}},
        {"tipped about x, a move in y", engine::Quaternion::Euler(30.0f, 0.0f, 0.0f), {0.0f, 300.0f, 0.0f}},
        {"tipped about y, a move in x", engine::Quaternion::Euler(0.0f, 30.0f, 0.0f), {300.0f, 0.0f, 0.0f}},
        {"no turn, a move in depth", engine::Quaternion::identity(), {0.0f, 0.0f, 2.0f}},
        {"no turn, a small move in depth", engine::Quaternion::identity(), {0.0f, 0.0f, 0.005f}},
    };
    const int layer = static_cast<int>(ZLayer::BoardPiece);
    for (const Case& c : cases) {
        engine::GameObject* parent = engine_.CreateGameObject(std::string(c.name) + " parent");
        parent->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        parent->transform()->SetRotation(c.parentTurn);
        engine::GameObject* go = engine_.CreateGameObject(c.name);
        go->transform()->SetParent(parent->transform(), false);
        // At its layer's depth, in the band: the first sort leaves it there.
        go->transform()->SetPosition({5.0f, 6.0f, LayerDepth(layer)});
        go->AddComponent<ZSorter>()->SetLayer(ZLayer::BoardPiece);
        engine_.Step();
        ASSERT_NEAR(go->transform()->position().z, LayerDepth(layer), 1e-5f) << c.name;
        for (int frame = 0; frame < 3; ++frame) {
            go->transform()->SetLocalPosition(go->transform()->localPosition() + c.move * (frame == 0 ? 1.0f : 0.1f));
            const engine::Vector3 at = go->transform()->position();
            const float expected = NeedsDepthSort(at.z, layer) ? SortedDepth(at.y, layer) : at.z;
            engine_.Step();
            EXPECT_NEAR(go->transform()->position().z, expected, 1e-4f) << c.name << ", frame " << frame;
        }
        parent->SetActive(false);
    }
}

// Frame after frame the object or its parent moves, by turns: each sort leaves an object in its
// band exactly where it is and puts one outside it at the layer's depth plus y / 10000, as the
// rule finds from where the move took it, whether or not the parent moved since the last sort.
TEST_F(ZSorterTest, MovesOfTheObjectAndOfItsParentAreSortedByTheRule) {
    struct Step {
        const char* name;
        engine::Vector3 objectMove;  // added to the object's local position
        engine::Vector3 parentMove;  // added to the parent's local position
    };
    const Step steps[] = {
        {"a spring move in x and y", {3.0f, -2.0f, 0.0f}, {}},
        {"a small move in depth", {0.0f, 0.0f, 0.004f}, {}},
        {"another, still in the band", {1.0f, 1.0f, 0.004f}, {}},
        {"the parent pans in y", {}, {0.0f, -40.0f, 0.0f}},
        {"a move after the pan", {-2.0f, 5.0f, 0.0f}, {}},
        {"the parent steps back in depth, out of the band", {}, {0.0f, 0.0f, 0.5f}},
        {"a move after the sort that followed", {2.0f, -3.0f, 0.0f}, {}},
        {"a move in depth out of the band", {0.0f, 0.0f, 0.03f}, {}},
        {"the parent and the object at once", {1.0f, 0.0f, 0.002f}, {5.0f, 7.0f, 0.0f}},
    };
    const int layer = static_cast<int>(ZLayer::BoardPiece);
    for (const engine::Quaternion turn : {engine::Quaternion::identity(), engine::Quaternion::Euler(20.0f, 0.0f, 0.0f)}) {
        engine::GameObject* parent = engine_.CreateGameObject("parent");
        parent->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        parent->transform()->SetRotation(turn);
        engine::GameObject* go = engine_.CreateGameObject("sorted");
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition({5.0f, 6.0f, LayerDepth(layer)});
        go->AddComponent<ZSorter>()->SetLayer(ZLayer::BoardPiece);
        engine_.Step();
        for (const Step& step : steps) {
            engine::Transform* t = go->transform();
            // Only what moves is set: a set counts as a move, even to the same place.
            if (step.parentMove.sqrMagnitude() > 0.0f)
                parent->transform()->SetLocalPosition(parent->transform()->localPosition() + step.parentMove);
            if (step.objectMove.sqrMagnitude() > 0.0f) t->SetLocalPosition(t->localPosition() + step.objectMove);
            const engine::Vector3 local = t->localPosition();
            const engine::Vector3 at = t->position();
            engine_.Step();
            if (NeedsDepthSort(at.z, layer)) {
                EXPECT_NEAR(t->position().z, SortedDepth(at.y, layer), 1e-4f) << step.name;
            } else {
                // Left alone: not a float of its placement changes.
                EXPECT_EQ(t->localPosition().x, local.x) << step.name;
                EXPECT_EQ(t->localPosition().y, local.y) << step.name;
                EXPECT_EQ(t->localPosition().z, local.z) << step.name;
            }
            EXPECT_NEAR(t->position().x, at.x, 1e-3f) << step.name;
            EXPECT_NEAR(t->position().y, at.y, 1e-3f) << step.name;
        }
        parent->SetActive(false);
    }
}

// A move above the object that nothing reads before the sort: the parent's placement is then
// forgotten but not made again, so its kept version still reads as the one the last sort saw. The
// sorter takes it as a new placement, whether the parent or the one above it moved and whether
// the object rests or springs in the same frame.
TEST_F(ZSorterTest, AMoveAboveThatNothingReadIsSortedByTheRule) {
    struct Case {
        const char* name;
        bool grandparentMoves;  // otherwise the parent
        float depthMove;        // of the one that moves
        bool objectMoves;       // as a spring moves it, in x and y
        bool sorted;            // out of the band after the move
    };
    const Case cases[] = {
        {"the parent, out of the band", false, 0.5f, false, true},
        {"the parent, within the band", false, 0.004f, false, false},
        {"the parent, out of the band, the object springing", false, 0.5f, true, true},
        {"the one above, out of the band", true, 0.5f, false, true},
        {"the one above, out of the band, the object springing", true, 0.5f, true, true},
        {"the one above, within the band, the object springing", true, 0.004f, true, false},
    };
    const int layer = static_cast<int>(ZLayer::BoardPiece);
    for (const Case& c : cases) {
        engine::GameObject* grandparent = engine_.CreateGameObject(std::string(c.name) + " above");
        grandparent->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        engine::GameObject* parent = engine_.CreateGameObject(std::string(c.name) + " parent");
        parent->transform()->SetParent(grandparent->transform(), false);
        parent->transform()->SetLocalPosition({3.0f, 4.0f, 0.0f});
        engine::GameObject* go = engine_.CreateGameObject(c.name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition({5.0f, 6.0f, LayerDepth(layer)});
        go->AddComponent<ZSorter>()->SetLayer(ZLayer::BoardPiece);
        engine::Transform* t = go->transform();
        // Settled, then springing in the band for a frame.
        engine_.Step();
        engine_.Step();
        t->SetLocalPosition(t->localPosition() + engine::Vector3(1.0f, 1.0f, 0.0f));
        engine_.Step();
        ASSERT_NEAR(t->position().z, LayerDepth(layer), 1e-5f) << c.name;

        engine::Transform* mover = (c.grandparentMoves ? grandparent : parent)->transform();
        mover->SetLocalPosition(mover->localPosition() + engine::Vector3(0.0f, 0.0f, c.depthMove));
        if (c.objectMoves) t->SetLocalPosition(t->localPosition() + engine::Vector3(-2.0f, 1.0f, 0.0f));
        const engine::Vector3 local = t->localPosition();
        engine_.Step();
        if (c.sorted) {
            EXPECT_NEAR(t->position().z, SortedDepth(t->position().y, layer), 1e-5f) << c.name;
        } else {
            EXPECT_EQ(t->localPosition().x, local.x) << c.name;
            EXPECT_EQ(t->localPosition().y, local.y) << c.name;
            EXPECT_EQ(t->localPosition().z, local.z) << c.name;
            EXPECT_NEAR(t->position().z, LayerDepth(layer) + c.depthMove, 1e-5f) << c.name;
        }
        grandparent->SetActive(false);
    }
}

}  // namespace
}  // namespace board
