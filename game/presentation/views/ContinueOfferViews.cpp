/*
 * Runs the views that offer to continue a level: by coins, by a video, or by buying a shield. The
 * shared base takes the session, titles the coin button, holds the currency overlay and carries
 * out the coin purchase; each view adds its own offers and its way of giving up. Purchases, claims
 * and questions run in fibers that finish by closing the view with a result code, or leave it open
 * on failure so the player can choose again. ViewLoad ends fibers from an earlier showing before
 * it reads new parameters.
 */
#include "game/presentation/views/ContinueOfferViews.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "game/board/session/LevelSession.h"
#include "game/presentation/views/BoosterDialogServices.h"
#include "game/presentation/views/EndLevelRules.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/presentation/views/LevelEndViews.h"
#include "game/screens/widgets/buttons/ButtonPurchase.h"
#include "game/screens/widgets/buttons/ButtonWithSpinner.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <sstream>

namespace leveldialogs {

namespace {
void SetLabel(const engine::Ref<OmbrelUI::UILabel>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

// The text form of a view parameter.
std::string TextOf(const std::any& value) {
    // Each stored type is tried in turn, since any_cast matches exactly: a std::string and a const
    // char* need separate tests. A null pointer or another type gives an empty text, and true
    // gives "True".
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* c = std::any_cast<const char*>(&value)) return *c ? *c : "";
    if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    return {};
}

Fibers::Coroutine ShowQuitThroughManager(board::LevelSession* session, Fibers::EnumeratorResult<std::any> result) {
    std::shared_ptr<OmbrelUI::UIViewState> state;
    if (auto* manager = OmbrelUI::UIViewManager::Instance())
        state = manager->ShowView<QuitLevelView>(OmbrelUI::ViewParameters{session});
    // Without a view manager or a view the answer stays unset, which ConfirmQuit counts as
    // staying.
    if (!state) co_return;
    co_yield state->WaitForClose();
    result.Set(state->ClosingResult());
}
}  // namespace

void SessionStatePivot::UpdateUI(board::LevelSessionState current) const {
    // Shown only when the session is in this pivot's own state, so calling this on every pivot
    // also hides those of other states.
    if (auto* object = pivot.Get()) object->SetActive(current == state);
}

// ---- shared ----

void ContinueOfferView::TakeSession(const OmbrelUI::ViewParameters& parameters) {
    // A missing parameter leaves the earlier session in place, so the null check below is still
    // needed.
    if (auto value = OmbrelUI::ViewParameter<board::LevelSession*>(parameters, 0)) session = *value;
    if (session)
        for (const SessionStatePivot& pivot : statePivots) pivot.UpdateUI(session->SessionState);
    scheduledBooster_ = OmbrelUI::ViewParameter<bool>(parameters, 1);
}

widgets::ButtonPurchase* ContinueOfferView::CoinButton() const {
    engine::GameObject* host = buyButton.Get();
    return host ? host->GetComponentInChildren<widgets::ButtonPurchase>(true) : nullptr;
}

void ContinueOfferView::TitleCoinButton(const std::string& titleKey, const std::string& shopItem) {
    const auto& shop = EndLevelServices::Current().shop;
    std::shared_ptr<const economy::ShopItem> item = shop ? shop->GetShopItem(shopItem) : nullptr;
    coinTitle_ = Localised(titleKey);
    // An unknown item or a missing shop gives price 0; the title is set regardless.
    coinPrice_ = item ? item->CurrencyPrice : 0;
    if (auto* button = CoinButton()) {
        button->SetTitle(coinTitle_);
        button->SetPrice(coinPrice_);
    }
}

void ContinueOfferView::ViewWillAppear() {
    // Paired with the Release in ViewDidDisappear; derived views that override that method must
    // call this base's version.
    currencyOverlay.Obtain(*this);
}

void ContinueOfferView::ViewDidDisappear() {
    currencyOverlay.Release(*this);
}

void ContinueOfferView::ViewGotFocus() {
    currencyOverlay.ListenToCoinButton([] {
        if (const auto& open = EndLevelServices::Current().openShop) open();
    });
}

void ContinueOfferView::ViewLostFocus() { currencyOverlay.StopListening(); }

// The item id is taken by value because the coroutine outlives the call that started it. The
// caller picks the closing result, so the views can share this flow.
Fibers::Coroutine ContinueOfferView::PurchaseContinue(std::string shopItem, bool itemIdAsTag, int result) {
    const EndLevelServices& services = EndLevelServices::Current();
    std::shared_ptr<economy::IShopSystemHelper> helper = services.shopHelper;
    std::shared_ptr<const economy::ShopItem> item = services.shop ? services.shop->GetShopItem(shopItem) : nullptr;
    // Nothing can be bought, so the fiber ends and the view stays open.
    if (!helper || !item) co_return;
    Fibers::EnumeratorResult<economy::PurchaseResult> purchase;
    // The flag picks the purchase's tag: the shop item id itself, or the item's partial purchase
    // identifier.
    Fibers::Coroutine buying = helper->TryPurchase(item, itemIdAsTag ? shopItem : item->PartialIAPIdentifier(), purchase);
    co_yield std::move(buying);
    // A failed or cancelled purchase keeps the view open, and with this fiber finished the button
    // works again.
    if (!purchase.value().Success) co_return;
    // Input is off until Close has returned, so no tap is taken between the paid purchase and the
    // closing.
    OmbrelUI::UICamera::DisableInput();
    // The services are fetched anew, since the set may have been replaced during the purchase.
    if (const auto& care = EndLevelServices::Current().care) care->StopCare(kCoinItem);
    Close(result);
    OmbrelUI::UICamera::EnableInput();
}

// ---- OutOfMovesConsequencesView ----

void OutOfMovesConsequencesView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<OutOfMovesConsequencesView>(registry, ClassName, "Ombrel.OutOfMovesConsequencesView");
}

