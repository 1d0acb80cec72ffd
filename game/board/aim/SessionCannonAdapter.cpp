// Forwarding between the cannon's events and the session's cannon port.
#include "game/board/aim/SessionCannonAdapter.h"

namespace board {

SessionCannonAdapter::SessionCannonAdapter(GameCannon& cannon) : cannon_(cannon) {
    shootToken_ = cannon_.Shoot += [this](AimingState& state) { Shoot(ToShot(state)); };
    swappedToken_ = cannon_.Swapped += [this] { Swapped(); };
    superOnToken_ = cannon_.SuperAimActivated += [this] { SuperAimActivated(); };
    superOffToken_ = cannon_.SuperAimDeactivated += [this] { SuperAimDeactivated(); };
}

SessionCannonAdapter::~SessionCannonAdapter() {
    cannon_.Shoot.Remove(shootToken_);
    cannon_.Swapped.Remove(swappedToken_);
    cannon_.SuperAimActivated.Remove(superOnToken_);
    cannon_.SuperAimDeactivated.Remove(superOffToken_);
}

void SessionCannonAdapter::Initialize(GameBoard& board, std::function<bool(const CannonShot&)> aimTest) {
    cannon_.Initialize(board, [test = std::move(aimTest)](const AimingState& state) { return test && test(ToShot(state)); });
}

CannonShot SessionCannonAdapter::ToShot(const AimingState& state) {
    CannonShot shot;
    for (const AimInfo& aim : state.Aims()) shot.aims.push_back(CannonAim{aim.aimOriginInBoardSpace, aim.direction});
    return shot;
}

}  // namespace board
