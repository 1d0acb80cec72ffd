/*
 * Drives the gate screen from the gate manager's key count and from one fiber that runs either the
 * key reveal or the purchase. Loading draws the state before a pending key, and appearing then
 * consumes that key and starts the reveal. The same fiber tells whether dismissal is allowed, and
 * it is terminated when the view disappears. A third key or a successful purchase closes the view
 * with progression.
 */
#include "game/map/core/SagaGateView.h"

#include "game/map/core/MainLevelFlows.h"

#include <utility>

namespace VantrelModules::SagaCore {

std::string SagaGateView::DescriptionFor(int keys) {
    switch (keys) {
    case 0: return LocalisedText("Collect 3 keys to unlock the gate");
    case 1: return LocalisedText("Collect 2 more keys to unlock the gate");
    case 2: return LocalisedText("Only 1 more key to unlock the gate");
    default: return LocalisedText("Congratulations! You unlocked the gate!");
    }
}

void SagaGateView::ViewLoad(const OmbrelUI::ViewParameters&) {
    auto& gates = *services.gateManager;
    if (gates.HasPendingKey()) {
        // The state before the new key; the key is animated in once the view shows.
        UpdateUI(gates.CurrentGateKeys() - 1);
        // The manager's count already includes the pending key, so with 2 keys the screen first
        // shows 1 and AnimateKey later brings it to 2.
        ShowHidden(false);
    } else {
        // A full count with nothing pending is reset before drawing, so the screen reads the count
        // after the reset.
        if (gates.CurrentGateKeys() > 2) gates.ResetGateState();
        UpdateUI(-1);
    }
    if (ISagaGateViewExtension* extension = Extension()) extension->Initialze();
}

void SagaGateView::ViewDidAppear() {
    if (services.setMasterContext) services.setMasterContext("Gate");
    if (services.gateManager->HasPendingKey()) {
        // Cleared before the reveal starts, so a later appearance does not play the same key
        // again.
        services.gateManager->SetHasPendingKey(false);
        animFiber.Start(AnimateKey(this));
    }
}

Fibers::Coroutine SagaGateView::AnimateKey(SagaGateView* self) {
    const int keys = self->services.gateManager->CurrentGateKeys();
    self->UpdateUI(-1);
    if (keys < 3)
        self->ShowHidden(true);
    else
        self->CloseWithProgression();
    co_return;
}

void SagaGateView::Update() {
    auto& gates = *services.gateManager;
    // Less than one second left already counts as ready; exactly one of the two buttons is active
    // at a time.
    const bool ready = gates.SecondsUntilNextPlay() < 1;
    if (auto* play = playButton.Get()) play->SetActive(ready);
    if (auto* cooldown = playCooldownButton.Get()) cooldown->SetActive(!ready);
    if (!ready)
        if (auto* counter = cooldownCounter.Get()) counter->SetText(gates.GetFormattedTimeUntilNextPlay());
}

void SagaGateView::UpdateUI(int overrideKeyAmount) {
    // Any negative amount means "ask the manager"; 0 is a real override that clears every
    // checkmark.
    const int amount = overrideKeyAmount < 0 ? services.gateManager->CurrentGateKeys() : overrideKeyAmount;
    SetCheckmarks(amount);
    if (auto* label = description.Get()) label->SetText(DescriptionFor(amount));
}

void SagaGateView::SetCheckmarks(int amount) {
    for (int k = 0; k < static_cast<int>(checkmarks.size()); ++k)
        if (auto* mark = checkmarks[static_cast<std::size_t>(k)].Get()) mark->SetActive(k < amount);
}

void SagaGateView::ShowHidden(bool shown) {
    for (const auto& object : hideUntilAnimated)
        if (auto* o = object.Get()) o->SetActive(shown);
}

void SagaGateView::BuyButton() {
    if (services.gateManager->CurrentGateComplete()) return;
    animFiber.Start(Buy(this));
}

Fibers::Coroutine SagaGateView::Buy(SagaGateView* self) {
    // Shared with the callback, so a result that arrives after the fiber was terminated still
    // writes to live memory. If the callback never runs, the flag stays false and nothing is
    // unlocked.
    auto succeeded = std::make_shared<bool>(false);
    std::function<void(bool)> completed = [succeeded](bool ok) { *succeeded = ok; };
    auto purchase = self->services.shop->ShowBuyItemViewAndWait("ShopItemUnlockGate", std::move(completed));
    co_yield std::move(purchase);
    if (!*succeeded) co_return;
    self->services.gateManager->UnlockGate();
    self->services.mainProgression->Save();
    self->CloseWithProgression();
}

void SagaGateView::QuestCooldownButton() {
    if (services.showMessageBox)
        services.showMessageBox(LocalisedText(cooldownMessageTitle), LocalisedText(cooldownMessageText), LocalisedText("OK"));
}

void SagaGateView::DismissButton() {
    // The fiber also runs during a purchase, so dismissal is ignored then as well as during the
    // key reveal.
    if (IsAnimating()) return;
    if (services.setMasterContext) services.setMasterContext("Main");
    CloseWith(Result::Dismiss);
}

}  // namespace VantrelModules::SagaCore
