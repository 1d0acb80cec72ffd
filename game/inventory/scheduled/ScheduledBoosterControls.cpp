/*
 * Drives two controls for the pre-game scheduled booster, a toggle and an instant-purchase button,
 * and releases price reservations around play flows. Both controls look the booster up anew on
 * each call, keep what is to be shown in display_, and run their longer steps as coroutines on
 * their own fiber. A paid booster has its price reserved on selection instead of being charged at
 * once, so the flow watch has to let go of reservations when a flow ends or the player dismisses
 * the out-of-lives offer.
 */
#include "game/inventory/scheduled/ScheduledBoosterControls.h"

#include <stdexcept>

#include "core/fibers/FiberCtrl.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace VantrelModules::ScheduledBoosters {

namespace {

// A price of 900 becomes "900 [C]".
std::string PriceText(int price) { return std::to_string(price) + " [C]"; }

}  // namespace

ScheduledBoosterToggle::ScheduledBoosterToggle(std::shared_ptr<IScheduledBoosterSystem> system, std::shared_ptr<IScheduledBoosterInfoViews> infoViews,
                                               Fibers::FiberBucket bucket)
    : system_(std::move(system)), infoViews_(std::move(infoViews)), fiber_(bucket) {
    if (!system_ || !infoViews_) throw std::invalid_argument("The scheduled booster toggle needs the system and the information views");
}

std::shared_ptr<IScheduledBooster> ScheduledBoosterToggle::Booster() const {
    return system_->ScheduledBoosters()->GetBoosterForLocation(ScheduledBoosterLocation::PreGame);
}

// Puts the toggle in its starting state, with the booster switched off. Type and price must be
// stored before the refreshes, because Refresh prints price_ and RefreshTime looks the booster up
// by type_. Without a booster nothing changes.
void ScheduledBoosterToggle::SetUp() {
    const auto booster = Booster();
    if (!booster) return;
    system_->ScheduledBoosters()->SwitchOff(booster);
    type_ = booster->Type();
    price_ = booster->Price();
    Refresh();
    RefreshTime();
}

void ScheduledBoosterToggle::Refresh() {
    const auto booster = Booster();
    if (!booster) return;
    display_.checkMark = booster->IsActive();
    if (booster->IsFree()) {
        display_.priceShown = false;
        display_.freeShown = true;
    } else {
        // The free label is left as it is.
        display_.priceText = PriceText(price_);
        // An active paid booster shows the check mark in place of its price.
        display_.priceShown = !booster->IsActive();
    }
}

void ScheduledBoosterToggle::RefreshTime() {
    if (const auto booster = system_->ScheduledBoosters()->GetBooster(type_)) display_.timeText = booster->GetTimeRemainingAsFormattedString();
}

void ScheduledBoosterToggle::Tap(ControlPlace place) {
    const auto booster = Booster();
    if (!booster) return;
    // A free booster that is not active goes through the information view first; everything else
    // toggles directly. Taps are ignored while a routine is still running.
    if (!booster->IsActive() && booster->IsFree()) {
        if (!IsBusy()) fiber_.Start(Information(this, booster));
        return;
    }
    if (!IsBusy()) fiber_.Start(Toggle(this, booster, place));
}

Fibers::Coroutine ScheduledBoosterToggle::Information(ScheduledBoosterToggle* self, std::shared_ptr<IScheduledBooster> booster) {
    // Lives in this coroutine's frame, so it remains valid while the information view runs and
    // writes its answer.
    Fibers::EnumeratorResult<int> result(0);
    Fibers::Coroutine info = self->infoViews_->ShowInfo(booster->Type(), result);
    co_yield std::move(info);
    // Only the answer 1 activates the booster. The display is refreshed either way.
    if (result.value() == 1) booster->Activate();
    self->Refresh();
}

