#include "game/presentation/views/RegisterLevelDialogTypes.h"

#include "game/presentation/views/BoosterViews.h"
#include "game/presentation/views/BuyCatPowerView.h"

namespace leveldialogs {

void RegisterLevelDialogTypes(engine::ComponentRegistry& registry) {
    BuyCatPowerView::Describe(registry);
    BoosterConfirmUseView::Describe(registry);
    BoosterLockedView::Describe(registry);
    BoosterSuggestionView::Describe(registry);
}

}  // namespace leveldialogs
