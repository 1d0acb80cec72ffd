// "SetLevel" with the main map's view open: the view's streamer brings the level into view.
#include "tests/game/map/core/SagaCoreFakes.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

#include "core/bootstrap/ManagerRepository.h"
#include "tests/game/boot/devtools/commands/CommandFakes.h"
#include "tests/game/map/core/MainRoadFakes.h"

namespace devcmd_test {
namespace {

using VantrelModules::Foundation::ManagerRepository;

class SetLevelOnMapTest : public saga_core_test::SagaCoreTest, public CommandRegistry {
protected:
    SetLevelOnMapTest() {
        // Borrowed, not owned: the empty deleter leaves the view manager's lifetime to the fixture
        // that made it.
        ManagerRepository::Register(std::shared_ptr<OmbrelUI::UIViewManager>(viewManager, [](OmbrelUI::UIViewManager*) {}));
        ManagerRepository::Register<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(progression);
        FillDispatcher();
    }
    // Follows the open view down to its panel without null checks, so call it only between
    // CreateViews and DestroyViews.
    float ScrollY() { return controller->MapView()->MapStreamer()->ScrollPanel()->actualScrollOffset().y; }

    Log progressionLog;
    std::shared_ptr<main_road_test::RecordingProgression> progression =
        std::make_shared<main_road_test::RecordingProgression>(&progressionLog);
    // Made from the base fixture's facade, which exists by then because bases are built before
    // members.
    std::unique_ptr<VantrelModules::SagaCore::MapContentController> controller =
        facade->CreateMapContentController(levels::MapIdentifier("Main"));
    saga_core_test::InfoProvider provider;
};

TEST_F(SetLevelOnMapTest, TheOpenMainMapLooksAtTheLevel) {
    controller->CreateViews(provider, nullptr);
    ASSERT_NE(controller->MapView(), nullptr);
    // Starts at another dot, so the later check proves that the command moved the map. The offset
    // is the dot's height negated.
    controller->JumpToDot(2);
    ASSERT_FLOAT_EQ(ScrollY(), -Dot(2).y);

    EXPECT_TRUE(dispatcher.Execute("SetLevel 3"));
    EXPECT_EQ(progressionLog, (Log{"CompleteLevels 3 3 notify"}));
    EXPECT_FLOAT_EQ(ScrollY(), -Dot(3).y);
    controller->DestroyViews();
}

TEST_F(SetLevelOnMapTest, AClosedMainMapIsNotMoved) {
    controller->CreateViews(provider, nullptr);
    controller->JumpToDot(2);
    // The view is pooled when it closes, so its streamer lives on unseen.
    auto* streamer = controller->MapView()->MapStreamer();
    // The streamer had to be fetched before this call, since the controller is the way to it only
    // while the view is open.
    controller->DestroyViews();
    Frames(2);
    EXPECT_TRUE(dispatcher.Execute("SetLevel 4"));
    EXPECT_EQ(progressionLog, (Log{"CompleteLevels 4 3 notify"}));
    // Levels are still completed with the map closed, but the offset stays at dot 2 instead of
    // going to dot 4.
    EXPECT_FLOAT_EQ(streamer->ScrollPanel()->actualScrollOffset().y, -Dot(2).y);
}

}  // namespace
}  // namespace devcmd_test
