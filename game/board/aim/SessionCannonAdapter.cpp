// Forwarding between the cannon's events and the session's cannon port.
#include "game/board/aim/SessionCannonAdapter.h"

namespace board {

SessionCannonAdapter::SessionCannonAdapter(GameCannon& cannon) : cannon_(cannon) {
    cannonSubscriptions_ += cannon_.Shoot().Subscribe([this](AimingState& state) { shoot_(ToShot(state)); });
    cannonSubscriptions_ += cannon_.Swapped().Subscribe([this] { swapped_(); });
    cannonSubscriptions_ += cannon_.SuperAimActivated().Subscribe([this] { superAimActivated_(); });
    cannonSubscriptions_ += cannon_.SuperAimDeactivated().Subscribe([this] { superAimDeactivated_(); });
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
