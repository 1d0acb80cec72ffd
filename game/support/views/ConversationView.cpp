/*
 * Rebuilds the whole list from the stored messages when they are set, when the screen size changes
 * and when a translation toggle flips, and turns taps on entries into the view's events. Init has
 * to run before a reply can be typed, because it finds the keyboard handler and mirrors its text
 * into keyboardText, which the next reply opens with. The user and the url cacher should be set
 * before RenderMessages, since entries take the greeting name, the translation choice and the
 * cacher while they are being built.
 */
#include "game/support/views/ConversationView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/model/SupportUser.h"
#include "game/support/views/MessageRenderers.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/widgets/input/KeyboardHandler.h"

namespace VantrelModules::UserSupport {

namespace parts = widgets::template_parts;

void ConversationView::RegisterFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "messageRendererUser", &ConversationView::messageRendererUser);
    registry.RegisterField(className, "messageRendererSupport", &ConversationView::messageRendererSupport);
    registry.RegisterField(className, "messageRendererInitial", &ConversationView::messageRendererInitial);
    registry.RegisterField(className, "messageRendererSentResponse", &ConversationView::messageRendererSentResponse);
    registry.RegisterField(className, "messageRendererImage", &ConversationView::messageRendererImage);
    registry.RegisterField(className, "messageRendererFile", &ConversationView::messageRendererFile);
    registry.RegisterField(className, "messageRendererBackup", &ConversationView::messageRendererBackup);
    registry.RegisterField(className, "margin", &ConversationView::margin);
}

ConversationView::ConversationView() {
    OnMessage("DismissClicked", [this] { DismissClicked(); });
    OnMessage("OnReply", [this] { OnReply(); });
    OnMessage("SelectImage", [this] { SelectImage(); });
}

void ConversationView::ViewLoad(const OmbrelUI::ViewParameters&) {
    parts::FillIn(itemList, parts::ChildComponent<OmbrelUI::UIVerticalListVariableHeightItems>(*this, "Messages"));
    parts::FillIn(imageSelectorButton, parts::Child(*this, "ImageSelectorButton"));
    parts::FillIn(loadingIndicator, parts::ChildComponent<OmbrelUI::UIInstantiator>(*this, "Loading"));
    // The message names here must match the ones the constructor registers, or a press reaches no
    // handler.
    parts::Bind(*this, "DismissButton", gameObject(), "DismissClicked");
    parts::Bind(*this, "ReplyButton", gameObject(), "OnReply");
    parts::Bind(*this, "ImageSelectorButton", gameObject(), "SelectImage");
}

void ConversationView::Init() {
    if (auto* button = imageSelectorButton.Get()) button->SetActive(true);
    if (auto* indicator = loadingIndicator.Get()) indicator->gameObject()->SetActive(false);
    // Dropping the earlier subscriptions keeps a repeated Init from submitting each reply twice.
    keyboard.Clear();
    keyboardHandler = gameObject()->GetComponent<OmbrelUI::KeyboardHandler>();
    OmbrelUI::KeyboardHandler* handler = keyboardHandler.Get();
    // Without a handler the list still works, but OnReply and HideKeyboard do nothing.
    if (!handler) return;
    keyboard += handler->Input().Subscribe([this](const std::string& text) { keyboardText = text; });
    // Cancelling keeps the draft too, so the next OnReply continues where the player stopped.
    keyboard += handler->Cancelled().Subscribe([this](const std::string& text) { keyboardText = text; });
    // The text stays until the controller reports it sent: a failed submit loses nothing.
    keyboard += handler->Done().Subscribe([this](const std::string& text) {
        // Stored before the event is raised, so a controller that calls ClearUnsentReply from its
        // handler leaves the text empty. In the other order the sent text would come back.
        keyboardText = text;
        submitMessage(text);
    });
}

void ConversationView::SetUser(std::shared_ptr<IUser> supportUser) {
    user = std::move(supportUser);
    // Text already typed wins over the stored reply. A null user is accepted: the greeting then
    // gets no name and translation stays off.
    if (!user || !keyboardText.empty()) return;
    if (std::optional<std::string> stored = user->StoredMessage()) keyboardText = *stored;
}

