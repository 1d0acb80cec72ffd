// Depth layers of board objects and the depth rule that keeps them in front of one another.
#pragma once

namespace board {

enum class ZLayer : int {
    BehindWall = -1500,
    AboveWall = -500,
    BoardTile = 0,
    BackgroundAttachment = 50,
    BelowBoardPiece = 75,
    BoardPiece = 100,
    BoardPieceEffect = 125,
    ForegroundAttachment = 150,
    BoardMask = 200,
    BoardEdge = 300,
    AboveTilesAndPieces = 500,
    AboveTilesAndPieces2 = 550,
    AboveTilesAndPieces3 = 560,
    EffectOverlay = 600,
};

// A piece's depth layer by its tile layer: 100 for main pieces, 150, 200, 250 for attachments.
constexpr int PieceDepthLayer(int tileLayer) { return 100 + 50 * tileLayer; }

// World z of a layer: higher layers sit nearer the camera (more negative z).
constexpr float LayerDepth(int layer) { return -static_cast<float>(layer) / 100.0f; }

// The sorter leaves an object alone while its z lies within 0.01 of its layer's depth;
// otherwise it sets z from the layer, with y breaking ties so lower objects come in front.
// NeedsDepthSortAt takes the layer's depth already worked out.
inline bool NeedsDepthSortAt(float worldZ, float layerDepth) {
    const float diff = worldZ - layerDepth;
    return diff > 0.01f || diff < -0.01f;
}
inline bool NeedsDepthSort(float worldZ, int layer) { return NeedsDepthSortAt(worldZ, LayerDepth(layer)); }
constexpr float SortedDepth(float worldY, int layer) { return worldY / 10000.0f + LayerDepth(layer); }

}  // namespace board
