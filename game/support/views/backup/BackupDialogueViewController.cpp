/*
 * Leads the player from a pending backup to its restoration. ShowView compares the current
 * settings with the backup; Apply moves on to a notice that the application will close, and
 * confirming that restores the data, stores the outcome and quits. The pending backup is read
 * again at each step, because it can change while a view waits for input, and a failure notice
 * takes over when it is no longer usable. All subscriptions share viewEvents, which is cleared
 * before the next step subscribes.
 */
#include "game/support/views/backup/BackupDialogueViewController.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/device/Application.h"
#include "game/support/backup/BackupStatusLogger.h"
#include "game/support/model/BackupRestoring.h"
#include "game/support/model/Conversations.h"
#include "game/support/requests/ConversationRequests.h"
#include "game/support/views/ConversationsViewMediator.h"
#include "game/support/views/SupportScreenViews.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/localisation/L.h"

namespace VantrelModules::UserSupport {

using Localization::L;

namespace {

// The tests run from the outside in, so nothing null is dereferenced. ShowView asks for less, only
// that a backup exists: one without data still opens the dialogue, and is refused here once Apply
// is tapped.
bool IsApplicable(const MessagePtr& message) { return message && message->Backup && message->Backup->Data && !message->Backup->Data->empty(); }

}  // namespace

BackupDialogueViewController::BackupDialogueViewController(std::shared_ptr<IConversations> conversations,
                                                           std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                           std::shared_ptr<IConversationRequests> conversationRequests,
                                                           std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
                                                           std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
                                                           std::shared_ptr<IBackupStatusLogger> backupStatusLogger,
                                                           std::shared_ptr<Analytics::IAnalytics> analytics)
    : conversations(std::move(conversations)),
      viewMediator(std::move(viewMediator)),
      conversationRequests(std::move(conversationRequests)),
      backupRestorer(std::move(backupRestorer)),
      userSettingsDetailsProvider(std::move(userSettingsDetailsProvider)),
      backupStatusLogger(std::move(backupStatusLogger)),
      analytics(std::move(analytics)) {}

void BackupDialogueViewController::ShowView() {
    isShowing = true;
    const MessagePtr message = conversations->GetPendingBackup();
    // The tapped entry's backup may have been applied or dismissed by a reload since: there are
    // no details to show, only that it cannot be restored any more.
    if (!message || !message->Backup) {
        ShowFailure(nullptr, true);
        return;
    }
    IBackupDialogueView& view = viewMediator->ShowBackupDialogueView();
    backupView = HeldView<IBackupDialogueView>(view);
    const Backup& backup = *message->Backup;
    // The provider is called even when the backup carries no data; it then gets an empty string.
    const BackupSummary backedUp = userSettingsDetailsProvider->GetNewBackupSummary(backup.Data ? *backup.Data : std::string());
    const BackupSummary current = userSettingsDetailsProvider->GetCurrentUserSettingsDetails();
    view.ShowBackupDetails(current, backedUp, backup.GetPrettyFormattedDate());
    std::shared_ptr<BackupDialogueViewController> self = shared_from_this();
    // The handler holds a shared_ptr to the controller, which keeps it alive while the view is
    // open even if the caller lets go. Clearing viewEvents can destroy the running handler
    // together with its captures, hence the local copy that lasts until the call returns.
    viewEvents += view.Apply().Subscribe([self] {
        auto keep = self;
        keep->ApplyBackup();
    });
    viewEvents += view.Dismiss().Subscribe([self] {
        auto keep = self;
        keep->CloseDialogue();
    });
}

// Nothing is sent: the backup stays pending and its entry can be tapped again.
void BackupDialogueViewController::CloseDialogue() {
    // Unsubscribing first means that an event raised during Close finds no handler here.
    viewEvents.Clear();
    if (IBackupDialogueView* view = backupView.Get()) view->Close();
    backupView.Reset();
    isShowing = false;
}

void BackupDialogueViewController::ApplyBackup() {
    // The dialogue closes itself right after.
    viewEvents.Clear();
    backupView.Reset();
    const MessagePtr message = conversations->GetPendingBackup();
    if (!IsApplicable(message)) {
        ShowFailure(message, false);
        return;
    }
    BackupAppliedEvent applied(*message);
    // Logged before the restore is attempted, so the event records the player's choice and not a
    // success.
    analytics->LogEvent(applied);
    IBackupRestoreResultView& shutDown = viewMediator->ShowShutDownView();
    std::shared_ptr<BackupDialogueViewController> self = shared_from_this();
    // Subscribed before Show, so no confirmation can be missed.
    viewEvents += shutDown.Confirmed().Subscribe([self] {
        auto keep = self;
        keep->RestoreAndQuit();
    });
    shutDown.Show(L::Get("Restoring!"), L::Get("The application will now close. Please relaunch the application"));
}

void BackupDialogueViewController::RestoreAndQuit() {
    viewEvents.Clear();
    // Checked again because the closing notice may have been open for some time since ApplyBackup
    // looked.
    const MessagePtr message = conversations->GetPendingBackup();
    if (!IsApplicable(message)) {
        ShowFailure(message, false);
        return;
    }
    const bool success = backupRestorer->TryRestore(*message->Backup->Data);
    // The outcome is stored before the application is told to quit, and a failed restore is stored
    // and followed by Quit just the same.
    backupStatusLogger->StoreStatus(success, message);
    engine::Application::Quit();
}

void BackupDialogueViewController::ShowFailure(const MessagePtr& message, bool insteadOfDialogue) {
    IBackupRestoreResultView& failed = viewMediator->ShowBackupFailed();
    HeldView<IBackupRestoreResultView> held(failed);
    std::shared_ptr<BackupDialogueViewController> self = shared_from_this();
    // Confirming closes the notice; when it stood in for the dialogue, that is the dialogue's close.
    viewEvents += failed.Confirmed().Subscribe([self, held, insteadOfDialogue] {
        // All three captures are copied to locals, since Clear may destroy the handler that owns
        // them while it is still running.
        auto keep = self;
        auto notice = held;
        const bool closesDialogue = insteadOfDialogue;
        keep->viewEvents.Clear();
        if (IBackupRestoreResultView* view = notice.Get()) view->Close();
        if (closesDialogue) keep->isShowing = false;
    });
    failed.Show(L::Get("Restoring backup failed!"), "");
    // Sent as soon as the notice is up, without waiting for the confirmation. With no message, as
    // when ShowView finds nothing pending, there is nothing to report and no request is made.
    if (message) Fibers::FiberCtrl::Pool().Run(conversationRequests->BackupDismissed(message));
}

}  // namespace VantrelModules::UserSupport