// Entries are rendered for a fixed width, so a new size needs a rebuild. The list is passed by
// value, so handing over the member itself is fine.
void ConversationView::ScreenSizeChanged() { RenderMessages(messages); }

void ConversationView::ShowLoadingIndicator() {
    // The picture button and the indicator swap places, so no further pick can be started from
    // this button while loading.
    if (auto* button = imageSelectorButton.Get()) button->SetActive(false);
    if (auto* indicator = loadingIndicator.Get()) indicator->gameObject()->SetActive(true);
}

void ConversationView::HideLoadingIndicator() {
    if (auto* button = imageSelectorButton.Get()) button->SetActive(true);
    if (auto* indicator = loadingIndicator.Get()) indicator->gameObject()->SetActive(false);
}

void ConversationView::HideKeyboard() {
    if (auto* handler = keyboardHandler.Get()) handler->Hide();
}

void ConversationView::OnReply() {
    if (auto* handler = keyboardHandler.Get()) handler->Show(keyboardText);
}

std::vector<engine::GameObject*> ConversationView::Entries() const {
    std::vector<engine::GameObject*> entries;
    const auto* list = itemList.Get();
    if (!list || !list->ScrollRoot()) return entries;
    for (engine::Transform* child : list->ScrollRoot()->children()) entries.push_back(child->gameObject());
    return entries;
}

float ConversationView::RenderWidth() const {
    const auto* list = itemList.Get();
    // With the default margin of 40, a list 640 wide gives 600. Without a list the result is
    // negative, but RenderMessages returns before asking for it.
    return (list ? list->Size().x : 0.0f) - margin;
}

engine::GameObject* ConversationView::Make(const std::string& templateName) { return engine::Engine::Current().Instantiate(templateName); }

void ConversationView::Add(engine::GameObject* entry, bool doLayout) {
    auto* list = itemList.Get();
    // Null entries are ignored, so callers can pass on the result of Make unchecked.
    if (!list || !entry) return;
    if (auto* element = entry->GetComponent<OmbrelUI::UIElement>()) list->AddToContent(element, doLayout);
}

void ConversationView::RenderMessages(MessageList list) {
    messages = std::move(list);
    auto* panel = itemList.Get();
    if (!panel) return;
    // The old entries go with their handlers.
    entrySubscriptions.Clear();
    panel->BeginAdding();
    AddInitialUserSupportMessage();
    for (const MessagePtr& message : messages)
        if (message) AddMessageToList(message);
    // The note depends on the last message alone: support then player shows it, player then
    // support does not, and an empty list has just the greeting.
    if (!messages.empty() && messages.back() && messages.back()->Sender != MessageSender::SUPPORT) AddSentResponseSupportMessage();
    panel->EndAdding();
    // Only OnToggled writes scrollPosition, so until a toggle has saved an offset each rebuild
    // scrolls by the whole content size, read after the last entry is in. An offset of (0, 120)
    // has a squared length of 14400, far above the limit, and is restored.
    const bool untouched = scrollPosition.x * scrollPosition.x + scrollPosition.y * scrollPosition.y < 1e-10f;
    panel->SetScroll(untouched ? panel->TotalContentSize() : scrollPosition);
}

void ConversationView::AddInitialUserSupportMessage() {
    engine::GameObject* entry = Make(messageRendererInitial);
    if (!entry) return;
    Add(entry, true);
    if (auto* greeting = entry->GetComponent<GreetingMessageRenderer>()) greeting->GreetUser(user ? user->Name() : std::nullopt);
}

void ConversationView::AddSentResponseSupportMessage() { Add(Make(messageRendererSentResponse), true); }

