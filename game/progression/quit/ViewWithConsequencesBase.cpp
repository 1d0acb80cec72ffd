/*
 * Finds the dialog's consequence area on demand and passes shown and hidden notices on to the
 * view's extension, if there is one.
 */
#include "game/progression/quit/ViewWithConsequencesBase.h"

namespace VantrelModules::PlayLevel {

IQuitConsequencesContainer* ViewWithConsequencesBase::ConsequencesContainer() {
    // The found container is cached in the field; one destroyed since then triggers a new search
    // instead of being reused.
    if ((!consequencesContainer || consequencesContainer->IsDestroyed()) && gameObject())
        consequencesContainer = gameObject()->GetComponentInChildren<QuitConsequencesContainer>(true);
    return consequencesContainer;
}

void ViewWithConsequencesBase::HandleConsequencesShown() {
    if (IViewWithConsequencesExtension* extension = Extension()) extension->HandleConsequencesShown();
}

void ViewWithConsequencesBase::HandleConsequencesHidden() {
    if (IViewWithConsequencesExtension* extension = Extension()) extension->HandleConsequencesHidden();
}

}  // namespace VantrelModules::PlayLevel
