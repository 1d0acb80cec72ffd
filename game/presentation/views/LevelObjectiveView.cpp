/*
 * Runs the goal card from loading to its single close. ViewLoad resets the state and starts two
 * fibers: requestingVideoFiber keeps the video button in step with the video request, and
 * animFiber counts down to the close. Pressing an offer starts the purchase or the video on
 * animFiber too, and each of these flows ends in a countdown of its own, which is where the view
 * closes. The flags gotFreeBee and wasBought carry the outcome to that countdown, and
 * userInputBlocked keeps a second offer from starting meanwhile.
 */
#include "game/presentation/views/LevelObjectiveView.h"

#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/session/LevelSession.h"
#include "game/levels/assets/PuzzleLevel.h"
#include "game/presentation/views/BoosterDialogServices.h"
#include "game/presentation/views/EndLevelRules.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/screens/widgets/buttons/ButtonWithSpinner.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <functional>

namespace leveldialogs {

namespace {
// Shared by the fetch and the analytics, so both name the same placement and item.
RewardedVideoParameters FreeBeeVideo() {
    return RewardedVideoParameters{LevelObjectiveView::rewardedVideoPlacement, LevelObjectiveView::FreeBeeItem, 1};
}
}  // namespace

void LevelObjectiveView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<LevelObjectiveView>(registry, ClassName, "Ombrel.LevelObjectiveView");
}

void LevelObjectiveView::Awake() {
    UIView::Awake();
    namespace parts = widgets::template_parts;
    // Child gives a GameObject while slideIn is a Transform, so this part is filled by hand; as
    // with the others, a part set by the template is kept.
    if (engine::GameObject* card = parts::Child(*this, "Card"); card && !slideIn) slideIn = card->transform();
    parts::FillIn(amountLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Card/Amount"));
    parts::FillIn(goalLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Card/GoalBar/Goal"));
    parts::FillIn(goalBar, parts::ChildComponent<OmbrelUI::UIElement>(*this, "Card/GoalBar"));
    parts::FillIn(saveKittensGoalObjective, parts::Child(*this, "Card/Kittens"));
    parts::FillIn(freeBoostPivot, parts::Child(*this, "Card/FreeBoost"));
    parts::FillIn(freeBoostButtonAd, parts::Child(*this, "Card/FreeBoost/Ad"));
    parts::FillIn(freeBoostButtonWithCoins, parts::Child(*this, "Card/FreeBoost/Coins"));
}

// Null both when the host is absent and when it holds no such button, so callers test the result
// each time.
widgets::ButtonWithSpinner* LevelObjectiveView::VideoButton() const {
    engine::GameObject* host = freeBoostButtonAd.Get();
    return host ? host->GetComponentInChildren<widgets::ButtonWithSpinner>(true) : nullptr;
}

widgets::ButtonWithTitle* LevelObjectiveView::CoinButton() const {
    engine::GameObject* host = freeBoostButtonWithCoins.Get();
    return host ? host->GetComponentInChildren<widgets::ButtonWithTitle>(true) : nullptr;
}

void LevelObjectiveView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // Both fibers end before the flags are reset; a flow left from an earlier load could otherwise
    // write its outcome into this one.
    animFiber.Terminate();
    requestingVideoFiber.Terminate();
    didDismiss = gotFreeBee = userInputBlocked = wasBought = false;
    closes_ = 0;
    if (auto value = OmbrelUI::ViewParameter<board::LevelSession*>(parameters, 0)) session = *value;
    // Without a session the card reads "x 0"; with 12 goal pieces it reads "x 12".
    amountText_ = "x " + std::to_string(session ? session->TotalGoalPieces : 0);
    if (auto* label = amountLabel.Get()) label->SetText(amountText_);

    const EndLevelServices& services = EndLevelServices::Current();
    // Requested before WatchRequest starts, so that the watcher can find the request running and
    // show the spinner.
    if (services.videos) services.videos->RequestVideo(rewardedVideoPlacement);
    requestingVideoFiber.Start(WatchRequest());
    animFiber.Start(WaitForUserInputAndAnimateOffScreen(kTimeoutSeconds));
    isTimerPaused = false;

    goalText_ = Localised("Save the Kittens!");
    kittenPictureShown_ = true;
    // Without a session the level counts as not endless and keeps the kitten goal.
    const bool endless = session && levels::KindOf(session->LevelAssetOfSession()) == levels::LevelKind::Endless;
    if (endless) {
        kittenPictureShown_ = false;
        if (auto* picture = saveKittensGoalObjective.Get()) picture->SetActive(false);
        goalText_ = Localised("See how far you can get!");
        if (auto* label = goalLabel.Get()) {
            // With the picture gone the label moves to the middle of its parent and keeps its
            // depth. The bar keeps its width and becomes twice the label's height: a label 40 high
            // gives a bar 80 high.
            label->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, label->transform()->localPosition().z));
            if (auto* bar = goalBar.Get()) bar->SetSize(engine::Vector2(bar->Size().x, label->Size().y * 2.0f));
        }
    } else if (auto* picture = saveKittensGoalObjective.Get()) {
        // Switched on explicitly, since an earlier load for an endless level may have hidden it.
        picture->SetActive(true);
    }
    if (auto* label = goalLabel.Get()) label->SetText(goalText_);
}

