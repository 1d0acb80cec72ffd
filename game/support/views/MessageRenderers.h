// The entries of the conversation list, each a behaviour on its entry's template: the text entry
// with its translation toggle and reward icon, the file and picture entries, the backup entry and
// the greeting.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Messages.h"
#include "game/support/model/SupportRecords.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class Texture2D;
}  // namespace engine
namespace OmbrelUI {
class UIButton;
class UIElement;
class UIInstantiator;
class UILabel;
class UITextureQuad;
}  // namespace OmbrelUI
namespace VantrelModules::UrlCaching {
class IUrlCacher;
class IUrlCacherFactory;
}  // namespace VantrelModules::UrlCaching

namespace VantrelModules::UserSupport {

class IConversationEntry {
public:
    virtual ~IConversationEntry() = default;
    virtual engine::EventView<IConversationEntry*> Selected() = 0;
    virtual void Render(MessagePtr message, float renderWidth) = 0;
    virtual MessagePtr GetMessage() const = 0;
};

class IFileAttachmentEntry {
public:
    virtual ~IFileAttachmentEntry() = default;
    virtual std::shared_ptr<UserSupport::FileAttachment> FileAttachment() const = 0;
    virtual void SetFileAttachment(std::shared_ptr<UserSupport::FileAttachment> file) = 0;
};

// An on/off switch drawn by two images; its own button flips it.
class Toggle : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "UserSupportToggle";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<engine::GameObject> onImage;
    engine::Ref<engine::GameObject> offImage;
    engine::Ref<OmbrelUI::UIButton> button;

    engine::EventView<Toggle*> Toggled() { return toggled; }
    bool IsOn() const { return on; }
    void SetIsOn(bool value);
    // Flips and redraws without raising Toggled.
    void SetMode();
    // What a click does: flip, redraw, raise Toggled.
    void Click();

protected:
    // Taken as soon as the entry exists, so a click in the entry's first frame is not lost.
    void Awake() override;

private:
    void Redraw();
    bool on = false;
    engine::Event<Toggle*> toggled;
    engine::Subscription clicks;
};

// The reward icon: a gift when the message carries rewards, with a check mark once one is claimed;
// it takes touches only while there is something to claim.
class MessageAttachmentRenderer : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MessageAttachmentRenderer";

    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::GameObject> checkmark;
    engine::Ref<OmbrelUI::UIButton> button;
    std::vector<std::shared_ptr<Attachment>> attachments;

    engine::EventView<> AttachmentClicked() { return attachmentClicked; }
    void Render(std::vector<std::shared_ptr<Attachment>> list);
    void HideGraphics();
    void MarkAsClaimed();
    bool TakesTouches() const;

protected:
    void Awake() override;

private:
    void SetHitArea(bool on);
    engine::Event<> attachmentClicked;
    engine::Subscription clicks;
};

class MessageRenderer : public engine::Behaviour, public engine::MessageReceiver, public IConversationEntry {
public:
    static constexpr std::string_view ClassName = "MessageRenderer";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    MessageRenderer();

    engine::Ref<OmbrelUI::UILabel> messageLabel;
    engine::Ref<OmbrelUI::UILabel> dateLabel;
    engine::Ref<OmbrelUI::UIInstantiator> translateButton;
    engine::Ref<OmbrelUI::UIInstantiator> attachmentsRenderer;
    float verticalMarginValue = 20.0f;
    float horizontalMarginFactor = 0.0f;
    bool UseAutoTranslatedField = false;

    engine::EventView<IConversationEntry*> Selected() override { return selected; }
    engine::EventView<IConversationEntry*> Clicked() { return clicked; }
    engine::EventView<Toggle*> Toggled() { return toggled; }
    engine::EventView<const MessagePtr&> AttachmentClicked() { return attachmentClicked; }

    void Render(MessagePtr message, float renderWidth) override;
    MessagePtr GetMessage() const override { return message; }
    void Layout();
    Toggle* TranslationToggle() const;
    MessageAttachmentRenderer* Attachments() const;
    void OnClick() { clicked(this); }

protected:
    void Awake() override;
    virtual void SetProperties();
    virtual void RenderAttachments();
    virtual void DisplayDate();
    virtual void DisplayTranslatedIndicator();

private:
    MessagePtr message;
    float renderWidth = 0.0f;
    engine::Event<IConversationEntry*> selected;
    engine::Event<IConversationEntry*> clicked;
    engine::Event<Toggle*> toggled;
    engine::Event<const MessagePtr&> attachmentClicked;
    engine::Subscription toggleSubscription;
    engine::Subscription attachmentSubscription;
};

