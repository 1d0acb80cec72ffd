/*
 * Shows lives and their refill time, and runs the out-of-lives and lives-received dialogs. The
 * code reads its services from StoreViewServices::Current(), where one may be absent: a count or
 * time then falls back to 0, or a part stays hidden. Events drive the counters, while Update
 * drives the timers. In the dialogs a click starts a coroutine on a fiber, and further clicks of
 * that kind are ignored until it ends. Buying pauses the bar, so that its count catches up only
 * once the flying lives have landed. RegisterLivesViews has to run before a level can open the
 * out-of-lives view.
 */
#include "game/store/lives/views/LifeWidgets.h"

#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/store/lives/ILivesManager.h"
#include "game/store/lives/NoMoreLivesOnScreen.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <cmath>
#include <cstdio>
#include <typeinfo>

namespace storeviews {

namespace tp = widgets::template_parts;

// Wraps the minutes at 60: 3725 seconds are 62 minutes and 5 seconds, shown as 02:05.
std::string MinutesAndSeconds(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 60, seconds % 60);
    return text;
}

// 90061 seconds give 25:01:01, as only the minutes and seconds are taken modulo 60.
std::string HoursMinutesAndSeconds(int seconds) {
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

namespace {


}  // namespace

void LifeBar::Describe(engine::ComponentRegistry& registry) {
    // Replaces the widgets' bar under its name, fields kept.
    registry.Register<LifeBar>(std::string(widgets::LifeBar::ClassName));
}

void LifeBar::Awake() {
    ResolveParts();
    if (!timeCounterLabel) timeCounterLabel = tp::ChildComponent<OmbrelUI::UILabel>(*this, "TimeLeft");
    if (!heartSprite)
        if (engine::GameObject* heart = tp::Child(*this, "Heart")) heartSprite = heart->GetComponent<OmbrelUI::UISprite>();
}

// Listeners hear of the new type before the counter is refreshed. While the bar is paused that
// refresh does nothing, so the old number stays until the pause is cleared.
void LifeBar::SetLivesType(const economy::InventoryItem& type) {
    LivesType = type;
    heartSpriteName_ = type.ToString() == kTournamentLife ? "heartTournament" : "heart";
    if (OmbrelUI::UISprite* sprite = heartSprite.Get()) sprite->SetSpriteName(heartSpriteName_);
    typeChanged_.Invoke(LivesType);
    RefreshCounter();
}

void LifeBar::PauseRefreshingLives(bool pause) {
    // Stored before the call, since RefreshCounter returns at once while paused_ is set.
    paused_ = pause;
    if (!pause) RefreshCounter();
}

void LifeBar::OnEnable() {
    const StoreViewServices& services = StoreViewServices::Current();
    if (services.inventory)
        subscriptions_ += services.inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            // The type is compared when the event fires, so a later SetLivesType needs no new
            // subscription. Changes to other items are ignored.
            if (change && change->Item == LivesType) RefreshCounter();
        });
    if (services.lives) subscriptions_ += services.lives->UnlimitedLivesChanged().Subscribe([this] { RefreshCounter(); });
    // The events report only later changes, so both texts are filled in here.
    RefreshTimer();
    RefreshCounter();
}

// OnEnable subscribes anew each time; without this, a bar enabled again would answer each change
// twice.
void LifeBar::OnDisable() { subscriptions_.Clear(); }

// Limits the refresh to about once a second: after one at time 12.3, the next is due at 13.3.
// nextUpdate_ starts at 0, so the first frame is not held back.
void LifeBar::Update() {
    if (engine::Time::time() < nextUpdate_) return;
    nextUpdate_ = engine::Time::time() + 1;
    RefreshTimer();
}

void LifeBar::RefreshCounter() {
    if (paused_) return;
    const StoreViewServices& services = StoreViewServices::Current();
    unlimitedShown_ = services.lives && services.lives->HasUnlimitedLives();
    if (engine::GameObject* image = unlimitedLivesImage.Get()) image->SetActive(unlimitedShown_);
    if (OmbrelUI::UILabel* label = lifeCounterLabel.Get()) label->gameObject()->SetActive(!unlimitedShown_);
    // Computed even while the unlimited image hides the label, so CounterText follows the
    // inventory in both states.
    counterText_ = std::to_string(services.inventory ? services.inventory->GetAmount(LivesType) : 0);
    tp::SetText(lifeCounterLabel, counterText_);
}

