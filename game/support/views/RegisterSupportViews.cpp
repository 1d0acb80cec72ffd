/*
 * Gathers the registration of the support user interface into one call: the message renderers, the
 * alert and conversation views, the other support screens and the badge behaviour all go into the
 * registry the caller passes in.
 */
#include "game/support/views/RegisterSupportViews.h"

#include "game/support/views/AlertView.h"
#include "game/support/views/ConversationView.h"
#include "game/support/views/MessageRenderers.h"
#include "game/support/views/SupportScreenViews.h"
#include "game/support/views/popup/MessagesBadgeBehaviour.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::UserSupport {

void RegisterSupportViewComponents(engine::ComponentRegistry& registry) {
    RegisterMessageRenderers(registry);
    OmbrelUI::RegisterView<AlertView>(registry, std::string(AlertView::ClassName), "VantrelModules.UserSupport.AlertView");
    OmbrelUI::RegisterView<ConversationView>(registry, std::string(ConversationView::ClassName), "VantrelModules.UserSupport.ConversationView");
    // The fields go in under the same ClassName as the view above, so both entries describe one
    // class.
    ConversationView::RegisterFields(registry, ConversationView::ClassName);
    RegisterSupportScreenViews(registry);
    registry.Describe<MessagesBadgeBehaviour>();
}

}  // namespace VantrelModules::UserSupport
