/*
 * Runs the two selling screens and the provider that opens the shop when coins run short. The shop
 * fills its grid once with coin-pack cells; a tap on a cell starts a purchase fiber, and the video
 * button starts another that grants the configured rewards. Both paths end in a check that closes
 * the shop once the inventory holds the coins asked for. The buy-item view sells a single item and
 * closes with a result. Services are read from StoreViewServices::Current(), so they must be set
 * before a view loads, and most missing parts or ports are skipped.
 */
#include "game/store/shop/views/ShopViews.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/buttons/ButtonPurchase.h"
#include "game/screens/widgets/buttons/ButtonWithSpinner.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/store/shop/ShopConfig.h"
#include "game/store/shop/ShopManager.h"
#include "game/store/shop/views/ShopPackRewards.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "core/game/LivesConfig.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <algorithm>

namespace storeviews {

namespace tp = widgets::template_parts;

namespace {

// Null both when no getter is set and when the getter has no section, so callers test the pointer
// before they read a switch from it.
std::shared_ptr<VantrelModules::Shop::ShopConfig> ShopSection() {
    const StoreViewServices& services = StoreViewServices::Current();
    return services.shopConfig ? services.shopConfig->Get() : nullptr;
}

// An object that is not there is skipped, which lets a template leave out any of these parts.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void ShopViewItem::Describe(engine::ComponentRegistry& registry) { registry.Register<ShopViewItem>(std::string(ClassName)); }

// Only unset references are looked up, so a part assigned beforehand keeps its assignment. The
// paths are relative to the cell: the duration label sits inside the "UnlimitedLives" banner and
// is hidden along with it.
void ShopViewItem::Awake() {
    if (!amountLabel) amountLabel = tp::ChildComponent<OmbrelUI::UILabel>(*this, "Amount");
    if (!priceLabel) priceLabel = tp::ChildComponent<OmbrelUI::UILabel>(*this, "Price");
    if (!savingTitle) savingTitle = tp::ChildComponent<OmbrelUI::UILabel>(*this, "SavingTitle");
    if (!savingAmount) savingAmount = tp::ChildComponent<OmbrelUI::UILabel>(*this, "SavingAmount");
    if (!unlimitedLivesLabel) unlimitedLivesLabel = tp::ChildComponent<OmbrelUI::UILabel>(*this, "UnlimitedLives/Duration");
    if (!coinPicture) coinPicture = tp::Child(*this, "Coins");
    if (!bestOfferSticker) bestOfferSticker = tp::Child(*this, "BestOffer");
    if (!mostPopularSticker) mostPopularSticker = tp::Child(*this, "MostPopular");
    if (!unlimitedLivesBanner) unlimitedLivesBanner = tp::Child(*this, "UnlimitedLives");
    if (auto* button = gameObject()->GetComponent<OmbrelUI::UIButton>()) click_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Clicked(); });
}

// Rebuilds the whole display state from the item and then pushes it to the parts. The reset also
// clears the most-popular flag, so ShowMostPopularSticker has to be called after this, as
// BuildList does. A null item leaves a cell with empty texts and no stickers.
void ShopViewItem::Initialize(std::shared_ptr<const economy::ShopItem> item, bool bestOffer) {
    item_ = std::move(item);
    shown_ = Shown{};
    if (!item_) return Reflect();
    const StoreViewServices& services = StoreViewServices::Current();
    const std::shared_ptr<VantrelModules::Shop::ShopConfig> config = ShopSection();
    // A substring search, so one CustomTag can carry several tags at once.
    const bool tagged = item_->CustomTag.find(economy::ShopInventoryTag::UnlimitedLives) != std::string::npos;
    shown_.unlimitedBanner = tagged && config && config->ShowInfiniteLifeRibbon;
    // Whole hours, rounded down: 7200 seconds show as "2h" and 5400 as "1h". The text is set for
    // untagged items too; the hidden banner keeps it out of sight.
    shown_.unlimitedLives = std::to_string(services.UnlimitedLivesSeconds() / 3600 % 24) + "h";
    shown_.bestOffer = config && config->ShowBestOfferSticker;
    shown_.amount = std::to_string(item_->CoinAmount());
    shown_.price = VantrelModules::Shop::ShopItemProducts::FormattedPricePreferIAP(*item_, services.products.get());
    if (services.shop)
        if (const auto meta = services.shop->GetMetaDataForShopItem(*item_)) shown_.picture = meta->imageSpriteName;
    // For a pack in this list CurrencyPrice is shown as the percentage saved: 25 gives "25%". Only
    // in this case does the bestOffer argument count; below 1 the sticker follows the config
    // switch alone.
    if (item_->CurrencyPrice >= 1) {
        shown_.saving = config && config->ShowSaveAmountText;
        shown_.savingAmount = std::to_string(item_->CurrencyPrice) + "%";
        shown_.bestOffer = bestOffer && config && config->ShowBestOfferSticker;
    }
    Reflect();
}

