#include "game/support/views/SupportScreenViews.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <initializer_list>
#include <utility>

namespace VantrelModules::UserSupport {

namespace parts = widgets::template_parts;

namespace {

struct ButtonHandler {
    const char* button;
    const char* handler;
};

// A template button that names no receiver sends to the view; one that names no handler gets the
// view's usual one.
void BindButtons(OmbrelUI::UIView& view, std::initializer_list<ButtonHandler> buttons) {
    for (const ButtonHandler& each : buttons) parts::Bind(view, each.button, view.gameObject(), each.handler);
}

template <class View>
void Register(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<View>(registry, std::string(View::ClassName), "VantrelModules.UserSupport." + std::string(View::ClassName));
}

}  // namespace

UserInformationInputView::UserInformationInputView() { OnMessage("Dismiss", [this] { closed(); }); }

void UserInformationInputView::ViewLoad(const OmbrelUI::ViewParameters&) { BindButtons(*this, {{"DismissButton", "Dismiss"}}); }

AvailableMessagesPopupView::AvailableMessagesPopupView() {
    OnMessage("GotoMessagesButtonClicked", [this] { conversationSelected(); });
    OnMessage("Close", [this] { closedSelected(); });
}

void AvailableMessagesPopupView::ViewLoad(const OmbrelUI::ViewParameters&) {
    BindButtons(*this, {{"GotoMessagesButton", "GotoMessagesButtonClicked"}, {"CloseButton", "Close"}});
}

ClaimView::ClaimView() {
    OnMessage("Claim", [this] {
        claimed();
        OmbrelUI::UIView::Close(1);
    });
    OnMessage("Dismiss", [this] {
        OmbrelUI::UIView::Close(0);
        closed();
    });
}

void ClaimView::ViewLoad(const OmbrelUI::ViewParameters&) { BindButtons(*this, {{"ClaimButton", "Claim"}, {"DismissButton", "Dismiss"}}); }

BackupDialogueView::BackupDialogueView() {
    OnMessage("Applied", [this] {
        apply();
        OmbrelUI::UIView::Close(1);
    });
    OnMessage("Dismissed", [this] { dismiss(); });
}

void BackupDialogueView::ViewLoad(const OmbrelUI::ViewParameters&) {
    BindButtons(*this, {{"ApplyButton", "Applied"}, {"DismissButton", "Dismissed"}});
}

BackupRestoreResultView::BackupRestoreResultView() { OnMessage("Confirm", [this] { confirmed(); }); }

void BackupRestoreResultView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(title, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    parts::FillIn(message, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Message"));
    BindButtons(*this, {{"ConfirmButton", "Confirm"}});
}

void BackupRestoreResultView::Show(const std::string& titleText, const std::string& messageText) {
    parts::SetText(title, titleText);
    parts::SetText(message, messageText);
}

BackupDismissConfirmationView::BackupDismissConfirmationView() {
    OnMessage("DismissBackup", [this] { confirmed(); });
    OnMessage("AbortDismissal", [this] { dismissed(); });
}

void BackupDismissConfirmationView::ViewLoad(const OmbrelUI::ViewParameters&) {
    BindButtons(*this, {{"DismissBackupButton", "DismissBackup"}, {"AbortButton", "AbortDismissal"}});
}

void ClaimEngagementRewardsView::RegisterFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "useMessageText", &ClaimEngagementRewardsView::useMessageText);
}

ClaimEngagementRewardsView::ClaimEngagementRewardsView() { OnMessage("OnClaim", [this] { OnClaim(); }); }

void ClaimEngagementRewardsView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(messageLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Message"));
    BindButtons(*this, {{"ClaimButton", "OnClaim"}});
}

void ClaimEngagementRewardsView::Initialize(const std::string& messageText) {
    if (useMessageText) parts::SetText(messageLabel, messageText);
    if (auto* extension = Extension()) extension->Initialize();
}

void ClaimEngagementRewardsView::OnClaim() {
    if (clickedClaimed) return;
    if (auto* extension = Extension(); extension && !extension->IsInitialized()) return;
    clickedClaimed = true;
    claim();
}

Fibers::Coroutine ClaimEngagementRewardsView::PlayVisualRewardEffect() {
    if (auto* extension = Extension()) {
        Fibers::Coroutine effect = extension->PlayVisualGiftEffect();
        co_yield std::move(effect);
    }
}

ImageUploadPreviewView::ImageUploadPreviewView() {
    OnMessage("OnSelect", [this] { select(); });
    OnMessage("OnUpload", [this] { upload(); });
    OnMessage("Dismiss", [this] {
        OmbrelUI::UIView::Close(0);
        closed();
    });
}

void ImageUploadPreviewView::ViewLoad(const OmbrelUI::ViewParameters&) {
    BindButtons(*this, {{"SelectButton", "OnSelect"}, {"UploadButton", "OnUpload"}, {"DismissButton", "Dismiss"}});
}

RejectedPermissionRequestView::RejectedPermissionRequestView() {
    OnMessage("GoToNativeSettings", [this] { goToNativeSettingsClicked(); });
    OnMessage("Dismiss", [this] { closed(); });
}

void RejectedPermissionRequestView::ViewLoad(const OmbrelUI::ViewParameters&) {
    BindButtons(*this, {{"SettingsButton", "GoToNativeSettings"}, {"DismissButton", "Dismiss"}});
}

// The click event is the closing result.
UrlsView::UrlsView() { OnMessage<OmbrelUI::UIEvent>("OnClose", [this](const OmbrelUI::UIEvent& click) { Close(std::any(click)); }); }

void UrlsView::ViewLoad(const OmbrelUI::ViewParameters&) { BindButtons(*this, {{"CloseButton", "OnClose"}}); }

void RegisterSupportScreenViews(engine::ComponentRegistry& registry) {
    Register<UserInformationInputView>(registry);
    Register<AvailableMessagesPopupView>(registry);
    Register<ClaimView>(registry);
    Register<BackupDialogueView>(registry);
    Register<BackupRestoreResultView>(registry);
    Register<BackupDismissConfirmationView>(registry);
    Register<ClaimEngagementRewardsView>(registry);
    ClaimEngagementRewardsView::RegisterFields(registry, ClaimEngagementRewardsView::ClassName);
    Register<ImageUploadPreviewView>(registry);
    Register<RejectedPermissionRequestView>(registry);
    Register<UrlsView>(registry);
}

}  // namespace VantrelModules::UserSupport