void LevelObjectiveView::ViewWillAppear() {
    if (auto* card = slideIn.Get()) card->gameObject()->SetActive(true);
    const EndLevelServices& services = EndLevelServices::Current();
    // The video requirements decide for the whole pivot. In the template's paths both offers lie
    // below it, so the coin offer is hidden along with the video one.
    offersShown_ = services.videos && services.videos->MeetsRequirements(rewardedVideoPlacement);
    if (auto* pivot = freeBoostPivot.Get()) pivot->SetActive(offersShown_);
    std::shared_ptr<const economy::ShopItem> item = services.shop ? services.shop->GetShopItem(kShopItemFreebie) : nullptr;
    // An item the shop doesn't know is titled as price 0.
    coinTitle_ = CoinPriceTitle(item ? item->CurrencyPrice : 0);
    if (auto* button = CoinButton()) button->SetTitle(coinTitle_);
    videoTitle_ = Localised("Watch Ad");
    if (auto* button = VideoButton()) button->SetPrimaryTitle(videoTitle_);
    // Paired with the Release in ViewWillDisappear.
    currencyOverlay.Obtain(*this);
}

void LevelObjectiveView::ViewWillDisappear() {
    currencyOverlay.Release(*this);
}

void LevelObjectiveView::ViewGotFocus() {
    // Ends the pause that OnCoinCounterClicked began, so the countdown goes on from where it
    // stood.
    isTimerPaused = false;
    currencyOverlay.ListenToCoinButton([this] { OnCoinCounterClicked(); });
}

void LevelObjectiveView::OnCoinCounterClicked() {
    if (const auto& open = EndLevelServices::Current().openShop) open();
    isTimerPaused = true;
}

void LevelObjectiveView::ViewLostFocus() { currencyOverlay.StopListening(); }

// Neither flow may go on stepping while the view is disabled; ViewLoad starts them afresh.
void LevelObjectiveView::OnDisable() {
    animFiber.Terminate();
    requestingVideoFiber.Terminate();
}

void LevelObjectiveView::OnWatchAdButtonClick() {
    if (userInputBlocked) return;
    // Blocked at once: the flow's first step runs with the next frame.
    userInputBlocked = true;
    animFiber.Start(ShowVideo());
}

void LevelObjectiveView::OnBuyButtonClick() {
    if (userInputBlocked) return;
    userInputBlocked = true;
    animFiber.Start(Buy());
}

// The three values are stored even when the template has no video button, so the getters still
// tell the state.
void LevelObjectiveView::SetVideoButton(bool enabled, bool spinning, const std::string& loadingTitle) {
    videoEnabled_ = enabled;
    videoSpinning_ = spinning;
    videoLoadingTitle_ = loadingTitle;
    if (auto* button = VideoButton()) {
        button->SetDisabled(!enabled);
        button->SetSpinning(spinning);
        button->SetLoadingTitle(loadingTitle);
    }
}

