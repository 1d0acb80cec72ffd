// The level board's mask drawn by the tutorials' shared overlay: its holes, its own layer and id on
// the overlay, and its place in the composed game.
#include "game/boot/views/BoardMaskOverlay.h"

#include "engine/scene/Engine.h"
#include "game/presentation/level/screen/GameBoardMasker.h"
#include "game/screens/tutorials/MaskOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fablewick::Views::BoardMaskOverlay;
using Vantrel::MaskOverlay;

// The shared overlay is one instance for the whole process, so cutouts and enabled ids left by one
// test would show up in the next test's Layers(). The destructor therefore resets the instance
// after each test.
class BoardMaskOverlayTest : public ::testing::Test {
protected:
    ~BoardMaskOverlayTest() override { MaskOverlay::ResetInstance(); }
    // Gives one entry per cutout, in the order the overlay holds them, so a layer name repeats:
    // two board holes give "GameBoard" twice.
    static std::vector<std::string> Layers() {
        std::vector<std::string> layers;
        for (const auto& cutout : MaskOverlay::Instance().Cutouts()) layers.push_back(cutout->Layer());
        return layers;
    }
    engine::Engine e;
};

TEST_F(BoardMaskOverlayTest, TheBoardsHolesAreOvalCutoutsOfTheSharedOverlayOnALayerOfTheirOwn) {
    MaskOverlay& shared = MaskOverlay::Instance();
    // The other feature's cutout goes in before the board's, which puts it at index 0 and leaves
    // the board's holes behind it.
    const auto other = shared.AddCutout("Tutorial");
    shared.Enable("Tutorial");
    BoardMaskOverlay board;
    board.SetCameraDepth(7.05f);
    EXPECT_FLOAT_EQ(shared.Depth(), 7.05f);
    board.SetEnabled(true);
    EXPECT_TRUE(board.Enabled());
    board.AddOvalCutout({{10, 20, 0}, {90, 90}, {10, 20, 0}});
    board.AddOvalCutout({{-30, 5, 0}, {250, 250}, {-30, 5, 0}});
    EXPECT_EQ(board.Cutouts().size(), 2u);
    EXPECT_EQ(Layers(), (std::vector<std::string>{"Tutorial", "GameBoard", "GameBoard"}));
    // Index 0 is the "Tutorial" cutout, so index 1 is the board's first hole, with the centre (10,
    // 20, 0) and size 90 by 90 it was given.
    const auto& hole = shared.Cutouts()[1];
    EXPECT_TRUE(hole->Oval());
    EXPECT_EQ(hole->WorldPosition(), (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(hole->WorldSize(), (engine::Vector2{90, 90}));

    // Ending the board's mask leaves another feature's hole and its enabling alone.
    board.ClearCutouts();
    // Enabling is kept per id: the board turns false here, while the overlay as a whole stays on
    // until "Tutorial" is disabled too.
    board.SetEnabled(false);
    EXPECT_TRUE(board.Cutouts().empty());
    EXPECT_EQ(Layers(), std::vector<std::string>{"Tutorial"});
    EXPECT_FALSE(board.Enabled());
    EXPECT_TRUE(shared.Enabled()) << "still enabled for the other feature";
    shared.Disable("Tutorial");
    EXPECT_FALSE(shared.Enabled());
}

TEST_F(BoardMaskOverlayTest, OnceInstalledTheBoardMaskerCutsThroughIt) {
    Fablewick::Views::InstallBoardMaskOverlay();
    // The pointer form of the cast gives null for any other overlay type, so this fails unless the
    // install put the board's own overlay in place.
    EXPECT_NE(dynamic_cast<BoardMaskOverlay*>(&levelscreen::GameBoardMasker::Overlay()), nullptr);
    levelscreen::GameBoardMasker::HighlightPos({1, 2, 0}, levelscreen::GameBoardMasker::kTileCutout);
    EXPECT_EQ(Layers(), std::vector<std::string>{"GameBoard"});
    levelscreen::GameBoardMasker::End();
    EXPECT_TRUE(Layers().empty());
    // The masker keeps its overlay in static state that outlives the test, so the installed one is
    // taken out again.
    levelscreen::GameBoardMasker::SetOverlay(nullptr);
}

}  // namespace