class FileMessageRenderer : public engine::Behaviour,
                            public engine::MessageReceiver,
                            public IConversationEntry,
                            public IFileAttachmentEntry {
public:
    static constexpr std::string_view ClassName = "FileMessageRenderer";

    FileMessageRenderer();

    engine::Ref<OmbrelUI::UITextureQuad> iconRenderer;

    engine::EventView<IConversationEntry*> Selected() override { return selected; }
    void Render(MessagePtr message, float renderWidth) override;
    // A file entry shows an attachment, not a message: asking for one is a programming error.
    MessagePtr GetMessage() const override;
    std::shared_ptr<UserSupport::FileAttachment> FileAttachment() const override { return file; }
    void SetFileAttachment(std::shared_ptr<UserSupport::FileAttachment> attachment) override { file = std::move(attachment); }
    void ShowIcon();
    void Clicked() { selected(this); }

protected:
    void Awake() override;

private:
    std::shared_ptr<UserSupport::FileAttachment> file;
    engine::Event<IConversationEntry*> selected;
};

// A picture, downloaded through the URL cache; while the download runs, or after it failed, the
// loading indicator shows in its place.
class ImageMessageRenderer : public engine::Behaviour,
                             public engine::MessageReceiver,
                             public IConversationEntry,
                             public IFileAttachmentEntry {
public:
    static constexpr std::string_view ClassName = "ImageMessageRenderer";
    static constexpr float HorizontalMargin = 25.0f;

    ImageMessageRenderer();

    engine::Ref<OmbrelUI::UITextureQuad> imageQuad;
    engine::Ref<OmbrelUI::UIInstantiator> loadingIndicator;
    engine::Ref<OmbrelUI::UILabel> dateLabel;

    engine::EventView<IConversationEntry*> Selected() override { return selected; }
    void Render(MessagePtr message, float renderWidth) override;
    MessagePtr GetMessage() const override { return message; }
    std::shared_ptr<UserSupport::FileAttachment> FileAttachment() const override { return file; }
    void SetFileAttachment(std::shared_ptr<UserSupport::FileAttachment> attachment) override { file = std::move(attachment); }
    void SetUrlCacher(std::shared_ptr<UrlCaching::IUrlCacherFactory> factory) { urlCacherFactory = std::move(factory); }
    std::shared_ptr<engine::Texture2D> GetTexture() const { return image; }
    void ImageClicked() { selected(this); }
    bool IsLoading() const;

protected:
    void Awake() override;

private:
    // Holds the entry by handle: an entry rebuilt away while its picture downloads ends it.
    static Fibers::Coroutine Download(engine::Ref<ImageMessageRenderer> entry, std::shared_ptr<UrlCaching::IUrlCacher> cacher, std::string url);
    void ShowImage(std::shared_ptr<engine::Texture2D> texture);

    MessagePtr message;
    float renderWidth = 0.0f;
    std::shared_ptr<UserSupport::FileAttachment> file;
    std::shared_ptr<engine::Texture2D> image;
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory;
    engine::Event<IConversationEntry*> selected;
};

class BackupMessageRenderer : public engine::Behaviour, public engine::MessageReceiver, public IConversationEntry {
public:
    static constexpr std::string_view ClassName = "BackupMessageRenderer";
    static constexpr float HorizontalMargin = 25.0f;

    BackupMessageRenderer();

    engine::Ref<OmbrelUI::UIElement> pendingPivot;
    engine::Ref<OmbrelUI::UIElement> appliedPivot;
    engine::Ref<OmbrelUI::UIElement> dismissedPivot;

    engine::EventView<IConversationEntry*> Selected() override { return selected; }
    void Render(MessagePtr message, float renderWidth) override;
    MessagePtr GetMessage() const override { return message; }
    void SelectedClicked() { selected(this); }

protected:
    void Awake() override;

private:
    MessagePtr message;
    float renderWidth = 0.0f;
    engine::Event<IConversationEntry*> selected;
};

class GreetingMessageRenderer : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "GreetingMessageRenderer";
    static constexpr std::string_view Placeholder = "[Username]";

    engine::Ref<OmbrelUI::UILabel> label;

    // Every placeholder in the label's text becomes the name; no name removes them.
    void GreetUser(const std::optional<std::string>& name);

protected:
    void Awake() override;
};

// The reply button's caption.
class SubmitButton : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SubmitButton";

    engine::Ref<OmbrelUI::UILabel> title;

    // Empty without a label.
    std::string Title() const;
    void SetTitle(const std::string& text);

protected:
    void Awake() override;
};

void RegisterMessageRenderers(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::UserSupport
