// UITiledSprite: a sprite whose inner rectangle repeats over the widget.
#pragma once

#include "ui/toolkit/text/UISprite.h"

namespace OmbrelUI {

// Tiles run in rows from the top and columns from the left; the last row and column are cut with
// their texture coordinates. A tile is at least a hundredth of the widget, so at most 100 x 100.
class UITiledSprite : public UISprite {
public:
    static constexpr std::string_view ClassName = "UITiledSprite";
    static constexpr float kMinTileFraction = 0.01f;
    static constexpr int kMaxTilesPerAxis = 100;

protected:
    void OnFill(MeshData& meshData) override;
};

}  // namespace OmbrelUI
