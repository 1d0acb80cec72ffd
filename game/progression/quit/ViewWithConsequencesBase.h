// ViewWithConsequencesBase: the base of the level dialogs that host a quit consequence (the quit,
// out-of-moves and death-triggered dialogs); the game's extension hears when one shows and hides.
#pragma once

#include <string_view>

#include "game/progression/quit/IQuitConsequences.h"
#include "game/progression/quit/QuitConsequencesContainer.h"
#include "game/screens/widgets/views/ExtensibleView.h"

namespace VantrelModules::PlayLevel {

class ViewWithConsequencesBase : public widgets::ExtensibleView<IViewWithConsequencesExtension>, public IViewWithConsequences {
public:
    // The template's area; when left unset, the first container under the view's object.
    QuitConsequencesContainer* consequencesContainer = nullptr;

    IQuitConsequencesContainer* ConsequencesContainer() override;
    // Forwarded to the extension when the view has one.
    void HandleConsequencesShown() override;
    void HandleConsequencesHidden() override;
};

}  // namespace VantrelModules::PlayLevel
