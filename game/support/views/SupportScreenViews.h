// The support screens beside the inbox and the alert: each is a toolkit view made from its own
// template, whose buttons call the handlers named here; the views only raise events, and the
// controllers of the screens decide what happens.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "ui/toolkit/views/UIView.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::UserSupport {

// The name form. The view never closes itself: its controller does.
class IUserInformationInputView {
public:
    virtual ~IUserInformationInputView() = default;
    virtual engine::EventView<> Closed() = 0;
    virtual engine::EventView<const std::string&> Submit() = 0;
    virtual void Close(int result) = 0;
};

class IAvailableMessagesPopupView {
public:
    virtual ~IAvailableMessagesPopupView() = default;
    virtual engine::EventView<> ConversationSelected() = 0;
    virtual engine::EventView<> ClosedSelected() = 0;
    virtual void Close(int result) = 0;
};

// Offers the conversation's unclaimed rewards.
class IClaimView {
public:
    virtual ~IClaimView() = default;
    virtual engine::EventView<> Closed() = 0;
    virtual engine::EventView<> Claimed() = 0;
    virtual void Show() = 0;
};

class IBackupDialogueView {
public:
    virtual ~IBackupDialogueView() = default;
    virtual engine::EventView<> Dismiss() = 0;
    virtual engine::EventView<> Apply() = 0;
    virtual void Close() = 0;
};

// Restoring and quitting, or a failed backup: one view, two texts.
class IBackupRestoreResultView {
public:
    virtual ~IBackupRestoreResultView() = default;
    virtual engine::EventView<> Confirmed() = 0;
    virtual void Show(const std::string& title, const std::string& message) = 0;
};

class IBackupDismissConfirmationView {
public:
    virtual ~IBackupDismissConfirmationView() = default;
    virtual engine::EventView<> Confirmed() = 0;
    virtual engine::EventView<> Dismissed() = 0;
    virtual void Close() = 0;
};

// What a game may add to the engagement-reward screen: a gift effect, and a start the claim waits for.
class IClaimEngagmentRewardsViewExtension {
public:
    virtual ~IClaimEngagmentRewardsViewExtension() = default;
    virtual Fibers::Coroutine PlayVisualGiftEffect() = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
};

class IClaimEngagementRewardsView {
public:
    virtual ~IClaimEngagementRewardsView() = default;
    virtual engine::EventView<> Claim() = 0;
    virtual void Initialize(const std::string& messageText) = 0;
    virtual Fibers::Coroutine PlayVisualRewardEffect() = 0;
    virtual void CloseView() = 0;
};

class IImageUploadPreviewView {
public:
    virtual ~IImageUploadPreviewView() = default;
    virtual engine::EventView<> Closed() = 0;
    virtual engine::EventView<> Upload() = 0;
    virtual engine::EventView<> Select() = 0;
};

// Shown when the player refused the photo permission for good; the view never closes itself.
class IRejectedPermissionRequestView {
public:
    virtual ~IRejectedPermissionRequestView() = default;
    virtual engine::EventView<> GoToNativeSettingsClicked() = 0;
    virtual engine::EventView<> Closed() = 0;
    virtual void Close() = 0;
};

// The links of a support answer; its list of buttons comes with the link list's controller.
class IUrlsView {
public:
    virtual ~IUrlsView() = default;
};

