// The support screens beside the inbox and the alert: each is a toolkit view made from its own
// template, whose buttons call the handlers named here; the views only raise events, and the
// controllers of the screens decide what happens.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
// Forward declarations are enough here, since the header uses these types only through references,
// shared pointers and template arguments.
class ComponentRegistry;
}
namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine
namespace OmbrelUI {
class InputFieldsForm;
class UIInstantiator;
class UILabel;
class UIListPanel;
class UITextureQuad;
}  // namespace OmbrelUI

namespace VantrelModules::UserSupport {

struct BackupSummary;
// The vector of models is only passed by reference, so the type may stay incomplete here; code
// that fills the vector or reads a model needs the full definition.
class UrlModel;

// The name form. The view never closes itself: its controller does.
class IUserInformationInputView {
public:
    virtual ~IUserInformationInputView() = default;
    // The interface hands out an EventView to subscribe to, while the Event that can be raised
    // stays private in the implementing view.
    virtual engine::EventView<> Closed() = 0;
    // Carries the entered name, and is not raised for input the form rejects.
    virtual engine::EventView<const std::string&> Submit() = 0;
    virtual void Close(int result) = 0;
};

// Reports which of two buttons was pressed. The listener has to close the popup itself, with a
// result of its choice.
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
    // Raised on dismissal only. A claim closes the view as well, but is reported through Claimed
    // alone.
    virtual engine::EventView<> Closed() = 0;
    virtual engine::EventView<> Claimed() = 0;
    virtual void Show() = 0;
};

// Sets a summary of the current state beside one of the backup. After Apply the dialogue closes by
// itself; after Dismiss the listener must call Close.
class IBackupDialogueView {
public:
    virtual ~IBackupDialogueView() = default;
    virtual engine::EventView<> Dismiss() = 0;
    virtual engine::EventView<> Apply() = 0;
    // backupDate is finished text, to which the view only adds a translated prefix.
    virtual void ShowBackupDetails(const BackupSummary& current, const BackupSummary& backedUp, const std::string& backupDate) = 0;
    virtual void Close() = 0;
};

// Restoring and quitting, or a failed backup: one view, two texts.
class IBackupRestoreResultView {
public:
    virtual ~IBackupRestoreResultView() = default;
    virtual engine::EventView<> Confirmed() = 0;
    virtual void Show(const std::string& title, const std::string& message) = 0;
    virtual void Close() = 0;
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
    // Becomes the nested step of the view's PlayVisualRewardEffect.
    virtual Fibers::Coroutine PlayVisualGiftEffect() = 0;
    virtual void Initialize() = 0;
    // Asked at a claim press, not waited on: while it is false the press is lost and the player
    // has to press again.
    virtual bool IsInitialized() const = 0;
};

// Claiming, the effect and closing are separate steps. The view raises Claim and does no more, so
// its holder decides whether to run PlayVisualRewardEffect and when to call CloseView.
class IClaimEngagementRewardsView {
public:
    virtual ~IClaimEngagementRewardsView() = default;
    virtual engine::EventView<> Claim() = 0;
    virtual void Initialize(const std::string& messageText) = 0;
    virtual Fibers::Coroutine PlayVisualRewardEffect() = 0;
    virtual void CloseView() = 0;
};

// Switches between choosing a picture, offering it for upload and showing progress. The view keeps
// no record of the current state and only turns parts on and off, so the order of calls decides
// what the player sees.
class IImageUploadPreviewView {
public:
    virtual ~IImageUploadPreviewView() = default;
    virtual engine::EventView<> Closed() = 0;
    virtual engine::EventView<> Upload() = 0;
    virtual engine::EventView<> Select() = 0;
    // The select state: the picture icon and the select button.
    virtual void Show() = 0;
    // Not the reverse of Show: it closes the view with result 1 instead of hiding parts.
    virtual void Hide() = 0;
    // The upload state: the picture and the upload button.
    virtual void SetImage(std::shared_ptr<engine::Texture2D> texture) = 0;
    // Null until SetImage has been given a texture.
    virtual std::shared_ptr<engine::Texture2D> GetImage() = 0;
    virtual void ShowProgress() = 0;
    virtual void HideProgress() = 0;
};

// Shown when the player refused the photo permission for good; the view never closes itself.
class IRejectedPermissionRequestView {
public:
    virtual ~IRejectedPermissionRequestView() = default;
    virtual engine::EventView<> GoToNativeSettingsClicked() = 0;
    virtual engine::EventView<> Closed() = 0;
    virtual void Close() = 0;
};

// The links of a support answer, one button each.
class IUrlsView {
public:
    virtual ~IUrlsView() = default;
    virtual void ShowUrls(const std::vector<UrlModel>& urls) = 0;
    // Delivers the whole model, not the shortened name on the button. The reference is to a copy
    // held by the button's click handler, so a listener should copy what it keeps.
    virtual engine::EventView<const UrlModel&> OnUrlClicked() = 0;
};

