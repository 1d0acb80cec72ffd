/*
 * Passes the registry to the static Describe of the dialog classes, so that what is registered for
 * a class stays defined beside that class. Component types and configuration sections go to
 * different registries through separate functions, and a new view or section needs its line in the
 * matching one.
 */
#include "game/presentation/views/RegisterLevelDialogTypes.h"

#include "engine/scene/KeyframeAnimation.h"
#include "game/presentation/views/BoosterViews.h"
#include "game/presentation/views/BuyCatPowerView.h"
#include "game/presentation/views/ContinueOfferViews.h"
#include "game/presentation/views/KittenArea.h"
#include "game/presentation/views/LevelEndViews.h"
#include "game/presentation/views/LevelObjectiveView.h"
#include "game/presentation/views/LevelResultView.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/presentation/views/TutorialViews.h"

namespace leveldialogs {

void RegisterLevelDialogTypes(engine::ComponentRegistry& registry) {
    BuyCatPowerView::Describe(registry);
    BoosterConfirmUseView::Describe(registry);
    BoosterLockedView::Describe(registry);
    BoosterSuggestionView::Describe(registry);
    // The end-of-level views and what their templates carry.
    engine::KeyframeAnimation::Describe(registry);
    // The kitten types are described along with the views because templates carry them as
    // components.
    WalkingKitten::Describe(registry);
    KittenArea::Describe(registry);
    LevelObjectiveView::Describe(registry);
    LevelResultView::Describe(registry);
    QuitLevelView::Describe(registry);
    LevelCompleteSlideInView::Describe(registry);
    LevelFailedView::Describe(registry);
    AfterMathView::Describe(registry);
    InkedRemainingGoalsView::Describe(registry);
    OutOfMovesConsequencesView::Describe(registry);
    DeathTriggeredView::Describe(registry);
    SeasonPassOutOfMovesView::Describe(registry);
    TutorialMessageView::Describe(registry);
    TutorialHintArrowView::Describe(registry);
    // This also registers BoosterButton, whose Describe is called from the dialog's own.
    LevelStartDialog::Describe(registry);
}

void RegisterLevelDialogConfigTypes(core::reflection::Registry& registry) { DifficultyConfig::Describe(registry); }

}  // namespace leveldialogs
