// The tiled sprite's fill.
#include "ui/toolkit/text/UITiledSprite.h"

#include <algorithm>
#include <cmath>

namespace OmbrelUI {

using engine::Vector2;
using engine::Vector3;

namespace {
// What float steps of a hundredth may fall short of covering the widget.
constexpr float kCoverSlack = 1e-5f;
}  // namespace

// Writes its own quads instead of using FillSliced, so borders, fill flags and mirroring play no
// part.
void UITiledSprite::OnFill(MeshData& meshData) {
    auto texture = MainTexture();
    if (!texture || !Sprite() || texture->width() <= 0 || texture->height() <= 0) return;
    const engine::Rect tile = InnerInPixels();
    const Vector2 size = Size();
    const float scale = (mAtlas ? mAtlas->pixelSize() : 1.0f) * mPixelSize;
    // Tile sizes are fractions of the widget: a 32-pixel tile at scale 1 on a widget 100 wide
    // gives 0.32. If either fraction is too small, both are set to the minimum.
    float tw = scale * std::fabs(tile.width / size.x);
    float th = scale * std::fabs(tile.height / size.y);
    // Also catches a widget or tile of no size, whose fractions are not numbers.
    if (!(tw >= kMinTileFraction) || !(th >= kMinTileFraction)) tw = th = kMinTileFraction;

    const float texW = static_cast<float>(texture->width()), texH = static_cast<float>(texture->height());
    const float u0 = tile.xMin() / texW, u1 = tile.xMax() / texW;
    // The tile's y is counted from the top of the texture while v grows upwards, hence the
    // subtraction from 1.
    const float vTop = 1.0f - tile.yMin() / texH, vBottom = 1.0f - tile.yMax() / texH;

    int quads = 0;
    for (int row = 0; row < kMaxTilesPerAxis; ++row) {
        // Multiplying rather than adding up steps keeps rounding errors from growing with the row
        // number.
        const float y = static_cast<float>(row) * th;
        if (y >= 1.0f - kCoverSlack) break;
        // The last row allowed covers what rounding left over.
        const float y1 = row == kMaxTilesPerAxis - 1 ? 1.0f : std::min(y + th, 1.0f);
        const float vEnd = vTop + (vBottom - vTop) * (y1 - y) / th;
        for (int column = 0; column < kMaxTilesPerAxis; ++column) {
            const float x = static_cast<float>(column) * tw;
            if (x >= 1.0f - kCoverSlack) break;
            const float x1 = column == kMaxTilesPerAxis - 1 ? 1.0f : std::min(x + tw, 1.0f);
            // Cuts the texture in the same proportion as the tile. With tw 0.32 the fourth column
            // starts at 0.96 and has 0.04 left, so it shows an eighth of the tile's width.
            const float uEnd = u0 + (u1 - u0) * (x1 - x) / tw;
            const float left = x * size.x, right = x1 * size.x, top = -y * size.y, bottom = -y1 * size.y;
            meshData.verts.insert(meshData.verts.end(),
                                  {Vector3(right, top, 0), Vector3(right, bottom, 0), Vector3(left, bottom, 0), Vector3(left, top, 0)});
            meshData.uvs.insert(meshData.uvs.end(), {Vector2(uEnd, vTop), Vector2(uEnd, vEnd), Vector2(u0, vEnd), Vector2(u0, vTop)});
            meshData.colors.insert(meshData.colors.end(), 4, color);
            ++quads;
        }
    }
    // Each counted quad added exactly four vertices, in the order that FillSliced's quads have.
    meshData.AddTrianglesForQuads(quads);
}

}  // namespace OmbrelUI