// Stores the flag as well as showing the sticker, so a later Reflect does not hide it again.
void ShopViewItem::ShowMostPopularSticker() {
    shown_.mostPopular = true;
    SetShown(mostPopularSticker, true);
}

// The one place that copies the display state to the template. It sets each part both ways, on or
// off, so a cell initialized a second time keeps nothing from its former item.
void ShopViewItem::Reflect() {
    SetShown(mostPopularSticker, shown_.mostPopular);
    SetShown(unlimitedLivesBanner, shown_.unlimitedBanner);
    tp::SetText(unlimitedLivesLabel, shown_.unlimitedLives);
    SetShown(bestOfferSticker, shown_.bestOffer);
    tp::SetText(amountLabel, shown_.amount);
    tp::SetText(priceLabel, shown_.price);
    if (OmbrelUI::UILabel* title = savingTitle.Get()) title->gameObject()->SetActive(shown_.saving);
    if (OmbrelUI::UILabel* amount = savingAmount.Get()) {
        amount->gameObject()->SetActive(shown_.saving);
        amount->SetText(shown_.savingAmount);
    }
}

void ShopView::Describe(engine::ComponentRegistry& registry) { OmbrelUI::RegisterView<ShopView>(registry, ClassName, "Fablewick.ShopView"); }

void ShopView::Awake() {
    UIView::Awake();
    if (!watchAdButton) watchAdButton = gameObject()->GetComponentInChildren<widgets::ButtonWithSpinner>(true);
    if (!removeAdsLabel) removeAdsLabel = tp::Child(*this, "RemoveAds");
    // The grid is optional: without it BuildList hangs the cells directly below the view.
    if (!grid)
        if (engine::GameObject* found = tp::Child(*this, "Grid")) grid = found->GetComponent<OmbrelUI::UIElement>();
    buttons_.push_back(BindButton(*this, "WatchAd", [this] { WatchAdClicked(); }));
    buttons_.push_back(BindButton(*this, "CloseButton", [this] { CloseButtonClicked(); }));
}

// A missing parameter counts as 0, which turns off closing by itself. Clearing closing_ here lets
// a view that has disappeared before build its list and accept video taps after a new load.
void ShopView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    coinsNeeded_ = OmbrelUI::ViewParameter<int>(parameters, 0).value_or(0);
    closing_ = false;
    RequestVideo();
}

// Called on load and again after each show, so that the next video is asked for. The wait fiber
// starts even without a video port; its loop then ends at once and leaves the button disabled.
void ShopView::RequestVideo() {
    if (const auto& videos = StoreViewServices::Current().videos) videos->RequestVideo(std::string(kVideoPlacement));
    waitVideoFiber.Start(WaitForVideo());
}

void ShopView::ViewWillAppear() {
    const StoreViewServices& services = StoreViewServices::Current();
    const bool paying = services.isPayingUser && services.isPayingUser();
    const std::shared_ptr<VantrelModules::Shop::ShopConfig> config = ShopSection();
    // Paying users do not see the text. For others, a version string with an 'x' in it shows the
    // text outright; any other version is compared with the configured minimum, which is passed as
    // nullopt when there is no config.
    removeAdsShown_ = !paying && (services.appShortVersion.find('x') != std::string::npos ||
                                  VantrelModules::Shop::ShouldShowRemoveAdsText(config ? config->MinimumVersionToShowAdRemovalTextIOS : std::nullopt,
                                                                                services.appShortVersion));
    SetShown(removeAdsLabel, removeAdsShown_);
    currencyOverlay.Obtain(*this);
    if (widgets::ButtonWithSpinner* button = watchAdButton.Get()) {
        button->SetPrimaryTitle(Translated("1 [C] Watch Ad!"));
        button->SetLoadingTitle(Translated("Loading..."));
    }
    // Comes after ViewLoad has cleared closing_; a view already on its way out does not create
    // cells.
    if (!closing_) BuildList();
}

