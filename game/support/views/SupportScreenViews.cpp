/*
 * Turns button presses on the support screens into events, and puts the data handed in by callers
 * into labels, lists and pictures. Each view's constructor ties message names to handlers;
 * ViewLoad then looks up template parts by child name and binds the buttons to those same
 * messages, so the strings in both places must match. A press travels from button to message to
 * handler to event, and some handlers also close the view. Part references can be empty, so code
 * that calls on a part directly checks it first.
 */
#include "game/support/views/SupportScreenViews.h"

#include "engine/rendering/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/model/SupportRecords.h"
#include "game/support/views/backup/BackupDetailsRenderer.h"
#include "game/support/views/inbox/LinkList.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/widgets/input/InputField.h"
#include "ui/toolkit/widgets/input/InputFieldsForm.h"

#include <initializer_list>
#include <utility>

namespace VantrelModules::UserSupport {

using Localization::L;

namespace parts = widgets::template_parts;

namespace {

// Pairs a button's child name in the template with the message it sends. Both are plain pointers,
// so the strings must outlive the binding call, as literals do.
struct ButtonHandler {
    const char* button;
    const char* handler;
};

// A template button that names no receiver sends to the view; one that names no handler gets the
// view's usual one.
void BindButtons(OmbrelUI::UIView& view, std::initializer_list<ButtonHandler> buttons) {
    for (const ButtonHandler& each : buttons) parts::Bind(view, each.button, view.gameObject(), each.handler);
}

// Builds the full name from ClassName, so ClaimView goes in as
// "VantrelModules.UserSupport.ClaimView". A class used here needs a static ClassName that
// std::string can be built from.
template <class View>
void Register(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<View>(registry, std::string(View::ClassName), "VantrelModules.UserSupport." + std::string(View::ClassName));
}

}  // namespace

// Dismissing only raises the event, while submitting goes through OnSubmit, which validates before
// anything is raised.
UserInformationInputView::UserInformationInputView() {
    OnMessage("Dismiss", [this] { closed(); });
    OnMessage("OnSubmit", [this] { OnSubmit(); });
}

void UserInformationInputView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(errorMessageLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "ErrorMessage"));
    parts::FillIn(form, parts::ChildComponent<OmbrelUI::InputFieldsForm>(*this, "Form"));
    BindButtons(*this, {{"DismissButton", "Dismiss"}, {"SubmitButton", "OnSubmit"}});
    // Comes before the form check, so the error text is emptied even when the template has no
    // form.
    ShowErrorMessage("");
    // Drops the subscriptions of an earlier load; otherwise a second load would leave two handlers
    // and one submit would run OnSubmit twice.
    formEvents.Clear();
    OmbrelUI::InputFieldsForm* inputForm = form.Get();
    if (!inputForm) return;
    // A template lists no fields: the form takes the fields under it, in their order.
    if (inputForm->fields.empty())
        for (OmbrelUI::InputField* field : inputForm->GetComponentsInChildren<OmbrelUI::InputField>(true)) inputForm->fields.emplace_back(field);
    // Tapping a field selects it.
    for (const engine::Ref<OmbrelUI::InputField>& ref : inputForm->fields) {
        OmbrelUI::InputField* field = ref.Get();
        auto* button = field ? field->GetComponent<OmbrelUI::UIButton>() : nullptr;
        // Skips an empty reference, a field without a button of its own, and a button the template
        // has already given a receiver.
        if (!button || button->receiver) continue;
        button->receiver = field->gameObject();
        // A handler name set in the template is kept, and is now sent to the field itself.
        if (button->methodName.empty()) button->methodName = "OnSelected";
    }
    // Selecting a field removes the last error, so it does not linger while the player corrects
    // the input.
    formEvents += inputForm->Selected().Subscribe([this] { ShowErrorMessage(""); });
    // The form's own submit takes the same path as the button. Its string is ignored because
    // OnSubmit reads the values afresh.
    formEvents += inputForm->Submit().Subscribe([this](const std::string&) { OnSubmit(); });
}

