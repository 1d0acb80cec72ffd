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
    // The cannon asks every frame: one shot, refilled in place, spares the frame an allocation.
    cannon_.Initialize(board, [test = std::move(aimTest), shot = CannonShot{}](const AimingState& state) mutable {
        if (!test) return false;
        FillShot(state, shot);
        return test(shot);
    });
}

CannonShot SessionCannonAdapter::ToShot(const AimingState& state) {
    CannonShot shot;
    FillShot(state, shot);
    return shot;
}

void SessionCannonAdapter::FillShot(const AimingState& state, CannonShot& shot) {
    shot.aims.clear();
    for (const AimInfo& aim : state.Aims()) shot.aims.push_back(CannonAim{aim.aimOriginInBoardSpace, aim.direction});
}

}  // namespace board