Fibers::Coroutine LevelObjectiveView::WaitForUserInputAndAnimateOffScreen(float timeout) {
    // Opens the offers for the length of the countdown, also after a failed attempt, so the player
    // can try again before the card closes.
    userInputBlocked = false;
    // A pause stops only the clock: a dismissal still ends the loop at the next step. A timeout of
    // 0 skips the loop, so a won free bee closes the card without another wait.
    while (timeout > 0.0f && !didDismiss) {
        if (!isTimerPaused) timeout -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    userInputBlocked = true;
    // gotFreeBee is asked first, and wasBought only tells the two ways of getting it apart: a
    // completed video leaves wasBought false and gives FreebieFromAd.
    const Result result = gotFreeBee ? (wasBought ? Result::FreebieBought : Result::FreebieFromAd) : Result::NoFreeBeeObtained;
    // The view closes once; a later countdown (none should start) finds it closing.
    if (IsClosing()) co_return;
    ++closes_;
    Close(result);
}

Fibers::Coroutine LevelObjectiveView::WatchRequest() {
    const EndLevelServices& services = EndLevelServices::Current();
    // A shared pointer of its own keeps the presenter alive across the frames this coroutine
    // waits.
    std::shared_ptr<IRewardedVideoPresenter> videos = services.videos;
    if (videos && videos->IsRequestingVideo(rewardedVideoPlacement)) SetVideoButton(false, true, Localised("Loading..."));
    while (videos && videos->IsRequestingVideo(rewardedVideoPlacement)) co_yield nullptr;
    // Asked only after the request has ended, because a finished request may still have brought no
    // video. The button is enabled only if one can be shown.
    const bool canShow = videos && videos->CanShowRewardedVideo(rewardedVideoPlacement);
    SetVideoButton(canShow, false, Localised("No Video available"));
    // Logged once per run of this coroutine, and only when the offer can really be taken.
    if (canShow)
        if (const auto& analytics = EndLevelServices::Current().videoAnalytics) analytics->LogVideoPlacementDisplayed(FreeBeeVideo());
}

Fibers::Coroutine LevelObjectiveView::Buy() {
    userInputBlocked = true;
    const EndLevelServices& services = EndLevelServices::Current();
    std::shared_ptr<economy::IShopSystemHelper> helper = services.shopHelper;
    std::shared_ptr<const economy::ShopItem> item = services.shop ? services.shop->GetShopItem(kShopItemFreebie) : nullptr;
    // Lives in this coroutine's frame, so it is still there when the purchase, which runs over
    // several frames, writes its outcome.
    Fibers::EnumeratorResult<economy::PurchaseResult> purchase;
    if (helper && item) {
        widgets::ButtonWithTitle* button = CoinButton();
        // Without a coin button the view's own object is handed over instead.
        engine::GameObject* from = button ? button->gameObject() : gameObject();
        Fibers::Coroutine buying = helper->TryPurchaseWithCoinsAnimation(item, kShopItemFreebie, purchase, from);
        co_yield std::move(buying);
    }
    // Set together, so a purchase that fails clears both and the countdown reports no free bee.
    gotFreeBee = wasBought = purchase.value().Success;
    // Success closes at once; failure gives 3 s more, with the offers open again.
    co_yield WaitForUserInputAndAnimateOffScreen(gotFreeBee ? 0.0f : kAfterFailureSeconds);
}

Fibers::Coroutine LevelObjectiveView::ShowVideo() {
    userInputBlocked = true;
    std::shared_ptr<IRewardedVideoPresenter> videos = EndLevelServices::Current().videos;
    if (videos && videos->CanShowRewardedVideo(rewardedVideoPlacement)) {
        isTimerPaused = true;
        // The callback holds a handle instead of this, since the presenter may call it after the
        // view is gone.
        engine::Ref<LevelObjectiveView> self = this;
        std::function<void(bool)> onCompleted = [self](bool completed) {
            if (LevelObjectiveView* view = self.Get()) view->OnVideoCompleted(completed);
        };
        Fibers::Coroutine video = videos->FetchAndShow(FreeBeeVideo(), std::move(onCompleted), kVideoFetchTimeout);
        // Waits for the whole video; gotFreeBee is read only after it, once the callback has had
        // its chance to set it.
        co_yield std::move(video);
        isTimerPaused = false;
    }
    if (gotFreeBee) {
        if (const auto& events = EndLevelServices::Current().gameEvents) events->Emit(board::GameEventType::WatchedAdForReward);
        co_yield WaitForUserInputAndAnimateOffScreen(0.0f);
    } else {
        // Also taken when no video could be shown: the card then stays for 3 s of unpaused time.
        co_yield WaitForUserInputAndAnimateOffScreen(kAfterFailureSeconds);
    }
    // Reached once the nested countdown is over, to have a video on its way for the next time the
    // placement is used.
    if (videos) videos->RequestVideo(rewardedVideoPlacement);
}

}  // namespace leveldialogs