void LifeBar::SetTimer(const std::string& text) {
    timerText_ = text;
    tp::SetText(timeCounterLabel, text);
}

// Chooses between the unlimited time left, a full stock and the wait for the next life. With 3 of
// 5 lives and 95 seconds to go it shows 01:35; with 5 of 5 it shows the translation of Full.
void LifeBar::RefreshTimer() {
    const StoreViewServices& services = StoreViewServices::Current();
    if (services.lives && services.lives->HasUnlimitedLives()) return SetTimer(HoursMinutesAndSeconds(services.lives->GetTimeLeftForInfiniteLives()));
    // These zeros stand when the service is absent, and 0 lives of 0 then counts as full.
    int lives = 0, maximum = 0, seconds = 0;
    if (LivesType.ToString() == kTournamentLife) {
        if (services.tournament) {
            lives = services.tournament->Lives();
            maximum = services.tournament->MaxLives();
            seconds = services.tournament->SecondsUntilNextLife();
        }
    } else if (services.lives) {
        lives = services.inventory ? services.inventory->GetAmount(economy::kLife) : 0;
        maximum = services.lives->LifeRegenerationMaxCount();
        seconds = services.lives->GetRegenerationTimeLeft();
    }
    // A pause holds back Full, so lives bought but still flying do not end the countdown early. An
    // unchanged number of seconds leaves the label alone, and below 1 the previous text stays.
    if (lives >= maximum && !paused_)
        SetTimer(Translated("Full"));
    else if (seconds >= 1 && seconds != prevTimeLeft_)
        SetTimer(MinutesAndSeconds(seconds));
    prevTimeLeft_ = seconds;
}

void LifeButton::Describe(engine::ComponentRegistry& registry) { registry.Register<LifeButton>(std::string(ClassName)); }

void LifeButton::Awake() {
    if (!LifeCounterLabel) LifeCounterLabel = tp::ChildComponent<OmbrelUI::UILabel>(*this, "LifeCount");
    if (!TimeCounterLabel) TimeCounterLabel = tp::ChildComponent<OmbrelUI::UILabel>(*this, "TimeLeft");
}

void LifeButton::OnEnable() {
    const auto& inventory = StoreViewServices::Current().inventory;
    if (!inventory) return;
    changes_ = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        // The change only triggers the update; the count itself is read afresh from the inventory.
        if (!change || change->Item != economy::kLife) return;
        counterText_ = std::to_string(StoreViewServices::Current().inventory->Lives());
        tp::SetText(LifeCounterLabel, counterText_);
    });
}

void LifeButton::OnDisable() { changes_.Unsubscribe(); }

// Runs each frame. A missing lives service reads as 0 seconds and so shows Full, as does any time
// below 1; 61 seconds show 01:01.
void LifeButton::Update() {
    const auto& lives = StoreViewServices::Current().lives;
    const int seconds = lives ? lives->GetRegenerationTimeLeft() : 0;
    timerText_ = seconds < 1 ? Translated("Full") : MinutesAndSeconds(seconds);
    tp::SetText(TimeCounterLabel, timerText_);
}

void NoMoreLivesView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<NoMoreLivesView>(registry, ClassName, "Fablewick.NoMoreLivesView");
}

// The base class wakes first. References already set are kept, and only the unset ones are looked
// up by child name, with slashes leading to nested children.
void NoMoreLivesView::Awake() {
    UIView::Awake();
    if (!timerLabel) timerLabel = tp::ChildComponent<OmbrelUI::UILabel>(*this, "Timer");
    if (!watchVideoPivot) watchVideoPivot = tp::Child(*this, "WatchVideo");
    if (!watchVideoButton) watchVideoButton = tp::Child(*this, "WatchVideo/Button");
    if (!watchVideoTimer) watchVideoTimer = tp::Child(*this, "WatchVideo/Cooldown");
    if (!watchVideoTimerLabel) watchVideoTimerLabel = tp::ChildComponent<OmbrelUI::UILabel>(*this, "WatchVideo/Cooldown/Label");
    if (!buyPriceButtonPivot) buyPriceButtonPivot = tp::Child(*this, "Buy");
    if (!buyPriceLabel) buyPriceLabel = tp::ChildComponent<OmbrelUI::UILabel>(*this, "Buy/Price");
    if (!buyButtonHeart)
        if (engine::GameObject* heart = tp::Child(*this, "Buy/Heart")) buyButtonHeart = heart->GetComponent<OmbrelUI::UISprite>();
    if (!loginAndClaimFreeLife) loginAndClaimFreeLife = tp::Child(*this, "Login");
    buttons_.push_back(BindButton(*this, "Buy", [this] { BuyLives(); }));
    buttons_.push_back(BindButton(*this, "WatchVideo/Button", [this] { WatchVideoGetFreeLives(); }));
    buttons_.push_back(BindButton(*this, "Login", [this] { ButtonLogin(); }));
    buttons_.push_back(BindButton(*this, "CloseButton", [this] { ButtonCloseClicked(); }));
}

