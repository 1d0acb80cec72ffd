// Morph pieces change colour once per turn along a fixed shuffled cycle per tile.
#include "game/board/modules/MorphModule.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/powers/cats/PowerEffectPorts.h"
#include "runtime/util/collections/CollectionExtensions.h"
#include "runtime/util/random/IRandom.h"

#include <algorithm>

namespace board {

namespace {

// The pop-in after a colour change; a piece whose object is gone ends the tween quietly.
Fibers::Coroutine MorphPop(engine::Ref<engine::Transform> transform) {
    const engine::Vector3 from(1.5f, 1.5f, 1.5f);
    const engine::Vector3 to(1.0f, 1.0f, 1.0f);
    // The scale falls in a straight line with t: 1.5 at 0, 1.25 at 0.5 and 1 at 1.
    return Fibers::FiberAnimation::Animate(0.2f, [transform, from, to](float t) {
        if (engine::Transform* tr = transform.Get()) tr->SetLocalScale(from + (to - from) * t);
    });
}

}  // namespace

// Finds the morph pieces on the board at each turn's end and sets each to the colour that follows
// its present one in its tile's cycle. No position is stored: the piece's own colour tells where
// it stands.
void MorphModule::TurnCompleted(LevelSession& session) {
    GameBoard* board = session.Board();
    if (!board) return;
    const std::vector<Tile> tiles = board->FindAllWithPieceClass<MorphPiece>();
    if (tiles.empty()) return;

    const TurnModuleContext& context = TurnModuleContext::Current();
    // Played once for the whole board, however many pieces change.
    if (context.soundPlayer && context.sounds) context.soundPlayer->Play(context.sounds->morphBubbleChange);

    for (const Tile& tile : tiles) {
        auto* piece = engine::ObjectCast<MorphPiece>(board->GetPieceFromTile(tile.Index));
        if (!piece) continue;
        auto cycle = cyclesForPieces.find(tile.Index);
        // The cycle belongs to the tile, not the piece: it is shuffled once, when a morph piece is
        // first met there, and a later morph piece on that tile uses the same order. An empty
        // colour list is stored as well, so that tile is not asked about again.
        if (cycle == cyclesForPieces.end()) {
            std::vector<MatchFlag> colors = session.GetSpawnColors(nullptr);
            runtime::util::CollectionExtensions::Shuffle(colors, session.LogicRandom());
            cycle = cyclesForPieces.emplace(tile.Index, std::move(colors)).first;
        }
        const std::vector<MatchFlag>& colors = cycle->second;
        // A level without spawn colours has nothing to cycle through.
        if (colors.empty()) continue;
        const auto at = std::find(colors.begin(), colors.end(), piece->MatchFlag());
        // In a cycle of 3, index 1 leads to 2 and index 2 wraps to 0. A colour that is not in the
        // cycle starts at 0, and a cycle of one colour stays as it is.
        const std::size_t next = at == colors.end() ? 0 : (static_cast<std::size_t>(at - colors.begin()) + 1) % colors.size();
        piece->UpdateMatchFlag(colors[next]);
        if (engine::Transform* transform = piece->cachedTransform())
            Fibers::FiberCtrl::Pool().Run(MorphPop(engine::Ref<engine::Transform>(transform)));
    }
}

}  // namespace board