class UserInformationInputView : public OmbrelUI::UIView, public IUserInformationInputView {
public:
    // Also the name the class is registered under, so changing it means changing the templates
    // that use it.
    static constexpr std::string_view ClassName = "UserInformationInputView";
    // Has to equal the key of the name in the form's values; with a mismatch the lookup in
    // OnSubmit fails and an empty name is submitted.
    static constexpr std::string_view NameField = "Name";
    UserInformationInputView();
    // This and the form are filled in by ViewLoad, and stay empty when the template has no child
    // of the expected name.
    engine::Ref<OmbrelUI::UILabel> errorMessageLabel;
    engine::Ref<OmbrelUI::InputFieldsForm> form;
    engine::EventView<> Closed() override { return closed; }
    engine::EventView<const std::string&> Submit() override { return submit; }
    // Qualified with the base class, since a plain Close(result) would call this override again
    // without end.
    void Close(int result) override { OmbrelUI::UIView::Close(result); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ShowErrorMessage(const std::string& text);
    std::string GetErrorMessage();
    // Raises Submit with the name when every field passes, else shows why not.
    void OnSubmit();

private:
    engine::Event<> closed;
    engine::Event<const std::string&> submit;
    // Only the form's handlers are kept here, so a reload can drop them without touching the
    // listeners of closed and submit.
    engine::Subscriptions formEvents;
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
    // Hosts the template for the current state, found under the child "Current"; the next one is
    // found under "Cloud". Each must hold a BackupDetailsRenderer for its summary to appear.
    engine::Ref<OmbrelUI::UIInstantiator> currentUserSettingsInstanciator;
    engine::Ref<OmbrelUI::UIInstantiator> backedUpUserSettingsInstantiator;
    engine::Ref<OmbrelUI::UILabel> backupDateLabel;
    engine::EventView<> Dismiss() override { return dismiss; }
    engine::EventView<> Apply() override { return apply; }
    void ShowBackupDetails(const BackupSummary& current, const BackupSummary& backedUp, const std::string& backupDate) override;
    // The same result as the apply button gives, so the closing result alone does not tell an
    // applied backup from a close by the controller. The events do.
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
    void Close() override { OmbrelUI::UIView::Close(0); }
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
    // The result is 0 whichever button was pressed, so the player's answer is known only from the
    // events.
    void Close() override { OmbrelUI::UIView::Close(0); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> confirmed;
    engine::Event<> dismissed;
};

// Extension() comes from the base and may return null. The screen then still works: claims are
// accepted at once and there is no effect to play.
class ClaimEngagementRewardsView : public widgets::ExtensibleView<IClaimEngagmentRewardsViewExtension>,
                                   public IClaimEngagementRewardsView {
public:
    static constexpr std::string_view ClassName = "ClaimEngagementRewardsView";
    static void RegisterFields(engine::ComponentRegistry& registry, std::string_view className);
    ClaimEngagementRewardsView();
    engine::Ref<OmbrelUI::UILabel> messageLabel;
    // Registered as a field in RegisterFields. True lets Initialize overwrite the label, false
    // keeps the text it already has.
    bool useMessageText = true;
    engine::EventView<> Claim() override { return claim; }
    void Initialize(const std::string& messageText) override;
    Fibers::Coroutine PlayVisualRewardEffect() override;
    // Closing is left to the caller, so an effect can finish before the view goes away.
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
    engine::Ref<OmbrelUI::UITextureQuad> imagePreview;
    engine::Ref<engine::GameObject> imageIcon;
    engine::Ref<engine::GameObject> selectButton;
    engine::Ref<engine::GameObject> uploadButton;
    engine::Ref<engine::GameObject> loadingIndicator;
    engine::EventView<> Closed() override { return closed; }
    engine::EventView<> Upload() override { return upload; }
    engine::EventView<> Select() override { return select; }
    void Show() override;
    void Hide() override { OmbrelUI::UIView::Close(1); }
    void SetImage(std::shared_ptr<engine::Texture2D> texture) override;
    std::shared_ptr<engine::Texture2D> GetImage() override { return image; }
    void ShowProgress() override;
    void HideProgress() override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    // Keeps a share in the chosen texture whether or not a preview shows it. Only SetImage changes
    // it, so it outlasts a return to the select state.
    std::shared_ptr<engine::Texture2D> image;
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
    // Needed after both events, since opening the settings does not close the view either.
    void Close() override { OmbrelUI::UIView::Close(0); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> goToNativeSettingsClicked;
    engine::Event<> closed;
};

class UrlsView : public OmbrelUI::UIView, public IUrlsView {
public:
    static constexpr std::string_view ClassName = "UrlsView";
    static void RegisterFields(engine::ComponentRegistry& registry, std::string_view className);
    UrlsView();
    // Path of the template made once for each link. It must carry a UrlButton, or the link is left
    // out, and a UIElement to be placed in the list.
    std::string urlButtonTemplate = "UserSupport/Entries/UrlButton";
    engine::Ref<OmbrelUI::UIListPanel> itemList;
    // Counts characters, not bytes, and leaves out the dots. At 60, a name of 60 characters stays
    // whole and one of 61 becomes 60 plus "...", 63 in all. Zero leaves just the dots of a
    // non-empty name, and a negative value means no limit.
    int urlMaxLength = 60;
    void ShowUrls(const std::vector<UrlModel>& urls) override;
    // Raised before the view closes itself with result 0, so one tap both reports the link and
    // ends the screen.
    engine::EventView<const UrlModel&> OnUrlClicked() override { return urlClicked; }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    // The name cut to urlMaxLength characters, with "..." after a cut.
    std::string Shorten(const std::string& name) const;

private:
    engine::Event<const UrlModel&> urlClicked;
    // Holds the clicks of the latest ShowUrls call. They are kept apart from urlClicked, so
    // refilling the list does not disturb outside listeners.
    engine::Subscriptions buttonClicks;
};

// Has to run before a template that names one of these classes is built, because the registry is
// what ties the name to the class.
void RegisterSupportScreenViews(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::UserSupport