void ShopView::BuildList() {
    // The view can appear more than once, and without this flag each time would add the same packs
    // again.
    if (listBuilt_) return;
    listBuilt_ = true;
    const StoreViewServices& services = StoreViewServices::Current();
    if (!services.shop) return;
    engine::Transform* parent = grid ? grid->transform() : transform();
    int number = 0;
    for (const std::shared_ptr<const economy::ShopItem>& item : services.shop->ShopItemsWithIAPForItems("Coin")) {
        // The catalogue query may also return items that grant coins but are no coin packs; these
        // are dropped before a cell exists and take no number.
        if (item->TypeText().find("CoinPack") == std::string::npos) continue;
        ShopViewItem* cell = nullptr;
        if (engine::Engine::Current().HasTemplate(ShopViewItem::kTemplate)) cell = engine::Engine::Current().Instantiate<ShopViewItem>(ShopViewItem::kTemplate, parent);
        // Without a template, or when it yields no cell, a bare object gets the component. It has
        // none of the optional parts, yet it still holds its item and reports clicks raised
        // through Clicked().
        if (!cell) {
            engine::GameObject* object = engine::Engine::Current().CreateGameObject("ShopViewItem");
            object->transform()->SetParent(parent, false);
            cell = object->AddComponent<ShopViewItem>();
        }
        // On the view's layer, or the view's camera does not draw it.
        cell->gameObject()->SetLayerRecursively(gameObject()->layer());
        cell->Initialize(item, false);
        cellClicks_.push_back(cell->OnClick().Subscribe([this](ShopViewItem* clicked) { PackClicked(clicked); }));
        // Names run from "1" in catalogue order without gaps, since the counter moves only for
        // packs that get a cell.
        cell->gameObject()->SetName(std::to_string(++number));
        if (item->CustomTag.find(economy::ShopInventoryTag::MostPopular) != std::string::npos) cell->ShowMostPopularSticker();
        cell->transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
        cells_.emplace_back(cell);
    }
}

void ShopView::ViewGotFocus() {
    // The player is already in the shop, so a tap on the coin counter closes it instead of opening
    // another one.
    currencyOverlay.ListenToCoinButton([this] { Close(0); });
}

void ShopView::ViewLostFocus() { currencyOverlay.StopListening(); }

void ShopView::CloseButtonClicked() { Close(0); }

// The values are kept in fields besides being sent to the button. WatchAdClicked decides by
// watchAdEnabled_, so the logic also holds when the template has no such button.
void ShopView::SetWatchAd(bool enabled, bool spinning, const std::string& loadingTitle) {
    watchAdEnabled_ = enabled;
    watchAdSpinning_ = spinning;
    loadingTitle_ = loadingTitle;
    if (widgets::ButtonWithSpinner* button = watchAdButton.Get()) {
        button->SetEnabled(enabled);
        button->SetSpinning(spinning);
        button->SetLoadingTitle(loadingTitle);
    }
}

// Polls while the request is pending, giving up control between passes, then settles the button:
// enabled if a video can be shown, disabled without a spinner otherwise. The port is read again on
// each pass because it may be replaced while the fiber waits.
Fibers::Coroutine ShopView::WaitForVideo() {
    const std::string placement(kVideoPlacement);
    while (true) {
        const auto& videos = StoreViewServices::Current().videos;
        if (!videos || !videos->IsRequestingVideo(placement)) break;
        SetWatchAd(false, true, Translated("Loading..."));
        co_yield nullptr;
    }
    const auto& videos = StoreViewServices::Current().videos;
    const bool canShow = videos && videos->CanShowRewardedVideo(placement);
    SetWatchAd(canShow, false, "No Video available");
    // Logged only when a video is really on offer. canShow already implies that videos is not
    // null.
    if (canShow) videos->LogPlacementDisplayed(VideoParameters{placement, "", 0});
}

void ShopView::WatchAdClicked() {
    // One show at a time: a second tap while the fiber runs is ignored, as restarting it would cut
    // off the show whose reward is still due.
    if (!watchAdEnabled_ || !showVideoFiber.IsTerminated() || closing_) return;
    showVideoFiber.Start(ShowVideo());
}

