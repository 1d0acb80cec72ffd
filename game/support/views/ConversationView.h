// The support inbox screen: a scrolling list of the greeting, every message's entries and, after the
// player's last message, a sent-response note; a reply button over the on-screen keyboard, a button
// that starts attaching a picture, and a close button. It only turns messages into entries and raises
// events; its controller decides what happens.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/support/model/SupportRecords.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace OmbrelUI {
class KeyboardHandler;
class UIInstantiator;
class UIVerticalListVariableHeightItems;
}  // namespace OmbrelUI
namespace VantrelModules::UrlCaching {
class IUrlCacherFactory;
}

namespace VantrelModules::UserSupport {

class IConversationEntry;
class IUser;
class MessageRenderer;
class Toggle;

class IConversationView {
public:
    virtual ~IConversationView() = default;
    virtual engine::EventView<> Closed() = 0;
    virtual engine::EventView<const std::string&> SubmitMessage() = 0;
    virtual engine::EventView<const MessagePtr&> AttachmentClicked() = 0;
    virtual engine::EventView<> ImageSelectorClicked() = 0;
    virtual engine::EventView<const std::shared_ptr<FileAttachment>&> FileClicked() = 0;
    virtual engine::EventView<const std::shared_ptr<Backup>&> BackupClicked() = 0;
    virtual engine::EventView<IConversationEntry*> MessageClicked() = 0;
    virtual void Init() = 0;
    virtual void SetUser(std::shared_ptr<IUser> user) = 0;
    virtual void SetupUrlCaching(std::shared_ptr<UrlCaching::IUrlCacherFactory> factory) = 0;
    virtual void RenderMessages(MessageList messages) = 0;
    virtual void Close(int result) = 0;
    virtual void ShowLoadingIndicator() = 0;
    virtual void HideLoadingIndicator() = 0;
    virtual void HideKeyboard() = 0;
    // The reply went through: the keyboard opens empty from now on. Until then it keeps the text.
    virtual void ClearUnsentReply() = 0;
};

class ConversationView : public OmbrelUI::UIView, public IConversationView {
public:
    static constexpr std::string_view ClassName = "ConversationView";
    // The template fields beside the toolkit view's own.
    static void RegisterFields(engine::ComponentRegistry& registry, std::string_view className);

    ConversationView();

    engine::Ref<OmbrelUI::UIVerticalListVariableHeightItems> itemList;
    std::string messageRendererUser = "UserSupport/Entries/UserMessage";
    std::string messageRendererSupport = "UserSupport/Entries/SupportMessage";
    std::string messageRendererInitial = "UserSupport/Entries/Greeting";
    std::string messageRendererSentResponse = "UserSupport/Entries/SentResponse";
    std::string messageRendererImage = "UserSupport/Entries/Image";
    std::string messageRendererFile = "UserSupport/Entries/File";
    std::string messageRendererBackup = "UserSupport/Entries/Backup";
    engine::Ref<engine::GameObject> imageSelectorButton;
    engine::Ref<OmbrelUI::UIInstantiator> loadingIndicator;
    float margin = 40.0f;

    engine::EventView<> Closed() override { return closed; }
    engine::EventView<const std::string&> SubmitMessage() override { return submitMessage; }
    engine::EventView<const MessagePtr&> AttachmentClicked() override { return attachmentClicked; }
    engine::EventView<> ImageSelectorClicked() override { return imageSelectorClicked; }
    engine::EventView<const std::shared_ptr<FileAttachment>&> FileClicked() override { return fileClicked; }
    engine::EventView<const std::shared_ptr<Backup>&> BackupClicked() override { return backupClicked; }
    engine::EventView<IConversationEntry*> MessageClicked() override { return messageClicked; }

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ScreenSizeChanged() override;
    void Init() override;
    // A reply that was kept for another try comes back on the keyboard.
    void SetUser(std::shared_ptr<IUser> supportUser) override;
    void SetupUrlCaching(std::shared_ptr<UrlCaching::IUrlCacherFactory> factory) override { urlCacherFactory = std::move(factory); }
    void RenderMessages(MessageList list) override;
    void Close(int result) override { OmbrelUI::UIView::Close(result); }
    void ShowLoadingIndicator() override;
    void HideLoadingIndicator() override;
    void HideKeyboard() override;
    void ClearUnsentReply() override { keyboardText.clear(); }

    void DismissClicked() { closed(); }
    virtual void OnReply();
    virtual void SelectImage() { imageSelectorClicked(); }

    // The entries in list order (the ones of the last rebuild).
    std::vector<engine::GameObject*> Entries() const;
    const std::string& KeyboardText() const { return keyboardText; }
    engine::Vector2 ScrollPosition() const { return scrollPosition; }

protected:
    virtual void AddInitialUserSupportMessage();
    virtual void AddMessageToList(const MessagePtr& message);
    virtual engine::GameObject* CreateItemRenderer(const MessagePtr& message);
    virtual void AddSentResponseSupportMessage();

private:
    engine::GameObject* Make(const std::string& templateName);
    void Add(engine::GameObject* entry, bool doLayout);
    float RenderWidth() const;
    void OnToggled(Toggle* toggle);

    engine::Ref<OmbrelUI::KeyboardHandler> keyboardHandler;
    MessageList messages;
    std::shared_ptr<IUser> user;
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory;
    engine::Vector2 scrollPosition{0.0f, 0.0f};
    std::string keyboardText;
    engine::Subscriptions entrySubscriptions;
    engine::Subscriptions keyboard;

    engine::Event<> closed;
    engine::Event<const std::string&> submitMessage;
    engine::Event<const MessagePtr&> attachmentClicked;
    engine::Event<> imageSelectorClicked;
    engine::Event<const std::shared_ptr<FileAttachment>&> fileClicked;
    engine::Event<const std::shared_ptr<Backup>&> backupClicked;
    engine::Event<IConversationEntry*> messageClicked;
};

}  // namespace VantrelModules::UserSupport
