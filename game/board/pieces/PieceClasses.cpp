// The piece kinds' entries in the engine's class table.
#include "game/board/pieces/PieceClasses.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PieceVisuals.h"
#include "game/board/pieces/PowerPieces.h"
#include "game/board/modules/SquidPiece.h"
#include "game/powers/beehive/BeehivePiece.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/board/grid/ZSorter.h"

namespace board {

// Gives the engine's class table an entry for the piece kinds, the depth sorter and the two
// visuals components, and finds the piece component of a template. Registration has to come first,
// because the templates that ResolvePieceTemplate loads are made from these classes. ColoredPiece
// has no entry of its own: its "matchColor" field reaches the coloured kinds through the
// DescribeFields they inherit.
void RegisterPieceClasses(engine::ComponentRegistry& registry) {
    registry.Describe<NormalPiece>();
    registry.Describe<GoalPiece>();
    registry.Describe<BoosterPiece>();
    registry.Describe<ShieldBoosterPiece>();
    registry.Describe<SuperaimBoosterPiece>();
    registry.Describe<SuperqueueBoosterPiece>();
    registry.Describe<MinusPiece>();
    registry.Describe<PlusPiece>();
    registry.Describe<BonusPiece>();
    registry.Describe<FillPowerPiece>();
    registry.Describe<MorphPiece>();
    registry.Describe<RainbowPiece>();
    registry.Describe<powers::BeehivePiece>();
    registry.Describe<powers::BossCheckpointPiece>();
    registry.Describe<CloudPiece>();
    registry.Describe<DeathPiece>();
    registry.Describe<FrozenPiece>();
    registry.Describe<MetalPiece>();
    registry.Describe<BumperPiece>();
    registry.Describe<SpikePiece>();
    registry.Describe<ChainPiece>();
    registry.Describe<LockPiece>();
    registry.Describe<InkPiece>();
    registry.Describe<SquidPiece>();
    registry.Describe<PropellerPiece>();
    registry.Describe<FirePiece>();
    registry.Describe<PowerPieceVertical>();
    registry.Describe<PowerPieceHorizontal>();
    registry.Describe<PowerPieceTriple>();
    registry.Describe<ComboPowerPiece>();
    // From here on the classes are not pieces but helper components that sit beside them.
    registry.Describe<ZSorter>();
    registry.Describe<PieceSpriteVisuals>();
    registry.Describe<PieceSpineVisuals>();
}

const Piece* ResolvePieceTemplate(const std::string& prefabPath) {
    engine::GameObject* root = engine::LoadTemplateAsset(prefabPath);
    // Null covers both a template that failed to load and a root without a Piece, so a caller
    // cannot tell the two apart. The pointer refers into the loaded template and is not the
    // caller's to delete.
    return root ? root->GetComponent<Piece>() : nullptr;
}

}  // namespace board