// Shows the video and, if it was watched to its end, grants the rewards and raises the game event.
// In both cases it asks for the next video.
Fibers::Coroutine ShopView::ShowVideo() {
    const StoreViewServices& services = StoreViewServices::Current();
    bool completed = false;
    if (services.videos) {
        // Named before the co_yield: g++ 12 destroys temporaries of a co_yield expression twice.
        auto heard = [&completed](bool watched) { completed = watched; };
        // The grant below does not use this "Coin" and 1; items and amounts come from
        // RewardForWatchingAd, and with no config nothing is added.
        VideoParameters parameters{std::string(kVideoPlacement), "Coin", 1};
        co_yield services.videos->ShowRewardedVideo(std::move(parameters), heard);
    }
    if (completed) {
        widgets::CurrencyOverlay* overlay = currencyOverlay.Get();
        widgets::CoinsButton* counter = overlay ? overlay->coinButton.Get() : nullptr;
        // Paused before the inventory changes; otherwise the counter would show the new total
        // before the coins have flown to it.
        if (counter) counter->PauseRefreshingCoins(true);
        bool animating = false;
        const std::shared_ptr<VantrelModules::Shop::ShopConfig> config = ShopSection();
        for (const economy::ItemAmount& reward : config ? config->RewardForWatchingAd : std::vector<economy::ItemAmount>{}) {
            if (services.inventory) services.inventory->Add(reward.ItemId, reward.Amount, std::string(kVideoCause));
            if (reward.ItemId == economy::kCoin) {
                engine::Vector3 from = watchAdButton ? watchAdButton->transform()->position() : transform()->position();
                from.z -= 50;
                coinsFiber.Start(AnimateCoins(reward.Amount, from));
                animating = true;
            }
        }
        // With a coin reward, AnimateCoins resumes the counter when it is done. Without one no
        // animation starts, so the pause must be lifted here or the counter would stay frozen.
        if (counter && !animating) counter->PauseRefreshingCoins(false);
        if (services.gameEvents) services.gameEvents->Emit(board::GameEventType::WatchedAdForReward);
    }
    RequestVideo();
}

namespace {
// Resumes the coin counter however the animation ends.
struct ResumeCounter {
    engine::Ref<widgets::CoinsButton> counter;
    ~ResumeCounter() {
        // Held through a Ref and tested, because the counter may be gone by the time the coroutine
        // ends.
        if (widgets::CoinsButton* c = counter.Get()) c->PauseRefreshingCoins(false);
    }
};
}  // namespace

// Waits 0.4 s, sends the coins flying and waits 0.6 s more, so the check that may close the shop
// comes about one second after the grant and the player sees the coins arrive.
Fibers::Coroutine ShopView::AnimateCoins(int coins, engine::Vector3 from) {
    widgets::CurrencyOverlay* overlay = currencyOverlay.Get();
    ResumeCounter resume{overlay ? overlay->coinButton : engine::Ref<widgets::CoinsButton>()};
    co_yield Fibers::FiberHelper::Wait(0.4f);
    if (overlay && overlay->coinAnimator) overlay->coinAnimator->GiveCoins(from, coins, 0.5f);
    co_yield Fibers::FiberHelper::Wait(0.6f);
    CheckNeededCoins();
}

// Finished fibers stay in the list until the next tap, so a non-empty list does not by itself mean
// that a purchase is running.
bool ShopView::Buying() const {
    return std::any_of(purchaseFibers.begin(), purchaseFibers.end(), [](const auto& fiber) { return !fiber->IsTerminated(); });
}

void ShopView::PackClicked(ShopViewItem* cell) {
    if (!cell || !cell->Item()) return;
    // Finished fibers are removed here, where a new one is added, which keeps the list from
    // growing with each tap. Running ones stay, so several packs can be bought side by side.
    std::erase_if(purchaseFibers, [](const auto& fiber) { return fiber->IsTerminated(); });
    purchaseFibers.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    purchaseFibers.back()->Start(Purchase(cell->Item()));
}

