/*
 * Drives the quick shop's widget and the button that opens the full shop. Awake finds the parts
 * and subscribes to the taps, Initialize supplies the data and passes it on to the extensions, and
 * a tap then raises an event that carries this data. Whoever listens to the event handles the
 * purchase; the widget does not buy anything itself.
 */
#include "game/store/quickshop/QuickShopWidget.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::QuickShop {

void QuickShopWidget::Describe(engine::ComponentRegistry& registry) { registry.Register<QuickShopWidget>(std::string(ClassName)); }

void QuickShopWidget::Awake() {
    if (!priceLabel)
        if (engine::Transform* found = transform()->Find("PurchaseButton/Price")) priceLabel = found->gameObject()->GetComponent<OmbrelUI::UILabel>();
    if (!purchaseButton)
        if (engine::Transform* found = transform()->Find("PurchaseButton")) purchaseButton = found->gameObject()->GetComponent<OmbrelUI::UIButton>();
    // The handler captures a raw this, so its subscription is kept in a member of the same object.
    if (OmbrelUI::UIButton* button = purchaseButton.Get())
        buttonClick_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { PurchaseButtonClicked(); });
}

// Null data clears the old data, which makes taps do nothing, and the extensions are not called.
void QuickShopWidget::Initialize(std::shared_ptr<const IQuickShopData> data) {
    data_ = std::move(data);
    if (!data_) return;
    for (IQuickShopWidgetExtension* extension : gameObject()->GetComponents<IQuickShopWidgetExtension>()) extension->Initialize(*data_);
}

// The price is stored even without a label, so Price() still returns it.
void QuickShopWidget::SetPrice(const std::string& price) {
    price_ = price;
    if (OmbrelUI::UILabel* label = priceLabel.Get()) label->SetText(price);
}

void QuickShopWidget::Disable() { gameObject()->SetActive(false); }

void QuickShopWidget::PurchaseButtonClicked() {
    if (data_) purchaseClicked_.Invoke(data_);
}

void QuickShopWidget::OnDisable() { disabled_.Invoke(); }

void ShopButton::Describe(engine::ComponentRegistry& registry) { registry.Register<ShopButton>(std::string(ClassName)); }

void ShopButton::Awake() {
    if (auto* button = gameObject()->GetComponent<OmbrelUI::UIButton>())
        buttonClick_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { ButtonClicked(); });
}

}  // namespace VantrelModules::QuickShop
