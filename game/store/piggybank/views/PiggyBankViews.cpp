/*
 * Drives the widgets of the three piggy bank views: what is shown in each state, the texts, and
 * the clicks, which either close the view with 0 or are passed on as events for the controllers.
 * Awake looks up the template's parts and Initialize fills them from the manager, so Initialize
 * comes after it. A click on a buying button swaps it for its disabled twin until
 * PurchaseCancelled swaps it back. Labels and animations beyond that are left to an extension
 * component on the same game object, and a view without one skips those steps.
 */
#include "game/store/piggybank/views/PiggyBankViews.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PiggyBank {

namespace {

using widgets::template_parts::Child;
using widgets::template_parts::ChildComponent;
using widgets::template_parts::FillIn;

// The extension interfaces are not component types, so every component of the object is tried with
// dynamic_cast and the first match is taken. The search runs anew at each call, and null means
// there is no extension.
template <class Extension>
Extension* ExtensionOf(const engine::Component& view) {
    for (engine::Component* component : view.gameObject()->GetComponents<engine::Component>())
        if (auto* extension = dynamic_cast<Extension*>(component)) return extension;
    return nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
// For labels and buttons, which are switched through their game object. A Ref to a GameObject
// takes the plain overload above, which is preferred to a template.
template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// "{0}" filled with the value.
std::string Fill(const std::string& text, const std::string& value) {
    // Takes a string because the prices arrive already formatted: "Open now {0}" with "1.99"
    // becomes "Open now 1.99". Only the first placeholder is filled.
    std::string out = text;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

}  // namespace

// A slash in a name leads to a nested part: the label under DisabledOpen is found apart from the
// sprite that carries it.
void PiggyBankView::Awake() {
    UIView::Awake();
    FillIn(openButton, ChildComponent<OmbrelUI::UIButton>(*this, "OpenButton"));
    FillIn(closeButton, ChildComponent<OmbrelUI::UIButton>(*this, "CloseButton"));
    FillIn(tutorialButton, ChildComponent<OmbrelUI::UIButton>(*this, "TutorialButton"));
    FillIn(disabledOpenSprite, Child(*this, "DisabledOpen"));
    FillIn(disabledOpenLabel, ChildComponent<OmbrelUI::UILabel>(*this, "DisabledOpen/Label"));
    FillIn(notAvailableSprite, Child(*this, "NotAvailable"));
    FillIn(amountLabel, ChildComponent<OmbrelUI::UILabel>(*this, "Amount"));
    FillIn(capacityBadge, Child(*this, "CapacityBadge"));
    FillIn(capacityIncreaseLabel, ChildComponent<OmbrelUI::UILabel>(*this, "CapacityBadge/Label"));
}

IPiggyBankViewExtension* PiggyBankView::Extension() const { return ExtensionOf<IPiggyBankViewExtension>(*this); }

void PiggyBankView::Initialize(std::shared_ptr<PiggyBankManager> bank) {
    // Stored before anything else, since the ShowState call at the end reads the price and the
    // capacity from it.
    manager = std::move(bank);
    if (auto* extension = Extension()) extension->Initialize(manager);
    // Written once, for example "120 / 500"; the text does not follow the bank afterwards.
    if (amountLabel) amountLabel->SetText(std::to_string(manager->CollectedCoins()) + " / " + std::to_string(manager->Capacity()));
    if (capacityIncreaseLabel) capacityIncreaseLabel->SetText("+" + std::to_string(manager->AvailableCapacityIncrease()));
    SubscribeOpen();
    if (closeButton) closeClicked = closeButton->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Close(0); });
    if (tutorialButton) tutorialClicked = tutorialButton->Clicked().Subscribe([this](OmbrelUI::UIButton*) { tutorialButtonClicked.Invoke(); });
    ShowState(manager->GetCurrentState());
}

// Called at the start and again after a cancelled purchase. The assignment replaces the former
// subscription, so a click is not handled twice.
void PiggyBankView::SubscribeOpen() {
    if (!openButton) return;
    openClicked = openButton->Clicked().Subscribe([this](OmbrelUI::UIButton*) {
        // Taken once: the button stays disabled until a cancelled purchase gives it back.
        Show(openButton, false);
        Show(disabledOpenSprite, true);
        // Dropped before the event goes out: a cancel that comes back during Invoke subscribes
        // again, and clearing afterwards would undo that.
        openClicked = {};
        openButtonClicked.Invoke();
    });
}

// The button and its disabled twin get the same text, so the swap on a click does not change the
// words.
void PiggyBankView::SetOpenText(const std::string& text) {
    if (openButton)
        if (auto* label = openButton->gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true)) label->SetText(text);
    if (disabledOpenLabel) disabledOpenLabel->SetText(text);
}

