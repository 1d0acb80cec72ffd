#include "game/support/views/ConversationsViewMediator.h"

#include "game/support/model/SupportRecords.h"
#include "game/support/views/AlertView.h"
#include "game/support/views/ConversationView.h"
#include "runtime/util/text/URLHelper.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <stdexcept>

namespace VantrelModules::UserSupport {

IAlertView& AssetModel::CreateAlertView() { return Create<IAlertView>("AlertView"); }
IConversationView& AssetModel::CreateConversationView() { return Create<IConversationView>("ConversationView"); }

ConversationsViewMediator::ConversationsViewMediator(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                                     std::shared_ptr<IAssetModelFactory> assetModelFactory)
    : viewManager(std::move(viewManager)), assetModelFactory(std::move(assetModelFactory)) {}

template <class View>
View& ConversationsViewMediator::Show(View& view) {
    auto* shown = dynamic_cast<OmbrelUI::UIView*>(&view);
    if (!shown) throw std::logic_error("A support view is not a toolkit view");
    viewManager->ShowViewInstance(*shown, OmbrelUI::ViewParameters{});
    return view;
}

IConversationView& ConversationsViewMediator::ShowConversationView() { return Show(AssetModel()->CreateConversationView()); }

IAlertView& ConversationsViewMediator::ShowAlertView() { return Show(AssetModel()->CreateAlertView()); }

void ConversationsViewMediator::ShowFileAttachmentView(const FileAttachment& file) {
    if (file.Url) runtime::util::URLHelper::OpenURL(*file.Url);
}

}  // namespace VantrelModules::UserSupport
