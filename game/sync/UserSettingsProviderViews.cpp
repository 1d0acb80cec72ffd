/*
 * Implements the dialogs' views on top of their templates. Each constructor turns named UI
 * messages into the view's events, and Bind ties the template's buttons to those message names.
 * Views with labels look up their parts in Awake and again in Initialize, which then writes the
 * texts. Two of them use the label's template text as a pattern, so that text must be kept before
 * the first write.
 */
#include "game/sync/UserSettingsProviderViews.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sync/UserSettingsProviderClient.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace Fablewick::UserSettings {

namespace {

using widgets::template_parts::Bind;
using widgets::template_parts::ChildComponent;
using widgets::template_parts::FillIn;

// The label's text as the template wrote it, kept at the first showing, so that a pooled view
// formats the template again rather than the last text.
std::string TemplateText(const engine::Ref<OmbrelUI::UILabel>& label, std::optional<std::string>& kept) {
    // Later calls return the kept text and no longer look at the label, which by then shows a
    // formatted text without its placeholders. With no label at the first call, an empty text is
    // kept.
    if (!kept) kept = label ? label->Text() : std::string();
    return *kept;
}

}  // namespace

UserSettingsProviderApplicationQuitView::UserSettingsProviderApplicationQuitView() {
    // The message name is the only link between this handler and the Bind call in Awake, so both
    // strings must stay the same.
    OnMessage<OmbrelUI::UIEvent>("AcceptClicked", [this](const OmbrelUI::UIEvent&) { acceptClicked.Invoke(); });
}

void UserSettingsProviderApplicationQuitView::Awake() {
    UIView::Awake();
    // This view has no label to write and no Initialize, so binding its one button here is all the
    // setup it has.
    Bind(*this, "AcceptButton", gameObject(), "AcceptClicked");
}

UserSettingsProviderSecondaryLoginView::UserSettingsProviderSecondaryLoginView() {
    OnMessage<OmbrelUI::UIEvent>("ShowDiffClicked", [this](const OmbrelUI::UIEvent&) { showDiffClicked.Invoke(); });
}

void UserSettingsProviderSecondaryLoginView::Awake() {
    UIView::Awake();
    FillInParts();
}

// Runs from Awake and again at each Initialize, so whatever is added here must bear being
// repeated.
void UserSettingsProviderSecondaryLoginView::FillInParts() {
    FillIn(description, ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    Bind(*this, "ShowDiffButton", gameObject(), "ShowDiffClicked");
}

// The order matters: find the label, take its pattern, then overwrite it. With a pattern such as
// "Linked to {0}", "Apple" gives "Linked to Apple", and a later "Facebook" gives "Linked to
// Facebook", because the kept pattern is used again.
void UserSettingsProviderSecondaryLoginView::Initialize(const std::string& externalAccountType) {
    FillInParts();
    const std::string pattern = TemplateText(description, templateText);
    // The label may be null, in which case the view is shown without this text.
    if (description) description->SetText(USP::FormatPlaceholders(pattern, {externalAccountType}));
}

// The two buttons raise separate events; the view itself neither opens the store nor closes here.
UserSettingsProviderIncompatibilityView::UserSettingsProviderIncompatibilityView() {
    OnMessage<OmbrelUI::UIEvent>("UpdateGameClicked", [this](const OmbrelUI::UIEvent&) { updateGameClicked.Invoke(); });
    OnMessage<OmbrelUI::UIEvent>("CloseClicked", [this](const OmbrelUI::UIEvent&) { closeClicked.Invoke(); });
}

void UserSettingsProviderIncompatibilityView::Awake() {
    UIView::Awake();
    FillInParts();
}

// Child names such as "UpdateButton" must match the template, and the message names must match the
// constructor's.
void UserSettingsProviderIncompatibilityView::FillInParts() {
    FillIn(descriptionLabel, ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    Bind(*this, "UpdateButton", gameObject(), "UpdateGameClicked");
    Bind(*this, "CloseButton", gameObject(), "CloseClicked");
}

void UserSettingsProviderIncompatibilityView::Initialize(const std::string& currentVersion, const std::string& minVersion) {
    FillInParts();
    const std::string pattern = TemplateText(descriptionLabel, templateText);
    // The arguments go in the reverse order of the parameters: {0} is the minimum version and {1}
    // the current one. With current "1.2" and minimum "1.5", a pattern "Needs {0}, has {1}" gives
    // "Needs 1.5, has 1.2".
    if (descriptionLabel) descriptionLabel->SetText(USP::FormatPlaceholders(pattern, {minVersion, currentVersion}));
}

UserSettingsProviderSettingsSettingsDiffView::UserSettingsProviderSettingsSettingsDiffView() {
    OnMessage<OmbrelUI::UIEvent>("CloseClicked", [this](const OmbrelUI::UIEvent&) { closeClicked.Invoke(); });
    OnMessage<OmbrelUI::UIEvent>("ConfirmClicked", [this](const OmbrelUI::UIEvent&) { confirmClicked.Invoke(); });
}

void UserSettingsProviderSettingsSettingsDiffView::Awake() {
    UIView::Awake();
    FillInParts();
}

// Both labels are looked up by child name, so swapping "Local" and "Remote" would show each
// summary on the wrong side.
void UserSettingsProviderSettingsSettingsDiffView::FillInParts() {
    FillIn(localLabel, ChildComponent<OmbrelUI::UILabel>(*this, "Local"));
    FillIn(remoteLabel, ChildComponent<OmbrelUI::UILabel>(*this, "Remote"));
    Bind(*this, "CloseButton", gameObject(), "CloseClicked");
    Bind(*this, "ConfirmButton", gameObject(), "ConfirmClicked");
}

// The texts replace the labels whole, without a pattern, so no template text is kept and braces in
// a summary stay as they are. A missing label drops only its own side.
void UserSettingsProviderSettingsSettingsDiffView::Initialize(const std::string& localChanges, const std::string& remoteChanges) {
    FillInParts();
    if (localLabel) localLabel->SetText(localChanges);
    if (remoteLabel) remoteLabel->SetText(remoteChanges);
}

// Registers each view class under its ClassName, together with a second, dotted name.
void RegisterUserSettingsProviderViews(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<UserSettingsProviderApplicationQuitView>(registry, std::string(UserSettingsProviderApplicationQuitView::ClassName),
                                                                    "Fablewick.UserSettingsProviderApplicationQuitView");
    OmbrelUI::RegisterView<UserSettingsProviderSecondaryLoginView>(registry, std::string(UserSettingsProviderSecondaryLoginView::ClassName),
                                                                   "Fablewick.UserSettingsProviderSecondaryLoginView");
    OmbrelUI::RegisterView<UserSettingsProviderIncompatibilityView>(registry, std::string(UserSettingsProviderIncompatibilityView::ClassName),
                                                                    "Fablewick.UserSettingsProviderIncompatibilityView");
    // The doubled "Settings" belongs to the class and to the registered string alike, while the
    // interface and the template path have it once.
    OmbrelUI::RegisterView<UserSettingsProviderSettingsSettingsDiffView>(
        registry, std::string(UserSettingsProviderSettingsSettingsDiffView::ClassName), "Fablewick.UserSettingsProviderSettingsSettingsDiffView");
}

}  // namespace Fablewick::UserSettings