// All parts are hidden first and each state turns on its own, so nothing is left over from another
// state. Inactive and Tutorial turn on none. The extension is told last.
void PiggyBankView::ShowState(PiggyBankState state) {
    Show(openButton, false);
    Show(disabledOpenSprite, false);
    Show(notAvailableSprite, false);
    Show(capacityBadge, false);
    Show(closeButton, false);
    Show(tutorialButton, false);
    switch (state) {
        case PiggyBankState::Locked:
            Show(notAvailableSprite, true);
            Show(closeButton, true);
            Show(tutorialButton, true);
            break;
        case PiggyBankState::PaidOpening:
            Show(openButton, true);
            SetOpenText(Fill(Localization::L::Get("Open now {0}"), manager->GetFormattedOpenPrice()));
            Show(closeButton, true);
            // The badge promises more room, so it shows only while there is some to gain: at 400
            // of at most 500 it is on, at 500 of 500 it is off.
            Show(capacityBadge, manager->Capacity() < manager->MaxCapacity());
            Show(tutorialButton, true);
            break;
        // No close button here: the player leaves by opening, and the extension's emptying closes
        // the view.
        case PiggyBankState::FreeOpening:
            Show(openButton, true);
            SetOpenText(Localization::L::Get("Open for Free"));
            break;
        case PiggyBankState::Inactive:
        case PiggyBankState::Tutorial:
            break;
    }
    if (auto* extension = Extension()) extension->ShowState(state);
}

// Undoes the swap made by the click. The click also dropped its subscription, so showing the
// button alone would leave it dead.
void PiggyBankView::PurchaseCancelled() {
    Show(disabledOpenSprite, false);
    Show(openButton, true);
    SubscribeOpen();
}

// The coins are the amount from before the opening, passed in by the controller because the bank
// may be empty by now. Without an extension the coroutine is empty.
Fibers::Coroutine PiggyBankView::ShowPiggyBankBought(int coins) {
    auto* extension = Extension();
    return extension ? extension->AnimateEmptying(coins) : Fibers::Coroutine();
}

// Looks the same as a bought opening; the difference lies in the controller, which claims the
// content itself beforehand.
Fibers::Coroutine PiggyBankView::ShowPiggyBankFreeOpened(int coins) { return ShowPiggyBankBought(coins); }

// Ends the clicks as the view starts to go, so neither an opening nor the tutorial can be started
// from it while it disappears.
void PiggyBankView::ViewWillDisappear() {
    openClicked = {};
    tutorialClicked = {};
}

void PiggyBankTutorialView::Awake() {
    UIView::Awake();
    FillIn(closeButton, ChildComponent<OmbrelUI::UIButton>(*this, "CloseButton"));
    FillIn(okButton, ChildComponent<OmbrelUI::UIButton>(*this, "OkButton"));
}

void PiggyBankTutorialView::Initialize(std::shared_ptr<PiggyBankManager> manager) {
    // The manager may be moved on because nothing below uses it; the view itself keeps none.
    if (auto* extension = ExtensionOf<IPiggyBankTutorialViewExtension>(*this)) extension->Initialize(std::move(manager));
    if (closeButton) closeClicked = closeButton->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Close(0); });
    if (okButton) okClicked = okButton->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Close(0); });
}

void PiggyBankOfferView::Awake() {
    UIView::Awake();
    FillIn(closeButton, ChildComponent<OmbrelUI::UIButton>(*this, "CloseButton"));
    FillIn(buyButton, ChildComponent<OmbrelUI::UIButton>(*this, "BuyButton"));
    FillIn(disabledBuySprite, Child(*this, "DisabledBuy"));
    // Subscribed in Awake already, as closing needs nothing from the manager.
    if (closeButton) closeClicked = closeButton->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Close(0); });
    EnableBuy(true);
}

// The old subscription is cleared in both cases: a disabled button has no handler, and enabling
// twice still leaves one.
void PiggyBankOfferView::EnableBuy(bool enabled) {
    Show(buyButton, enabled);
    Show(disabledBuySprite, !enabled);
    buyClicked = {};
    if (enabled && buyButton)
        buyClicked = buyButton->Clicked().Subscribe([this](OmbrelUI::UIButton*) {
            // Disabled before the event goes out, so a cancel arriving during Invoke is the last
            // to set the button and leaves it enabled.
            EnableBuy(false);
            buyOfferClicked.Invoke();
        });
}

void PiggyBankOfferView::Initialize(std::shared_ptr<PiggyBankManager> manager) {
    // The manager is copied, not moved, since the price is read from it below.
    if (auto* extension = ExtensionOf<IPiggyBankOfferViewExtension>(*this)) extension->Initialize(manager);
    if (buyButton)
        if (auto* label = buyButton->gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true))
            label->SetText(Fill(Localization::L::Get("Buy {0}"), manager->GetFormattedOfferPrice()));
}

void PiggyBankOfferView::PurchaseCancelled() { EnableBuy(true); }

Fibers::Coroutine PiggyBankOfferView::AnimateItemsToInventory(std::vector<game::ItemAmount> items) {
    auto* extension = ExtensionOf<IPiggyBankOfferViewExtension>(*this);
    return extension ? extension->AnimateItemsToInventory(std::move(items)) : Fibers::Coroutine();
}

// Covers the views alone; their extensions are registered by
// RegisterPiggyBankViewExtensionComponents.
void RegisterPiggyBankViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<PiggyBankView>(registry, std::string(PiggyBankView::ClassName));
    OmbrelUI::RegisterView<PiggyBankTutorialView>(registry, std::string(PiggyBankTutorialView::ClassName));
    OmbrelUI::RegisterView<PiggyBankOfferView>(registry, std::string(PiggyBankOfferView::ClassName));
}

}  // namespace VantrelModules::PiggyBank