// The booster is passed by shared_ptr and held by the coroutine, so it stays alive across the
// yields even if the collection drops it meanwhile.
Fibers::Coroutine ScheduledBoosterToggle::Toggle(ScheduledBoosterToggle* self, std::shared_ptr<IScheduledBooster> booster, ControlPlace place) {
    // UI input is off while the routine runs and comes back however it ends.
    Fibers::OnExitHandler restore = [] { OmbrelUI::UICamera::EnableInput(); };
    // Registered before input is turned off, so there is no moment at which input is off without a
    // handler to restore it.
    co_yield Fibers::Fiber::OnExit(std::move(restore));
    OmbrelUI::UICamera::DisableInput();
    const auto boosters = self->system_->ScheduledBoosters();
    // Free boosters flip their state without a reservation or a coin animation.
    if (booster->IsFree()) {
        if (booster->IsActive())
            booster->Deactivate();
        else
            booster->Activate();
        self->Refresh();
        co_return;
    }
    const auto viewProvider = self->system_->ViewProvider();
    if (booster->IsActive()) {
        // State and display change before the animation, so the toggle already reads as off while
        // the coins fly back.
        boosters->SwitchOff(booster);
        self->Refresh();
        if (viewProvider) {
            Fibers::Coroutine back = viewProvider->AnimateCoinsBack(place.view, place.buttonPosition);
            co_yield std::move(back);
        }
        co_return;
    }
    // The price is reserved before activation, so the booster does not become active without it.
    // The display follows only after the animation, which means the check mark appears once the
    // coins have arrived. Without a view provider it changes straight away.
    if (boosters->CanBuyBooster(booster->Type())) {
        boosters->ReservePrice(booster);
        booster->Activate();
        if (viewProvider) {
            Fibers::Coroutine coins = viewProvider->AnimateCoins(place.view, place.buttonPosition);
            co_yield std::move(coins);
        }
        self->Refresh();
        co_return;
    }
    // The price can't be met: the shop opens, and nothing is reserved or activated. After the shop
    // closes the player has to tap again.
    if (viewProvider) {
        Fibers::Coroutine shop = viewProvider->ShowShopView();
        co_yield std::move(shop);
    }
}

// Undoes a paid selection when the control's place is dismissed; free or inactive boosters are
// left alone. This is no coroutine and can't yield to the animation as Toggle does, so it hands it
// to the shared pool and switches the booster off itself.
void ScheduledBoosterToggle::Dismissed(ControlPlace place) {
    const auto booster = Booster();
    if (!booster || booster->IsFree() || !booster->IsActive()) return;
    if (const auto viewProvider = system_->ViewProvider()) {
        Fibers::Coroutine back = viewProvider->AnimateCoinsBack(place.view, place.buttonPosition);
        Fibers::FiberCtrl::Pool().Run(std::move(back), false);
    }
    system_->ScheduledBoosters()->SwitchOff(booster);
    Refresh();
}

ScheduledBoosterInstantPurchase::ScheduledBoosterInstantPurchase(std::shared_ptr<IScheduledBoosterSystem> system,
                                                                 std::shared_ptr<IScheduledBoosterInfoViews> infoViews,
                                                                 ScheduledBoosterLocation location, Fibers::FiberBucket bucket)
    : system_(std::move(system)), infoViews_(std::move(infoViews)), location_(location), fiber_(bucket) {
    if (!system_ || !infoViews_) throw std::invalid_argument("The instant-purchase button needs the system and the information views");
}

std::shared_ptr<IScheduledBooster> ScheduledBoosterInstantPurchase::Booster() const {
    // For every location but PreGame there is no booster, so SetUp returns false and the other
    // methods do nothing.
    if (location_ != ScheduledBoosterLocation::PreGame) return nullptr;
    return system_->ScheduledBoosters()->GetBoosterForLocation(location_);
}

bool ScheduledBoosterInstantPurchase::SetUp() {
    if (!Booster()) return false;
    Refresh();
    RefreshTime();
    return true;
}

void ScheduledBoosterInstantPurchase::Refresh() {
    const auto booster = Booster();
    if (!booster) return;
    // Three outcomes: free shows the free label, paid and inactive shows the price, paid and
    // active shows neither. The price is read from the booster each time, not stored at SetUp as
    // in the toggle.
    const bool free = booster->IsFree();
    display_.checkMark = booster->IsActive();
    display_.freeShown = free;
    display_.priceShown = !free && !booster->IsActive();
    if (!free) display_.priceText = PriceText(booster->Price());
}