widgets::ButtonWithSpinner* OutOfMovesConsequencesView::VideoButton() const {
    engine::GameObject* host = buttonWithSpinnerInstantiator.Get();
    return host ? host->GetComponentInChildren<widgets::ButtonWithSpinner>(true) : nullptr;
}

void OutOfMovesConsequencesView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // All three fibers are ended before new state is read. A leftover purchase or claim could
    // close this showing with an old result, and would make the button handlers ignore presses.
    purchaseFiber.Terminate();
    updateAdButtonFiber.Terminate();
    claimFiber.Terminate();
    TakeSession(parameters);
    if (auto* normal = normalPivot.Get()) normal->SetActive(true);
    if (auto* noMatches = noMatchesPivot.Get()) noMatches->SetActive(false);

    const EndLevelServices& services = EndLevelServices::Current();
    descriptionText_ = Localised("If you proceed to quit, you will lose a life");
    SetLabel(description, descriptionText_);
    // A reward of 3 moves reads "+3"; without a claimer it is "+0".
    badgeText_ = "+" + std::to_string(services.extraMoves ? services.extraMoves->GetRewardedMoves() : 0);
    if (auto* badge = adsButtonNumberOfMovesIcon.Get())
        if (auto* label = badge->GetComponentInChildren<OmbrelUI::UILabel>(true)) label->SetText(badgeText_);

    // The true keeps the season-pass page from coming first on endless challenge levels.
    if (ConsequencePages::SeasonPassPageFirst(session, true)) pages.ShowSeasonPass();
    else pages.ShowLives(session);

    TitleCoinButton("Keep Playing", kShopItemContinue);
    videoTitle_ = Localised("Free Moves [A]");
    if (auto* button = VideoButton()) button->SetPrimaryTitle(videoTitle_);

    // The video is offered only with a claimer and a session, when the claimer is enabled and
    // available for this level. Otherwise both the button's host and the badge are hidden.
    videoOffered_ = services.extraMoves && session && services.extraMoves->Enabled() &&
                    services.extraMoves->IsAvailableForContext(*session);
    if (auto* host = buttonWithSpinnerInstantiator.Get()) host->SetActive(videoOffered_);
    if (auto* badge = adsButtonNumberOfMovesIcon.Get()) badge->SetActive(videoOffered_);
    UpdateAdButton();
}

void OutOfMovesConsequencesView::ViewDidDisappear() {
    // The countdown would otherwise go on updating the button each second after the view is gone.
    updateAdButtonFiber.Terminate();
    ContinueOfferView::ViewDidDisappear();
}

// The state is kept in members as well, so it can be read when the template has no video button.
void OutOfMovesConsequencesView::SetVideoButton(bool enabled, bool spinning, const std::string& loadingTitle) {
    videoEnabled_ = enabled;
    videoSpinning_ = spinning;
    videoLoadingTitle_ = loadingTitle;
    if (auto* button = VideoButton()) {
        button->SetDisabled(!enabled);
        button->SetSpinning(spinning);
        button->SetLoadingTitle(loadingTitle);
    }
}

