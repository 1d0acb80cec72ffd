// BuyCatPowerView: buys a power cat's instant fill for coins or, in the tutorial form, gives it
// for free. Parameters: [0] the fill's shop item (a shared_ptr<const ShopItem>), [1] optionally
// the tutorial flag (false). Closes with a BuyCatPowerView::Result.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/presentation/views/HeldCurrencyOverlay.h"
#include "services/economy/ports/IShopManager.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}
namespace widgets {
class ButtonPurchase;
class DialogFrame;
}  // namespace widgets

namespace leveldialogs {

class BuyCatPowerView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "BuyCatPowerView";
    static constexpr const char* kImagePrefix = "Graphics/PowerCats/ui_feed_";
    static void Describe(engine::ComponentRegistry& registry);

    enum class Result : int { SuccessfullyBought = 0, FailedToBuy = 1 };

    // Template parts; each may be absent.
    engine::Ref<widgets::ButtonPurchase> buyButton;
    engine::Ref<widgets::DialogFrame> dialog;
    engine::Ref<OmbrelUI::UILabel> title;
    engine::Ref<OmbrelUI::UILabel> description;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

    BuyCatPowerView();

    // The buttons' handlers.
    void BuyButtonPressed();
    void CloseButtonPressed();

    bool IsTutorial() const { return isTutorial; }
    const std::string& BuyTitle() const { return buyTitle_; }
    int BuyPrice() const { return buyPrice_; }
    bool HasCloseButton() const { return hasCloseButton_; }
    // The texture resource the picture loads.
    const std::string& ImagePath() const { return imagePath_; }
    bool PurchaseRunning() const { return !purchaseFiber.IsTerminated(); }

protected:
    // A template fills what it was not given by name: "Dialog" (its "Title" and "CloseButton",
    // bound to CloseButtonPressed), "Description", and "BuyButton", bound to BuyButtonPressed.
    void Awake() override;

private:
    [[nodiscard]] Fibers::Coroutine Purchase(std::shared_ptr<const economy::ShopItem> item);

    std::shared_ptr<const economy::ShopItem> item;
    bool isTutorial = false;
    std::string buyTitle_, imagePath_;
    int buyPrice_ = 0;
    bool hasCloseButton_ = true;
    HeldCurrencyOverlay currencyOverlay;
    Fibers::Fiber purchaseFiber{Fibers::FiberBucket::Update};
};

}  // namespace leveldialogs
