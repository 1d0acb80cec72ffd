/*
 * Keeps a flag from the cannon's aiming events and, each frame, places the transform from the
 * board and the cannon's current aim. Start and Initialize both go through Listen, so either may
 * come first. Until both a board and a cannon are known, Update parks the marker out of sight.
 */
#include "game/presentation/level/cannon/BubbleAimingAid.h"

#include "game/board/aim/GameCannon.h"
#include "game/board/grid/Board.h"
#include "game/powers/beehive/BeehiveScript.h"
#include "game/presentation/level/cannon/LandingMarker.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace cannonview {

void BubbleAimingAid::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    leveleffects::RegisterPath(registry, className, "cannon", &BubbleAimingAid::cannon);
}

void BubbleAimingAid::Initialize(board::Board* levelBoard) {
    board = levelBoard;
    Listen();
}

void BubbleAimingAid::Listen() {
    board::GameCannon* found = cannon.path.empty() ? cannon.Peek() : cannon.Get(transform());
    // Finding the same cannon again keeps the present subscriptions, so the second of Start and
    // Initialize does not subscribe twice.
    if (found == cannon_ && found) return;
    subscriptions_.Clear();
    cannon_ = found;
    if (!cannon_) return;
    subscriptions_ += cannon_->AimingStarted().Subscribe([this](board::AimingState&) { updateAid = true; });
    subscriptions_ += cannon_->AimingEnded().Subscribe([this](board::AimingState&) { updateAid = false; });
}

void BubbleAimingAid::Update() {
    if (!board || !cannon_) {
        transform()->SetPosition(kMarkerAway);
        return;
    }
    const bool followBounces = cannon_->HasSuperAim() || (beehive && beehive->HasBeehiveInHand());
    transform()->SetPosition(LandingMarkerPosition(*board, cannon_->CurrentAimingState().Main(), updateAid, followBounces));
}

}  // namespace cannonview
