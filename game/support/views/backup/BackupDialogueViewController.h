// The backup dialogue's controller: the player's current progress beside the store's pending
// backup; applying logs the event, tells the player the app will close, and on the player's
// confirmation restores, keeps the outcome for the next start and quits. The dialogue works on
// the pending backup read again at every step, so a reload in between is seen.
#pragma once

#include "game/support/model/fwd.h"
#include "game/support/views/HeldView.h"
#include "game/support/views/SupportViewContracts.h"

#include <memory>

namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::UserSupport {

class IBackupDialogueView;
class IBackupStatusLogger;
class IConversationRequests;
class IConversationsViewMediator;
class IUserSupportBackupDetailsProvider;
class IUserSupportBackupRestorer;

class BackupDialogueViewController final : public IUIViewController, public std::enable_shared_from_this<BackupDialogueViewController> {
public:
    BackupDialogueViewController(std::shared_ptr<IConversations> conversations, std::shared_ptr<IConversationsViewMediator> viewMediator,
                                 std::shared_ptr<IConversationRequests> conversationRequests,
                                 std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
                                 std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
                                 std::shared_ptr<IBackupStatusLogger> backupStatusLogger, std::shared_ptr<Analytics::IAnalytics> analytics);

    // Never raised: a caller that waits polls IsShowing.
    engine::EventView<> ViewClosed() override { return viewClosed; }
    void ShowView() override;
    // From ShowView until the player closes the dialogue; it stays set through applying, as the app quits.
    bool IsShowing() const override { return isShowing; }

private:
    void CloseDialogue();
    void ApplyBackup();
    void RestoreAndQuit();
    // The failure view; a message whose backup cannot be applied is reported dismissed.
    void ShowFailure(const MessagePtr& message, bool insteadOfDialogue);

    std::shared_ptr<IConversations> conversations;
    std::shared_ptr<IConversationsViewMediator> viewMediator;
    std::shared_ptr<IConversationRequests> conversationRequests;
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer;
    std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider;
    std::shared_ptr<IBackupStatusLogger> backupStatusLogger;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    HeldView<IBackupDialogueView> backupView;
    bool isShowing = false;
    engine::Event<> viewClosed;
    engine::Subscriptions viewEvents;
};

}  // namespace VantrelModules::UserSupport
