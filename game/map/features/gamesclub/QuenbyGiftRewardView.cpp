/*
 * Shows a list of rewards in a grid and plays their claim animation once. GiftViewOnScreen opens
 * the view with the rewards as its first parameter and waits for it to close; ViewLoad fills the
 * grid from them. A tap on the button sends "Claim", which starts a fiber that Update steps and
 * that closes the view at its end.
 */
#include "game/map/features/gamesclub/QuenbyGiftRewardView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::QuenbyGamesClub {

namespace parts = widgets::template_parts;

QuenbyGiftRewardView::QuenbyGiftRewardView() {
    OnMessage<OmbrelUI::UIEvent>("Claim", [this](const OmbrelUI::UIEvent&) { Claim(); });
}

// Terminated explicitly so that the fiber's exit handler runs and input comes back if the view
// dies during the animation.
QuenbyGiftRewardView::~QuenbyGiftRewardView() { animFiber.Terminate(); }

void QuenbyGiftRewardView::FillInParts() {
    RewardGridViewBase::FillInParts();
    parts::FillIn(ClaimButton, parts::ChildComponent<OmbrelUI::UIButton>(*this, "ClaimButton"));
    parts::Bind(*this, "ClaimButton", gameObject(), "Claim");
}

void QuenbyGiftRewardView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // The pointer form of any_cast yields null for another type instead of throwing, so a wrong
    // parameter falls through to the empty list below.
    const auto* given = parameters.empty() ? nullptr : std::any_cast<std::vector<economy::ItemAmount>>(&parameters[0]);
    FillInParts();
    if (ClaimButton) ClaimButton->gameObject()->SetActive(true);
    InitializeGrid(given ? *given : std::vector<economy::ItemAmount>{});
}

void QuenbyGiftRewardView::Claim() {
    if (claimed) return;
    // Set before the fiber starts, so a second tap returns above and cannot restart the animation.
    claimed = true;
    animFiber.Start(ClaimRewards());
}

Fibers::Coroutine QuenbyGiftRewardView::ClaimRewards() {
    OmbrelUI::UICamera::DisableInput();
    Fibers::OnExitHandler inputBack = [] { OmbrelUI::UICamera::EnableInput(); };
    // Handed over before the first wait, so ending the fiber at any later point enables input
    // again.
    co_yield Fibers::OnExit(std::move(inputBack));
    if (ClaimButton) ClaimButton->gameObject()->SetActive(false);
    auto animation = AnimateGrid(false, true);
    co_yield std::move(animation);
    Close(1);
}

void QuenbyGiftRewardView::Update() {
    if (!animFiber.IsTerminated()) animFiber.Step();
}

// A disabled view gets no more updates, so the fiber would stall with input still off; terminating
// it runs the exit handler.
void QuenbyGiftRewardView::OnDisable() { animFiber.Terminate(); }

Fibers::Coroutine GiftViewOnScreen::ShowAndWait(std::vector<economy::ItemAmount> rewards) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    // Ending early just skips the display: the popup's gift fiber has granted the rewards before
    // it asks for the view.
    if (!manager) co_return;
    auto state = manager->ShowView<QuenbyGiftRewardView>(OmbrelUI::ViewParameters{std::any(std::move(rewards))});
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

void RegisterGamesClubComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<QuenbyGiftRewardView>(registry, std::string(QuenbyGiftRewardView::ClassName),
                                                 "Vantrel.QuenbyGamesClub.QuenbyGiftRewardView");
}

}  // namespace VantrelModules::QuenbyGamesClub