void OutOfMovesConsequencesView::UpdateAdButton() {
    const auto& claimer = EndLevelServices::Current().extraMoves;
    if (!claimer) {
        SetVideoButton(false, false, Localised("No Video available"));
        return;
    }
    if (claimer->IsInCooldown()) {
        // The countdown sets the button itself from here on, so this returns without touching it.
        updateAdButtonFiber.Start(CountDownCooldown());
        return;
    }
    const bool requesting = claimer->IsRequesting();
    // While a video is requested the button is disabled and spins with "Loading...". Once the
    // request is over it stops spinning and is enabled only if CanClaim agrees.
    SetVideoButton(!requesting && claimer->CanClaim(), requesting, Localised(requesting ? "Loading..." : "No Video available"));
}

Fibers::Coroutine OutOfMovesConsequencesView::CountDownCooldown() {
    // The claimer is fetched again on each round, so one that is replaced or removed during the
    // wait is noticed. Holding it as a shared_ptr keeps it alive for the round.
    for (;;) {
        std::shared_ptr<IExtraMovesClaimer> claimer = EndLevelServices::Current().extraMoves;
        if (!claimer || !claimer->IsInCooldown()) break;
        // The remaining time takes the place of the loading title while the button is disabled.
        SetVideoButton(false, false, claimer->GetTimeLeft());
        // One step per second, so the button may come back up to about a second after the cooldown
        // ends.
        co_yield Fibers::FiberHelper::Wait(1.0f);
    }
    // Updating again from here would restart this fiber while it runs: leave that to the next step.
    std::shared_ptr<IExtraMovesClaimer> claimer = EndLevelServices::Current().extraMoves;
    // The loop also ends when the claimer has gone, and then there is nothing to ask.
    if (claimer && !claimer->IsInCooldown()) {
        const bool requesting = claimer->IsRequesting();
        SetVideoButton(!requesting && claimer->CanClaim(), requesting, Localised(requesting ? "Loading..." : "No Video available"));
    }
}

void OutOfMovesConsequencesView::BuyButton() {
    // A second press during a purchase, or while closing, must not start another one.
    if (IsClosing() || PurchaseRunning()) return;
    purchaseFiber.Start(PurchaseContinue(kShopItemContinue, true, kContinueWithCoins));
}

void OutOfMovesConsequencesView::WatchAdClicked() {
    // The claim has its own fiber and guard, separate from the coin purchase.
    if (IsClosing() || !claimFiber.IsTerminated()) return;
    claimFiber.Start(ClaimMoves());
}

Fibers::Coroutine OutOfMovesConsequencesView::ClaimMoves() {
    std::shared_ptr<IExtraMovesClaimer> claimer = EndLevelServices::Current().extraMoves;
    if (!claimer) co_return;
    Fibers::EnumeratorResult<RewardContinueClaimResult> result;
    Fibers::Coroutine claiming = claimer->Claim(result);
    co_yield std::move(claiming);
    // A video that earned nothing leaves the view open. An earned one closes with a different
    // result than coins do, so the opener can tell them apart.
    if (result.value().WasClaimed) Close(kContinueEarned);
}

void OutOfMovesConsequencesView::DismissButton() {
    // Giving up can take two presses. On the season-pass page, with a life at stake, the first
    // press only turns to the lives page; ShowLives clears the flag, so the next press closes.
    if (pages.isSeasonPassPanelActive && ConsequencePages::LifeAtStakeFor(session)) {
        pages.ShowLives(session);
        return;
    }
    Close(kGiveUp);
}

// ---- DeathTriggeredView ----

void DeathTriggeredView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<DeathTriggeredView>(registry, ClassName, "Ombrel.Level.DeathTriggeredView");
}

void DeathTriggeredView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    purchaseFiber.Terminate();
    fiberRunner.Terminate();
    TakeSession(parameters);
    TitleCoinButton("Play with shield", kShopItemShield);
    // A third parameter selects the goals form: two parameters give the plain view, three add the
    // description and the goal count.
    isGoalsView = parameters.size() > 2;
    if (!isGoalsView) return;
    descriptionText_ = TextOf(parameters[2]);
    SetLabel(description, descriptionText_);
    if (auto* pivot = remainingGoalsPivot.Get()) pivot->gameObject()->SetActive(true);
    // Shows pieces collected over the total, so 3 of 10 reads "3/10"; without a session it is
    // "0/0".
    kittensLeftText_ = session ? std::to_string(session->GoalPiecesCollected()) + "/" + std::to_string(session->TotalGoalPieces) : "0/0";
    SetLabel(crittensLeftToSaveLabel, kittensLeftText_);
    if (auto* pivot = defaultIconPivot.Get()) pivot->gameObject()->SetActive(false);
}

