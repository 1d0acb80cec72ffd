// Registration of the piece kinds with the engine's class table, and piece templates by resource path.
#pragma once

#include <string>

namespace engine {
class ComponentRegistry;
}

namespace board {

class Piece;

// Every kind of PieceKinds.h, ChainPieces.h and PowerPieces.h under its class name, with its template fields
// ("matchColor", "defaultMatchColor", "spriteNames", "prewarmAmount", "direction"), and the depth
// sorter as "ZSorter" with "layer". Call once at start-up, before templates are made.
void RegisterPieceClasses(engine::ComponentRegistry& registry);

// The piece of the template at `prefabPath` ("Pieces/NormalPiece_Red"), loaded once from the data
// folder's Templates; none when there is no such template or it carries no piece. Fits the
// piece database's template resolver.
const Piece* ResolvePieceTemplate(const std::string& prefabPath);

}  // namespace board
