// The board masker's cut-outs over the level screen.
#include "game/presentation/level/screen/GameBoardMasker.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/setup/GameBoard.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "game/presentation/level/screen/MaskOverlay.h"
#include "game/presentation/level/view/GameView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace levelscreen {

namespace {

// The masker holds no state of its own: both the overlay and the board's camera are looked up here
// on each use, so a change of the current context swaps them together. screenHooks is dereferenced
// without a check and must be set before any method runs.
leveleffects::LevelScreenHooks& Hooks() { return *leveleffects::LevelEffectsContext::Current().screenHooks; }

// Null when there is no view manager or when the view found is not a GameView, so each caller has
// to check.
gameview::GameView* ShownGameView() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    return manager ? dynamic_cast<gameview::GameView*>(manager->FindView(std::type_index(typeid(gameview::GameView)))) : nullptr;
}

}  // namespace

IMaskOverlay& GameBoardMasker::Overlay() {
    leveleffects::LevelScreenHooks& hooks = Hooks();
    if (!hooks.maskOverlay) hooks.maskOverlay = std::make_shared<RecordingMaskOverlay>();
    return *hooks.maskOverlay;
}

// Passing null drops the present overlay, and the next Overlay() call then makes a fresh recording
// one.
void GameBoardMasker::SetOverlay(std::shared_ptr<IMaskOverlay> overlay) { Hooks().maskOverlay = std::move(overlay); }

engine::Camera* GameBoardMasker::Camera() { return Hooks().maskerCamera.Get(); }

engine::Camera* GameBoardMasker::FindCamera(const std::vector<engine::Camera*>& cameras, std::uint32_t layerMask) {
    for (engine::Camera* camera : cameras) {
        // Skipped before the comparison, because a layerMask of 0 would otherwise match it.
        if (!camera || camera->cullingMask == 0) continue;
        // This compares whole masks, not single bits: for layer 8 the mask is 256, so a camera
        // with 256 matches and one with 768 (layers 8 and 9) does not. List order decides, so an
        // earlier camera that sees everything wins over a later exact one.
        if (camera->cullingMask == layerMask || camera->cullingMask == engine::LayerMask::Everything) return camera;
    }
    return nullptr;
}

void GameBoardMasker::Begin(board::GameBoard& board) {
    IMaskOverlay& overlay = Overlay();
    float viewDepth = 0.0f;
    if (gameview::GameView* view = ShownGameView())
        if (engine::Camera* camera = view->ViewCamera()) viewDepth = camera->depth;
    // A view camera at depth 2 puts the overlay at 2.05; with no view or no camera the base stays
    // 0 and the overlay gets 0.05.
    overlay.SetCameraDepth(viewDepth + kDepthAboveGameView);
    overlay.SetEnabled(true);
    const int layer = board.Root() ? board.Root()->gameObject()->layer() : 0;
    // Stored even when nothing matched, which replaces the camera of an earlier Begin with none.
    // Call Begin before the Highlight methods, since they take their screen positions from this
    // camera.
    Hooks().maskerCamera = FindCamera(engine::Camera::allCameras(), 1u << layer);
}

void GameBoardMasker::HighlightPos(engine::Vector3 worldPosition, float size) {
    MaskCutout cutout{worldPosition, engine::Vector2(size, size), worldPosition};
    if (engine::Camera* camera = Camera()) cutout.screenPosition = camera->WorldToScreenPoint(worldPosition);
    Overlay().AddOvalCutout(cutout);
}

void GameBoardMasker::HighlightTiles(const std::vector<int>& tileIndices, board::GameBoard& board) {
    for (int index : tileIndices) {
        const engine::Vector3 local = board.GetTilePosition(index);
        // Tile positions are relative to the board's root, so they pass through its transform
        // first; without a root they are used as world positions.
        HighlightPos(board.Root() ? board.Root()->TransformPoint(local) : local, kTileCutout);
    }
}

void GameBoardMasker::HighlightTarget(board::GameBoard& board, int tileIndex) {
    const engine::Vector3 local = board.GetTilePosition(tileIndex);
    HighlightPos(board.Root() ? board.Root()->TransformPoint(local) : local, kTargetCutout);
}

void GameBoardMasker::HighlightShooter() {
    gameview::GameView* view = ShownGameView();
    board::GameCannon* cannon = view ? view->gameObject()->GetComponentInChildren<board::GameCannon>(true) : nullptr;
    if (!cannon) return;
    HighlightPos(cannon->muzzlePivot ? cannon->muzzlePivot->position() : cannon->transform()->position(), kTargetCutout);
}

engine::Transform* GameBoardMasker::FindBeehive(gameview::GameView& view) { return view.BeehiveObject(); }

void GameBoardMasker::HighlightBeehive() {
    gameview::GameView* view = ShownGameView();
    if (engine::Transform* beehive = view ? FindBeehive(*view) : nullptr) HighlightPos(beehive->position(), kTargetCutout);
}

void GameBoardMasker::End() {
    IMaskOverlay& overlay = Overlay();
    overlay.SetEnabled(false);
    // Only the overlay is reset here; Camera() goes on returning the last Begin's camera until the
    // next Begin.
    overlay.ClearCutouts();
}

}  // namespace levelscreen