void UserInformationInputView::ShowErrorMessage(const std::string& text) { parts::SetText(errorMessageLabel, text); }

std::string UserInformationInputView::GetErrorMessage() {
    OmbrelUI::InputFieldsForm* inputForm = form.Get();
    return inputForm ? inputForm->GetErrorMessage() : std::string();
}

void UserInformationInputView::OnSubmit() {
    OmbrelUI::InputFieldsForm* inputForm = form.Get();
    if (!inputForm) return;
    if (!inputForm->IsInputValid()) {
        ShowErrorMessage(GetErrorMessage());
        return;
    }
    const OmbrelUI::InputFieldValues values = inputForm->GetValues();
    const auto name = values.find(std::string(NameField));
    // A form without a "Name" value still submits, with an empty string, so listeners must accept
    // one. The event passes a reference to a temporary that ends with this statement; a listener
    // that needs the name later must copy it.
    submit(name == values.end() ? std::string() : name->second);
}

// Neither handler closes the popup; that takes a call to Close from outside.
AvailableMessagesPopupView::AvailableMessagesPopupView() {
    OnMessage("GotoMessagesButtonClicked", [this] { conversationSelected(); });
    OnMessage("Close", [this] { closedSelected(); });
}

void AvailableMessagesPopupView::ViewLoad(const OmbrelUI::ViewParameters&) {
    BindButtons(*this, {{"GotoMessagesButton", "GotoMessagesButtonClicked"}, {"CloseButton", "Close"}});
}

ClaimView::ClaimView() {
    OnMessage("Claim", [this] {
        // Listeners hear of the claim before the view is told to close with result 1.
        claimed();
        OmbrelUI::UIView::Close(1);
    });
    OnMessage("Dismiss", [this] {
        // Dismissal uses the opposite order and result 0, so the two ways out differ in both event
        // and closing result.
        OmbrelUI::UIView::Close(0);
        closed();
    });
}

void ClaimView::ViewLoad(const OmbrelUI::ViewParameters&) { BindButtons(*this, {{"ClaimButton", "Claim"}, {"DismissButton", "Dismiss"}}); }

BackupDialogueView::BackupDialogueView() {
    OnMessage("Applied", [this] {
        apply();
        // Named through the base because this class's own Close() takes no argument and hides the
        // toolkit's.
        OmbrelUI::UIView::Close(1);
    });
    // Unlike applying, dismissing leaves the dialogue open until Close() is called.
    OnMessage("Dismissed", [this] { dismiss(); });
}

void BackupDialogueView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(currentUserSettingsInstanciator, parts::ChildComponent<OmbrelUI::UIInstantiator>(*this, "Current"));
    parts::FillIn(backedUpUserSettingsInstantiator, parts::ChildComponent<OmbrelUI::UIInstantiator>(*this, "Cloud"));
    parts::FillIn(backupDateLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "BackupDate"));
    BindButtons(*this, {{"ApplyButton", "Applied"}, {"DismissButton", "Dismissed"}});
}

void BackupDialogueView::ShowBackupDetails(const BackupSummary& current, const BackupSummary& backedUp, const std::string& backupDate) {
    // Serves both summaries: it finds the host, gets the renderer from its instance and passes the
    // title and data. A missing host or renderer leaves that side as it was and does not stop the
    // other. The summary goes in as a pointer to the caller's object, which the caller still owns.
    auto render = [](const engine::Ref<OmbrelUI::UIInstantiator>& host, const std::string& title, const BackupSummary& summary) {
        if (OmbrelUI::UIInstantiator* instantiator = host.Get())
            if (auto* renderer = instantiator->GetInstance<BackupDetailsRenderer>()) renderer->Render(title, &summary);
    };
    render(currentUserSettingsInstanciator, L::Get("Current"), current);
    render(backedUpUserSettingsInstantiator, L::Get("Cloud"), backedUp);
    // Only the prefix is translated, and its trailing space belongs to the key. The date is
    // appended as given, so the caller must format it.
    parts::SetText(backupDateLabel, L::Get("Backed up: ") + backupDate);
}

