/*
 * Links the piggy bank's manager to its map button: a content change redraws the label, state and
 * badge, and a tap runs the manager's view coroutine on this button's own fiber. The manager is
 * looked up on awakening and may be absent; the button then reports itself invisible, and updates
 * and taps do nothing.
 */
#include "game/map/features/sidebuttons/PiggyBankSideMapButton.h"

#include "core/bootstrap/ManagerRepository.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::SideMapButtons {

void PiggyBankSideMapButton::Awake() {
    piggyBankManager = Foundation::ManagerRepository::TryGet<IPiggyBankManager>();
    if (piggyBankManager) contentUpdated = piggyBankManager->ContentUpdated().Subscribe([this] { UpdateButton(); });
    if (button) clicked = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { ShowPiggyBankView(); });
}

// The Connected() test keeps a subscription made in Awake from being replaced; only a button that
// arrived later is wired here.
void PiggyBankSideMapButton::Setup() {
    SideMapButton::Setup();
    // A button wired after the object awoke (built in code rather than from a template).
    if (button && !clicked.Connected()) clicked = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { ShowPiggyBankView(); });
    UpdateButton();
}

void PiggyBankSideMapButton::Destroy() {
    SideMapButton::Destroy();
    contentUpdated = {};
}

void PiggyBankSideMapButton::OnDisable() { showViewFiber.Terminate(); }

bool PiggyBankSideMapButton::VisibilityChecker(const std::any&) { return piggyBankManager && piggyBankManager->IsActive(); }

void PiggyBankSideMapButton::UpdateButton() {
    if (!piggyBankManager) return;
    if (contentLabel) contentLabel->SetText(GetButtonText());
    // Stored before the drawing, so a ShowState that reads currentState sees the new value.
    currentState = piggyBankManager->GetCurrentState();
    ShowState(currentState);
    if (piggyBankBadge) piggyBankBadge->SetActive(IsUnlocked(currentState));
}

// With 250 coins saved and a capacity of 1000 the label reads "250 / 1000".
std::string PiggyBankSideMapButton::GetButtonText() {
    if (!piggyBankManager) return {};
    return std::to_string(piggyBankManager->CollectedCoins()) + " / " + std::to_string(piggyBankManager->Capacity());
}

void PiggyBankSideMapButton::ShowPiggyBankView() {
    if (piggyBankManager) showViewFiber.Start(piggyBankManager->RunPiggyBankViewController());
}

}  // namespace VantrelModules::SideMapButtons