// Takes the item by value so that the coroutine owns a share of it across its waits, whatever
// becomes of the cell that was tapped.
Fibers::Coroutine ShopView::Purchase(std::shared_ptr<const economy::ShopItem> item) {
    const StoreViewServices& services = StoreViewServices::Current();
    // What the pack grants here is what it grants in the quick shop.
    std::shared_ptr<const economy::ShopItem> sold = VantrelModules::Shop::ShopItemAsSold(item, services.UnlimitedLivesSeconds());
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    std::string tag = sold->PartialIAPIdentifier();
    if (services.shopHelper) co_yield services.shopHelper->TryPurchase(sold, std::move(tag), result);
    if (result.value().Success) {
        if (services.playPurchaseSound) services.playPurchaseSound();
        // A copy, because the sold item is const and the gift presenter takes the list by value.
        std::vector<economy::ItemAmount> rewards = sold->Rewards;
        if (services.presentPackGift) co_yield services.presentPackGift(std::move(rewards));
        co_yield Fibers::FiberHelper::Wait(kWaitAfterGift);
    }
    CheckNeededCoins();
}

// With 100 coins needed, 99 keep the shop open and 100 close it. With 0 needed it stays open until
// the player closes it. The IsClosing test matters since purchases and the coin animation can each
// get here while a close is under way.
void ShopView::CheckNeededCoins() {
    const auto& inventory = StoreViewServices::Current().inventory;
    if (coinsNeeded_ >= 1 && inventory && inventory->Coins() >= coinsNeeded_ && !IsClosing()) Close(0);
}

// AnimateCoins keeps a plain pointer to the overlay across its waits, so its fiber must end here,
// before ViewDidDisappear releases the overlay. Purchase fibers are not stopped: a purchase
// already begun runs on.
void ShopView::ViewWillDisappear() {
    closing_ = true;
    coinsFiber.Terminate();
    waitVideoFiber.Terminate();
    showVideoFiber.Terminate();
}

void ShopView::ViewDidDisappear() { currencyOverlay.Release(*this); }

void BuyShopItemView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<BuyShopItemView>(registry, ClassName, "Fablewick.BuyShopItemView");
}

void BuyShopItemView::Awake() {
    UIView::Awake();
    if (!buyButton) buyButton = gameObject()->GetComponentInChildren<widgets::ButtonPurchase>(true);
    if (!title) title = tp::ChildComponent<OmbrelUI::UILabel>(*this, "Title");
    if (!description) description = tp::ChildComponent<OmbrelUI::UILabel>(*this, "Description");
    if (!quantity) quantity = tp::ChildComponent<OmbrelUI::UILabel>(*this, "Quantity");
    buttons_.push_back(BindButton(*this, "BuyButton", [this] { BuyButtonPressed(); }));
    buttons_.push_back(BindButton(*this, "CloseButton", [this] { CloseButtonPressed(); }));
}

void BuyShopItemView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // A purchase left from an earlier load must not close the view that now shows another item.
    purchaseFiber.Terminate();
    item_ = OmbrelUI::ViewParameter<std::shared_ptr<const economy::ShopItem>>(parameters, 0).value_or(nullptr);
    tutorial_ = OmbrelUI::ViewParameter<bool>(parameters, 1).value_or(false);
    const StoreViewServices& services = StoreViewServices::Current();
    const std::shared_ptr<const economy::ShopItemMetaData> meta = item_ && services.shop ? services.shop->GetMetaDataForShopItem(*item_) : nullptr;
    tp::SetText(title, meta ? Translated(meta->Title()) : std::string());
    tp::SetText(description, meta ? Translated(meta->Description()) : std::string());
    icon_ = meta ? meta->imageSpriteName : std::string();
    quantityText_.clear();
    const auto single = item_ && item_->Rewards.size() == 1 && services.inventory ? services.inventory->GetMetaData(item_->Rewards[0].ItemId) : nullptr;
    // A quantity is shown only for a single reward of at least 2: an amount of 3 reads "3" unless
    // the item's metadata formats it otherwise, while an amount of 1 or a bundle of several
    // rewards shows none.
    if (item_ && item_->Rewards.size() == 1 && item_->Rewards[0].Amount >= 2) {
        const economy::ItemAmount& reward = item_->Rewards[0];
        quantityText_ = single ? single->FormattedQuantity(reward.Amount) : std::to_string(reward.Amount);
    }
    tp::SetText(quantity, quantityText_);
    // The item's own picture where the atlas holds it, else its one reward's icon; without either
    // no empty sprite shows.
    if (OmbrelUI::UISprite* picture = tp::ChildComponent<OmbrelUI::UISprite>(*this, "Icon")) {
        const std::shared_ptr<OmbrelUI::UIAtlas> atlas = OmbrelUI::UIAtlas::Default();
        std::string shown = atlas && atlas->GetSprite(icon_) ? icon_ : std::string();
        if (shown.empty() && single && atlas && atlas->GetSprite(single->iconSpriteName)) shown = single->iconSpriteName;
        picture->gameObject()->SetActive(!shown.empty());
        if (!shown.empty()) {
            picture->SetAtlas(atlas);
            picture->SetSpriteName(shown);
        }
    }
    // The tutorial shows the item as free, with price 0, and BuyButtonPressed then closes with
    // success without starting a purchase.
    if (tutorial_) {
        buyTitle_ = Translated("Free");
        buyPrice_ = 0;
    } else {
        // Only this metadata type carries a button text of its own. The cast gives null for other
        // types and for missing metadata, and the title falls back to "Buy".
        const auto* game = dynamic_cast<const economy::FWShopItemMetaData*>(meta.get());
        buyTitle_ = Translated(game ? game->BuyButtonText() : std::string("Buy"));
        buyPrice_ = item_ ? item_->CurrencyPrice : 0;
    }
    if (widgets::ButtonPurchase* button = buyButton.Get()) {
        button->SetTitle(buyTitle_);
        button->SetPrice(buyPrice_);
    }
}

