/*
 * Turns a catalogue item into a purchase, runs it through the shop and, after a success, plays the
 * coins' flight on the screen that asked. The public calls are plain functions that check the item
 * first and return either the buying coroutine or one that only reports failure. Buying waits for
 * the shop's result before it starts the animation, which switches input off and restores it
 * through an exit handler. The coroutines are static and hold what they need themselves, so they
 * do not depend on the helper staying alive.
 */
#include "game/store/shop/ShopSystemHelper.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/console/StackTrace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <stdexcept>

namespace VantrelModules::Shop {

ShopSystemHelper::ShopSystemHelper(std::shared_ptr<economy::IShopManager> shopManager, std::shared_ptr<Purchasing::IShop> shop,
                                   std::shared_ptr<Analytics::IAnalytics> analytics)
    : shopManager_(std::move(shopManager)), shop_(std::move(shop)), analytics_(std::move(analytics)) {
    if (!shopManager_ || !shop_) throw std::invalid_argument("ShopSystemHelper needs the shop manager and the shop");
}

std::shared_ptr<const Purchasing::Purchase> ShopSystemHelper::ConstructPurchaseFromShopItem(const economy::ShopItem& item) {
    std::vector<Purchasing::GameItem> rewards;
    rewards.reserve(item.Rewards.size());
    for (const game::ItemAmount& reward : item.Rewards) rewards.push_back(Purchasing::GameItem{"Inventory", reward.ItemId, reward.Amount});
    // The order decides the kind: an item with both an in-app identifier and a coin price of 100
    // becomes a real-money purchase. Without the identifier, a price of 0 is free and a price of 1
    // already costs coins.
    if (!item.IAPIdentifier.empty()) return std::make_shared<Purchasing::IAPPurchase>(std::move(rewards), item.PartialIAPIdentifier());
    if (item.CurrencyPrice < 1) return std::make_shared<Purchasing::FreePurchase>(std::move(rewards));
    return std::make_shared<Purchasing::CoinPurchase>(std::move(rewards), item.CurrencyPrice);
}

// A coroutine even though it never waits, so callers can yield a refused purchase just like a real
// one.
Fibers::Coroutine ShopSystemHelper::Fail(Fibers::EnumeratorResult<economy::PurchaseResult> result) {
    result.Set(economy::PurchaseResult{false});
    co_return;
}

Fibers::Coroutine ShopSystemHelper::Buy(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<const economy::ShopItem> item,
                                        std::string analyticsTag, Fibers::EnumeratorResult<economy::PurchaseResult> result,
                                        engine::GameObject* context) {
    // Held from the call on: the context may go while the purchase runs.
    engine::Ref<engine::GameObject> sender(context);
    // The result is passed as a copy, not moved, because its value is read on the next line once
    // the shop has finished.
    co_yield shop->Purchase(ConstructPurchaseFromShopItem(*item), std::move(analyticsTag), result);
    // The sender is empty when no context was given or it was destroyed during the purchase; the
    // purchase still counts and only the animation is skipped.
    if (result.value().Success && sender) co_yield AnimateCoinsSpent(item->CurrencyPrice, sender.Get());
}

Fibers::Coroutine ShopSystemHelper::TryPurchase(std::shared_ptr<const economy::ShopItem> item, std::string analyticsTag,
                                                Fibers::EnumeratorResult<economy::PurchaseResult> result) {
    // The null context is what leaves the animation out; a missing item is still caught by the
    // call this forwards to.
    return TryPurchaseWithCoinsAnimation(std::move(item), std::move(analyticsTag), std::move(result), nullptr);
}

Fibers::Coroutine ShopSystemHelper::TryPurchaseWithCoinsAnimation(std::shared_ptr<const economy::ShopItem> item, std::string analyticsTag,
                                                                 Fibers::EnumeratorResult<economy::PurchaseResult> result,
                                                                 engine::GameObject* context) {
    if (!item) return Fail(std::move(result));
    return Buy(shop_, std::move(item), std::move(analyticsTag), std::move(result), context);
}

Fibers::Coroutine ShopSystemHelper::TryPurchaseWithCoinsAnimation(const economy::ShopItemIdentifier& identifier, std::string analyticsTag,
                                                                 Fibers::EnumeratorResult<economy::PurchaseResult> result,
                                                                 engine::GameObject* context) {
    // Looked up when the call is made, not when the coroutine runs, so the item bought is the one
    // the catalogue held at that moment. A missing identifier is likewise logged at once, and only
    // if analytics was given.
    std::shared_ptr<const economy::ShopItem> item = shopManager_->GetShopItem(identifier);
    if (!item) {
        if (analytics_)
            analytics_->LogEvent(Analytics::ClientErrorEvent(std::string(kMissingItemError), engine::CaptureStackTrace(), std::nullopt,
                                                             identifier.ToString(), analyticsTag));
        return Fail(std::move(result));
    }
    return Buy(shop_, std::move(item), std::move(analyticsTag), std::move(result), context);
}

Fibers::Coroutine ShopSystemHelper::AnimateCoinsSpent(int price, engine::GameObject* context) {
    if (!context || price < 1) co_return;
    engine::Ref<engine::GameObject> sender(context);
    OmbrelUI::UIView* view = context->GetComponent<OmbrelUI::UIView>();
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    widgets::CurrencyOverlay* found = nullptr;
    // A context that is itself a view may obtain an overlay for it; any other context makes do
    // with one that can already be found. With no manager or overlay, no coins fly, yet both waits
    // below still run with input off.
    if (manager) found = view ? manager->ObtainOverlay<widgets::CurrencyOverlay>(*view) : manager->FindOverlay<widgets::CurrencyOverlay>();
    engine::Ref<widgets::CurrencyOverlay> overlay(found);
    engine::Ref<widgets::CoinsButton> counter(found ? found->coinButton.Get() : nullptr);

    // The counter is held from the start: the coins were taken in this same step, and it shows the
    // new amount only once the coins have flown. Input and the counter come back however this ends.
    OmbrelUI::UICamera::DisableInput();
    if (counter) counter->PauseRefreshingCoins(true);
    // Captures the counter by value as a checked reference, since the handler can run after the
    // overlay is gone. Input is enabled again whether or not a counter was there, matching the
    // unconditional switch-off above.
    Fibers::OnExitHandler restore = [counter] {
        if (counter) counter->PauseRefreshingCoins(false);
        OmbrelUI::UICamera::EnableInput();
    };
    // Must be registered before the first wait: from there on the fiber can end early, and without
    // the handler input would stay off.
    co_yield Fibers::Fiber::OnExit(std::move(restore));

    co_yield Fibers::FiberHelper::Wait(kWaitBeforeCoins);
    // The position is read from the sender just below, so it has to be checked again after the
    // wait; returning here still runs the exit handler.
    if (!sender) co_return;
    if (overlay && overlay->coinAnimator)
        overlay->coinAnimator->UseCoins(sender->transform()->position(), price < 2 ? 1 : 5, kCoinsFlight);
    // Outlasts the flight, 0.6 against 0.5, so the counter refreshes after the coins' flight time
    // is over. Together with the first wait, input is off for about 1.0.
    co_yield Fibers::FiberHelper::Wait(kWaitForCoins);
}

std::shared_ptr<VantrelModules::Foundation::ISystem> ShopClientSystemBuilder::Build() {
    auto system = std::make_shared<ShopClientSystem>();
    // The constructor does the checking: a null catalogue or shop throws here, while null
    // analytics only silences the missing-item event.
    system->shopSystemHelper = std::make_shared<ShopSystemHelper>(shopManager_, shop_, analytics_);
    return system;
}

void ShopClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<ShopSystemHelper>().Implements<economy::IShopSystemHelper>();
    registry.Class<ShopClientSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("shopSystemHelper", &ShopClientSystem::shopSystemHelper);
    VantrelModules::Foundation::RegisterSystemBuilder<ShopClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<economy::IShopManager>, std::shared_ptr<Purchasing::IShop>, std::shared_ptr<Analytics::IAnalytics>>();
}

}  // namespace VantrelModules::Shop
