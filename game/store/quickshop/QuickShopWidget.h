// The quick shop's components: the widget a screen embeds (price label, purchase button, an
// optional extension on the same object) and the shop button that opens the full shop.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/store/quickshop/QuickShop.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIButton;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::QuickShop {

class QuickShopWidget : public engine::Behaviour, public IQuickShopWidget {
public:
    static constexpr std::string_view ClassName = "QuickShopWidget";
    static void Describe(engine::ComponentRegistry& registry);

    // Template parts; either may be absent ("PurchaseButton" and its "Price" below the widget).
    engine::Ref<OmbrelUI::UILabel> priceLabel;
    engine::Ref<OmbrelUI::UIButton> purchaseButton;

    engine::EventView<std::shared_ptr<const IQuickShopData>> OnPurchaseButtonClicked() override { return purchaseClicked_; }
    engine::EventView<> OnDisabled() override { return disabled_; }
    void Initialize(std::shared_ptr<const IQuickShopData> data) override;
    void SetPrice(const std::string& price) override;
    void Disable() override;

    // The purchase button's tap; nothing before Initialize.
    void PurchaseButtonClicked();
    const std::string& Price() const { return price_; }
    const std::shared_ptr<const IQuickShopData>& Data() const { return data_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::shared_ptr<const IQuickShopData> data_;
    std::string price_;
    engine::Event<std::shared_ptr<const IQuickShopData>> purchaseClicked_;
    engine::Event<> disabled_;
    engine::Subscription buttonClick_;
};

// A tap opens the full shop through the installed runner.
class ShopButton : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ShopButton";
    static void Describe(engine::ComponentRegistry& registry);
    void ButtonClicked() { ShopButtonController::ButtonClicked(); }

protected:
    void Awake() override;

private:
    engine::Subscription buttonClick_;
};

}  // namespace VantrelModules::QuickShop
