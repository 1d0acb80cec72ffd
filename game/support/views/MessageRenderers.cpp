/*
 * Draws the entries of a support conversation and turns their clicks into events. Awake collects
 * an entry's parts from its template and ties the entry's own button to a named message; Render
 * then stores the data, fills the parts and sets sizes or positions. Clicks travel the other way,
 * from button to message handler or subscription to the entry's event, which the owner listens to.
 * File and picture entries take their attachment through SetFileAttachment, which has to come
 * before Render. Optional parts are looked up as possibly null, so a template may leave them out.
 */
#include "game/support/views/MessageRenderers.h"

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/Collider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/TextureResources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "runtime/util/time/DateTime.h"
#include "runtime/util/time/PrettyDate.h"
#include "services/content/urlcache/UrlCaching.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <stdexcept>

namespace VantrelModules::UserSupport {

namespace parts = widgets::template_parts;

namespace {

// A null part is skipped, so callers can pass an optional template part straight from its Ref.
void Show(engine::GameObject* part, bool visible) {
    if (part) part->SetActive(visible);
}
// Switches the component's whole object, so everything else on that object goes with it.
void Show(engine::Component* part, bool visible) {
    if (part) part->gameObject()->SetActive(visible);
}

// A button on the entry's own object, with no receiver in the template, sends to the entry.
void BindOwnButton(engine::Component& owner, const char* method) {
    auto* button = owner.gameObject()->GetComponent<OmbrelUI::UIButton>();
    // A receiver set in the template wins, and the button is then left untouched.
    if (!button || button->receiver) return;
    button->receiver = owner.gameObject();
    // A method name from the template is kept as well. The fallback name matches the one the
    // entry's constructor gives to OnMessage, so the two have to change together.
    if (button->methodName.empty()) button->methodName = method;
}

// Gives an empty string when the time is missing, cannot be parsed or has no pretty form, so the
// date label goes blank instead of failing.
std::string PrettyCreatedAt(const Message& message) {
    if (!message.CreatedAt) return "";
    const auto date = runtime::util::DateTime::TryParse(*message.CreatedAt);
    if (!date) return "";
    return RuntimeTools::PrettyDate::GetPrettyDate(*date).value_or("");
}

// The entry's own element (the one the list stacks).
OmbrelUI::UIElement* EntryElement(const engine::Component& entry) { return entry.gameObject()->GetComponent<OmbrelUI::UIElement>(); }

void PlaceLeft(OmbrelUI::UIElement* pivot, float renderWidth, float margin) {
    if (!pivot) return;
    engine::Vector3 at = pivot->transform()->localPosition();
    // With x measured from the middle, this puts the pivot's left edge one margin inside the left
    // side of the render width. For a pivot 200 wide, a render width of 600 and a margin of 25, x
    // = 100 - 300 + 25 = -175, so the left edge is at -275 against the side at -300.
    at.x = pivot->Size().x / 2 - renderWidth / 2 + margin;
    pivot->transform()->SetLocalPosition(at);
}

}  // namespace

// --- the toggle

void Toggle::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "on", &Toggle::on);
}

void Toggle::Awake() {
    parts::FillIn(onImage, parts::Child(*this, "On"));
    parts::FillIn(offImage, parts::Child(*this, "Off"));
    parts::FillIn(button, gameObject()->GetComponent<OmbrelUI::UIButton>());
    // The subscription is a member because its callback captures this.
    if (auto* found = button.Get()) clicks = found->Clicked().Subscribe([this](OmbrelUI::UIButton*) { Click(); });
    // Brings the images in line with the current value before anyone calls SetIsOn.
    Redraw();
}

void Toggle::SetIsOn(bool value) {
    on = value;
    Redraw();
}

void Toggle::SetMode() { SetIsOn(!on); }

void Toggle::Click() {
    SetMode();
    // Raised after the flip, so a listener that reads IsOn gets the new state.
    toggled(this);
}

