/*
 * Shows the booster bar's and power slots' dialogs and turns each one's closing into a result for
 * the waiting fiber. Each Show method is an ordinary function: it opens the view during the call,
 * then returns a coroutine that waits for the close and fills the result. Without a manager or
 * purchase port the state is null, and the coroutine ends with the result unset.
 */
#include "game/presentation/views/ViewBoosterDialogs.h"

#include "game/presentation/views/BoosterViews.h"
#include "game/presentation/views/BuyCatPowerView.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace leveldialogs {

namespace {
// Parameters are taken by value so that the coroutine's frame keeps the state alive while it is
// suspended.
Fibers::Coroutine WaitAndTake(std::shared_ptr<OmbrelUI::UIViewState> state, Fibers::EnumeratorResult<std::any> result) {
    if (!state) co_return;
    co_yield state->WaitForClose();
    result.Set(state->ClosingResult());
}
Fibers::Coroutine WaitForRefill(std::shared_ptr<OmbrelUI::UIViewState> state, Fibers::EnumeratorResult<std::any> result) {
    if (!state) co_return;
    co_yield state->WaitForClose();
    const std::any closing = state->ClosingResult();
    // The pointer form of any_cast gives null on another type or an empty value instead of
    // throwing. A Result of value 1 is handed on as int 1; anything else passes unchanged.
    if (const auto* refill = std::any_cast<BuyCatPowerView::Result>(&closing))
        result.Set(static_cast<int>(*refill));
    else
        result.Set(closing);
}
}  // namespace

Fibers::Coroutine ViewPowerRefillDialog::ShowBuyCatPower(std::shared_ptr<const economy::ShopItem> item, bool tutorial,
                                                         Fibers::EnumeratorResult<std::any> result) {
    std::shared_ptr<OmbrelUI::UIViewState> state;
    if (manager_) state = manager_->ShowView<BuyCatPowerView>(OmbrelUI::ViewParameters{std::move(item), tutorial});
    return WaitForRefill(std::move(state), std::move(result));
}

Fibers::Coroutine ViewBoosterDialogs::ShowConfirmUse(hud::InventoryItem item, Fibers::EnumeratorResult<std::any> result) {
    std::shared_ptr<OmbrelUI::UIViewState> state;
    if (manager_) state = manager_->ShowView<BoosterConfirmUseView>(OmbrelUI::ViewParameters{std::move(item)});
    return WaitAndTake(std::move(state), std::move(result));
}

namespace {
Fibers::Coroutine WaitForPurchase(std::shared_ptr<OmbrelUI::UIViewState> state, ViewBoosterDialogs::ShopPurchaseView purchase,
                                  Fibers::EnumeratorResult<std::any> result) {
    if (!state) co_return;
    co_yield state->WaitForClose();
    // Without a converter, or when it answers none, the result stays unset, whereas WaitAndTake
    // sets even an empty closing value.
    const std::optional<hud::BuyResult> bought = purchase.result ? purchase.result(state->ClosingResult()) : std::nullopt;
    if (bought) result.Set(*bought);
}
}  // namespace

Fibers::Coroutine ViewBoosterDialogs::ShowBuyShopItem(std::shared_ptr<const economy::ShopItem> item, bool tutorial,
                                                      Fibers::EnumeratorResult<std::any> result) {
    std::shared_ptr<OmbrelUI::UIViewState> state = purchase_.show ? purchase_.show(std::move(item), tutorial) : nullptr;
    // The port is copied into the coroutine, so the conversion after closing doesn't depend on
    // this object.
    return WaitForPurchase(std::move(state), purchase_, std::move(result));
}

}  // namespace leveldialogs