void NoMoreLivesView::Show(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* o = part.Get()) o->SetActive(shown);
}

// Settles which kind of life this showing deals in; an absent parameter means a normal level.
// Video later adds the rewardItem_ chosen here to the inventory.
void NoMoreLivesView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    playingTournament_ = OmbrelUI::ViewParameter<bool>(parameters, 0).value_or(false);
    rewardItem_ = playingTournament_ ? std::string(kTournamentLife) : std::string(economy::kLife);
    // Cleared on each load, so that Update checks the cooldown again and logs the placement for
    // this showing.
    dontUpdateWatchVideoButtonAnyMore_ = false;
    const auto& videos = StoreViewServices::Current().videos;
    if (videos) videos->RequestVideo(std::string(kPlacement));
    videoShown_ = videos && videos->IsPlacementEnabled(std::string(kPlacement));
    Show(watchVideoPivot, videoShown_);
}

// Reuses an overlay already held, but updates its safe area on each call. The result can be null,
// which the callers check.
widgets::LivesOverlay* NoMoreLivesView::ObtainLivesOverlay() {
    if (!livesOverlay) livesOverlay = ObtainOverlay<widgets::LivesOverlay>();
    if (widgets::LivesOverlay* overlay = livesOverlay.Get()) overlay->UpdateSafeArea();
    return livesOverlay.Get();
}

void NoMoreLivesView::ViewWillAppear() {
    currencyOverlay.Obtain(*this);
    widgets::LivesOverlay* overlay = ObtainLivesOverlay();
    if (playingTournament_) {
        if (OmbrelUI::UISprite* heart = buyButtonHeart.Get()) heart->SetSpriteName("heartTournament");
        if (overlay) overlay->ChangeLivesType(std::string(kTournamentLife));
    }
    const auto& account = StoreViewServices::Current().account;
    // Login is offered only for an account that is neither detached nor already logged in; without
    // an account the part is hidden.
    loginShown_ = account && !account->IsDetached() && !account->IsLoggedIn();
    Show(loginAndClaimFreeLife, loginShown_);
    // This handler, not the Login coroutine, closes the view after a login. The check keeps it
    // from closing a view that is already on its way out.
    if (account) loggedIn_ = account->LoggedIn().Subscribe([this] {
        if (!IsClosing()) Close(0);
    });
}

// The overlay buttons are listened to only while the view has the focus; ViewLostFocus undoes
// both.
void NoMoreLivesView::ViewGotFocus() {
    currencyOverlay.ListenToCoinButton([] {
        if (const auto& open = StoreViewServices::Current().openShop) open(0);
    });
    if (widgets::LivesOverlay* overlay = livesOverlay.Get()) lifeButton_ = overlay->OnLifeButtonClicked().Subscribe([this] { Close(0); });
    const auto& shop = StoreViewServices::Current().shop;
    const auto item = shop ? shop->GetShopItem(std::string(kExtraLivesItem)) : nullptr;
    // A missing shop or item shows as a price of 0.
    priceText_ = std::to_string(item ? item->CurrencyPrice : 0);
    tp::SetText(buyPriceLabel, priceText_);
}

void NoMoreLivesView::ViewLostFocus() {
    currencyOverlay.StopListening();
    lifeButton_.Unsubscribe();
}