BackupRestoreResultView::BackupRestoreResultView() { OnMessage("Confirm", [this] { confirmed(); }); }

void BackupRestoreResultView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(title, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    parts::FillIn(message, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Message"));
    BindButtons(*this, {{"ConfirmButton", "Confirm"}});
}

// Only sets the two texts; opening and closing happen elsewhere.
void BackupRestoreResultView::Show(const std::string& titleText, const std::string& messageText) {
    parts::SetText(title, titleText);
    parts::SetText(message, messageText);
}

// The event names are easy to mix up: confirmed means the player agreed to dismiss the backup,
// dismissed means the player backed out of doing so. The view stays open after either.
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

// With useMessageText off, the template's own text stays and messageText is ignored. The extension
// is started here, and OnClaim turns presses away until it reports being initialized.
void ClaimEngagementRewardsView::Initialize(const std::string& messageText) {
    if (useMessageText) parts::SetText(messageLabel, messageText);
    if (auto* extension = Extension()) extension->Initialize();
}

// A press that comes while the extension is still starting is dropped without setting the flag, so
// a later press can still claim.
void ClaimEngagementRewardsView::OnClaim() {
    if (clickedClaimed) return;
    if (auto* extension = Extension(); extension && !extension->IsInitialized()) return;
    // Set before the event is raised, so another press arriving while the listeners run is
    // ignored.
    clickedClaimed = true;
    claim();
}

// Yields the extension's effect as a nested coroutine; without an extension it ends without
// yielding anything.
Fibers::Coroutine ClaimEngagementRewardsView::PlayVisualRewardEffect() {
    if (auto* extension = Extension()) {
        Fibers::Coroutine effect = extension->PlayVisualGiftEffect();
        co_yield std::move(effect);
    }
}

// Selecting and uploading only raise events and leave the view open. Dismissing is the one button
// that closes it.
ImageUploadPreviewView::ImageUploadPreviewView() {
    OnMessage("OnSelect", [this] { select(); });
    OnMessage("OnUpload", [this] { upload(); });
    OnMessage("Dismiss", [this] {
        OmbrelUI::UIView::Close(0);
        closed();
    });
}

void ImageUploadPreviewView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(imagePreview, parts::ChildComponent<OmbrelUI::UITextureQuad>(*this, "Preview"));
    parts::FillIn(imageIcon, parts::Child(*this, "PictureIcon"));
    parts::FillIn(selectButton, parts::Child(*this, "SelectButton"));
    parts::FillIn(uploadButton, parts::Child(*this, "UploadButton"));
    parts::FillIn(loadingIndicator, parts::Child(*this, "LoadingIndicator"));
    BindButtons(*this, {{"SelectButton", "OnSelect"}, {"UploadButton", "OnUpload"}, {"DismissButton", "Dismiss"}});
}

namespace {
// An empty reference is skipped, so a part the template lacks does not stop the others from
// switching.
void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* go = part.Get()) go->SetActive(shown);
}
}  // namespace

// Leaves the loading indicator and the stored image alone: GetImage still returns the texture of
// an earlier SetImage.
void ImageUploadPreviewView::Show() {
    SetShown(imageIcon, true);
    if (auto* preview = imagePreview.Get()) preview->gameObject()->SetActive(false);
    SetShown(selectButton, true);
    SetShown(uploadButton, false);
}

void ImageUploadPreviewView::SetImage(std::shared_ptr<engine::Texture2D> texture) {
    // Copied before the pointer is moved away below, so GetImage works even when the template has
    // no preview.
    image = texture;
    SetShown(imageIcon, false);
    if (auto* preview = imagePreview.Get()) {
        preview->gameObject()->SetActive(true);
        preview->SetKeepAspect(true);
        preview->SetTexture(std::move(texture));
        // Follows SetTexture so that the fit is worked out for the new picture.
        preview->CorrectAspect(OmbrelUI::AspectCorrection::Fit);
    }
    SetShown(selectButton, false);
    SetShown(uploadButton, true);
}

