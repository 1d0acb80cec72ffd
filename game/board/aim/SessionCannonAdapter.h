// Lets the level session drive the game's cannon through the session's cannon port.
#pragma once

#include "game/board/aim/GameCannon.h"
#include "game/board/aim/ISessionCannon.h"

namespace board {

// The cannon must outlive the adapter's use of it; the adapter's handlers leave the cannon's events
// when it dies, also when the cannon went first.
class SessionCannonAdapter : public ISessionCannon {
public:
    explicit SessionCannonAdapter(GameCannon& cannon);
    SessionCannonAdapter(const SessionCannonAdapter&) = delete;
    SessionCannonAdapter& operator=(const SessionCannonAdapter&) = delete;

    NestedEnabler& InputEnabled() override { return cannon_.InputEnabled; }
    void Initialize(GameBoard& board, std::function<bool(const CannonShot&)> aimTest) override;
    void ClearAimingState() override { cannon_.ClearAims(); }
    void AddAim(float degrees) override { cannon_.AddAim(degrees); }
    GameCannon* AimingCannon() override { return &cannon_; }

    // The aims of the cannon's state, main aim first.
    static CannonShot ToShot(const AimingState& state);
    // The same into `shot`, whose aims it replaces.
    static void FillShot(const AimingState& state, CannonShot& shot);

private:
    GameCannon& cannon_;
    engine::Subscriptions cannonSubscriptions_;
};

}  // namespace board