// Refreshes the countdown each frame, and the video part only until the video is first found out
// of cooldown. Until then the time left takes the place of the button.
void NoMoreLivesView::Update() {
    UIView::Update();
    const StoreViewServices& services = StoreViewServices::Current();
    int seconds = 0;
    if (playingTournament_)
        seconds = services.tournament ? services.tournament->SecondsUntilNextLife() : 0;
    else
        seconds = services.lives ? services.lives->GetRegenerationTimeLeft() : 0;
    timerText_ = MinutesAndSeconds(seconds);
    tp::SetText(timerLabel, timerText_);
    if (dontUpdateWatchVideoButtonAnyMore_ || !services.videos) return;
    const std::string placement(kPlacement);
    if (services.videos->IsInCooldown(placement)) {
        videoButtonShown_ = false;
        Show(watchVideoButton, false);
        Show(watchVideoTimer, true);
        tp::SetText(watchVideoTimerLabel, services.videos->CooldownTimeLeftText(placement));
        return;
    }
    videoButtonShown_ = true;
    Show(watchVideoButton, true);
    Show(watchVideoTimer, false);
    // Without this latch the placement would be logged as displayed on each frame instead of once
    // per load.
    dontUpdateWatchVideoButtonAnyMore_ = true;
    services.videos->LogPlacementDisplayed(VideoParameters{placement, rewardItem_, 1});
}

// Tournament lives come from the tournament service, not from the inventory. Buy calls this before
// and after the purchase to find how many lives were added.
int NoMoreLivesView::LivesHeld() const {
    const StoreViewServices& services = StoreViewServices::Current();
    if (playingTournament_) return services.tournament ? services.tournament->Lives() : 0;
    return services.inventory ? services.inventory->Lives() : 0;
}

void NoMoreLivesView::PauseBar(bool pause) {
    widgets::LivesOverlay* overlay = livesOverlay.Get();
    // The cast picks out the bar that can be paused; with no overlay, or another kind of bar,
    // nothing happens.
    if (auto* bar = overlay ? dynamic_cast<LifeBar*>(overlay->lifeBar.Get()) : nullptr) bar->PauseRefreshingLives(pause);
}

void NoMoreLivesView::BuyLives() {
    // A double tap must not start a second purchase while the first still runs.
    if (IsClosing() || !purchaseFiber.IsTerminated()) return;
    purchaseFiber.Start(Buy());
}

// Purchases first, then lets the new lives fly to the overlay. Closes with 0 when the purchase
// fails and with 1 when it succeeds.
Fibers::Coroutine NoMoreLivesView::Buy() {
    const StoreViewServices& services = StoreViewServices::Current();
    // Has to be read before the purchase, which changes the count.
    const int before = LivesHeld();
    engine::Vector3 start = buyPriceButtonPivot ? buyPriceButtonPivot->transform()->position() : transform()->position();
    start.z -= 10;
    // Paused ahead of the purchase, or the inventory change would raise the counter before the
    // lives arrive.
    PauseBar(true);
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    if (services.shopHelper) {
        const economy::ShopItemIdentifier identifier{std::string(kExtraLivesItem)};
        std::string tag(kPurchaseTag);
        co_yield services.shopHelper->TryPurchaseWithCoinsAnimation(identifier, std::move(tag), result, buyPriceButtonPivot.Get());
    }
    if (!result.value().Success) {
        PauseBar(false);
        Close(0);
        co_return;
    }
    // Input is off while the lives fly, so each way out from here has to enable it again before
    // closing.
    OmbrelUI::UICamera::DisableInput();
    widgets::LivesOverlay* overlay = livesOverlay.Get();
    if (!overlay) {
        OmbrelUI::UICamera::EnableInput();
        Close(1);
        co_return;
    }
    bool landed = false;
    // Flies only the difference: 0 lives before and 5 now gives 5. The callback writes to a local
    // of this coroutine, and the loop below waits for it before the bar resumes and the view
    // closes.
    overlay->GiveLife(start, LivesHeld() - before, playingTournament_, 1.0f, [&landed] { landed = true; });
    while (!landed) co_yield nullptr;
    PauseBar(false);
    OmbrelUI::UICamera::EnableInput();
    Close(1);
}

void NoMoreLivesView::WatchVideoGetFreeLives() {
    if (IsClosing() || !watchFiber.IsTerminated()) return;
    watchFiber.Start(Video());
}