void DeathTriggeredView::ViewDidDisappear() {
    // A purchase cut short here still stops the care of coins (its exit handler runs).
    purchaseFiber.Terminate();
    // Ends a pending quit question too, so its late answer cannot close this view.
    fiberRunner.Terminate();
    ContinueOfferView::ViewDidDisappear();
}

void DeathTriggeredView::BuyWithBoosterButton() {
    if (IsClosing() || PurchaseRunning()) return;
    purchaseFiber.Start(BuyShield());
}

Fibers::Coroutine DeathTriggeredView::BuyShield() {
    // The handler below captures this same pointer, so the care that was started is the one
    // stopped, even if the services change during the purchase.
    std::shared_ptr<IUserCare> care = EndLevelServices::Current().care;
    if (care) care->StartCare(kCoinItem);
    // Stopped however the purchase ends, also when the view closes in the middle of it: a care
    // left on would give back coins rightly spent at the next crash.
    Fibers::OnExitHandler stopCare = [care] {
        if (care) care->StopCare(kCoinItem);
    };
    // Registered before the first possible exit, so the early return for a missing helper or item
    // stops the care as well.
    co_yield Fibers::OnExit(std::move(stopCare));
    const EndLevelServices& services = EndLevelServices::Current();
    std::shared_ptr<economy::IShopSystemHelper> helper = services.shopHelper;
    std::shared_ptr<const economy::ShopItem> item = services.shop ? services.shop->GetShopItem(kShopItemShield) : nullptr;
    if (!helper || !item) co_return;
    Fibers::EnumeratorResult<economy::PurchaseResult> purchase;
    Fibers::Coroutine buying = helper->TryPurchase(item, item->PartialIAPIdentifier(), purchase);
    co_yield std::move(buying);
    // Closes as earned, not as bought with coins; a failed purchase leaves the view open for
    // another try.
    if (purchase.value().Success) Close(kContinueEarned);
}

void DeathTriggeredView::DismissButton() {
    const auto& lives = EndLevelServices::Current().lives;
    const bool unlimited = lives && lives->HasUnlimitedLives();
    // Only the goals form asks before giving up, and only when lives are limited; otherwise the
    // view closes at once.
    if (isGoalsView && !unlimited) {
        // A press while the question is still open is ignored, so two quit dialogs are not
        // stacked.
        if (fiberRunner.IsDone()) fiberRunner.Run(ConfirmQuit());
        return;
    }
    Close(kGiveUp);
}

Fibers::Coroutine DeathTriggeredView::ConfirmQuit() {
    Fibers::EnumeratorResult<std::any> answer;
    const auto& show = EndLevelServices::Current().showQuitDialog;
    // A dialog supplied by the services takes precedence; the view manager is the fallback. Both
    // deliver into the same answer.
    Fibers::Coroutine asking = show ? show(session, answer) : ShowQuitThroughManager(session, answer);
    co_yield std::move(asking);
    // A quit dialog closed by force has no answer: it counts as staying, never as quitting.
    if (OmbrelUI::ViewResultOr<int>(answer.value(), QuitLevelView::kStay) == QuitLevelView::kQuit) Close(kGiveUp);
}

// ---- SeasonPassOutOfMovesView ----

void SeasonPassOutOfMovesView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<SeasonPassOutOfMovesView>(registry, ClassName, "Ombrel.SeasonPassOutOfMovesView");
}

void SeasonPassOutOfMovesView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    purchaseFiber.Terminate();
    // Reads only the session, so state pivots and the booster parameter play no part in this view.
    if (auto value = OmbrelUI::ViewParameter<board::LevelSession*>(parameters, 0)) session = *value;
    TitleCoinButton("Keep Playing", OutOfMovesConsequencesView::kShopItemContinue);
}

void SeasonPassOutOfMovesView::BuyButton() {
    if (IsClosing() || PurchaseRunning()) return;
    // Buys the same item as the consequences view, but tagged with its partial purchase
    // identifier.
    purchaseFiber.Start(PurchaseContinue(OutOfMovesConsequencesView::kShopItemContinue, false, kContinueWithCoins));
}

}  // namespace leveldialogs
