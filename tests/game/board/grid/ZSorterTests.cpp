// Depth layers: the world z of each layer, placing a transform at a layer's depth, finding an
// object's sorter, and the sorter's band around its layer.
#include "game/board/grid/ZSorter.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace board