void BuyShopItemView::ViewWillAppear() { currencyOverlay.Obtain(*this); }

void BuyShopItemView::ViewDidDisappear() { currencyOverlay.Release(*this); }

void BuyShopItemView::ViewGotFocus() {
    currencyOverlay.ListenToCoinButton([] {
        // Unlike in the shop, the coin counter opens the shop from here. The 0 means that no
        // amount is needed, so that shop does not close by itself.
        if (const auto& open = StoreViewServices::Current().openShop) open(0);
    });
}

void BuyShopItemView::ViewLostFocus() { currencyOverlay.StopListening(); }

void BuyShopItemView::BuyButtonPressed() {
    // Guards against a double tap, which would otherwise start a second purchase of the same item.
    if (IsClosing() || !purchaseFiber.IsTerminated()) return;
    if (tutorial_) {
        Close(Result::SuccessfullyBought);
        return;
    }
    purchaseFiber.Start(Purchase(item_));
}

Fibers::Coroutine BuyShopItemView::Purchase(std::shared_ptr<const economy::ShopItem> item) {
    const StoreViewServices& services = StoreViewServices::Current();
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    if (services.shopHelper && item) {
        // The buy button's object goes along as the context of the coins animation; without a
        // button the view's own object stands in.
        engine::GameObject* context = buyButton ? buyButton->gameObject() : gameObject();
        std::string tag = item->TypeText();
        co_yield services.shopHelper->TryPurchaseWithCoinsAnimation(item, std::move(tag), result, context);
    }
    // The close button may have been pressed during the purchase; the view then keeps the result
    // it is already closing with.
    if (!IsClosing()) Close(result.value().Success ? Result::SuccessfullyBought : Result::FailedToBuy);
}

void BuyShopItemView::CloseButtonPressed() {
    if (IsClosing()) return;
    Close(Result::FailedToBuy);
}

// Opens the shop with the price as coins needed and waits until it closes. It returns no verdict,
// so the caller has to look at the coins again. A null purchase counts as price 0.
Fibers::Coroutine CoinPurchaseProvider::TryGetMoreCoins(std::shared_ptr<const VantrelModules::Purchasing::CoinPurchase> purchase) {
    const int needed = purchase ? purchase->CoinPrice() : 0;
    coinsNeeded_ = needed;
    screensShown_.push_back(needed);
    // Recording and raising come before the manager is looked up, so both happen even when no
    // screen can open.
    shown_.Invoke(needed);
    OmbrelUI::IUIViewManager* manager = manager_ ? manager_ : OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    // The parameter must be an int at index 0, since that is how ShopView::ViewLoad reads it.
    std::shared_ptr<OmbrelUI::UIViewState> state = manager->ShowView<ShopView>(OmbrelUI::ViewParameters{needed});
    if (state) co_yield state->WaitForClose();
}

void RegisterShopViews(engine::ComponentRegistry& registry) {
    ShopViewItem::Describe(registry);
    ShopView::Describe(registry);
    BuyShopItemView::Describe(registry);
}

}  // namespace storeviews
