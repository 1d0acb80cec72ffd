/*
 * Shows one of the two welcome views by name and lets a coroutine wait until it is closed. A tap
 * on the template's close button becomes a message, the handler of that message closes the view,
 * and the close ends the wait in ShowAndWait. Registration enters both view classes in the
 * component registry under their names.
 */
#include "game/map/features/reengagement/ReengagementViews.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

// The handler is in place from construction, before Awake binds the button that sends the message.
PlainWelcomeView::PlainWelcomeView() {
    OnMessage<OmbrelUI::UIEvent>("CloseClicked", [this](const OmbrelUI::UIEvent&) { CloseClicked(); });
}

void PlainWelcomeView::Awake() {
    UIView::Awake();
    widgets::template_parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
}

// The name is taken by value, so the coroutine frame owns it and it stays valid even if the
// caller's string is gone before the body runs.
Fibers::Coroutine ReengagementViewsOnScreen::ShowAndWait(std::string viewName) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    // The shipped view table knows the views by class.
    std::shared_ptr<OmbrelUI::UIViewState> state;
    if (viewName == ReengagementRewardsView::ClassName) state = manager->ShowView<ReengagementRewardsView>();
    else if (viewName == ReengagementRewardsGateView::ClassName) state = manager->ShowView<ReengagementRewardsGateView>();
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

void RegisterReengagementComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<ReengagementRewardsView>(registry, std::string(ReengagementRewardsView::ClassName),
                                                    "VantrelModules.PuzzleGame.ReengagementRewards.ReengagementRewardsView");
    OmbrelUI::RegisterView<ReengagementRewardsGateView>(registry, std::string(ReengagementRewardsGateView::ClassName),
                                                        "VantrelModules.PuzzleGame.ReengagementRewards.ReengagementRewardsGateView");
}

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
