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
    // Spawn makes a new object on every call, so there is nothing to fill ahead of time.
    void CreatePrefabPool(const PieceInfo&, int) override {}
    // Picks the class by casting the template: a lock template gives a FakeLockPiece, and any
    // other template, a FirePiece included, gives a FakeNormalPiece. The cast to Piece* gives both
    // branches a common type.
    Piece* Spawn(const PieceInfo& info) override {
        engine::GameObject* object = engine::GameObject::Create("instance");
        object->AddComponent<ZSorter>();
        Piece* piece = dynamic_cast<const testing::FakeLockPiece*>(info.gamePrefab)
                           ? static_cast<Piece*>(object->AddComponent<testing::FakeLockPiece>())
                           : object->AddComponent<testing::FakeNormalPiece>();
        // A newly added component does not know the template's colour, so it is copied over, and
        // this happens before OnSpawned so that the hook sees the final colour.
        if (auto* normal = dynamic_cast<testing::FakeNormalPiece*>(piece))
            normal->matchColor = info.gamePrefab->MatchFlag();
        piece->OnSpawned();
        return piece;
    }
    // Only switches the object off; it is neither destroyed nor handed out again.
    void Despawn(Piece& instance) override { instance.gameObject()->SetActive(false); }
    engine::GameObject* owner = nullptr;
};

class PieceSceneTest : public ::testing::Test {
protected:
    PieceSceneTest() : scope_(context_) {
        parent_ = engine::GameObject::Create("GameView");
        // A layer other than the default shows whether the board and its pieces take it over from
        // the parent.
        parent_->SetLayer(9);
        // Moving the parent off the origin makes world and local positions differ, so mixing them
        // up fails.
        parent_->transform()->SetPosition(engine::Vector3(100.0f, 50.0f, 0.0f));
        board_.SetTileSize(2.0f);
        // The board creates the pool's owner object and passes it to this factory; keeping its
        // address lets a test look at its name, parent and depth.
        board_.InitializePool(*parent_->transform(),
                              [this](engine::GameObject& owner) {
                                  pool_->owner = &owner;
                                  return pool_;
                              },
                              templates_.MakeDatabase());
    }

    // Members are built in this order and destroyed in reverse: the engine exists before any scene
    // object and goes last, and context_ has to precede the scope that takes it.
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
    // Tile 0 lies at (-11, -1) below the root. With a tile size of 2, the -1 is half a tile, and
    // the parent's offset turns the pair into (89, 49).
    EXPECT_FLOAT_EQ(world.x, 100.0f - 11.0f);
    EXPECT_FLOAT_EQ(world.y, 50.0f - 1.0f);
}

TEST_F(PieceSceneTest, SpawnPieceAtAlignsNamesAndSetsTheDepthLayer) {
    Piece* main = board_.SpawnPieceAt(61, PieceId("NormalPiece", MatchFlag::Red));
    // Goes on the same tile as the normal piece; a lock is an attachment, so both stay there.
    Piece* lock = board_.SpawnPieceAt(61, PieceId("LockPiece", MatchFlag::NotMatchable));
    ASSERT_TRUE(main && lock);
    // The name holds the id and then column and row: index 61 is column 3 in row 5.
    EXPECT_EQ(main->gameObject()->name(), "type=NormalPiece:Red @ [3,5]");
    EXPECT_EQ(lock->gameObject()->name(), "type=LockPiece @ [3,5]");
    EXPECT_EQ(main->gameObject()->layer(), 9);
    const engine::Vector3 tile = board_.GetTilePosition(61);
    // Only x and y are compared, because depth is the sorter's business.
    EXPECT_FLOAT_EQ(main->transform()->localPosition().x, tile.x);
    EXPECT_FLOAT_EQ(main->transform()->localPosition().y, tile.y);
    EXPECT_EQ(main->GetComponent<ZSorter>()->layerValue(), 100);
    // The second piece on a tile sits 50 layers above the first, at 100 + 50 = 150. The same step
    // gives 250 for index 3, as PieceDepthLayer is checked below.
    EXPECT_EQ(lock->GetComponent<ZSorter>()->layerValue(), 150);

    Piece* loose = board_.SpawnPiece(PieceId("NormalPiece", MatchFlag::Blue));
    // Without a tile the name has no "@" part.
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
    sorter->SetLayer(ZLayer::AboveTilesAndPieces);
    object->transform()->SetPosition(engine::Vector3(3.0f, 200.0f, 0.0f));
    engine_.Step();
    // Depth is y / 10000 plus the layer's depth, so y = 200 gives 0.02 - 5 = -4.98. Pieces higher
    // up on one layer thus lie slightly deeper.
    EXPECT_FLOAT_EQ(object->transform()->position().z, 200.0f / 10000.0f - 5.0f);
    EXPECT_FLOAT_EQ(object->transform()->position().x, 3.0f);

    // Within 0.01 of the layer depth it is left alone; disabled it keeps whatever it is given.
    object->transform()->SetPosition(engine::Vector3(3.0f, 200.0f, -5.005f));
    engine_.Step();
    // This depth is 0.025 away from the sorted -4.98 but only 0.005 from the layer's plain -5, and
    // the tolerance is measured from the latter.
    EXPECT_FLOAT_EQ(object->transform()->position().z, -5.005f);
    sorter->SetEnabled(false);
    object->transform()->SetPosition(engine::Vector3(3.0f, 200.0f, 4.0f));
    engine_.Step();
    EXPECT_FLOAT_EQ(object->transform()->position().z, 4.0f);

    AdjustTransform(ZLayer::BoardEdge, *object->transform());
    // Written straight to the transform, so it works while the sorter is disabled. It is the plain
    // layer depth: y = 200 adds no 0.02 here.
    EXPECT_FLOAT_EQ(object->transform()->position().z, -3.0f);
    // A disabled sorter is still found.
    EXPECT_EQ(FindZSorter(*object->transform()), sorter);
    EXPECT_EQ(PieceDepthLayer(3), 250);
}