// Taking the upload button away also keeps the player from starting a second upload meanwhile.
void ImageUploadPreviewView::ShowProgress() {
    if (auto* preview = imagePreview.Get()) preview->gameObject()->SetActive(false);
    SetShown(uploadButton, false);
    SetShown(loadingIndicator, true);
}

// Turns off the indicator alone. The picture and upload button hidden by ShowProgress come back
// with the next SetImage.
void ImageUploadPreviewView::HideProgress() { SetShown(loadingIndicator, false); }

RejectedPermissionRequestView::RejectedPermissionRequestView() {
    OnMessage("GoToNativeSettings", [this] { goToNativeSettingsClicked(); });
    OnMessage("Dismiss", [this] { closed(); });
}

void RejectedPermissionRequestView::ViewLoad(const OmbrelUI::ViewParameters&) {
    BindButtons(*this, {{"SettingsButton", "GoToNativeSettings"}, {"DismissButton", "Dismiss"}});
}

// The click event is the closing result.
UrlsView::UrlsView() { OnMessage<OmbrelUI::UIEvent>("OnClose", [this](const OmbrelUI::UIEvent& click) { Close(std::any(click)); }); }

void UrlsView::RegisterFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "urlButtonTemplate", &UrlsView::urlButtonTemplate);
    registry.RegisterField(className, "urlMaxLength", &UrlsView::urlMaxLength);
}

void UrlsView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(itemList, parts::ChildComponent<OmbrelUI::UIListPanel>(*this, "Links"));
    BindButtons(*this, {{"CloseButton", "OnClose"}});
}

// A negative limit turns cutting off. The dots are added on top of the limit, so a cut name is
// three characters longer than urlMaxLength.
std::string UrlsView::Shorten(const std::string& name) const {
    if (urlMaxLength < 0) return name;
    // Counted in characters, and never cut inside one.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx, which the mask
        // turns into 0x80. For "é", bytes C3 A9, C3 gives C0 and is counted, while A9 gives 80 and
        // is skipped.
        if ((static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) continue;
        // Tested at the start of the character after the limit. With a limit of 3, "abcd" is cut
        // at index 3 into "abc...", while "abc" ends the loop first and is returned whole.
        if (characters == static_cast<std::size_t>(urlMaxLength)) return name.substr(0, at) + "...";
        ++characters;
    }
    return name;
}

void UrlsView::ShowUrls(const std::vector<UrlModel>& urls) {
    OmbrelUI::UIListPanel* list = itemList.Get();
    if (!list) return;
    // Subscriptions to the previous buttons go first, so only the buttons made below can raise
    // urlClicked.
    buttonClicks.Clear();
    list->BeginAdding();
    for (const UrlModel& model : urls) {
        engine::GameObject* made = engine::Engine::Current().Instantiate(urlButtonTemplate);
        UrlButton* button = made ? made->GetComponent<UrlButton>() : nullptr;
        if (!button) {
            // The template made an object without a UrlButton, so it is destroyed rather than left
            // in the scene. That link gets no button and the loop goes on.
            if (made) engine::Engine::Current().DestroyImmediate(made);
            continue;
        }
        button->Set(Shorten(model.Name()));
        if (auto* element = made->GetComponent<OmbrelUI::UIElement>()) list->AddToContent(element);
        // The model is captured by value, because the vector belongs to the caller and may be gone
        // by the time the player taps.
        buttonClicks += button->OnClicked().Subscribe([this, model] {
            urlClicked(model);
            OmbrelUI::UIView::Close(0);
        });
    }
    // Closes the batch opened by BeginAdding. Bad entries use continue rather than return, so this
    // line is still reached.
    list->EndAdding();
}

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
    UrlsView::RegisterFields(registry, UrlsView::ClassName);
    // ShowUrls and ShowBackupDetails look for these two components on objects made from templates,
    // so the registry has to know them as well as the views.
    registry.Describe<UrlButton>();
    registry.Describe<BackupDetailsRenderer>();
}

}  // namespace VantrelModules::UserSupport
