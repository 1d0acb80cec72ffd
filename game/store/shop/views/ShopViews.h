// The shop screen (coin packs for real money and a rewarded video for free coins), its coin-pack
// cell, the buy-item view that sells one catalogue item for coins, and the coin purchase provider
// that opens the shop screen when a coin purchase lacks coins.
//
// ShopView parameters: [0] the coins needed (0 from a coin counter). It closes by itself once the
// player holds them (when at least 1); its result is always 0.
// BuyShopItemView parameters: [0] the shop item (shared_ptr<const ShopItem>), [1] optionally the
// tutorial flag (false). Closes with a BuyShopItemView::Result.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/presentation/views/HeldCurrencyOverlay.h"
#include "game/store/purchasing/coins/CoinPurchasing.h"
#include "services/economy/ports/IShopManager.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
class UIElement;
class IUIViewManager;
}  // namespace OmbrelUI
namespace widgets {
class ButtonPurchase;
class ButtonWithSpinner;
}  // namespace widgets

namespace storeviews {

class ShopViewItem : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ShopViewItem";
    static constexpr std::string_view kTemplate = "Shop/ShopViewItem";
    static void Describe(engine::ComponentRegistry& registry);

    // Template parts, each optional (found by name below the cell when unset).
    engine::Ref<OmbrelUI::UILabel> amountLabel, priceLabel, savingTitle, savingAmount, unlimitedLivesLabel;
    engine::Ref<engine::GameObject> coinPicture, bestOfferSticker, mostPopularSticker, unlimitedLivesBanner;

    void Initialize(std::shared_ptr<const economy::ShopItem> item, bool bestOffer);
    void ShowMostPopularSticker();
    // The cell's tap.
    void Clicked() { onClick_.Invoke(this); }
    engine::EventView<ShopViewItem*> OnClick() { return onClick_; }

    const std::shared_ptr<const economy::ShopItem>& Item() const { return item_; }
    struct Shown {
        std::string amount, price, savingAmount, unlimitedLives, picture;
        bool saving = false, bestOffer = false, mostPopular = false, unlimitedBanner = false;
    };
    const Shown& Display() const { return shown_; }

protected:
    void Awake() override;

private:
    void Reflect();
    std::shared_ptr<const economy::ShopItem> item_;
    Shown shown_;
    engine::Event<ShopViewItem*> onClick_;
    engine::Subscription click_;
};

class ShopView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "ShopView";
    static constexpr std::string_view kVideoPlacement = "Shop";
    static constexpr std::string_view kVideoCause = "shopViewVideoAd";
    static constexpr float kWaitAfterGift = 0.3f;
    static void Describe(engine::ComponentRegistry& registry);

    // Template parts, each optional.
    engine::Ref<widgets::ButtonWithSpinner> watchAdButton;
    engine::Ref<engine::GameObject> removeAdsLabel;
    engine::Ref<OmbrelUI::UIElement> grid;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

    void CloseButtonClicked();
    void WatchAdClicked();
    // A coin pack's tap: each tap buys on a fiber of its own.
    void PackClicked(ShopViewItem* cell);

    int CoinsNeeded() const { return coinsNeeded_; }
    const std::vector<engine::Ref<ShopViewItem>>& Cells() const { return cells_; }
    bool RemoveAdsShown() const { return removeAdsShown_; }
    bool WatchAdEnabled() const { return watchAdEnabled_; }
    bool WatchAdSpinning() const { return watchAdSpinning_; }
    const std::string& WatchAdLoadingTitle() const { return loadingTitle_; }
    bool Buying() const;

protected:
    void Awake() override;

private:
    void BuildList();
    void CheckNeededCoins();
    void SetWatchAd(bool enabled, bool spinning, const std::string& loadingTitle);
    void RequestVideo();
    [[nodiscard]] Fibers::Coroutine WaitForVideo();
    [[nodiscard]] Fibers::Coroutine ShowVideo();
    [[nodiscard]] Fibers::Coroutine Purchase(std::shared_ptr<const economy::ShopItem> item);
    [[nodiscard]] Fibers::Coroutine AnimateCoins(int coins, engine::Vector3 from);

    int coinsNeeded_ = 0;
    bool listBuilt_ = false;
    bool closing_ = false;
    bool removeAdsShown_ = false;
    bool watchAdEnabled_ = false;
    bool watchAdSpinning_ = false;
    std::string loadingTitle_;
    std::vector<engine::Ref<ShopViewItem>> cells_;
    std::vector<engine::Subscription> cellClicks_, buttons_;
    leveldialogs::HeldCurrencyOverlay currencyOverlay;
    Fibers::Fiber coinsFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber waitVideoFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber showVideoFiber{Fibers::FiberBucket::Update};
    std::vector<std::unique_ptr<Fibers::Fiber>> purchaseFibers;
};

class BuyShopItemView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "BuyShopItemView";
    static void Describe(engine::ComponentRegistry& registry);

    enum class Result : int { SuccessfullyBought = 0, FailedToBuy = 1 };

    engine::Ref<widgets::ButtonPurchase> buyButton;
    engine::Ref<OmbrelUI::UILabel> title, description, quantity;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

    void BuyButtonPressed();
    void CloseButtonPressed();

    const std::string& QuantityText() const { return quantityText_; }
    const std::string& BuyTitle() const { return buyTitle_; }
    int BuyPrice() const { return buyPrice_; }
    const std::string& IconSpriteName() const { return icon_; }
    // The catalogue item on sale; none before the view loaded.
    const std::shared_ptr<const economy::ShopItem>& Item() const { return item_; }

protected:
    void Awake() override;

private:
    [[nodiscard]] Fibers::Coroutine Purchase(std::shared_ptr<const economy::ShopItem> item);

    std::shared_ptr<const economy::ShopItem> item_;
    bool tutorial_ = false;
    std::string quantityText_, buyTitle_, icon_;
    std::vector<engine::Subscription> buttons_;
    int buyPrice_ = 0;
    leveldialogs::HeldCurrencyOverlay currencyOverlay;
    Fibers::Fiber purchaseFiber{Fibers::FiberBucket::Update};
};

// The coin purchase's hook when coins lack: the shop screen with the coin price as the coins
// needed, waited for until it closes (at once without a view manager). ShopScreenShown is raised
// as the screen opens.
class CoinPurchaseProvider final : public VantrelModules::Purchasing::ICoinPurchaseProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Economy.CoinPurchaseProvider";
    // Without a manager, the run's (UIViewManager::Instance()) at each call.
    explicit CoinPurchaseProvider(OmbrelUI::IUIViewManager* manager = nullptr) : manager_(manager) {}
    Fibers::Coroutine TryGetMoreCoins(std::shared_ptr<const VantrelModules::Purchasing::CoinPurchase> purchase) override;

    // The coin price of the last purchase that asked; 0 before any.
    int CoinsNeeded() const { return coinsNeeded_; }
    // The coins needed, once per shop screen shown.
    const std::vector<int>& ScreensShown() const { return screensShown_; }
    engine::EventView<int> ShopScreenShown() { return shown_; }

private:
    OmbrelUI::IUIViewManager* manager_;
    int coinsNeeded_ = 0;
    std::vector<int> screensShown_;
    engine::Event<int> shown_;
};

// The shop screen's and buy-item view's components.
void RegisterShopViews(engine::ComponentRegistry& registry);

}  // namespace storeviews