void Toggle::Redraw() {
    Show(onImage.Get(), on);
    Show(offImage.Get(), !on);
}

// --- the reward icon

void MessageAttachmentRenderer::Awake() {
    parts::FillIn(gift, parts::Child(*this, "Gift"));
    parts::FillIn(checkmark, parts::Child(*this, "Checkmark"));
}

// Touches are switched through the collider alone; an icon without one is left as it is and
// TakesTouches reports false.
void MessageAttachmentRenderer::SetHitArea(bool on) {
    if (auto* collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

bool MessageAttachmentRenderer::TakesTouches() const {
    const auto* collider = gameObject()->GetComponent<engine::Collider>();
    return collider && collider->enabled();
}

void MessageAttachmentRenderer::HideGraphics() {
    Show(gift.Get(), false);
    Show(checkmark.Get(), false);
}

// Starts from a blank, untouchable icon, because the same entry may be rendered again with another
// list. An empty list stays blank, a list with a claimed reward shows gift and check mark, and a
// list with none claimed shows the gift and takes touches.
void MessageAttachmentRenderer::Render(std::vector<std::shared_ptr<Attachment>> list) {
    attachments = std::move(list);
    HideGraphics();
    SetHitArea(false);
    if (attachments.empty()) return;
    Show(gift.Get(), true);
    for (const auto& attachment : attachments)
        if (attachment && attachment->Claimed) {
            // One claimed attachment settles it for the whole list: with two rewards of which only
            // the second is claimed, the mark shows and the return leaves the hit area off.
            Show(checkmark.Get(), true);
            return;
        }
    parts::FillIn(button, gameObject()->GetComponent<OmbrelUI::UIButton>());
    // One subscription however often the entry is rendered.
    if (auto* found = button.Get()) clicks = found->Clicked().Subscribe([this](OmbrelUI::UIButton*) { attachmentClicked(); });
    // Reached only when the list has entries and none of them is claimed.
    SetHitArea(true);
}

// Draws the mark without changing the Claimed flags, so the next Render goes by the records again.
void MessageAttachmentRenderer::MarkAsClaimed() {
    if (!attachments.empty()) Show(checkmark.Get(), true);
}

// --- the text entry

void MessageRenderer::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Makes the two layout values used in Layout known to the registry by name.
    registry.RegisterField(className, "verticalMarginValue", &MessageRenderer::verticalMarginValue);
    registry.RegisterField(className, "horizontalMarginFactor", &MessageRenderer::horizontalMarginFactor);
}

MessageRenderer::MessageRenderer() { OnMessage("OnClick", [this] { OnClick(); }); }

void MessageRenderer::Awake() {
    parts::FillIn(messageLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Message"));
    parts::FillIn(dateLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Date"));
    // The toggle and the reward icon are not direct parts: these children are hosts, and
    // TranslationToggle and Attachments fetch the instance from them on each use.
    parts::FillIn(translateButton, parts::ChildComponent<OmbrelUI::UIInstantiator>(*this, "Translate"));
    parts::FillIn(attachmentsRenderer, parts::ChildComponent<OmbrelUI::UIInstantiator>(*this, "Attachments"));
    BindOwnButton(*this, "OnClick");
}

// Null means there is no host or it gave no Toggle, and callers then carry on without translation
// controls.
Toggle* MessageRenderer::TranslationToggle() const {
    const auto* host = translateButton.Get();
    return host ? host->GetInstance<Toggle>() : nullptr;
}

MessageAttachmentRenderer* MessageRenderer::Attachments() const {
    const auto* host = attachmentsRenderer.Get();
    return host ? host->GetInstance<MessageAttachmentRenderer>() : nullptr;
}

void MessageRenderer::Render(MessagePtr rendered, float width) {
    // Message and width are stored first, since Layout and the steps after it read them from the
    // members.
    message = std::move(rendered);
    renderWidth = width;
    // Replacing the subscription keeps exactly one, however often the entry is rendered.
    if (Toggle* toggle = TranslationToggle()) toggleSubscription = toggle->Toggled().Subscribe([this](Toggle* t) { toggled(t); });
    SetProperties();
}

void MessageRenderer::SetProperties() {
    Layout();
    RenderAttachments();
    DisplayDate();
}

void MessageRenderer::Layout() {
    // Layout is public, so it can be called before the first Render, when no message is held.
    if (!message) return;
    OmbrelUI::UILabel* label = messageLabel.Get();
    if (label) {
        label->SetSize({renderWidth, label->Size().y});
        // Only messages from SUPPORT are swapped for their translation; others always show the
        // body as written.
        const bool translated = UseAutoTranslatedField && message->Sender == MessageSender::SUPPORT;
        label->SetText(translated ? message->GetTranslatedMessageBodyOrDefault() : message->Body);
    }
    DisplayTranslatedIndicator();
    // Geometry is updated before the size is read below, so the entry is measured with the new
    // text.
    if (label) label->UpdateGeometry();
    Toggle* toggle = TranslationToggle();
    float toggleHeight = 0.0f;
    // The toggle adds height only when the message has a translation; otherwise it is hidden and
    // must not leave a gap.
    if (toggle && message->HasTranslatedMessageBody())
        if (const auto* element = toggle->gameObject()->GetComponent<OmbrelUI::UIElement>()) toggleHeight = element->Size().y;
    const engine::Vector2 labelSize = label ? label->Size() : engine::Vector2::zero();
    const float dateHeight = dateLabel ? dateLabel->Size().y : 0.0f;
    if (OmbrelUI::UIElement* entry = EntryElement(*this))
        entry->SetSizeAndDoLayout({labelSize.x + renderWidth * horizontalMarginFactor, labelSize.y + dateHeight + verticalMarginValue + toggleHeight});
}

// Reads the message without a check and relies on Layout having made it.
void MessageRenderer::DisplayTranslatedIndicator() {
    Toggle* toggle = TranslationToggle();
    if (!toggle) return;
    if (!message->HasTranslatedMessageBody()) {
        toggle->gameObject()->SetActive(false);
        return;
    }
    toggle->gameObject()->SetActive(true);
    // SetIsOn does not raise Toggled, so laying out the entry never looks like a click to
    // listeners.
    toggle->SetIsOn(UseAutoTranslatedField);
}

void MessageRenderer::RenderAttachments() {
    MessageAttachmentRenderer* icon = Attachments();
    if (!icon) return;
    // Assigned to the member on each render, so the previous subscription is replaced. The
    // callback reads the message when the click comes and so passes on the one rendered last.
    attachmentSubscription = icon->AttachmentClicked().Subscribe([this] { attachmentClicked(message); });
    icon->Render(message->Attachments);
}

void MessageRenderer::DisplayDate() {
    if (dateLabel) dateLabel->SetText(PrettyCreatedAt(*message));
}

// --- the file entry

FileMessageRenderer::FileMessageRenderer() { OnMessage("Clicked", [this] { Clicked(); }); }

void FileMessageRenderer::Awake() {
    parts::FillIn(iconRenderer, parts::ChildComponent<OmbrelUI::UITextureQuad>(*this, "Icon"));
    BindOwnButton(*this, "Clicked");
}

// Both arguments are ignored: what is drawn depends only on the file set earlier, and without one
// ShowIcon does nothing.
void FileMessageRenderer::Render(MessagePtr, float) { ShowIcon(); }

MessagePtr FileMessageRenderer::GetMessage() const { throw std::logic_error("A file entry shows no message"); }

void FileMessageRenderer::ShowIcon() {
    if (!file) return;
    // The namespace is needed because this class has a method called FileAttachment that hides the
    // type. A file without a Type is looked up with an empty string.
    const std::string path = UserSupport::FileAttachment::GetIconPathForMimeType(file->Type.value_or(""));
    // With no path for the type, the quad keeps the texture it already has.
    if (path.empty()) return;
    if (auto* quad = iconRenderer.Get()) {
        quad->SetTexture(engine::TextureResources::Load(path));
        // Follows SetTexture so that the fit is worked out for the new icon.
        quad->CorrectAspect(OmbrelUI::AspectCorrection::Fit);
    }
}

// --- the picture entry

ImageMessageRenderer::ImageMessageRenderer() { OnMessage("ImageClicked", [this] { ImageClicked(); }); }

void ImageMessageRenderer::Awake() {
    parts::FillIn(imageQuad, parts::ChildComponent<OmbrelUI::UITextureQuad>(*this, "Image"));
    parts::FillIn(loadingIndicator, parts::ChildComponent<OmbrelUI::UIInstantiator>(*this, "Loading"));
    parts::FillIn(dateLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Date"));
    BindOwnButton(*this, "ImageClicked");
}

// Reads the indicator's own active flag, not that of its parents. It stays true after a failed
// download and is false when the template has no indicator.
bool ImageMessageRenderer::IsLoading() const {
    const auto* indicator = loadingIndicator.Get();
    return indicator && indicator->gameObject()->activeSelf();
}

void ImageMessageRenderer::Render(MessagePtr rendered, float width) {
    message = std::move(rendered);
    renderWidth = width;
    if (OmbrelUI::UIElement* entry = EntryElement(*this)) entry->SetSize({renderWidth, entry->Size().y});
    if (dateLabel && message) dateLabel->SetText(PrettyCreatedAt(*message));
    // Every render goes back to the loading state, which hides a picture from an earlier render
    // until ShowImage runs.
    Show(loadingIndicator.Get(), true);
    Show(imageQuad.Get(), false);
    std::shared_ptr<UrlCaching::IUrlCacher> cacher = urlCacherFactory ? urlCacherFactory->Create() : nullptr;
    // Without a file, a Url or a cacher no download starts, and the entry stays in the loading
    // state.
    if (!file || !file->Url || !cacher) return;
    Fibers::FiberCtrl::Pool().Run(Download(engine::Ref<ImageMessageRenderer>(this), std::move(cacher), *file->Url));
}

// The arguments are taken by value so that they live in the coroutine's frame; references could
// dangle once Render has returned.
Fibers::Coroutine ImageMessageRenderer::Download(engine::Ref<ImageMessageRenderer> entry, std::shared_ptr<UrlCaching::IUrlCacher> cacher,
                                                 std::string url) {
    Fibers::EnumeratorResult<bool> success(false);
    auto caching = cacher->Cache(url, success);
    // Hands the caching routine to the fiber runner and waits for it; success is meaningful only
    // after this point.
    co_yield std::move(caching);
    // A failed download leaves the loading indicator in place; the next render tries again.
    if (!success.value()) co_return;
    auto texture = cacher->LoadTextureFromCache(url);
    // The handle is resolved only after the wait, since the entry may have been destroyed
    // meanwhile. A texture that did not load is dropped too, and the indicator stays.
    if (ImageMessageRenderer* shown = entry.Get(); shown && texture) shown->ShowImage(std::move(texture));
}

void ImageMessageRenderer::ShowImage(std::shared_ptr<engine::Texture2D> texture) {
    // Kept before the quad is checked, so GetTexture has the picture even when the template has
    // nothing to draw it on.
    image = texture;
    OmbrelUI::UITextureQuad* quad = imageQuad.Get();
    if (!quad) return;
    Show(loadingIndicator.Get(), false);
    Show(quad, true);
    quad->SetTexture(std::move(texture));
    quad->CorrectAspect(OmbrelUI::AspectCorrection::Fit);
    // Read after CorrectAspect, because fitting can change the quad's size and the position below
    // depends on it.
    const float quadWidth = quad->Size().x;
    engine::Vector3 at = quad->transform()->localPosition();
    // The centre is worked out from the fitted width. A sender other than USER, or no message at
    // all, takes the second case: a picture 200 wide in a render width of 600 gets x = 100 - 300 +
    // 25 = -175.
    at.x = message && message->Sender == MessageSender::USER ? renderWidth / 2 - quadWidth / 2 + HorizontalMargin
                                                             : quadWidth / 2 - renderWidth / 2 + HorizontalMargin;
    quad->transform()->SetLocalPosition(at);
}

// --- the backup entry

BackupMessageRenderer::BackupMessageRenderer() { OnMessage("SelectedClicked", [this] { SelectedClicked(); }); }

void BackupMessageRenderer::Awake() {
    parts::FillIn(pendingPivot, parts::ChildComponent<OmbrelUI::UIElement>(*this, "Pending"));
    parts::FillIn(appliedPivot, parts::ChildComponent<OmbrelUI::UIElement>(*this, "Applied"));
    parts::FillIn(dismissedPivot, parts::ChildComponent<OmbrelUI::UIElement>(*this, "Dismissed"));
    BindOwnButton(*this, "SelectedClicked");
}

void BackupMessageRenderer::Render(MessagePtr rendered, float width) {
    message = std::move(rendered);
    renderWidth = width;
    // A missing message, backup or state becomes an empty string, so the comparisons below need no
    // null checks.
    const std::string state = message && message->Backup ? message->Backup->State.value_or("") : "";
    Show(pendingPivot.Get(), state == Backup::PENDING);
    Show(appliedPivot.Get(), state == Backup::APPLIED);
    Show(dismissedPivot.Get(), state == Backup::DISMISSED);
    // All three pivots are placed, shown or not, and PlaceLeft skips those the template lacks.
    for (OmbrelUI::UIElement* pivot : {pendingPivot.Get(), appliedPivot.Get(), dismissedPivot.Get()}) PlaceLeft(pivot, renderWidth, HorizontalMargin);
}

// --- the greeting

void GreetingMessageRenderer::Awake() { parts::FillIn(label, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Label")); }

void GreetingMessageRenderer::GreetUser(const std::optional<std::string>& name) {
    OmbrelUI::UILabel* shown = label.Get();
    if (!shown) return;
    std::string text = shown->Text();
    const std::string value = name.value_or("");
    // The search goes on behind the inserted name, so a name that itself contains the placeholder
    // cannot make the loop run forever. In "Hi [Username]!" the match is at 3; "Ann" gives "Hi
    // Ann!" and the next search starts at 6.
    for (std::size_t at = text.find(Placeholder); at != std::string::npos; at = text.find(Placeholder, at + value.size()))
        text.replace(at, Placeholder.size(), value);
    // Overwrites the template text, so the placeholders are used up and a later call has none left
    // to fill.
    shown->SetText(text);
}

// --- the reply button

void SubmitButton::Awake() { parts::FillIn(title, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Title")); }

std::string SubmitButton::Title() const {
    const OmbrelUI::UILabel* shown = title.Get();
    return shown ? shown->Text() : std::string();
}

void SubmitButton::SetTitle(const std::string& text) { parts::SetText(title, text); }

// A new behaviour in this file needs its own line here to be described to the registry.
void RegisterMessageRenderers(engine::ComponentRegistry& registry) {
    registry.Describe<Toggle>();
    registry.Describe<MessageAttachmentRenderer>();
    registry.Describe<MessageRenderer>();
    registry.Describe<FileMessageRenderer>();
    registry.Describe<ImageMessageRenderer>();
    registry.Describe<BackupMessageRenderer>();
    registry.Describe<GreetingMessageRenderer>();
    registry.Describe<SubmitButton>();
}

}  // namespace VantrelModules::UserSupport
