// Test support for the shipped piece templates: an engine over the data folder with the board's
// piece classes and the presentation's piece components registered.
#pragma once

#include "game/board/pieces/PieceClasses.h"
#include "game/presentation/pieces/PieceSprite.h"

#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/UIToolkitContext.h"

#include <gtest/gtest.h>

namespace piecepresentation::testing {

class ShippedPiecesTest : public ::testing::Test {
protected:
    ShippedPiecesTest() {
        OmbrelUI::UIToolkitContext::Reset();
        engine.application().dataPath = BUBBLES_DATA_DIR;
        board::RegisterPieceClasses(engine.registry());
        RegisterPiecePictureComponents(engine.registry());
    }
    ~ShippedPiecesTest() override { OmbrelUI::UIToolkitContext::Reset(); }

    engine::Engine engine;
};

}  // namespace piecepresentation::testing