// Adds one life and animates it only when the video reports that it was watched; otherwise the
// view stays open and nothing is granted.
Fibers::Coroutine NoMoreLivesView::Video() {
    const StoreViewServices& services = StoreViewServices::Current();
    if (!services.videos) co_return;
    bool completed = false;
    // Named before the co_yield: g++ 12 destroys temporaries of a co_yield expression twice.
    auto heard = [&completed](bool watched) { completed = watched; };
    VideoParameters parameters{std::string(kPlacement), rewardItem_, 1};
    co_yield services.videos->ShowRewardedVideo(std::move(parameters), heard);
    if (!completed) co_return;
    // Granted before the animation, so the life does not depend on an overlay or on the flight
    // ending.
    if (services.inventory) services.inventory->Add(rewardItem_, 1, std::string(kVideoCause));
    widgets::LivesOverlay* overlay = ObtainLivesOverlay();
    if (!overlay) co_return;
    engine::GameObject* button = watchVideoButton.Get();
    engine::Vector3 start = button ? button->transform()->position() : transform()->position();
    start.z -= 10;
    // This coroutine ends without waiting for the flight. The callback therefore holds a Ref
    // rather than the bare pointer, and closes the view only if it still exists and is not
    // closing.
    engine::Ref<NoMoreLivesView> self(this);
    overlay->GiveLife(start, 1, playingTournament_, 1.0f, [self] {
        if (NoMoreLivesView* view = self.Get(); view && !view->IsClosing()) view->Close(1);
    });
    overlay->Refresh();
}

void NoMoreLivesView::ButtonLogin() {
    if (IsClosing() || !loginFiber.IsTerminated()) return;
    loginFiber.Start(Login());
}

Fibers::Coroutine NoMoreLivesView::Login() {
    // Copied rather than bound by reference, because it is used across a suspension.
    const auto account = StoreViewServices::Current().account;
    if (account) co_yield account->Login();
}

// Gives back what ViewWillAppear took. Clearing the reference makes the next showing obtain the
// overlay anew.
void NoMoreLivesView::ViewDidDisappear() {
    currencyOverlay.Release(*this);
    if (livesOverlay.Get())
        if (auto* manager = OmbrelUI::UIViewManager::Instance()) manager->ReleaseOverlay(typeid(widgets::LivesOverlay), this);
    livesOverlay = nullptr;
    loggedIn_.Unsubscribe();
    lifeButton_.Unsubscribe();
}

void NoMoreLivesView::OnDestroy() {
    watchFiber.Terminate();
    UIView::OnDestroy();
}

void ReceivedLivesView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<ReceivedLivesView>(registry, ClassName, "Fablewick.ReceivedLivesView");
}

void ReceivedLivesView::Awake() {
    UIView::Awake();
    if (!label) label = gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true);
    if (!LifeAnimationStartPivot) LifeAnimationStartPivot = tp::Child(*this, "LifeStart");
    claim_ = BindButton(*this, "Claim", [this] { ClaimClicked(); });
}

// An absent parameter counts as 0 lives. For 3, the whole sentence "You have received 3 lives!"
// goes through Translated, number included.
void ReceivedLivesView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    numLives_ = OmbrelUI::ViewParameter<int>(parameters, 0).value_or(0);
    text_ = Translated("You have received " + std::to_string(numLives_) + " lives!");
    tp::SetText(label, text_);
}

void ReceivedLivesView::ClaimClicked() {
    if (IsClosing() || !claimFiber.IsTerminated()) return;
    claimFiber.Start(Claim());
}

// Holds the overlay just for the flight of the lives and releases it afterwards. Without an
// overlay it goes straight to the short wait and then closes.
Fibers::Coroutine ReceivedLivesView::Claim() {
    engine::Ref<widgets::LivesOverlay> overlay(ObtainOverlay<widgets::LivesOverlay>());
    if (widgets::LivesOverlay* shown = overlay.Get()) {
        shown->UpdateSafeArea();
        engine::Vector3 start = LifeAnimationStartPivot ? LifeAnimationStartPivot->transform()->position() : transform()->position();
        bool landed = false;
        // The loop below also ends when the overlay disappears, since the landing might then never
        // be reported.
        shown->GiveLife(start, numLives_, false, 1.0f, [&landed] { landed = true; });
        while (!landed && overlay) co_yield nullptr;
        if (auto* manager = OmbrelUI::UIViewManager::Instance()) manager->ReleaseOverlay(typeid(widgets::LivesOverlay), this);
    }
    co_yield Fibers::FiberHelper::Wait(0.5f);
    Close(0);
}

void RegisterLivesViews(engine::ComponentRegistry& registry) {
    LifeBar::Describe(registry);
    LifeButton::Describe(registry);
    NoMoreLivesView::Describe(registry);
    ReceivedLivesView::Describe(registry);
    // Until this is set, NoMoreLivesOnScreen::Show finds no type and returns 0 without opening a
    // view.
    Fablewick::Lives::NoMoreLivesOnScreen::SetViewType(typeid(NoMoreLivesView));
}

}  // namespace storeviews
