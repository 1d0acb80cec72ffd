// The purchase button's label and its coin purchase.
#include "game/screens/widgets/buttons/ButtonPurchase.h"

#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace widgets {

// Builds the label from title and price and runs the coin purchase on a click. If the shop knows
// the identifier, ReflectState takes both values from the shop before writing the label. A
// purchase runs on its own fiber, apart from the click animation, and ends in the success handler.
void ButtonPurchase::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    AnimatedButton::DescribeFields(registry, className);
    registry.RegisterField(className, "price", &ButtonPurchase::price);
    registry.RegisterField(className, "title", &ButtonPurchase::title);
    registry.RegisterField(className, "shopItemIdentifier", &ButtonPurchase::shopItemIdentifier);
}

// "Buy" at 50 gives "Buy   50[C]"; a price of 0 or less shows the title alone.
std::string ButtonPurchase::LabelText(const std::string& title, int price) {
    if (price < 1) return title;
    return title + "   " + std::to_string(price) + "[C]";
}

void ButtonPurchase::Start() {
    // A template cannot name the label, so the button takes the one it carries.
    if (!label) label = GetComponentInChildren<OmbrelUI::UILabel>(true);
    // Only the title held at this point is translated; one set later is shown as given.
    title = Translate(title);
    ReflectState();
}

// Disabling the button ends its animations but not a purchase; that stops here, because the
// coroutine uses this object's members.
void ButtonPurchase::OnDestroy() { purchaseFiber.Terminate(); }

void ButtonPurchase::SetPrice(int value) {
    price = value;
    ReflectState();
}

void ButtonPurchase::SetTitle(const std::string& value) {
    title = value;
    ReflectState();
}

void ButtonPurchase::SetByShopItemIdentifier(const std::string& identifier, std::function<void()> successHandler) {
    shopItemIdentifier = identifier;
    purchaseSuccessHandler = std::move(successHandler);
    ReflectState();
}

void ButtonPurchase::ReflectState() {
    AnimatedButton::ReflectState();
    const WidgetServices& services = WidgetServices::Current();
    if (!shopItemIdentifier.empty() && services.shop) {
        if (auto item = services.shop->GetShopItem(shopItemIdentifier)) {
            auto data = services.shop->GetMetaDataForShopItem(*item);
            // Other kinds of metadata leave title and price as they were. When this one matches,
            // it also overwrites values given through SetTitle and SetPrice.
            if (const auto* game = dynamic_cast<const economy::FWShopItemMetaData*>(data.get())) {
                title = game->BuyButtonText();
                price = item->CurrencyPrice;
            }
        }
    }
    if (label) label->SetText(LabelText(title, price));
}

void ButtonPurchase::HandleButtonClicked(OmbrelUI::UIButton* button) {
    RunBaseClick();
    // Without a success handler the click is only animated and heard.
    if (!purchaseSuccessHandler) return;
    purchaseFiber.Start(Purchase(button ? button->gameObject() : gameObject()));
}

Fibers::Coroutine ButtonPurchase::Purchase(engine::GameObject* origin) {
    const WidgetServices& services = WidgetServices::Current();
    if (!services.shop || !services.shopHelper) co_return;
    std::shared_ptr<const economy::ShopItem> item = services.shop->GetShopItem(shopItemIdentifier);
    // An identifier the shop does not know buys nothing.
    if (!item) co_return;
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    co_yield services.shopHelper->TryPurchaseWithCoinsAnimation(item, shopItemIdentifier, result, origin);
    // Checked again because the handler may have been replaced or emptied while the animation ran;
    // the one set now is called.
    if (result.value().Success && purchaseSuccessHandler) purchaseSuccessHandler();
}

}  // namespace widgets
