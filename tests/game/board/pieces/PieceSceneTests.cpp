// Pieces and the board on scene objects: root, alignment to tiles, names and depth sorting.
#include "tests/game/board/BoardFakes.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/grid/ZSorter.h"

#include <gtest/gtest.h>

namespace board {
namespace {

// Spawns fresh scene objects carrying a piece of the template's class and a depth sorter.
class ScenePool : public IPiecePool {
public:
    void CreatePrefabPool(const PieceInfo&, int) override {}
    Piece* Spawn(const PieceInfo& info) override {
        engine::GameObject* object = engine::GameObject::Create("instance");
        object->AddComponent<ZSorter>();
        Piece* piece = dynamic_cast<const testing::FakeLockPiece*>(info.gamePrefab)
                           ? static_cast<Piece*>(object->AddComponent<testing::FakeLockPiece>())
                           : object->AddComponent<testing::FakeNormalPiece>();
        if (auto* normal = dynamic_cast<testing::FakeNormalPiece*>(piece))
            normal->matchColor = info.gamePrefab->MatchFlag();
        piece->OnSpawned();
        return piece;
    }
    void Despawn(Piece& instance) override { instance.gameObject()->SetActive(false); }
    engine::GameObject* owner = nullptr;
};

class PieceSceneTest : public ::testing::Test {
protected:
    PieceSceneTest() : scope_(context_) {
        parent_ = engine::GameObject::Create("GameView");
        parent_->SetLayer(9);
        parent_->transform()->SetPosition(engine::Vector3(100.0f, 50.0f, 0.0f));
        board_.SetTileSize(2.0f);
        board_.InitializePool(*parent_->transform(),
                              [this](engine::GameObject& owner) {
                                  pool_->owner = &owner;
                                  return pool_;
                              },
                              templates_.MakeDatabase());
    }

    engine::Engine engine_;
    LevelContext context_;
    LevelContext::Scope scope_;
    testing::PieceTemplates templates_;
    std::shared_ptr<ScenePool> pool_ = std::make_shared<ScenePool>();
    testing::TestBoard board_;
    engine::GameObject* parent_ = nullptr;
};

TEST_F(PieceSceneTest, InitializePoolBuildsRootAndPoolOwner) {
    engine::Transform* root = board_.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "Board");
    EXPECT_EQ(root->parent(), parent_->transform());
    EXPECT_EQ(root->gameObject()->layer(), 9);
    ASSERT_NE(pool_->owner, nullptr);
    EXPECT_EQ(pool_->owner->name(), "PiecesPool");
    EXPECT_EQ(pool_->owner->transform()->parent(), root);
    EXPECT_FLOAT_EQ(pool_->owner->transform()->localPosition().z, -1.0f);
    EXPECT_EQ(Piece::StaticBoard(), &board_);

    const engine::Vector3 world = board_.GetTile(0).WorldPosition();
    EXPECT_FLOAT_EQ(world.x, 100.0f - 11.0f);
    EXPECT_FLOAT_EQ(world.y, 50.0f - 1.0f);
}

TEST_F(PieceSceneTest, SpawnPieceAtAlignsNamesAndSetsTheDepthLayer) {
    Piece* main = board_.SpawnPieceAt(61, PieceId("NormalPiece", MatchFlag::Red));
    Piece* lock = board_.SpawnPieceAt(61, PieceId("LockPiece", MatchFlag::NotMatchable));
    ASSERT_TRUE(main && lock);
    EXPECT_EQ(main->gameObject()->name(), "type=NormalPiece:Red @ [3,5]");
    EXPECT_EQ(lock->gameObject()->name(), "type=LockPiece @ [3,5]");
    EXPECT_EQ(main->gameObject()->layer(), 9);
    const engine::Vector3 tile = board_.GetTilePosition(61);
    EXPECT_FLOAT_EQ(main->transform()->localPosition().x, tile.x);
    EXPECT_FLOAT_EQ(main->transform()->localPosition().y, tile.y);
    EXPECT_EQ(main->GetComponent<ZSorter>()->layerValue(), 100);
    EXPECT_EQ(lock->GetComponent<ZSorter>()->layerValue(), 150);

    Piece* loose = board_.SpawnPiece(PieceId("NormalPiece", MatchFlag::Blue));
    EXPECT_EQ(loose->gameObject()->name(), "type=NormalPiece:Blue");
    loose->transform()->SetLocalPosition(engine::Vector3(7.0f, 7.0f, 7.0f));
    loose->AlignToTile();  // off the board: nothing changes
    EXPECT_FLOAT_EQ(loose->transform()->localPosition().x, 7.0f);

    main->SetDirection(90);
    EXPECT_EQ(main->Direction(), 90);
    EXPECT_NEAR(main->transform()->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(PieceSceneTest, ZSorterFollowsItsLayer) {
    engine::GameObject* object = engine::GameObject::Create("effect");
    ZSorter* sorter = object->AddComponent<ZSorter>();
    sorter->layer = ZLayer::AboveTilesAndPieces;
    object->transform()->SetPosition(engine::Vector3(3.0f, 200.0f, 0.0f));
    engine_.Step();
    EXPECT_FLOAT_EQ(object->transform()->position().z, 200.0f / 10000.0f - 5.0f);
    EXPECT_FLOAT_EQ(object->transform()->position().x, 3.0f);

    // Within 0.01 of the layer depth it is left alone; disabled it keeps whatever it is given.
    object->transform()->SetPosition(engine::Vector3(3.0f, 200.0f, -5.005f));
    engine_.Step();
    EXPECT_FLOAT_EQ(object->transform()->position().z, -5.005f);
    sorter->SetEnabled(false);
    object->transform()->SetPosition(engine::Vector3(3.0f, 200.0f, 4.0f));
    engine_.Step();
    EXPECT_FLOAT_EQ(object->transform()->position().z, 4.0f);

    AdjustTransform(ZLayer::BoardEdge, *object->transform());
    EXPECT_FLOAT_EQ(object->transform()->position().z, -3.0f);
    EXPECT_EQ(FindZSorter(*object->transform()), sorter);
    EXPECT_EQ(PieceDepthLayer(3), 250);
}

}  // namespace
}  // namespace board
