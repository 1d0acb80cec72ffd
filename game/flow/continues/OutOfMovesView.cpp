/*
 * Connects the popup's template to its controllers: it looks up the parts, turns setter calls into
 * texts and object states, and raises button taps as events. Awake fills the references, so the
 * setters have parts to work on only after it has run. The pivots and the ad button may be absent,
 * in which case their setters do nothing. The extension at the end works beside the view and
 * switches the level information off and on around a quit consequence.
 */
#include "game/flow/continues/OutOfMovesView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/level/LevelContextContainer.h"
#include "game/screens/widgets/buttons/ButtonWithSpinner.h"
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
using widgets::template_parts::SetText;

void OutOfMovesView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<OutOfMovesView>(registry, std::string(ClassName), std::string(FullTypeName));
}

OutOfMovesView::OutOfMovesView() {
    // These message names have to match the ones FindParts passes to Bind; renaming one side alone
    // leaves the tap without a handler.
    OnMessage("BuyButton", [this] { BuyButton(); });
    OnMessage("DismissButton", [this] { DismissButton(); });
    OnMessage("WatchAdClicked", [this] { WatchAdClicked(); });
}

void OutOfMovesView::Awake() {
    ViewWithConsequencesBase::Awake();
    FindParts();
}

void OutOfMovesView::FindParts() {
    FillIn(continueInfo, Child(*this, "ContinueInfo"));
    FillIn(description, ChildComponent<OmbrelUI::UILabel>(*this, "ContinueInfo/Description"));
    FillIn(goalsLeftLabel, ChildComponent<OmbrelUI::UILabel>(*this, "ContinueInfo/GoalsLeft"));
    FillIn(buyButtonPriceLabel, ChildComponent<OmbrelUI::UILabel>(*this, "ContinueInfo/BuyButton/Price"));
    FillIn(normalContinuePivot, Child(*this, "ContinueInfo/NormalContinue"));
    FillIn(specialContinuePivot, Child(*this, "ContinueInfo/SpecialContinue"));
    FillIn(adsPivot, Child(*this, "AdsPivot"));
    FillIn(adsButtonNumberOfMovesLabel, ChildComponent<OmbrelUI::UILabel>(*this, "AdsPivot/AdButton/Moves"));
    FillIn(adsButtonWithSpinner, ChildComponent<widgets::ButtonWithSpinner>(*this, "AdsPivot/AdButton"));
    // These paths start at the ad button, not at the view, so the button must be resolved first.
    // With the template's own button, "Primary/Label" stands for
    // "AdsPivot/AdButton/Primary/Label". Without a button the whole group is skipped.
    if (widgets::ButtonWithSpinner* button = adsButtonWithSpinner.Get()) {
        FillIn(button->primaryButton, Child(*button, "Primary"));
        FillIn(button->primaryButtonLabel, ChildComponent<OmbrelUI::UILabel>(*button, "Primary/Label"));
        FillIn(button->loadingButton, Child(*button, "Loading"));
        FillIn(button->loadingButtonLabel, ChildComponent<OmbrelUI::UILabel>(*button, "Loading/Label"));
        FillIn(button->spinner, Child(*button, "Spinner"));
    }
    engine::GameObject* self = engine::Component::gameObject();
    Bind(*this, "ContinueInfo/BuyButton", self, "BuyButton");
    Bind(*this, "DismissButton", self, "DismissButton");
    Bind(*this, "AdsPivot/AdButton", self, "WatchAdClicked");
}

ILevelContextContainer& OutOfMovesView::LevelContextContainer() {
    // Looked up at the first call and kept from then on. That call can change the scene: when no
    // child has a container, one is added to the view's own object, which is why a reference can
    // be returned.
    if (!levelContextContainer_) {
        // The namespace qualifier is needed because inside this class the bare name finds the
        // method, not the type.
        LevelPlaying::LevelContextContainer* container = GetComponentInChildren<LevelPlaying::LevelContextContainer>(true);
        if (!container) container = engine::Component::gameObject()->AddComponent<LevelPlaying::LevelContextContainer>();
        levelContextContainer_ = container;
    }
    return *levelContextContainer_;
}

