/*
 * Fills in the dialog that announces an opened gate and closes it with a result telling which
 * button was used. Awake resolves the template's child paths, and ViewLoad then writes the
 * localized texts and prepares the OK button. The buttons reach the view through messages bound in
 * the constructor.
 */
#include "game/map/streaming/dots/GateUnlockedView.h"

#include "game/map/streaming/dots/MapDot.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

GateUnlockedView::GateUnlockedView() {
    // The message names must match what the template's buttons send, or a tap leaves the view
    // open.
    OnMessage("OkClicked", [this] { OkClicked(); });
    OnMessage("CloseClicked", [this] { CloseClicked(); });
}

void GateUnlockedView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "OKButton", &GateUnlockedView::okPath);
    registry.RegisterField(className, "Title", &GateUnlockedView::titlePath);
    registry.RegisterField(className, "Description", &GateUnlockedView::descriptionPath);
}

void GateUnlockedView::Awake() {
    UIView::Awake();
    if (!okPath.empty()) OKButton = ChildPaths::FindComponent<OmbrelUI::UIInstantiator>(*this, okPath);
    if (!titlePath.empty()) Title = ChildPaths::FindComponent<OmbrelUI::UILabel>(*this, titlePath);
    if (!descriptionPath.empty()) Description = ChildPaths::FindComponent<OmbrelUI::UILabel>(*this, descriptionPath);
}

void GateUnlockedView::ViewLoad(const OmbrelUI::ViewParameters&) {
    using VantrelModules::Localization::L;
    if (auto* title = Title.Get()) title->SetText(L::Get("Gate Unlocked"));
    if (auto* description = Description.Get()) description->SetText(L::Get("Congratulations! You have unlocked the gate!"));
    OmbrelUI::UIInstantiator* ok = OKButton.Get();
    // The title and description are already set at this point, so a template without an OK button
    // still shows its texts.
    if (!ok) return;
    ok->gameObject()->SetActive(true);
    // The title can only be set on an existing instance. One left from an earlier load is reused
    // and just gets its title again.
    if (!ok->GetInstance()) ok->CreateInstance();
    if (auto* button = ok->GetInstance<widgets::ButtonWithTitle>()) button->SetTitle(L::Get("Ok"));
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
