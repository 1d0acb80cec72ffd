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

class IConversationsViewMediator {
public:
    virtual ~IConversationsViewMediator() = default;
    virtual std::unique_ptr<IAssetModel> AssetModel() = 0;
    virtual IConversationView& ShowConversationView() = 0;
    virtual IUserInformationInputView& ShowUserInformationInputView() = 0;
    virtual IAlertView& ShowAlertView() = 0;
    virtual IAvailableMessagesPopupView& ShowAvailableMessagesView() = 0;
    virtual IClaimView& ShowClaimView() = 0;
    virtual IBackupDialogueView& ShowBackupDialogueView() = 0;
    // The restore-and-quit view and the failure view are one kind, filled with different texts.
    virtual IBackupRestoreResultView& ShowShutDownView() = 0;
    virtual IBackupRestoreResultView& ShowBackupFailed() = 0;
    virtual IBackupDismissConfirmationView& ShowBackupDismissConfirmation() = 0;
    virtual IClaimEngagementRewardsView& ShowClaimEngagementRewards() = 0;
    virtual IImageUploadPreviewView& ShowImagePreviewView() = 0;
    virtual IRejectedPermissionRequestView& ShowRejectedPermissionRequestView() = 0;
    // Opens the file's link in the browser; no view is shown.
    virtual void ShowFileAttachmentView(const FileAttachment& file) = 0;
    virtual IUrlsView& ShowUrlsView() = 0;
};

class ConversationsViewMediator final : public IConversationsViewMediator {
public:
    ConversationsViewMediator(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<IAssetModelFactory> assetModelFactory);

    std::unique_ptr<IAssetModel> AssetModel() override { return assetModelFactory->BuildAssetModel(); }
    IConversationView& ShowConversationView() override;
    IUserInformationInputView& ShowUserInformationInputView() override;
    IAlertView& ShowAlertView() override;
    IAvailableMessagesPopupView& ShowAvailableMessagesView() override;
    IClaimView& ShowClaimView() override;
    IBackupDialogueView& ShowBackupDialogueView() override;
    IBackupRestoreResultView& ShowShutDownView() override;
    IBackupRestoreResultView& ShowBackupFailed() override;
    IBackupDismissConfirmationView& ShowBackupDismissConfirmation() override;
    IClaimEngagementRewardsView& ShowClaimEngagementRewards() override;
    IImageUploadPreviewView& ShowImagePreviewView() override;
    IRejectedPermissionRequestView& ShowRejectedPermissionRequestView() override;
    void ShowFileAttachmentView(const FileAttachment& file) override;
    IUrlsView& ShowUrlsView() override;

private:
    template <class View>
    View& Show(View& view);

    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<IAssetModelFactory> assetModelFactory;
};

}  // namespace VantrelModules::UserSupport