void OutOfMovesView::HandleLevelContextShown() {
    // Displays belongs to the concrete type, hence the cast. An empty concrete container leaves
    // the continue information visible; a container of another type cannot be asked, and the
    // information is hidden.
    auto* container = dynamic_cast<LevelPlaying::LevelContextContainer*>(&LevelContextContainer());
    if (container && container->Displays().empty()) return;
    if (continueInfo) continueInfo->SetActive(false);
}

void OutOfMovesView::SetDescriptionText(const std::string& text) { SetText(description, text); }
void OutOfMovesView::SetGoalsLeft(const std::string& text) { SetText(goalsLeftLabel, text); }
void OutOfMovesView::SetContinueTitleAndPrice(const std::string& text) { SetText(buyButtonPriceLabel, text); }

void OutOfMovesView::SetSpecialContinuePivot(bool isSpecialContinueAvailable) {
    // Exactly one layout is switched on: true shows the special pivot and hides the normal one.
    // Each is checked separately, so a template with a single pivot still works.
    if (specialContinuePivot) specialContinuePivot->SetActive(isSpecialContinueAvailable);
    if (normalContinuePivot) normalContinuePivot->SetActive(!isSpecialContinueAvailable);
}

void OutOfMovesView::SetAdsButtonVisibility(bool visible) {
    if (adsPivot) adsPivot->SetActive(visible);
}

void OutOfMovesView::SetAdButtonTitle(const std::string& title) {
    if (adsButtonWithSpinner) adsButtonWithSpinner->SetPrimaryTitle(title);
}

void OutOfMovesView::SetAdsNumberOfMoves(const std::string& text) { SetText(adsButtonNumberOfMovesLabel, text); }

void OutOfMovesView::SetAdButtonLoadingTitle(const std::string& text) {
    if (adsButtonWithSpinner) adsButtonWithSpinner->SetLoadingTitle(text);
}

void OutOfMovesView::SetAdButtonInCooldown() {
    if (!adsButtonWithSpinner) return;
    // Gives the same button state as SetAdButtonAvailable(false, false); the remaining time
    // arrives separately through SetAdButtonLoadingTitle.
    adsButtonWithSpinner->SetDisabled(true);
    adsButtonWithSpinner->SetSpinning(false);
}

void OutOfMovesView::SetAdButtonAvailable(bool showButton, bool isRequestingVideo) {
    if (!adsButtonWithSpinner) return;
    // The flag is inverted here, and the two settings are independent: (false, true) is disabled
    // and spinning while a video loads, (true, false) is ready to tap.
    adsButtonWithSpinner->SetDisabled(!showButton);
    adsButtonWithSpinner->SetSpinning(isRequestingVideo);
}

engine::GameObject* OutOfMovesView::GetPurchaseButtonPivot() { return buyButtonPriceLabel ? buyButtonPriceLabel->gameObject() : nullptr; }

void OutOfMovesView::CloseView(int result) {
    // Calls made once closing has begun are dropped, so a late second close cannot replace the
    // first result. The value travels as an `int` inside std::any and must be read back as exactly
    // that type.
    if (!IsClosing()) Close(std::any(result));
}

void OutOfMovesViewExtension::Describe(engine::ComponentRegistry& registry) { registry.Describe<OutOfMovesViewExtension>(); }

engine::GameObject* OutOfMovesViewExtension::LevelInfo() {
    // Only a successful search is kept: while no "LevelInfo" exists, each call looks again and
    // returns null, which both handlers check for.
    if (!levelInfo) {
        if (engine::Transform* found = transform()->Find("LevelInfo")) levelInfo = found->gameObject();
    }
    return levelInfo.Get();
}

void OutOfMovesViewExtension::HandleConsequencesShown() {
    if (engine::GameObject* info = LevelInfo()) info->SetActive(false);
}

void OutOfMovesViewExtension::HandleConsequencesHidden() {
    // Switches the object on outright instead of restoring an earlier state, so information that
    // was already hidden before the consequence showed becomes visible here.
    if (engine::GameObject* info = LevelInfo()) info->SetActive(true);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
