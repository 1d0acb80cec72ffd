#include "game/presentation/views/RegisterLevelDialogTypes.h"

#include "game/presentation/views/BoosterViews.h"
#include "game/presentation/views/BuyCatPowerView.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/presentation/views/TutorialViews.h"

namespace leveldialogs {

void RegisterLevelDialogTypes(engine::ComponentRegistry& registry) {
    BuyCatPowerView::Describe(registry);
    BoosterConfirmUseView::Describe(registry);
    BoosterLockedView::Describe(registry);
    BoosterSuggestionView::Describe(registry);
    TutorialMessageView::Describe(registry);
    TutorialHintArrowView::Describe(registry);
}

void RegisterLevelDialogConfigTypes(core::reflection::Registry& registry) { DifficultyConfig::Describe(registry); }

}  // namespace leveldialogs
