/*
 * Decides which account-related parts of the gate view are visible. Awake resolves the template's
 * child paths, Initialze then sets visibility from the current account, and a part that was not
 * found is skipped. The account is fetched from the map services on every call, not stored, so a
 * replaced account counts from the next call on.
 */
#include "game/map/streaming/dots/GateViewExtension.h"

#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/screens/widgets/buttons/ButtonWithIcon.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

void GateViewExtension::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "facebookButton", &GateViewExtension::facebookPath);
    registry.RegisterField(className, "facebookLoggedInPivot", &GateViewExtension::pivotPath);
    registry.RegisterField(className, "inboxButton", &GateViewExtension::inboxPath);
}

void GateViewExtension::Awake() {
    // Each empty path is skipped, since a lookup with it would search this component's own object.
    if (!facebookPath.empty()) facebookButton = ChildPaths::FindComponent<OmbrelUI::UIInstantiator>(*this, facebookPath);
    if (!pivotPath.empty()) facebookLoggedInPivot = ChildPaths::FindComponent<OmbrelUI::UIElement>(*this, pivotPath);
    if (!inboxPath.empty()) inboxButton = ChildPaths::FindComponent<OmbrelUI::UIInstantiator>(*this, inboxPath);
}

widgets::ButtonWithBadge* GateViewExtension::inboxButtonRef() const {
    OmbrelUI::UIInstantiator* host = inboxButton.Get();
    // Nothing in this class creates the inbox instance, so the result stays null until the
    // instantiator has one.
    return host ? host->GetInstance<widgets::ButtonWithBadge>() : nullptr;
}

std::shared_ptr<IGateAccount> GateViewExtension::Account() const { return MapDotServices::Current().account; }

bool GateViewExtension::IsAskForKeysAvailable() {
    const auto account = Account();
    // Offering "apple" without a "facebook" login gives false; a missing account falls through to
    // true.
    if (account && account->SupportsPlatform("apple")) return account->IsLoggedIn("facebook");
    return true;
}

void GateViewExtension::Initialze() {
    OmbrelUI::UIInstantiator* button = facebookButton.Get();
    if (button) button->gameObject()->SetActive(IsAskForKeysAvailable());
    if (auto* pivot = facebookLoggedInPivot.Get()) pivot->gameObject()->SetActive(false);
    const auto account = Account();
    // A missing account counts as not offering "apple", so the button is shown.
    if (button) button->gameObject()->SetActive(!(account && account->SupportsPlatform("apple")));
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
