// The boss's figure, placed from the game view's boss character every frame.
#include "game/presentation/boss/BossFigure.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/setup/GameBoard.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/presentation/level/view/GameView.h"

namespace bosspresentation {

// Places the "Picture" child at the boss's position each late update, after turning that position
// from board space into world space. The view, boss and board are looked up afresh every time, so
// nothing is cached, and if one of them is missing the picture is hidden.
void BossFigure::LateUpdate() {
    engine::Transform* picture = transform()->Find("Picture");
    if (!picture) return;
    auto* view = gameObject()->GetComponentInParent<gameview::GameView>();
    powers::BossLevelController* boss = view ? view->Boss() : nullptr;
    const powers::BossCharacterController* character = boss ? boss->Character() : nullptr;
    engine::Transform* board = view && view->Board() ? view->Board()->Root() : nullptr;
    const bool shown = character && board;
    // The active state is written only when it changes.
    if (picture->gameObject()->activeSelf() != shown) picture->gameObject()->SetActive(shown);
    if (!shown) return;
    engine::Vector3 at = board->TransformPoint(character->Position());
    // Smaller z is nearer the camera: a board point at world z 5 puts the picture at 3.
    at.z -= kInFrontOfBoard;
    picture->SetPosition(at);
}

}  // namespace bosspresentation
