// The endless challenge's side map button, on the left: shown while an instance runs and the kill
// switch is on, the time left once a second, and the leaderboard on a tap. The handler is found
// through the feature manager on every use. Made from "EndlessChallenge/EndlessChallengeMapButton".
#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::PuzzleGames::EndlessChallenge {

class EndlessChallengeHandler;

// The run's handler, through the feature manager in the manager repository; none without either.
std::shared_ptr<EndlessChallengeHandler> FindEndlessChallenge();

// The part the template leaves unset is its child "Timer".
class EndlessChallengeMapButton final : public SideMapButtons::SideMapButton {
public:
    static constexpr std::string_view ClassName = "EndlessChallengeMapButton";
    static constexpr std::string_view TemplatePath = "EndlessChallenge/EndlessChallengeMapButton";

    engine::Ref<OmbrelUI::UILabel> timerLabel;

    void UpdateOncePerSecond() override;
    SideMapButtons::AreaSide Side() const override { return SideMapButtons::AreaSide::Left; }
    bool VisibilityChecker(const std::any& data) override;
    engine::Vector2 Size() const override { return ElementSize(); }
    std::any Data() const override { return {}; }
    // Opens the leaderboard through the handler, only while the button is visible.
    void ButtonClicked();

protected:
    void Awake() override;

private:
    engine::Subscription clicked_;
};

// Puts one button from the template into every side buttons area that starts.
class EndlessChallengeMapButtonProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;
};

void RegisterEndlessChallengeMapButtonComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
