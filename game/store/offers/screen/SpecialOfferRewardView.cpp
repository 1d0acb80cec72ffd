/*
 * Shows bought rewards through the view's extension, which animates them and then closes the view.
 * The view only forwards the list; the extension looks up its grid in Awake, fills it in
 * Initialize and runs one fiber whose exit handler does the closing.
 */
#include "game/store/offers/screen/SpecialOfferRewardView.h"

#include <any>

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::SpecialOffers {

namespace tp = widgets::template_parts;

void SpecialOfferRewardView::Initialize(const std::vector<Common::ItemAmount>& rewards) {
    if (ISpecialOfferRewardViewExtention* extension = Extension()) extension->Initialize(rewards);
}

SpecialOfferRewardViewExtension::~SpecialOfferRewardViewExtension() { fiber.Terminate(); }

void SpecialOfferRewardViewExtension::Awake() {
    tp::FillIn(rewardGrid, tp::ChildComponent<rewards::SagaRewardGrid>(*this, "RewardGrid"));
    if (rewardGrid && !rewardGrid->itemArea) rewardGrid->itemArea = tp::ChildComponent<OmbrelUI::UIGridLayout>(*this, "RewardGrid/ItemArea");
}

void SpecialOfferRewardViewExtension::OnDestroy() { fiber.Terminate(); }

void SpecialOfferRewardViewExtension::Initialize(const std::vector<Common::ItemAmount>& rewards) {
    if (rewardGrid) rewardGrid->Initialize(rewards, true);
    // Started even without a grid, so the view still closes after the wait.
    fiber.Start(AnimateAndClose(engine::Ref<SpecialOfferRewardViewExtension>(this)));
}

Fibers::Coroutine SpecialOfferRewardViewExtension::AnimateAndClose(engine::Ref<SpecialOfferRewardViewExtension> self) {
    engine::Ref<OmbrelUI::UIView> view(self->gameObject()->GetComponent<OmbrelUI::UIView>());
    // Holds the view rather than the extension, which may be gone when the handler runs; a view
    // already closing is not closed twice.
    Fibers::OnExitHandler close = [view] {
        if (OmbrelUI::UIView* shown = view.Get(); shown && !shown->IsClosing()) shown->Close(std::any(0));
    };
    // Registered before the first wait, so that ending the fiber during the wait still closes the
    // view.
    co_yield Fibers::OnExit(std::move(close));
    co_yield Fibers::FiberHelper::Wait(kWaitBeforeAnimation);
    // The component or its grid may have been destroyed during the 0.75 seconds.
    if (!self || !self->rewardGrid) co_return;
    Fibers::Coroutine flight = self->rewardGrid->Animate(false, false);
    co_yield std::move(flight);
}

void RegisterSpecialOfferRewardView(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<SpecialOfferRewardView>(registry, SpecialOfferRewardView::ClassName, "Fablewick.SpecialOfferRewardView");
    registry.Register<SpecialOfferRewardViewExtension>(SpecialOfferRewardViewExtension::ClassName);
}

}  // namespace VantrelModules::SpecialOffers
