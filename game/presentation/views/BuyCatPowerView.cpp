/*
 * Sells one shop item for coins, or hands it out free in the tutorial form, and closes with a
 * Result. ViewLoad settles title, price and close button from the parameters; the buy button then
 * either claims at once or starts the purchase fiber, which closes the dialog when the shop
 * answers. The currency overlay is held from appearing to disappearing, and its coin button is
 * listened to only while the view has focus.
 */
#include "game/presentation/views/BuyCatPowerView.h"

#include "game/presentation/views/BoosterDialogServices.h"
#include "game/screens/widgets/buttons/ButtonPurchase.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace leveldialogs {

void BuyCatPowerView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<BuyCatPowerView>(registry, ClassName, "Ombrel.BuyCatPowerView");
}

BuyCatPowerView::BuyCatPowerView() {
    OnMessage<OmbrelUI::UIEvent>("BuyButtonPressed", [this](const OmbrelUI::UIEvent&) { BuyButtonPressed(); });
    OnMessage<OmbrelUI::UIEvent>("CloseButtonPressed", [this](const OmbrelUI::UIEvent&) { CloseButtonPressed(); });
}

void BuyCatPowerView::Awake() {
    UIView::Awake();
    namespace parts = widgets::template_parts;
    // The dialog frame has to be found first, because its own close button and title are looked up
    // beneath it.
    parts::FillIn(dialog, parts::ChildComponent<widgets::DialogFrame>(*this, "Dialog"));
    if (widgets::DialogFrame* frame = dialog.Get()) {
        parts::FillIn(frame->closeButton, parts::ChildComponent<OmbrelUI::UIButton>(*frame, "CloseButton"));
        parts::FillIn(frame->title, parts::ChildComponent<OmbrelUI::UILabel>(*frame, "Title"));
    }
    parts::FillIn(title, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Dialog/Title"));
    parts::FillIn(description, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    parts::FillIn(buyButton, parts::ChildComponent<widgets::ButtonPurchase>(*this, "BuyButton"));
    parts::Bind(*this, "BuyButton", gameObject(), "BuyButtonPressed");
    parts::Bind(*this, "Dialog/CloseButton", gameObject(), "CloseButtonPressed");
}

void BuyCatPowerView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // Ends a purchase left from an earlier load, which could otherwise close the newly loaded view
    // and would keep PurchaseRunning true.
    purchaseFiber.Terminate();
    item = OmbrelUI::ViewParameter<std::shared_ptr<const economy::ShopItem>>(parameters, 0).value_or(nullptr);
    isTutorial = OmbrelUI::ViewParameter<bool>(parameters, 1).value_or(false);
    const BoosterDialogServices& services = BoosterDialogServices::Current();
    std::shared_ptr<const economy::ShopItemMetaData> meta = item && services.shop ? services.shop->GetMetaDataForShopItem(*item) : nullptr;
    imagePath_ = std::string(kImagePrefix) + (item ? item->Type.ToString() : std::string());
    if (isTutorial) {
        buyTitle_ = Localised("Free");
        buyPrice_ = 0;
        hasCloseButton_ = false;
    } else {
        // The button text exists only on this metadata type. The cast gives null for other types
        // and for missing metadata, and the title is then empty.
        const auto* game = dynamic_cast<const economy::FWShopItemMetaData*>(meta.get());
        buyTitle_ = game ? Localised(game->BuyButtonText()) : std::string();
        buyPrice_ = item ? item->CurrencyPrice : 0;
        hasCloseButton_ = true;
    }
    if (auto* button = buyButton.Get()) {
        button->SetTitle(buyTitle_);
        button->SetPrice(buyPrice_);
    }
    if (auto* frame = dialog.Get()) frame->SetHasCloseButton(hasCloseButton_);
}

void BuyCatPowerView::ViewWillAppear() {
    currencyOverlay.Obtain(*this);
}

void BuyCatPowerView::ViewDidDisappear() {
    currencyOverlay.Release(*this);
}

void BuyCatPowerView::ViewGotFocus() {
    currencyOverlay.ListenToCoinButton([] {
        // The opener is looked up at the press, so the one set at that time is used.
        if (const auto& open = BoosterDialogServices::Current().openShop) open();
    });
}

void BuyCatPowerView::ViewLostFocus() { currencyOverlay.StopListening(); }

void BuyCatPowerView::BuyButtonPressed() {
    // One attempt per showing: a second press while buying or after the result does nothing.
    if (ClosingResult().has_value() || PurchaseRunning()) return;
    if (isTutorial) {
        // The claim is announced before Close, while the view is still open.
        if (const auto& events = BoosterDialogServices::Current().gameEvents) events->Emit(board::GameEventType::FreePowerClaimed);
        Close(Result::SuccessfullyBought);
        return;
    }
    purchaseFiber.Start(Purchase(item));
}

// The item is taken by value, so the coroutine shares its ownership while suspended, even if
// ViewLoad puts another in the member.
Fibers::Coroutine BuyCatPowerView::Purchase(std::shared_ptr<const economy::ShopItem> shopItem) {
    std::shared_ptr<economy::IShopSystemHelper> helper = BoosterDialogServices::Current().shopHelper;
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    if (helper && shopItem) {
        // The purchase animation is given the buy button's object as its context, or the view's
        // own without a button.
        engine::GameObject* context = buyButton.Get() ? buyButton->gameObject() : gameObject();
        co_yield helper->TryPurchaseWithCoinsAnimation(shopItem, shopItem->Type, result, context);
    }
    Close(result.value().Success ? Result::SuccessfullyBought : Result::FailedToBuy);
}

void BuyCatPowerView::CloseButtonPressed() {
    // The tutorial's fill can only be claimed.
    if (isTutorial) return;
    // Leaving without buying gives the same result as a failed purchase, so the opener cannot tell
    // them apart.
    Close(Result::FailedToBuy);
}

}  // namespace leveldialogs