// A sorter passes over frames in which nothing it reads changed; every kind of change must bring
// it back: its own move, a move of a parent above, a new layer.
TEST_F(PieceSceneTest, ZSorterSortsAgainAfterEveryChangeItReads) {
    engine::GameObject* holder = engine::GameObject::Create("holder");
    engine::GameObject* object = engine::GameObject::Create("piece");
    object->transform()->SetParent(holder->transform(), false);
    ZSorter* sorter = object->AddComponent<ZSorter>();
    sorter->SetLayer(ZLayer::AboveTilesAndPieces);
    // Works out the depth from the expected y and layer: y = 300 on layer 500 gives 0.03 - 5 =
    // -4.97. Checking x and y as well shows that sorting moves nothing but the depth.
    const auto expectSorted = [&](float x, float y, int layer, const char* after) {
        const engine::Vector3 p = object->transform()->position();
        EXPECT_NEAR(p.x, x, 1e-3f) << after;
        EXPECT_NEAR(p.y, y, 1e-3f) << after;
        EXPECT_NEAR(p.z, y / 10000.0f + LayerDepth(layer), 1e-5f) << after;
    };
    object->transform()->SetLocalPosition(engine::Vector3(1.0f, 300.0f, 0.0f));
    engine_.Step();
    // A second frame without changes lets the sorter reach its idle state, so the steps below test
    // whether a change wakes it.
    engine_.Step();
    expectSorted(1.0f, 300.0f, 500, "first frames");

    object->transform()->SetLocalPosition(engine::Vector3(2.0f, 400.0f, 7.0f));
    engine_.Step();
    expectSorted(2.0f, 400.0f, 500, "its own move");
    // The child's local position is untouched, but its world depth shifts by 3, so watching only
    // the object's own transform would miss this.
    holder->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 3.0f));
    engine_.Step();
    expectSorted(2.0f, 400.0f, 500, "the holder's move");
    // A quarter turn about z carries (2, 400) to (-400, 2). The depth now has to follow the new y:
    // 0.0002 - 5.
    holder->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 90.0f));
    engine_.Step();
    expectSorted(-400.0f, 2.0f, 500, "the holder's turn");
    // Nothing moves here, so the new layer alone must bring the sorter back: 0.0002 - 3 = -2.9998.
    sorter->SetLayer(ZLayer::BoardEdge);
    engine_.Step();
    expectSorted(-400.0f, 2.0f, 300, "a new layer");
    // Keeps the world pose while detaching. The move that follows must be noticed without the old
    // holder, whose changes no longer count.
    object->transform()->SetParent(nullptr, true);
    object->transform()->SetPosition(engine::Vector3(5.0f, 600.0f, 1.0f));
    engine_.Step();
    expectSorted(5.0f, 600.0f, 300, "a new parent");
}

}  // namespace
}  // namespace board
