/*
 * Makes support screens through an asset model and puts them on the view manager. A show call asks
 * AssetModel for a model, has it create one view under a fixed name and passes that view to the
 * private Show template, which finds its toolkit side and displays it. The caller gets the view
 * back through its support interface, already shown, and can fill it from there. The attachment
 * call is the exception: it opens a URL and touches neither the model nor the view manager.
 */
#include "game/support/views/ConversationsViewMediator.h"

#include "game/support/model/SupportRecords.h"
#include "game/support/views/AlertView.h"
#include "game/support/views/ConversationView.h"
#include "game/support/views/SupportScreenViews.h"
#include "runtime/util/text/URLHelper.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace VantrelModules::UserSupport {

// Each of these pairs an interface with the name handed to Create. The name is a plain string, so
// a mismatch is not caught when compiling.
IAlertView& AssetModel::CreateAlertView() { return Create<IAlertView>("AlertView"); }
IAvailableMessagesPopupView& AssetModel::CreateAvailableMessagesView() { return Create<IAvailableMessagesPopupView>("AvailableMessagesView"); }
IBackupDialogueView& AssetModel::CreateBackupDialogueView() { return Create<IBackupDialogueView>("BackupDialogueView"); }
IBackupDismissConfirmationView& AssetModel::CreateBackupDismissConfirmationView() { return Create<IBackupDismissConfirmationView>("BackupDismissConfirmationView"); }
IBackupRestoreResultView& AssetModel::CreateBackupRestoreResultView() { return Create<IBackupRestoreResultView>("BackupRestoreResultView"); }
IClaimEngagementRewardsView& AssetModel::CreateClaimEngagementRewardsView() { return Create<IClaimEngagementRewardsView>("ClaimEngagementRewardsView"); }
IClaimView& AssetModel::CreateClaimView() { return Create<IClaimView>("ClaimView"); }
IConversationView& AssetModel::CreateConversationView() { return Create<IConversationView>("ConversationView"); }
IImageUploadPreviewView& AssetModel::CreateImageUploadPreviewView() { return Create<IImageUploadPreviewView>("ImageUploadPreviewView"); }
IRejectedPermissionRequestView& AssetModel::CreateRejectedPermissionRequestView() { return Create<IRejectedPermissionRequestView>("RejectedPermissionRequestView"); }
IUserInformationInputView& AssetModel::CreateUserInformationInputView() { return Create<IUserInformationInputView>("UserInformationInputView"); }
IUrlsView& AssetModel::CreateUrlsView() { return Create<IUrlsView>("UrlsView"); }

// Both pointers must be set: AssetModel calls through the factory and Show through the view
// manager, with no null check on the way.
ConversationsViewMediator::ConversationsViewMediator(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                                     std::shared_ptr<IAssetModelFactory> assetModelFactory)
    : viewManager(std::move(viewManager)), assetModelFactory(std::move(assetModelFactory)) {}

template <class View>
View& ConversationsViewMediator::Show(View& view) {
    // Checks at run time that the object behind the support interface is also a UIView, the type
    // the view manager takes.
    auto* shown = dynamic_cast<OmbrelUI::UIView*>(&view);
    // The pointer form of the cast gives null instead of throwing std::bad_cast, so a wrong view
    // class is reported here, before the view manager sees it.
    if (!shown) throw std::logic_error("A support view is not a toolkit view");
    viewManager->ShowViewInstance(*shown, OmbrelUI::ViewParameters{});
    return view;
}

// The model is a temporary that lives to the end of the return expression: it is there while the
// view is created and shown, and destroyed before the caller uses the reference.
IConversationView& ConversationsViewMediator::ShowConversationView() { return Show(AssetModel()->CreateConversationView()); }
IUserInformationInputView& ConversationsViewMediator::ShowUserInformationInputView() { return Show(AssetModel()->CreateUserInformationInputView()); }
IAlertView& ConversationsViewMediator::ShowAlertView() { return Show(AssetModel()->CreateAlertView()); }
IAvailableMessagesPopupView& ConversationsViewMediator::ShowAvailableMessagesView() { return Show(AssetModel()->CreateAvailableMessagesView()); }
IClaimView& ConversationsViewMediator::ShowClaimView() { return Show(AssetModel()->CreateClaimView()); }
IBackupDialogueView& ConversationsViewMediator::ShowBackupDialogueView() { return Show(AssetModel()->CreateBackupDialogueView()); }
IBackupRestoreResultView& ConversationsViewMediator::ShowShutDownView() { return Show(AssetModel()->CreateBackupRestoreResultView()); }
IBackupRestoreResultView& ConversationsViewMediator::ShowBackupFailed() { return Show(AssetModel()->CreateBackupRestoreResultView()); }
IBackupDismissConfirmationView& ConversationsViewMediator::ShowBackupDismissConfirmation() { return Show(AssetModel()->CreateBackupDismissConfirmationView()); }
IClaimEngagementRewardsView& ConversationsViewMediator::ShowClaimEngagementRewards() { return Show(AssetModel()->CreateClaimEngagementRewardsView()); }
IImageUploadPreviewView& ConversationsViewMediator::ShowImagePreviewView() { return Show(AssetModel()->CreateImageUploadPreviewView()); }
IRejectedPermissionRequestView& ConversationsViewMediator::ShowRejectedPermissionRequestView() { return Show(AssetModel()->CreateRejectedPermissionRequestView()); }
IUrlsView& ConversationsViewMediator::ShowUrlsView() { return Show(AssetModel()->CreateUrlsView()); }

void ConversationsViewMediator::ShowFileAttachmentView(const FileAttachment& file) {
    // A file without a Url is passed over without an error, and the caller is not told.
    if (file.Url) runtime::util::URLHelper::OpenURL(*file.Url);
}

}  // namespace VantrelModules::UserSupport