class UserInformationInputView : public OmbrelUI::UIView, public IUserInformationInputView {
public:
    static constexpr std::string_view ClassName = "UserInformationInputView";
    UserInformationInputView();
    engine::EventView<> Closed() override { return closed; }
    engine::EventView<const std::string&> Submit() override { return submit; }
    void Close(int result) override { OmbrelUI::UIView::Close(result); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> closed;
    engine::Event<const std::string&> submit;
};

class AvailableMessagesPopupView : public OmbrelUI::UIView, public IAvailableMessagesPopupView {
public:
    static constexpr std::string_view ClassName = "AvailableMessagesPopupView";
    AvailableMessagesPopupView();
    engine::EventView<> ConversationSelected() override { return conversationSelected; }
    engine::EventView<> ClosedSelected() override { return closedSelected; }
    void Close(int result) override { OmbrelUI::UIView::Close(result); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> conversationSelected;
    engine::Event<> closedSelected;
};

class ClaimView : public OmbrelUI::UIView, public IClaimView {
public:
    static constexpr std::string_view ClassName = "ClaimView";
    ClaimView();
    engine::EventView<> Closed() override { return closed; }
    engine::EventView<> Claimed() override { return claimed; }
    // The mediator has shown it already.
    void Show() override {}
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> closed;
    engine::Event<> claimed;
};

class BackupDialogueView : public OmbrelUI::UIView, public IBackupDialogueView {
public:
    static constexpr std::string_view ClassName = "BackupDialogueView";
    BackupDialogueView();
    engine::EventView<> Dismiss() override { return dismiss; }
    engine::EventView<> Apply() override { return apply; }
    void Close() override { OmbrelUI::UIView::Close(1); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> dismiss;
    engine::Event<> apply;
};

class BackupRestoreResultView : public OmbrelUI::UIView, public IBackupRestoreResultView {
public:
    static constexpr std::string_view ClassName = "BackupRestoreResultView";
    BackupRestoreResultView();
    engine::Ref<OmbrelUI::UILabel> title;
    engine::Ref<OmbrelUI::UILabel> message;
    engine::EventView<> Confirmed() override { return confirmed; }
    void Show(const std::string& titleText, const std::string& messageText) override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> confirmed;
};

class BackupDismissConfirmationView : public OmbrelUI::UIView, public IBackupDismissConfirmationView {
public:
    static constexpr std::string_view ClassName = "BackupDismissConfirmationView";
    BackupDismissConfirmationView();
    engine::EventView<> Confirmed() override { return confirmed; }
    engine::EventView<> Dismissed() override { return dismissed; }
    void Close() override { OmbrelUI::UIView::Close(0); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> confirmed;
    engine::Event<> dismissed;
};

class ClaimEngagementRewardsView : public widgets::ExtensibleView<IClaimEngagmentRewardsViewExtension>,
                                   public IClaimEngagementRewardsView {
public:
    static constexpr std::string_view ClassName = "ClaimEngagementRewardsView";
    static void RegisterFields(engine::ComponentRegistry& registry, std::string_view className);
    ClaimEngagementRewardsView();
    engine::Ref<OmbrelUI::UILabel> messageLabel;
    bool useMessageText = true;
    engine::EventView<> Claim() override { return claim; }
    void Initialize(const std::string& messageText) override;
    Fibers::Coroutine PlayVisualRewardEffect() override;
    void CloseView() override { OmbrelUI::UIView::Close(1); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    // Once per view, and not before the game's extension has started.
    void OnClaim();

private:
    bool clickedClaimed = false;
    engine::Event<> claim;
};

class ImageUploadPreviewView : public OmbrelUI::UIView, public IImageUploadPreviewView {
public:
    static constexpr std::string_view ClassName = "ImageUploadPreviewView";
    ImageUploadPreviewView();
    engine::EventView<> Closed() override { return closed; }
    engine::EventView<> Upload() override { return upload; }
    engine::EventView<> Select() override { return select; }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> closed;
    engine::Event<> upload;
    engine::Event<> select;
};

class RejectedPermissionRequestView : public OmbrelUI::UIView, public IRejectedPermissionRequestView {
public:
    static constexpr std::string_view ClassName = "RejectedPermissionRequestView";
    RejectedPermissionRequestView();
    engine::EventView<> GoToNativeSettingsClicked() override { return goToNativeSettingsClicked; }
    engine::EventView<> Closed() override { return closed; }
    void Close() override { OmbrelUI::UIView::Close(0); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> goToNativeSettingsClicked;
    engine::Event<> closed;
};

class UrlsView : public OmbrelUI::UIView, public IUrlsView {
public:
    static constexpr std::string_view ClassName = "UrlsView";
    UrlsView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
};

void RegisterSupportScreenViews(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::UserSupport
