/*
 * Runs one presentation as a coroutine: resolve the transaction, arm the teardown, show the view,
 * then yield its phases one after another. While the rewards land, a subscription adds each
 * arriving amount to the visual inventory. The teardown hangs on the fiber's exit, not on the last
 * phase, because a run can end before it gets there.
 */
#include "game/rewards/controller/SagaRewardController.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <stdexcept>

namespace VantrelModules::Rewards {

namespace {

void Require(const SagaRewardServices& s, const char* who) {
    if (!s.viewFactory || !s.inventory || !s.visualInventory || !s.sorter || !s.spriteAnimatorFactory || !s.resolverFactory)
        throw std::invalid_argument(std::string(who) + " needs the view factory, the inventories, the sorter, the sprite animators and the resolvers");
}

}  // namespace

void BaseRewardController::DisableViewButtons(engine::GameObject& viewObject) {
    for (OmbrelUI::UIButton* button : viewObject.GetComponentsInChildren<OmbrelUI::UIButton>(true)) {
        // A button that is already off is not remembered, or RestoreViewButtons would turn it on
        // at the end.
        if (!button->enabled()) continue;
        previouslyEnabledViewButtons.emplace_back(button);
        button->SetEnabled(false);
    }
}

void BaseRewardController::RestoreViewButtons() {
    for (const engine::Ref<OmbrelUI::UIButton>& button : previouslyEnabledViewButtons)
        if (OmbrelUI::UIButton* alive = button.Get()) alive->SetEnabled(true);
}

// The base copies the visual inventory before the services are moved, since bases are initialised
// before members.
SagaRewardController::SagaRewardController(SagaRewardServices s) : BaseRewardController(s.visualInventory), services(std::move(s)) {
    Require(services, "SagaRewardController");
}

Fibers::Coroutine SagaRewardController::GiveRewards(std::shared_ptr<SagaRewardData> rewardData) {
    // Needs a controller owned by a shared_ptr; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    return Run(shared_from_this(), std::move(rewardData));
}

Fibers::Coroutine SagaRewardController::Run(std::shared_ptr<SagaRewardController> self, std::shared_ptr<SagaRewardData> rewardData) {
    const SagaRewardServices& s = self->services;
    // A missing record counts as no transaction, so the resolver factory throws below before
    // rewardData is dereferenced.
    const std::shared_ptr<rewards::IVisualTransaction> transaction = rewardData ? rewardData->Transaction() : nullptr;
    const bool resolverPauses = transaction && s.resolverFactory->PausesFor(*transaction);
    // Before the view: an unknown kind throws here, with nothing shown.
    const std::shared_ptr<ITransactionResolver> resolver = s.resolverFactory->CreateTransactionResolver(transaction);
    Fibers::OnExitHandler teardown = [self, rewardData, resolverPauses] { self->Teardown(rewardData, resolverPauses); };
    // Registered once the resolver may have paused the counters and before the view exists, so the
    // pause is undone even when the view cannot be shown.
    co_yield Fibers::Fiber::OnExit(std::move(teardown));

    self->view = s.viewFactory->CreateSagaRewardView(*rewardData);
    self->view->Initialize(*s.spriteAnimatorFactory, *resolver, s.inventory, s.visualInventory, *s.sorter, rewardData);
    // With 10 shown, pieces of 2 and 3 move the counter to 12 and then to 15.
    self->itemAmountAnimated = self->view->OnItemAmountAnimated().Subscribe([visual = s.visualInventory](const economy::ItemAmount& arrived) {
        visual->SetVisualAmount(arrived.ItemId, visual->GetVisualAmount(arrived.ItemId) + arrived.Amount);
    });
    if (engine::GameObject* viewObject = self->view->ViewObject()) self->DisableViewButtons(*viewObject);
    co_yield self->view->PresentGift(rewardData);

    // Ends the pause the manager took before the presentation.
    if (s.coinCounter) s.coinCounter->PauseRefreshingCoins(false);
    co_yield self->view->AnimateRewardsIn();
    co_yield self->view->AnimateGiveRewards();
    co_yield Fibers::FiberHelper::Wait(0.5f);
    co_yield self->view->CloseView();
}

void SagaRewardController::Teardown(const std::shared_ptr<SagaRewardData>& rewardData, bool resolverPaused) {
    // Arrivals are cut off first, so a late piece cannot change the counters once they are
    // released.
    if (view) itemAmountAnimated = {};
    if (resolverPaused) visualInventory->UnpauseUpdates();
    // An inventory transaction's own pause; one that took none releases nothing.
    if (auto* transaction = dynamic_cast<rewards::InventoryItemTransaction*>(rewardData->Transaction().get())) transaction->ReleasePause();
    RestoreViewButtons();
}

SagaRewardControllerFactory::SagaRewardControllerFactory(SagaRewardServices s) : services(std::move(s)) {
    Require(services, "SagaRewardControllerFactory");
}

std::shared_ptr<ISagaRewardController<SagaRewardData>> SagaRewardControllerFactory::CreateBasicRewardController() {
    // A new controller each time, as one holds the view and the buttons of a single presentation.
    return std::make_shared<SagaRewardController>(services);
}

}  // namespace VantrelModules::Rewards
