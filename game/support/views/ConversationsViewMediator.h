// Shows the support screens: every show reads a fresh asset model, makes a new instance of the
// screen and puts it on the view manager above the views already shown.
#pragma once

#include "game/support/views/AssetModel.h"

#include <memory>

namespace OmbrelUI {
class IUIViewManager;
}

namespace VantrelModules::UserSupport {

struct FileAttachment;
class IAlertView;
class IConversationView;

class IConversationsViewMediator {
public:
    virtual ~IConversationsViewMediator() = default;
    virtual std::unique_ptr<IAssetModel> AssetModel() = 0;
    virtual IConversationView& ShowConversationView() = 0;
    virtual IAlertView& ShowAlertView() = 0;
    // Opens the file's link in the browser; no view is shown.
    virtual void ShowFileAttachmentView(const FileAttachment& file) = 0;
};

class ConversationsViewMediator final : public IConversationsViewMediator {
public:
    ConversationsViewMediator(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<IAssetModelFactory> assetModelFactory);

    std::unique_ptr<IAssetModel> AssetModel() override { return assetModelFactory->BuildAssetModel(); }
    IConversationView& ShowConversationView() override;
    IAlertView& ShowAlertView() override;
    void ShowFileAttachmentView(const FileAttachment& file) override;

private:
    template <class View>
    View& Show(View& view);

    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<IAssetModelFactory> assetModelFactory;
};

}  // namespace VantrelModules::UserSupport
