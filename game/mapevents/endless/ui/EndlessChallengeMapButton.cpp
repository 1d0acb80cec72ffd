/*
 * Ties a side map button to the endless challenge without keeping a handler in the button. The
 * label refresh, the visibility answer and the tap each look the handler up afresh, so a button
 * made before the handler exists begins to work once the lookup finds one. The refresh and the tap
 * go through the visibility check first, so neither acts while the challenge is inactive.
 */
#include "game/mapevents/endless/ui/EndlessChallengeMapButton.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/map/features/sidebuttons/TemplateSideMapButton.h"
#include "game/mapevents/endless/EndlessChallengeHandler.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

namespace parts = widgets::template_parts;

std::shared_ptr<EndlessChallengeHandler> FindEndlessChallenge() {
    const auto featureManager = Foundation::ManagerRepository::TryGet<FeatureManager::FeatureManager>();
    return featureManager ? featureManager->GetFeatureHandler<EndlessChallengeHandler>() : nullptr;
}

void EndlessChallengeMapButton::Awake() {
    parts::FillIn(timerLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    // The callback captures a bare this and must not run once the button is gone; its subscription
    // is held in the button's own member.
    clicked_ = Clicked().Subscribe([this] { ButtonClicked(); });
}

void EndlessChallengeMapButton::UpdateOncePerSecond() {
    // While the challenge is inactive the label keeps its last text.
    if (!VisibilityChecker({})) return;
    if (const auto handler = FindEndlessChallenge()) parts::SetText(timerLabel, handler->GetTimeRemainingForEndlessChallengeAsString());
}

bool EndlessChallengeMapButton::VisibilityChecker(const std::any&) {
    const auto handler = FindEndlessChallenge();
    return handler && handler->IsEndlessChallengeActive();
}

void EndlessChallengeMapButton::ButtonClicked() {
    // Asked again at the tap, since the challenge may have ended after the button was last shown.
    if (!VisibilityChecker({})) return;
    if (const auto handler = FindEndlessChallenge()) handler->MapButtonClicked();
}

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> EndlessChallengeMapButtonProvider::CreateButtonControllers() {
    return SideMapButtons::InstantiateSideMapButton<EndlessChallengeMapButton>(EndlessChallengeMapButton::TemplatePath);
}

void RegisterEndlessChallengeMapButtonComponents(engine::ComponentRegistry& registry) { registry.Describe<EndlessChallengeMapButton>(); }

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