void ScheduledBoosterInstantPurchase::RefreshTime() {
    if (const auto booster = Booster()) display_.timeText = booster->GetTimeRemainingAsFormattedString();
}

void ScheduledBoosterInstantPurchase::Tap(ControlPlace place, std::function<void()> closeParent) {
    const auto booster = Booster();
    if (!booster || IsBusy()) return;
    if (!booster->IsActive() && booster->IsFree())
        fiber_.Start(Information(this, booster, std::move(closeParent)));
    else
        fiber_.Start(Buy(this, booster, place, std::move(closeParent)));
}

Fibers::Coroutine ScheduledBoosterInstantPurchase::Information(ScheduledBoosterInstantPurchase* self, std::shared_ptr<IScheduledBooster> booster,
                                                               std::function<void()> closeParent) {
    Fibers::EnumeratorResult<int> result(0);
    Fibers::Coroutine info = self->infoViews_->ShowInfo(booster->Type(), result);
    co_yield std::move(info);
    // Any other answer ends here: the booster stays as it was and the parent stays open.
    if (result.value() != 1) co_return;
    booster->Activate();
    self->Refresh();
    if (closeParent) closeParent();
}

Fibers::Coroutine ScheduledBoosterInstantPurchase::Buy(ScheduledBoosterInstantPurchase* self, std::shared_ptr<IScheduledBooster> booster,
                                                       ControlPlace place, std::function<void()> closeParent) {
    const auto boosters = self->system_->ScheduledBoosters();
    const auto viewProvider = self->system_->ViewProvider();
    // Tap also sends an already active booster here, and this stops it from being reserved a
    // second time.
    if (booster->IsActive()) co_return;
    if (!boosters->CanBuyBooster(booster->Type())) {
        if (viewProvider) {
            Fibers::Coroutine shop = viewProvider->ShowShopView();
            co_yield std::move(shop);
        }
        co_return;
    }
    // Reserved as the toggle does: the level that uses the booster takes the price.
    boosters->ReservePrice(booster);
    // Activation waits until the animation is over, while the reservation is made before it
    // starts.
    if (viewProvider) {
        Fibers::Coroutine coins = viewProvider->AnimateCoins(place.view, place.buttonPosition);
        co_yield std::move(coins);
    }
    booster->Activate();
    self->Refresh();
    // Runs last, so nothing of the control is used after the parent closes. An empty function is
    // allowed.
    if (closeParent) closeParent();
}

ScheduledBoosterFlowWatch::ScheduledBoosterFlowWatch(PuzzleCore::LevelPlaying::IPlayFlowEvents& events,
                                                     std::shared_ptr<ScheduledBoosterCollection> boosters)
    : boosters_(std::move(boosters)) {
    if (!boosters_) throw std::invalid_argument("The scheduled boosters' flow watch needs the boosters");
    // The handlers hold the collection weakly, so a subscription that outlives this watch does not
    // keep the boosters alive; they then do nothing.
    std::weak_ptr<ScheduledBoosterCollection> weak = boosters_;
    created_ = events.PlayFlowCreated().Subscribe([this, weak](const std::shared_ptr<PuzzleCore::LevelPlaying::ICorePlayFlow>& flow) {
        if (!flow) return;
        // Registered with the flow, which ends before the boosters.
        (void)flow->UserDismissedOutOfLives().Register([weak](PuzzleCore::LevelPlaying::SessionPtr) -> Fibers::Coroutine {
            if (const auto boosters = weak.lock()) boosters->ReleaseReservations();
            // An empty coroutine: the release is already done, so the flow gets no further steps
            // from this handler.
            return {};
        });
        // Added to ended_ rather than assigned, so that a new flow does not replace the
        // subscription to an earlier one.
        ended_ += flow->PlayFlowEnded().Subscribe([weak] {
            if (const auto boosters = weak.lock()) boosters->ReleaseReservations();
        });
    });
}

}  // namespace VantrelModules::ScheduledBoosters
