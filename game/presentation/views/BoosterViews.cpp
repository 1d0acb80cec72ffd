/*
 * Runs three small booster dialogs that read their parameters in ViewLoad and report back through
 * the closing result. Awake finds template parts by path and routes button clicks as named
 * messages to the handlers registered in the constructors, so the names in Bind and OnMessage must
 * match. Values worked out in ViewLoad are also kept in members, so they can be read when the
 * label, sprite or grid is absent.
 */
#include "game/presentation/views/BoosterViews.h"

#include "game/presentation/views/BoosterDialogServices.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace leveldialogs {

void BoosterConfirmUseView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<BoosterConfirmUseView>(registry, ClassName, "Ombrel.BoosterConfirmUseView");
}

BoosterConfirmUseView::BoosterConfirmUseView() {
    // A button without an integer payload cancels.
    OnMessage<OmbrelUI::UIEvent>("ButtonClicked", [this](const OmbrelUI::UIEvent& click) {
        // The pointer form of any_cast gives null for another type instead of throwing, which
        // makes the fallback possible.
        const int* payload = std::any_cast<int>(&click.payload);
        ButtonClicked(payload ? *payload : kCancelPayload);
    });
}

void BoosterConfirmUseView::Awake() {
    UIView::Awake();
    namespace parts = widgets::template_parts;
    parts::FillIn(text, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Text"));
    // Both buttons send the same message, so the payload alone tells Use (0) from Cancel (1).
    for (const auto& [path, payload] : {std::pair{"Buttons/Use", kUsePayload}, std::pair{"Buttons/Cancel", kCancelPayload}}) {
        parts::Bind(*this, path, gameObject(), "ButtonClicked");
        if (auto* button = parts::ChildComponent<OmbrelUI::UIButton>(*this, path)) button->SetPayloadAsInt(payload);
    }
}

void BoosterConfirmUseView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    const std::string id = OmbrelUI::ViewParameter<std::string>(parameters, 0).value_or(std::string());
    const auto& inventory = BoosterDialogServices::Current().inventory;
    // An empty id or a missing inventory skips the lookup, and the text then shows the id itself.
    const auto meta = inventory && !id.empty() ? inventory->GetBoosterMetaData(id) : std::nullopt;
    text_ = Localised("Activate {0}");
    // Replaces the first placeholder, 3 characters long: a title "Hammer" gives "Activate Hammer".
    // A translation without the placeholder is shown unchanged.
    if (auto at = text_.find("{0}"); at != std::string::npos) text_.replace(at, 3, meta ? meta->title : id);
    if (auto* label = text.Get()) label->SetText(text_);
}

void BoosterLockedView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<BoosterLockedView>(registry, ClassName, "Ombrel.BoosterLockedView");
}

BoosterLockedView::BoosterLockedView() {
    OnMessage<OmbrelUI::UIEvent>("DismissClicked", [this](const OmbrelUI::UIEvent&) { DismissClicked(); });
}

void BoosterLockedView::Awake() {
    UIView::Awake();
    namespace parts = widgets::template_parts;
    parts::FillIn(boosterIcon, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
    parts::Bind(*this, "DismissButton", gameObject(), "DismissClicked");
}

void BoosterLockedView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    iconSpriteName_ = OmbrelUI::ViewParameter<std::string>(parameters, 0).value_or(std::string());
    if (auto* icon = boosterIcon.Get()) icon->SetSpriteName(iconSpriteName_);
}

void BoosterSuggestionView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<BoosterSuggestionView>(registry, ClassName, "Ombrel.BoosterSuggestionView");
}

void BoosterSuggestionView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    boosterItems = OmbrelUI::ViewParameter<std::vector<std::string>>(parameters, 1).value_or(std::vector<std::string>());
    // Emptied first, so loading the view again does not append to the earlier list.
    gridItems_.clear();
    for (const std::string& id : boosterItems) gridItems_.push_back(economy::ItemAmount{id, 0});
    if (auto* grid = boosterGrid.Get()) grid->Initialize(gridItems_, true);
}

}  // namespace leveldialogs
