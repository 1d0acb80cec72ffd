/*
 * Runs the booster popup from load to payout. ViewLoad takes the parameters, fills in the parts,
 * then sets the title and grid; ViewDidAppear switches the celebration on; the continue button's
 * message starts RewardFlow on the fiber pool, which closes the view, plays the grid animation and
 * finally calls the completion callback.
 */
#include "game/boot/views/BoosterUnlockedView.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "game/presentation/level/hud/BoosterPorts.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <any>

namespace Fablewick {

namespace parts = widgets::template_parts;

namespace {

// Falls back to the item's id both when no booster inventory is registered and when it has no
// metadata for the item.
std::string BoosterTitle(const economy::InventoryItem& item) {
    const auto boosters = VantrelModules::Foundation::ManagerRepository::TryGet<hud::IBoosterInventory>();
    const std::optional<hud::BoosterMetaData> metaData = boosters ? boosters->GetBoosterMetaData(item) : std::nullopt;
    return metaData ? metaData->title : item.value;
}

// Every "{0}" of the translated format, as the runtime's composite formatting does.
std::string Formatted(std::string format, const std::string& argument) {
    // The search resumes after the inserted text, so an argument that itself holds "{0}" is not
    // expanded again and the loop ends. With "{0}!" and "Bomb", the match at 0 is replaced, the
    // search goes on from 4 and finds nothing, giving "Bomb!".
    for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + argument.size()))
        format.replace(at, 3, argument);
    return format;
}

}  // namespace

BoosterUnlockedView::BoosterUnlockedView() {
    OnMessage<OmbrelUI::UIEvent>("ContinueClicked", [this](const OmbrelUI::UIEvent&) { ContinueClicked(); });
}

void BoosterUnlockedView::FillInParts() {
    RewardGridViewBase::FillInParts();
    parts::FillIn(celebrationState, parts::Child(*this, "CelebrationState"));
    parts::FillIn(title, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    parts::Bind(*this, "ContinueButton", gameObject(), "ContinueClicked");
}

void BoosterUnlockedView::ViewLoad(const OmbrelUI::ViewParameters& viewParameters) {
    // The pointer form of any_cast gives null for a value of another type instead of throwing.
    const auto* given = viewParameters.empty() ? nullptr : std::any_cast<BoosterUnlockedViewParameters>(&viewParameters[0]);
    parameters = given ? *given : BoosterUnlockedViewParameters{};
    // Reset at each load, so a view object that is loaded again accepts a new click.
    continueIsClicked = false;
    FillInParts();
    if (engine::GameObject* celebration = celebrationState.Get()) celebration->SetActive(false);
    parts::SetText(title, Formatted(VantrelModules::Localization::L::Get("{0}!"), BoosterTitle(parameters.itemUnlocked)));
    InitializeGrid(parameters.rewards);
}

void BoosterUnlockedView::ViewDidAppear() {
    if (engine::GameObject* celebration = celebrationState.Get()) celebration->SetActive(true);
}

void BoosterUnlockedView::ContinueClicked() {
    if (continueIsClicked) return;
    continueIsClicked = true;
    // The callback is passed by value, so the coroutine owns its copy and does not depend on the
    // view's parameters.
    Fibers::FiberCtrl::Pool().Run(RewardFlow(engine::Ref<BoosterUnlockedView>(this), parameters.Completed));
}

Fibers::Coroutine BoosterUnlockedView::RewardFlow(engine::Ref<BoosterUnlockedView> view, std::function<void()> completed) {
    if (BoosterUnlockedView* shown = view.Get()) {
        shown->Close(0);
        // Made while the view is surely there; the animation holds the grid by handle itself.
        Fibers::Coroutine animation = shown->AnimateGrid(true, true);
        co_yield std::move(animation);
    }
    if (completed) completed();
}

}  // namespace Fablewick
