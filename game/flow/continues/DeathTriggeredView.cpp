/*
 * Connects the popup's template to the offer's controller in both directions. Texts and price come
 * in through setters that skip a part the template lacks; a button tap comes in as a named
 * message, whose handler raises the event the controller has subscribed to. The extension works
 * beside this, switching the info panel when the quit consequences tell it to.
 */
#include "game/flow/continues/DeathTriggeredView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/screens/widgets/buttons/ButtonPurchase.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <any>

namespace VantrelModules::PuzzleCore::LevelPlaying {

using widgets::template_parts::Child;
using widgets::template_parts::ChildComponent;
using widgets::template_parts::FillIn;
using widgets::template_parts::Bind;

void DeathTriggeredView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<DeathTriggeredView>(registry, std::string(ClassName), std::string(FullTypeName));
}

// These message names must match the method names bound in FindParts, or a tap reaches no handler.
DeathTriggeredView::DeathTriggeredView() {
    OnMessage("BuyButton", [this] { BuyButton(); });
    OnMessage("DismissButton", [this] { DismissButton(); });
}

void DeathTriggeredView::Awake() {
    ViewWithConsequencesBase::Awake();
    FindParts();
}

void DeathTriggeredView::FindParts() {
    FillIn(description, ChildComponent<OmbrelUI::UILabel>(*this, "InfoPanel/Description"));
    FillIn(buyButtonObject, Child(*this, "BuyButton"));
    // The same child is kept twice, as a plain object and as a ButtonPurchase, so a button without
    // that component can still serve as the pivot.
    FillIn(buyButton, ChildComponent<widgets::ButtonPurchase>(*this, "BuyButton"));
    FillIn(buyButtonLabel, ChildComponent<OmbrelUI::UILabel>(*this, "BuyButton/Price"));
    engine::GameObject* self = engine::Component::gameObject();
    Bind(*this, "BuyButton", self, "BuyButton");
    Bind(*this, "DismissButton", self, "DismissButton");
}

void DeathTriggeredView::SetDescriptionText(const std::string& text) {
    if (description) description->SetText(text);
}

// The label is written on its own as well, so a template without a ButtonPurchase still shows
// title and price.
void DeathTriggeredView::SetContinueTitleAndPrice(const std::string& title, int price) {
    if (buyButton) {
        buyButton->SetTitle(title);
        buyButton->SetPrice(price);
    }
    if (buyButtonLabel) buyButtonLabel->SetText(widgets::ButtonPurchase::LabelText(title, price));
}

engine::GameObject* DeathTriggeredView::GetPurchaseButtonPivot() {
    if (buyButton) return buyButton->gameObject();
    return buyButtonObject.Get();
}

// A second call while the view is closing is dropped, so the first result stands. The result
// travels as an int inside std::any and has to be read back as exactly that type.
void DeathTriggeredView::CloseView(int result) {
    if (!IsClosing()) Close(std::any(result));
}

void DeathTriggeredViewExtension::Describe(engine::ComponentRegistry& registry) { registry.Describe<DeathTriggeredViewExtension>(); }

// A found panel is remembered; a failed search is not, so the next call looks again.
engine::GameObject* DeathTriggeredViewExtension::InfoPanel() {
    if (!infoPanel) {
        if (engine::Transform* found = transform()->Find("InfoPanel")) infoPanel = found->gameObject();
    }
    return infoPanel.Get();
}

void DeathTriggeredViewExtension::HandleConsequencesShown() {
    if (engine::GameObject* panel = InfoPanel()) panel->SetActive(false);
}

// Switches the panel on whatever its state was before the consequence showed.
void DeathTriggeredViewExtension::HandleConsequencesHidden() {
    if (engine::GameObject* panel = InfoPanel()) panel->SetActive(true);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
