// The cannon as the level session drives it: input gate, aims, and the shot and swap requests.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/board/session/NestedEnabler.h"

#include <functional>
#include <vector>

namespace board {

class GameBoard;
class GameCannon;

// One aim of a shot, in board space.
struct CannonAim {
    engine::Vector2 originInBoardSpace;
    // Unit vector.
    engine::Vector2 direction;

    // A shot must rise steeply enough to leave the cannon.
    bool IsValidForShot() const { return direction.y >= 0.2f; }
};

// The aims of one shot, the main aim first.
struct CannonShot {
    std::vector<CannonAim> aims;

    const CannonAim* MainAim() const { return aims.empty() ? nullptr : &aims.front(); }
    // The aims a shot may fire along.
    std::vector<CannonAim> ValidAims() const;
};

// Belongs to the level screen and outlives the session's use of it.
class ISessionCannon {
public:
    virtual ~ISessionCannon() = default;

    // The player released an aim. The implementation raises these events; others subscribe.
    engine::EventView<const CannonShot&> Shoot() { return shoot_; }
    // The player tapped the cannon to swap balls.
    engine::EventView<> Swapped() { return swapped_; }
    engine::EventView<> SuperAimActivated() { return superAimActivated_; }
    engine::EventView<> SuperAimDeactivated() { return superAimDeactivated_; }

    virtual NestedEnabler& InputEnabled() = 0;
    // The aim test decides whether a released aim may be fired.
    virtual void Initialize(GameBoard& board, std::function<bool(const CannonShot&)> aimTest) = 0;
    virtual void ClearAimingState() = 0;
    // An extra aim turned this many degrees from the main one.
    virtual void AddAim(float degrees) = 0;
    // The game's cannon behind the port, whose aiming the shot prediction tracks; none when the
    // port stands alone.
    virtual GameCannon* AimingCannon() { return nullptr; }

protected:
    engine::Event<const CannonShot&> shoot_;
    engine::Event<> swapped_;
    engine::Event<> superAimActivated_;
    engine::Event<> superAimDeactivated_;
};

inline std::vector<CannonAim> CannonShot::ValidAims() const {
    std::vector<CannonAim> out;
    for (const CannonAim& a : aims)
        if (a.IsValidForShot()) out.push_back(a);
    return out;
}

}  // namespace board
