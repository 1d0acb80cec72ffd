// The cannon's touches through the UI cameras: the cannon's element answers the cameras' presses
// and tells the cannon where the pointer is and where its own and the swap area's rectangles lie.
#pragma once

#include "game/board/aim/GameCannon.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Messages.h"

#include <string_view>

namespace cannonview {

// Lifetime: a behaviour on the cannon's element (the object whose collider the UI cameras hit;
// the GameCannon usually sits on it too). From its Start on it is the cannon's screen, and it stops
// being so when it goes. A press ("OnPress" true) at the aim point starts the cannon's press; while
// it is held the cannon aims every frame at the pointer (on a device the mean of the last three
// positions); the release ("OnPress" false) fires, or swaps when it ends on the swap area.
class CannonTouchInput : public engine::Behaviour, public engine::MessageReceiver, public board::ICannonScreen {
public:
    static constexpr std::string_view ClassName = "CannonTouchInput";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    CannonTouchInput();

    // "" is this object.
    leveleffects::PathRef<board::GameCannon> cannon;
    // The queue box: a release over it swaps. Its collider gives the rectangle; none is empty.
    leveleffects::PathRef<engine::Transform> swapArea;

    // ICannonScreen
    bool HasCurrentCamera() const override;
    engine::Vector3 PointerWorldPosition() const override;
    engine::Rect CannonWorldRect() const override;
    engine::Rect SwapAreaWorldRect() const override;

    // The world rectangle (x and y) of an object's box collider; empty without one.
    static engine::Rect ColliderWorldRect(const engine::Transform* object);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    board::GameCannon* Cannon() const { return cannon.Get(transform()); }
};

}  // namespace cannonview
