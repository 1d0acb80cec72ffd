#include "game/presentation/views/BoosterViews.h"

#include "game/presentation/views/BoosterDialogServices.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace leveldialogs {

void BoosterConfirmUseView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<BoosterConfirmUseView>(registry, ClassName, "Ombrel.BoosterConfirmUseView");
}

void BoosterConfirmUseView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    const std::string id = OmbrelUI::ViewParameter<std::string>(parameters, 0).value_or(std::string());
    const auto& inventory = BoosterDialogServices::Current().inventory;
    const auto meta = inventory && !id.empty() ? inventory->GetBoosterMetaData(id) : std::nullopt;
    text_ = Localised("Activate {0}");
    if (auto at = text_.find("{0}"); at != std::string::npos) text_.replace(at, 3, meta ? meta->title : id);
    if (auto* label = text.Get()) label->SetText(text_);
}

void BoosterLockedView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<BoosterLockedView>(registry, ClassName, "Ombrel.BoosterLockedView");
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
    gridItems_.clear();
    for (const std::string& id : boosterItems) gridItems_.push_back(economy::ItemAmount{id, 0});
    if (auto* grid = boosterGrid.Get()) grid->Initialize(gridItems_, true);
}

}  // namespace leveldialogs
