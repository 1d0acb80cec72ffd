// The dotted aim line: dots along every aim that may be shot, crawling one spacing a second, cut
// short after a bounce unless the tracer follows bounces (super aim, the honey ball in hand).
#pragma once

#include "game/presentation/level/cannon/TracerDotLayout.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UIWidget;
}
namespace board {
class AimingState;
class GameCannon;
}  // namespace board
namespace effects {
class SpawnPool;
}
namespace powers {
class BeehiveScript;
}

namespace cannonview {

// Lifetime: a behaviour of the game view's template. Initialize(boardRoot) makes its dot pool (once)
// and listens to the cannon: aiming starts the tracer, its end takes every dot back. The cannon,
// the board root and the hive must outlive the component's use of them. Every frame while aiming,
// the dots shown move to the aim's places, and only a change in their count takes dots from the
// pool or hands them back, so that aiming makes no new objects once the pool holds enough.
class CannonTracerDots : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "CannonTracerDots";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    static constexpr std::string_view kPoolName = "dots";

    leveleffects::PathRef<board::GameCannon> cannon;
    // Set by the game view; none in a level without a hive.
    powers::BeehiveScript* beehive = nullptr;
    // A dot's colour by its distance from its segment's start; white when none.
    std::function<engine::Color(float distance)> ColorRetriever;
    // The layer of the tutorial hint arrow view while it shows, so that the dots lie above its
    // dark overlay; none (or no answer) draws on the component's own layer.
    // Port: filled by the tutorial hint arrow (game/presentation/views/TutorialViews.cpp) while it shows; stand-in: tests/game/presentation/level/cannon/AimingAidComponentTests.cpp.
    std::function<std::optional<int>()> hintArrowLayer;
    bool updateDots = false;

    void Initialize(engine::Transform* boardRoot);
    void CalculateDots(const board::AimingState& aimingState);
    void DespawnAllDots();

    // What the last rebuild laid out, and the dot objects it spawned (none without a dot template).
    const std::vector<TracerDot>& Dots() const { return layout_; }
    std::vector<engine::Transform*> DotObjects() const;
    effects::SpawnPool* DotsPool() const { return dotsPool_.Get(); }

protected:
    void Update() override;

private:
    bool FollowsBounces() const;

    // A dot shown, with the widget its colour goes to: looked up when the dot is first placed and
    // kept while it lives, as nothing but the tracer changes a dot made from the template.
    struct ShownDot {
        engine::Ref<engine::Transform> transform;
        engine::Ref<OmbrelUI::UIWidget> widget;
    };

    engine::Ref<engine::Transform> boardRoot_;
    engine::Ref<effects::SpawnPool> dotsPool_;
    board::GameCannon* cannon_ = nullptr;
    std::vector<TracerDot> layout_;
    std::vector<ShownDot> spawned_;
    engine::Subscriptions subscriptions_;
};

}  // namespace cannonview
