// The hot streak's side map button, on the left: shown while the streak runs, the time left once a
// second, the tier pivot of the current tier (the first one below it), and the progress view on a
// tap. The game's button adds the jug. Made from "HotStreak/HotStreakMapButton".
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}
namespace effects {
class SkeletonAnimation;
}

namespace VantrelModules::PuzzleGame::HotStreak::UI {

// Parts the template leaves unset are its child "Timer" and the children of "TierPivots" in tier order.
class HotStreakMapButton : public SideMapButtons::SideMapButton {
public:
    static constexpr std::string_view ClassName = "HotStreakMapButton";

    engine::Ref<OmbrelUI::UILabel> timerLabel;
    std::vector<engine::Ref<engine::GameObject>> tierPivots;
    engine::Vector2 size{0.0f, 0.0f};

    void Setup() override;
    void UpdateOncePerSecond() override;
    SideMapButtons::AreaSide Side() const override { return SideMapButtons::AreaSide::Left; }
    bool VisibilityChecker(const std::any& data) override;
    engine::Vector2 Size() const override { return ElementSize(); }
    std::any Data() const override { return {}; }
    // Opens the progress view on the fiber pool, only while the streak runs: a button left on
    // screen after the run ended opens nothing.
    void HotStreakButtonClicked();

protected:
    void Awake() override;

private:
    engine::Subscription clicked_;
};

// The game's button: the jug ("Jug") filled to the streak when the button is made.
class FBWHotStreakMapButton final : public HotStreakMapButton {
public:
    static constexpr std::string_view ClassName = "FBWHotStreakMapButton";
    static constexpr std::string_view TemplatePath = "HotStreak/HotStreakMapButton";

    engine::Ref<effects::SkeletonAnimation> spineAnimation;

    void Setup() override;

protected:
    void Awake() override;
};

// Puts one button from the template into every side buttons area that starts.
class HotStreakMapButtonProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;
};

void RegisterHotStreakMapButtonComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::HotStreak::UI
