/*
 * Writes the piggy bank views' texts and runs the piggy's animations. The view calls Initialize
 * first, which writes the labels and stops the coin counter from refreshing, then ShowState, which
 * picks the labels and the animation for the state. The emptying comes last: it sends the coin
 * sprites off, lets the counter refresh again and closes the view. The tutorial and offer
 * extensions only fill in their labels from the manager.
 */
#include "game/store/piggybank/views/PiggyBankViewExtensions.h"

#include <algorithm>
#include <string>

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace VantrelModules::PiggyBank {

namespace {

using widgets::template_parts::Child;
using widgets::template_parts::ChildComponent;
using widgets::template_parts::FillIn;

// The localised text with "{0}" filled.
std::string Text(const std::string& source, int value) {
    // Only the first "{0}" is replaced, and 3 is its length: "Free open at level {0}" with 12
    // becomes "Free open at level 12". A translation without the placeholder is returned as it is.
    std::string out = Localization::L::Get(source);
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}

// Switches the label's whole game object; a label the template lacks is passed over.
void Shown(const engine::Ref<OmbrelUI::UILabel>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}

}  // namespace

void PiggyBankViewExtension::Awake() {
    FillIn(freeOpenAtLabel, ChildComponent<OmbrelUI::UILabel>(*this, "FreeOpenAt"));
    FillIn(collectToBuyLabel, ChildComponent<OmbrelUI::UILabel>(*this, "CollectToBuy"));
    FillIn(nextFreeOpenLabel, ChildComponent<OmbrelUI::UILabel>(*this, "NextFreeOpen"));
    FillIn(piggyContainer, Child(*this, "Piggy"));
    // The coins start from the piggy itself unless the template names another origin.
    FillIn(coinOrigin, Child(*this, "Piggy"));
}

void PiggyBankViewExtension::Initialize(std::shared_ptr<PiggyBankManager> bank) {
    manager = std::move(bank);
    // The coin button belongs to the currency overlay, not to this view. Without a view manager,
    // view or overlay it stays empty, and the pause calls do nothing.
    if (auto* views = OmbrelUI::UIViewManager::Instance())
        if (auto* view = gameObject()->GetComponent<OmbrelUI::UIView>())
            if (auto* overlay = views->ObtainOverlay<widgets::CurrencyOverlay>(*view)) coinButton = overlay->coinButton.Get();
    // All three labels get their text here whatever the state; ShowState decides later which of
    // them are seen.
    const int next = manager->GetNextFreeOpenLevelHumanNumber();
    if (freeOpenAtLabel) freeOpenAtLabel->SetText(Text("Free open at level {0}", next));
    if (collectToBuyLabel) collectToBuyLabel->SetText(Text("Or collect {0} coins to buy open.", manager->CoinsRequiredForPaidOpening()));
    if (nextFreeOpenLabel) nextFreeOpenLabel->SetText(Text("Next free open at level {0}", next));
    // The counter stands still from here on, so that it does not show the new coins before the
    // sprites have flown. Emptying and OnDestroy release it.
    PauseCoinRefresh(true);
}

void PiggyBankViewExtension::PauseCoinRefresh(bool pause) {
    if (coinButton) coinButton->PauseRefreshingCoins(pause);
}

// Everything is hidden first, so a label from an earlier state cannot stay on. Inactive and
// Tutorial show no label and leave the animation name unchanged.
void PiggyBankViewExtension::ShowState(PiggyBankState state) {
    Shown(freeOpenAtLabel, false);
    Shown(collectToBuyLabel, false);
    Shown(nextFreeOpenLabel, false);
    switch (state) {
        case PiggyBankState::Locked:
            Shown(freeOpenAtLabel, true);
            Shown(collectToBuyLabel, true);
            Play("PiggiebankJumping");
            break;
        case PiggyBankState::FreeOpening:
            // The drop is relative to the present position, so it applies once per call: a y of 40
            // becomes 15.
            if (piggyContainer)
                piggyContainer->transform()->SetLocalPosition(piggyContainer->transform()->localPosition() - engine::Vector3{0.0f, kContainerDrop, 0.0f});
            fiber.Start(Opening(this));
            break;
        case PiggyBankState::PaidOpening:
            Shown(nextFreeOpenLabel, true);
            Play("PiggieBankIdleCoinPop");
            break;
        case PiggyBankState::Inactive:
        case PiggyBankState::Tutorial:
            break;
    }
}

// Uses a bare self, which holds because the fiber is a member and OnDestroy terminates it.
Fibers::Coroutine PiggyBankViewExtension::Opening(PiggyBankViewExtension* self) {
    self->Play("PiggieBankFree");
    co_yield Fibers::FiberHelper::Wait(kOpenedWait);
    self->Play("PiggieBankIdleCoinPop");
}

// The caller's fiber runs this coroutine, not the extension's own, so the extension can be
// destroyed during a wait. The Ref passed beside this is there to notice that.
Fibers::Coroutine PiggyBankViewExtension::AnimateEmptying(int amount) { return Emptying(this, engine::Ref<PiggyBankViewExtension>(this), amount); }

Fibers::Coroutine PiggyBankViewExtension::Emptying(PiggyBankViewExtension* self, engine::Ref<PiggyBankViewExtension> alive, int amount) {
    // The handler that turns input on again is registered before input is turned off, so there is
    // no moment when it is off without one.
    Fibers::OnExitHandler enableInput = [] { OmbrelUI::UICamera::EnableInput(); };
    co_yield Fibers::Fiber::OnExit(std::move(enableInput));
    OmbrelUI::UICamera::DisableInput();
    // Stops Opening if it is still waiting; it would otherwise put the idle animation's name over
    // the emptying.
    self->fiber.Terminate();
    self->Play("PiggieBankEmpty");
    // All waits are parts of this one length. With 2 seconds the coins leave at 1.0, the counter
    // refreshes from about 1.67, and the view closes at 2.0.
    const float length = self->emptyingDuration;
    co_yield Fibers::FiberHelper::Wait(length * 0.5f);
    // Tested after each wait, before self is used again.
    if (!alive) co_return;
    // The sprites stand for the amount and do not count it out: 4 coins send 4, 250 send 10.
    const int sprites = std::min(amount, kMostCoinSprites);
    if (self->coinButton)
        if (auto* overlay = self->coinButton->gameObject()->GetComponentInParent<widgets::CurrencyOverlay>())
            if (auto* animator = overlay->coinAnimator.Get())
                animator->GiveCoins(self->coinOrigin ? self->coinOrigin->transform()->position() : self->transform()->position(), sprites,
                                    length * 0.25f);
    // Reported even when no overlay or animator was found and no sprite flew.
    self->coinsFlown.Invoke(sprites);
    co_yield Fibers::FiberHelper::Wait(length / 3.0f);
    if (!alive) co_return;
    self->PauseCoinRefresh(false);
    // The emptying animation's end closes the view.
    co_yield Fibers::FiberHelper::Wait(length - length * 0.5f - length / 3.0f);
    if (!alive) co_return;
    // The view may already be closing by other means; it is not closed a second time.
    if (auto* view = self->gameObject()->GetComponent<OmbrelUI::UIView>(); view && !view->IsClosing()) view->Close(0);
}

// A view closed without an emptying releases the counter here; after an emptying the call just
// repeats the release.
void PiggyBankViewExtension::OnDestroy() {
    PauseCoinRefresh(false);
    fiber.Terminate();
}

void PiggyBankTutorialViewExtension::Awake() {
    FillIn(nextFreeOpenLabel, ChildComponent<OmbrelUI::UILabel>(*this, "NextFreeOpen"));
    FillIn(intervalLabel, ChildComponent<OmbrelUI::UILabel>(*this, "Interval"));
    FillIn(paidOpeningLabel, ChildComponent<OmbrelUI::UILabel>(*this, "PaidOpening"));
}

// The manager is read once and not kept, so the texts do not follow later changes.
void PiggyBankTutorialViewExtension::Initialize(std::shared_ptr<PiggyBankManager> manager) {
    if (nextFreeOpenLabel) nextFreeOpenLabel->SetText(Text("Next free open at level {0}", manager->GetNextFreeOpenLevelHumanNumber()));
    if (intervalLabel)
        intervalLabel->SetText(Text("The Piggy collects coins when you play. Claim the coins for free at every {0}th level!", manager->FreeOpenInterval()));
    if (paidOpeningLabel)
        paidOpeningLabel->SetText(Text("Can't wait? Collect at least {0} coins to unlock the Piggy and increase its max capacity for a small fee!",
                                       manager->CoinsRequiredForPaidOpening()));
}

void PiggyBankOfferViewExtension::Awake() { FillIn(itemsLabel, ChildComponent<OmbrelUI::UILabel>(*this, "Items")); }

void PiggyBankOfferViewExtension::Initialize(std::shared_ptr<PiggyBankManager> manager) {
    std::string text;
    // Joins amounts and item ids with commas: 2 of "a" and 5 of "b" give "2 a, 5 b". An offer
    // without items gives an empty text.
    for (const auto& item : manager->GetOfferItems()) text += (text.empty() ? "" : ", ") + std::to_string(item.Amount) + " " + item.ItemId;
    if (itemsLabel) itemsLabel->SetText(text);
}

Fibers::Coroutine PiggyBankOfferViewExtension::AnimateItemsToInventory(std::vector<game::ItemAmount>) { return {}; }

void RegisterPiggyBankViewExtensionComponents(engine::ComponentRegistry& registry) {
    registry.Describe<PiggyBankViewExtension>();
    // The one field registered by name; every wait in Emptying derives from it.
    registry.RegisterField(PiggyBankViewExtension::ClassName, "emptyingDuration", &PiggyBankViewExtension::emptyingDuration);
    registry.Describe<PiggyBankTutorialViewExtension>();
    registry.Describe<PiggyBankOfferViewExtension>();
}

}  // namespace VantrelModules::PiggyBank
