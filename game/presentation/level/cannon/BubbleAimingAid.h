// The landing marker: while the player aims, the component's own transform sits on the free tile
// where the shot will land, or out of sight at (0, -1000, 0).
#pragma once

#include "game/presentation/level/effects/EffectFields.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

#include <string_view>

namespace board {
class Board;
class GameCannon;
}  // namespace board
namespace powers {
class BeehiveScript;
}

namespace cannonview {

// Lifetime: a behaviour of the game view's template; it listens to the cannon from its Start (or
// from Initialize, whichever comes first). The view sets the board and the hive, which must
// outlive the component's use of them; a board of none puts the marker away.
class BubbleAimingAid : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BubbleAimingAid";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    leveleffects::PathRef<board::GameCannon> cannon;
    board::Board* board = nullptr;
    powers::BeehiveScript* beehive = nullptr;
    bool updateAid = false;

    void Initialize(board::Board* levelBoard);

protected:
    void Start() override { Listen(); }
    void Update() override;

private:
    void Listen();

    board::GameCannon* cannon_ = nullptr;
    engine::Subscriptions subscriptions_;
};

}  // namespace cannonview