// Builds and wires the main entry but does not render it; AddMessageToList does that next. A
// support message with pictures still gets a text entry here, as its pictures follow as entries of
// their own.
engine::GameObject* ConversationView::CreateItemRenderer(const MessagePtr& message) {
    if (message->HasImages() && message->Sender == MessageSender::USER) {
        engine::GameObject* entry = Make(messageRendererImage);
        if (!entry) return nullptr;
        if (auto* picture = entry->GetComponent<ImageMessageRenderer>()) {
            picture->SetFileAttachment(message->FileAttachments.empty() ? nullptr : message->FileAttachments.front());
            picture->SetUrlCacher(urlCacherFactory);
        }
        return entry;
    }
    engine::GameObject* entry = Make(message->Sender == MessageSender::SUPPORT ? messageRendererSupport : messageRendererUser);
    if (!entry) return nullptr;
    if (auto* text = entry->GetComponent<MessageRenderer>()) {
        // Has to be set before Render runs. OnToggled relies on this: it changes the user's
        // preference and rebuilds.
        text->UseAutoTranslatedField = user && user->PrefersTranslation();
        entrySubscriptions += text->Toggled().Subscribe([this](Toggle* toggle) { OnToggled(toggle); });
        entrySubscriptions += text->Clicked().Subscribe([this](IConversationEntry* clicked) { messageClicked(clicked); });
        entrySubscriptions += text->AttachmentClicked().Subscribe([this](const MessagePtr& clicked) { attachmentClicked(clicked); });
    }
    return entry;
}

// One message can make several entries. A support message with one file, one picture and a backup
// gives four: the text, the two attachments in their stored order, then the backup.
void ConversationView::AddMessageToList(const MessagePtr& message) {
    const float width = RenderWidth();
    const bool playersPicture = message->HasImages() && message->Sender == MessageSender::USER;
    if (engine::GameObject* entry = CreateItemRenderer(message)) {
        if (auto* main = entry->GetComponent<IConversationEntry>()) {
            main->Render(message, width);
            // The handler asks the renderer for its attachment at the click, and raises nothing if
            // the reference is empty by then.
            if (playersPicture)
                if (auto* picture = entry->GetComponent<ImageMessageRenderer>())
                    entrySubscriptions += main->Selected().Subscribe([this, picture = engine::Ref<ImageMessageRenderer>(picture)](IConversationEntry*) {
                        if (picture) fileClicked(picture->FileAttachment());
                    });
        }
        // Only the player's picture takes the list's width; a text entry keeps the size it fitted.
        Add(entry, playersPicture);
    }
    // A player's attachments get no further entries, and a backup is shown only for support
    // messages.
    if (message->Sender != MessageSender::SUPPORT) return;
    for (const auto& file : message->FileAttachments) {
        if (!file) continue;
        if (file->IsFile()) {
            engine::GameObject* entry = Make(messageRendererFile);
            auto* renderer = entry ? entry->GetComponent<FileMessageRenderer>() : nullptr;
            if (!renderer) continue;
            renderer->SetFileAttachment(file);
            renderer->ShowIcon();
            // The captured shared pointer keeps the attachment alive for the click, even if the
            // message list has been replaced.
            entrySubscriptions += renderer->Selected().Subscribe([this, file](IConversationEntry*) { fileClicked(file); });
            Add(entry, true);
        } else if (file->IsImage()) {
            engine::GameObject* entry = Make(messageRendererImage);
            auto* renderer = entry ? entry->GetComponent<ImageMessageRenderer>() : nullptr;
            if (!renderer) continue;
            renderer->SetFileAttachment(file);
            entrySubscriptions += renderer->Selected().Subscribe([this, file](IConversationEntry*) { fileClicked(file); });
            renderer->SetUrlCacher(urlCacherFactory);
            renderer->Render(message, width);
            Add(entry, true);
        }
    }
    if (!message->Backup) return;
    engine::GameObject* entry = Make(messageRendererBackup);
    auto* renderer = entry ? entry->GetComponent<BackupMessageRenderer>() : nullptr;
    if (!renderer) return;
    renderer->Render(message, width);
    entrySubscriptions += renderer->Selected().Subscribe([this, backup = message->Backup](IConversationEntry*) { backupClicked(backup); });
    Add(entry, true);
}

void ConversationView::OnToggled(Toggle* toggle) {
    // The offset and the toggle are read before the rebuild, which replaces the entries and sets
    // the scroll itself.
    if (auto* panel = itemList.Get()) scrollPosition = panel->actualScrollOffset();
    if (user && toggle) user->SetPrefersTranslation(toggle->IsOn());
    RenderMessages(messages);
}

}  // namespace VantrelModules::UserSupport
