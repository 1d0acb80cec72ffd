// The conversation view over the real view manager and the shipped templates: which entries a
// conversation makes, what each entry shows, the scroll kept across a translation toggle, and the
// unsent reply kept across keyboard openings.
#include "tests/game/support/views/SupportViewsTestSupport.h"

#include "core/fibers/Coroutine.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/rendering/Collider.h"
#include "engine/rendering/Material.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/model/SupportUser.h"
#include "game/support/views/ConversationView.h"
#include "game/support/views/MessageRenderers.h"
#include "services/content/urlcache/UrlCaching.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gmock/gmock.h>

#include <map>

namespace support_views_test {
namespace {

namespace parts = widgets::template_parts;
using namespace VantrelModules::UserSupport;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// Tests set the public fields directly to arrange a case. Only a call to SetPrefersTranslation is
// recorded in preferenceWrites, so the list holds what the view wrote and not what the test
// prepared.
class FakeUser final : public IUser {
public:
    std::optional<std::string> name;
    bool prefersTranslation = false;
    // Keeps each write in order. The final value alone would hide a double write, because two
    // flips cancel each other out.
    std::vector<bool> preferenceWrites;
    std::optional<std::string> Name() override { return name; }
    void SetName(std::optional<std::string> value) override { name = std::move(value); }
    std::string Email() override { return ""; }
    void SetEmail(const std::string&) override {}
    std::optional<std::string> StoredMessage() override { return std::nullopt; }
    void SetStoredMessage(std::optional<std::string>) override {}
    void Clear() override {}
    bool PrefersTranslation() override { return prefersTranslation; }
    void SetPrefersTranslation(bool value) override {
        prefersTranslation = value;
        preferenceWrites.push_back(value);
    }
};

// Caches the URLs it is told will succeed, at once; every other download fails.
class FakeCacher final : public VantrelModules::UrlCaching::IUrlCacher {
public:
    // Holds a reference to the factory's map, not a copy. A test can therefore change an outcome
    // after the cacher was made and the next download sees it, but the factory has to outlive its
    // cachers.
    explicit FakeCacher(std::map<std::string, bool>& outcomes) : outcomes(outcomes) {}
    Fibers::Coroutine Cache(std::string url, Fibers::EnumeratorResult<bool> success) override {
        // Looking up an unknown URL with operator[] inserts false, and that is how a download
        // nobody announced fails. The routine never yields, so the result is set and the routine
        // finished in its first step.
        success.Set(outcomes[url]);
        co_return;
    }
    std::string GetCachePath(const std::string& url) override { return url; }
    bool IsCached(const std::string& url) override { return outcomes[url]; }
    void Delete(const std::string&) override {}
    std::vector<std::string> GetAllCached() override { return {}; }
    // The texture is the same size for any URL, so tests can only check that there is one, not
    // which picture it shows.
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(const std::string&) override { return std::make_shared<engine::Texture2D>(8, 8); }

private:
    std::map<std::string, bool>& outcomes;
};

class FakeCacherFactory final : public VantrelModules::UrlCaching::IUrlCacherFactory {
public:
    // The single map behind all cachers of this factory; tests fill it by URL before rendering.
    std::map<std::string, bool> outcomes;
    std::shared_ptr<VantrelModules::UrlCaching::IUrlCacher> Create() override { return std::make_shared<FakeCacher>(outcomes); }
    std::shared_ptr<VantrelModules::UrlCaching::IUrlCacher> Create(const std::string&) override { return Create(); }
};

// The creation time is the same for all messages, so their order in a conversation comes only from
// their position in the list.
MessagePtr Text(std::string_view sender, std::string body, std::optional<std::string> translated = std::nullopt) {
    auto message = std::make_shared<Message>();
    message->Sender = std::string(sender);
    message->Body = std::move(body);
    message->BodyTranslated = std::move(translated);
    message->CreatedAt = "2026-12-29T10:00:00Z";
    return message;
}

// The type, not the ending of the URL, is the second input that matters: the cases below give
// pictures an "image/" type and documents or videos their own.
std::shared_ptr<FileAttachment> File(std::string url, std::string type) {
    auto file = std::make_shared<FileAttachment>();
    file->Url = std::move(url);
    file->Type = std::move(type);
    return file;
}

// Name and amount are fixed, since the icon tests vary nothing but whether the reward has been
// claimed.
std::shared_ptr<Attachment> Reward(bool claimed) {
    auto reward = std::make_shared<Attachment>();
    reward->Name = "Coins";
    reward->Amount = 100;
    reward->Claimed = claimed;
    return reward;
}

// Changes the message it is given and returns the same pointer, so it can wrap a call to Text
// inside an initializer.
MessagePtr WithBackup(MessagePtr message, std::string state) {
    message->Backup = std::make_shared<Backup>();
    message->Backup->State = std::move(state);
    return message;
}

class ConversationViewTest : public SupportViewsTest {
protected:
    // The base class is built first, so its mediator is ready when the view reference is bound.
    // The user and cachers get their values from their member initializers, also before this body
    // runs.
    ConversationViewTest() : view(dynamic_cast<ConversationView&>(mediator->ShowConversationView())) {
        view.Init();
        view.SetUser(user);
        view.SetupUrlCaching(cachers);
        engine.Step();
    }

    std::vector<std::string> EntryNames() const {
        std::vector<std::string> names;
        for (engine::GameObject* entry : view.Entries()) names.push_back(entry->name());
        return names;
    }
    // Returns the first entry with that name, or null. In a conversation with several support
    // texts that is the earliest one.
    engine::GameObject* Entry(std::string_view name) const {
        for (engine::GameObject* entry : view.Entries())
            if (entry->name() == name) return entry;
        return nullptr;
    }
    static std::string LabelText(const engine::GameObject& entry, std::string_view path) {
        auto* label = parts::ChildComponent<OmbrelUI::UILabel>(*entry.GetComponent<engine::Transform>(), path);
        return label ? label->Text() : "<no label>";
    }
    // Reads the part's own active flag, not that of its parents. A part that does not exist counts
    // as inactive, so a misspelled path looks the same as a hidden part.
    static bool Active(const engine::GameObject& entry, std::string_view path) {
        const engine::GameObject* part = parts::Child(*entry.GetComponent<engine::Transform>(), path);
        return part && part->activeSelf();
    }
    // Returns a reference and therefore throws when the entry is missing. Call it again after each
    // rebuild: RenderMessages and a toggle click replace the entries, so a reference kept from
    // before no longer belongs to the shown conversation.
    MessageRenderer& TextEntry(std::string_view name) {
        engine::GameObject* entry = Entry(name);
        if (!entry) throw std::runtime_error("no entry " + std::string(name));
        return *entry->GetComponent<MessageRenderer>();
    }

    std::shared_ptr<FakeUser> user = std::make_shared<FakeUser>();
    std::shared_ptr<FakeCacherFactory> cachers = std::make_shared<FakeCacherFactory>();
    // Only a reference: the view was made through the mediator, and the fixture does not delete
    // it.
    ConversationView& view;
};

TEST_F(ConversationViewTest, AConversationMakesItsEntriesInOrder) {
    const struct {
        const char* name;
        MessageList messages;
        std::vector<std::string> entries;
    } cases[] = {
        {"empty: only the greeting", {}, {"Greeting"}},
        {"last from the player: the sent note", {Text("support", "Hi"), Text("user", "Help")}, {"Greeting", "SupportMessage", "UserMessage", "SentResponse"}},
        {"last from support: no note", {Text("user", "Help"), Text("support", "Hi")}, {"Greeting", "UserMessage", "SupportMessage"}},
        {"the player's picture: one entry for the first file",
         {[] {
             // An empty body makes no text entry, and of the player's files only the first is
             // considered: 1.png gives the Image entry and 2.pdf gives nothing. The lambda is
             // called on the spot because the attachments have to be set after the message is
             // made.
             auto m = Text("user", "");
             m->FileAttachments = {File("https://a/1.png", "image/png"), File("https://a/2.pdf", "application/pdf")};
             return m;
         }()},
         {"Greeting", "Image", "SentResponse"}},
        {"support's picture, file and backup after the text",
         {[] {
             // Four files make three entries. The jpeg becomes an Image, the pdf and the mp4
             // become File entries, and the text/plain file is left out. The backup comes last
             // although it was attached first.
             auto m = WithBackup(Text("support", "Here"), "pending");
             m->FileAttachments = {File("https://a/1.jpg", "image/jpeg"), File("https://a/2.pdf", "application/pdf"),
                                   File("https://a/3.mp4", "video/mp4"), File("https://a/4.txt", "text/plain")};
             return m;
         }()},
         {"Greeting", "SupportMessage", "Image", "File", "File", "Backup"}},
        {"the player's backup and files make no entries",
         {[] {
             // Here the first file is a pdf, not a picture, so it makes no entry, and a backup is
             // shown only for support's messages. The sent note still follows because the player
             // spoke last.
             auto m = WithBackup(Text("user", "Mine"), "pending");
             m->FileAttachments = {File("https://a/2.pdf", "application/pdf")};
             return m;
         }()},
         {"Greeting", "UserMessage", "SentResponse"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // All cases go through the same view, so a match also shows that the entries of the case
        // before were removed.
        view.RenderMessages(each.messages);
        EXPECT_THAT(EntryNames(), ElementsAreArray(each.entries));
    }
    // Checked once after the loop, when the cases together have built every kind of entry named in
    // the table.
    for (const engine::LogEntry& entry : engine.console().entries())
        EXPECT_THAT(entry.text, Not(HasSubstr("Template '"))) << "every class and field the entries' templates name is known";
}

TEST_F(ConversationViewTest, TextEntriesShowTheTranslationByPreferenceAndSender) {
    // The toggle follows the preference whoever wrote the message, but the text follows it only
    // for support. With the preference on, the player's "Hola" stays "Hola" while the toggle is
    // on.
    const struct {
        const char* name;
        std::string_view sender;
        bool prefers;
        const char* shown;
        bool toggleOn;
    } cases[] = {
        {"support, preference off", "support", false, "Hola", false},
        {"support, preference on", "support", true, "Hello", true},
        {"the player's own text, preference on", "user", true, "Hola", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Set before rendering, because the entries take the preference while they are built.
        user->prefersTranslation = each.prefers;
        view.RenderMessages({Text(each.sender, "Hola", "Hello")});
        MessageRenderer& entry = TextEntry(each.sender == "support" ? "SupportMessage" : "UserMessage");
        EXPECT_EQ(entry.messageLabel->Text(), each.shown);
        Toggle* toggle = entry.TranslationToggle();
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(toggle->gameObject()->activeSelf());
        EXPECT_EQ(toggle->IsOn(), each.toggleOn);
    }
    // The preference is still on from the last case, so what hides the toggle is the missing
    // translation. The toggle still exists and is only inactive, which is why it can be
    // dereferenced here.
    view.RenderMessages({Text("support", "Only one language")});
    EXPECT_FALSE(TextEntry("SupportMessage").TranslationToggle()->gameObject()->activeSelf()) << "no translation, no toggle";
}

TEST_F(ConversationViewTest, ATextEntryFitsItsTextAndRoomForTheToggleOnlyWithATranslation) {
    std::string longText;
    // Five characters sixty times make 300, enough to need more than one line at the entry's
    // width.
    for (int i = 0; i < 60; ++i) longText += "word ";
    view.RenderMessages({Text("user", "Short"), Text("support", longText), Text("support", "Short", "Kurz")});
    std::vector<float> heights;
    // Only text entries carry a MessageRenderer, so the greeting is skipped. The heights are then:
    // 0 the short text, 1 the long one, 2 the short one with a translation.
    for (engine::GameObject* entry : view.Entries())
        if (entry->GetComponent<MessageRenderer>()) heights.push_back(entry->GetComponent<OmbrelUI::UIElement>()->Size().y);
    // Stops the test before the indexing below could read past the end.
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_GT(heights[1], heights[0]) << "a long text wraps over more lines";
    EXPECT_GT(heights[2], heights[0]) << "the toggle's row is added only with a translation";
    // The render width is the list's width less the view's margin. Both support entries share a
    // name and the lookup returns the first, so the label measured is the long one; half a unit is
    // left for rounding.
    const float width = view.itemList->Size().x - view.margin;
    EXPECT_LE(TextEntry("SupportMessage").messageLabel->Size().x, width + 0.5f) << "the text wraps at the render width";
}

TEST_F(ConversationViewTest, EachToggleClickFlipsThePreferenceOnceAndRebuilds) {
    view.RenderMessages({Text("support", "Hola", "Hello")});
    // The preference starts off, so three clicks write true, false, true. The odd count leaves the
    // translation showing at the end.
    for (int click = 0; click < 3; ++click) {
        // Rendered again in between: the entry must not collect handlers.
        TextEntry("SupportMessage").Render(TextEntry("SupportMessage").GetMessage(), 560);
        // Looked up anew in each round, since the click before rebuilt the entries and the old
        // toggle went with them.
        Toggle* toggle = TextEntry("SupportMessage").TranslationToggle();
        toggle->button->OnClick();
        engine.Step();
    }
    // Handlers that piled up would write more than once per click. With two of them a click would
    // record two values that cancel out, so the list would have six elements instead of three.
    EXPECT_EQ(user->preferenceWrites, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(TextEntry("SupportMessage").messageLabel->Text(), "Hello");
    EXPECT_THAT(EntryNames(), ElementsAreArray({"Greeting", "SupportMessage"})) << "the old entries are gone";
}

TEST_F(ConversationViewTest, TheRewardIconShowsWhatIsLeftToClaim) {
    // The gift shows as soon as there is a reward, the checkmark only once it is claimed, and
    // touches are taken only while something is left to claim.
    const struct {
        const char* name;
        std::vector<std::shared_ptr<Attachment>> rewards;
        bool gift, checkmark, touches;
    } cases[] = {
        {"none", {}, false, false, false},
        {"already claimed", {Reward(true)}, true, true, false},
        {"to claim", {Reward(false)}, true, false, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto message = Text("support", "A gift");
        message->Attachments = each.rewards;
        // The icon is read from the entry afterwards and never kept over a render, because each
        // case gets new entries.
        view.RenderMessages({message});
        MessageAttachmentRenderer* icon = TextEntry("SupportMessage").Attachments();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->gift->activeSelf(), each.gift);
        EXPECT_EQ(icon->checkmark->activeSelf(), each.checkmark);
        EXPECT_EQ(icon->TakesTouches(), each.touches);
    }
    // The loop's last case is still on screen, so the icon clicked here is the one with an
    // unclaimed reward.
    MessagePtr clicked;
    auto subscription = view.AttachmentClicked().Subscribe([&](const MessagePtr& m) { clicked = m; });
    TextEntry("SupportMessage").Attachments()->button->OnClick();
    // Compares pointers: the event must carry the very message that was rendered, not an equal
    // one.
    EXPECT_EQ(clicked, TextEntry("SupportMessage").GetMessage());
}

TEST_F(ConversationViewTest, TheBackupEntryShowsThePivotOfItsStateOnly) {
    // The last two states match no pivot. The entry must exist for them as well, with all three
    // pivots hidden.
    for (const char* state : {"pending", "applied", "dismissed", "restoring", ""}) {
        SCOPED_TRACE(state);
        view.RenderMessages({WithBackup(Text("support", "Your backup"), state)});
        engine::GameObject* entry = Entry("Backup");
        ASSERT_NE(entry, nullptr);
        // Each pair names a pivot and the one state that shows it. For "applied", only the second
        // comparison expects an active part.
        for (const auto& [pivot, shownIn] : {std::pair{"Pending", "pending"}, {"Applied", "applied"}, {"Dismissed", "dismissed"}})
            EXPECT_EQ(Active(*entry, pivot), std::string_view(state) == shownIn) << pivot;
    }
    std::shared_ptr<Backup> clicked;
    auto subscription = view.BackupClicked().Subscribe([&](const std::shared_ptr<Backup>& b) { clicked = b; });
    // The button sits on the entry itself and not on a child part.
    Entry("Backup")->GetComponent<OmbrelUI::UIButton>()->OnClick();
    ASSERT_NE(clicked, nullptr);
    // The empty state was rendered last, so that is the backup the click has to deliver.
    EXPECT_EQ(clicked->State, "");
}

TEST_F(ConversationViewTest, TheGreetingNamesThePlayerOrDropsThePlaceholder) {
    // Covers a real name, an empty one and none at all. The last two must read the same.
    for (const std::optional<std::string>& name : {std::optional<std::string>{"Mia"}, std::optional<std::string>{""}, std::optional<std::string>{}}) {
        user->name = name;
        view.RenderMessages({});
        const std::string text = LabelText(*Entry("Greeting"), "Label");
        EXPECT_THAT(text, Not(HasSubstr("[Username]")));
        // Without a name the expected text is "Hello !": the placeholder goes, while the space
        // before it and the mark after it stay.
        EXPECT_THAT(text, HasSubstr("Hello " + name.value_or("") + "!"));
    }
}

TEST_F(ConversationViewTest, APictureThatFailsToDownloadKeepsItsLoadingIndicator) {
    // Only this URL is announced as a success. The other one, gone.png, is not in the map yet and
    // so fails.
    cachers->outcomes["https://cdn.example.com/ok.png"] = true;
    auto ok = Text("support", "Pictures");
    ok->FileAttachments = {File("https://cdn.example.com/ok.png", "image/png"), File("https://cdn.example.com/gone.png", "image/png")};
    view.RenderMessages({ok});
    // The download is a coroutine advanced by frames, so a few have to pass before either outcome
    // can be seen.
    for (int frame = 0; frame < 3; ++frame) engine.Step();
    std::vector<ImageMessageRenderer*> pictures;
    for (engine::GameObject* entry : view.Entries())
        if (auto* picture = entry->GetComponent<ImageMessageRenderer>()) pictures.push_back(picture);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_FALSE(pictures[0]->IsLoading());
    EXPECT_TRUE(pictures[0]->imageQuad->gameObject()->activeSelf());
    EXPECT_NE(pictures[0]->GetTexture(), nullptr);
    // A failed download and one still running look alike from outside: loading stays true, the
    // quad stays hidden and there is no texture.
    EXPECT_TRUE(pictures[1]->IsLoading()) << "no error in its place";
    EXPECT_FALSE(pictures[1]->imageQuad->gameObject()->activeSelf());
    EXPECT_EQ(pictures[1]->GetTexture(), nullptr);

    std::shared_ptr<FileAttachment> clicked;
    auto subscription = view.FileClicked().Subscribe([&](const std::shared_ptr<FileAttachment>& f) { clicked = f; });
    // The entry can be clicked although its picture never came, and it still hands over the
    // attachment it was built for.
    pictures[1]->GetComponent<OmbrelUI::UIButton>()->OnClick();
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->Url, "https://cdn.example.com/gone.png");

    // The next rebuild asks for the picture again.
    cachers->outcomes["https://cdn.example.com/gone.png"] = true;
    // The same message is rendered again. The new entry starts its own download, and this time the
    // map answers true.
    view.RenderMessages({ok});
    for (int frame = 0; frame < 3; ++frame) engine.Step();
    // Adding the booleans counts the pictures still waiting.
    int loading = 0;
    for (engine::GameObject* entry : view.Entries())
        if (auto* picture = entry->GetComponent<ImageMessageRenderer>()) loading += picture->IsLoading();
    EXPECT_EQ(loading, 0);
}

TEST_F(ConversationViewTest, AFileEntryShowsTheIconOfItsTypeAndOpensItsFile) {
    auto message = Text("support", "Your files");
    message->FileAttachments = {File("https://a/guide.pdf", "application/pdf"), File("https://a/clip.mp4", "video/mp4")};
    view.RenderMessages({message});
    std::vector<std::string> icons;
    std::vector<FileMessageRenderer*> files;
    for (engine::GameObject* entry : view.Entries())
        if (auto* file = entry->GetComponent<FileMessageRenderer>()) {
            files.push_back(file);
            auto texture = file->iconRenderer->MainTexture();
            icons.push_back(texture ? texture->name() : "<none>");
        }
    EXPECT_EQ(icons, (std::vector<std::string>{"pdf", "mp4"})) << "the shipped icons";

    std::shared_ptr<FileAttachment> clicked;
    auto subscription = view.FileClicked().Subscribe([&](const std::shared_ptr<FileAttachment>& f) { clicked = f; });
    // The check on the icons does not stop the test, so at() guards the index: with fewer than two
    // entries it throws instead of reading past the end.
    files.at(1)->GetComponent<OmbrelUI::UIButton>()->OnClick();
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->Url, "https://a/clip.mp4");
    // A file entry stands for an attachment and has no message to give, so asking for one is
    // treated as a programming error rather than answered with null.
    EXPECT_THROW(files[0]->GetMessage(), std::logic_error);
}

TEST_F(ConversationViewTest, TheFirstRenderScrollsToTheEndAndAToggleKeepsTheOffset) {
    MessageList messages;
    // Even numbers come from the player and odd ones from support. Number 11 is the last, so
    // support has the final word and no sent note is added. Each text has a translation and
    // therefore a toggle.
    for (int i = 0; i < 12; ++i) messages.push_back(Text(i % 2 ? "support" : "user", "Message " + std::to_string(i), "Translated " + std::to_string(i)));
    view.RenderMessages(messages);
    OmbrelUI::UIVerticalListVariableHeightItems& list = *view.itemList;
    const engine::Vector2 atEnd = list.actualScrollOffset();
    EXPECT_NE(atEnd, engine::Vector2::zero()) << "a list taller than the view starts at its end";

    // Half way is neither end of the list, so a rebuild that jumped to the top or to the end would
    // both be noticed.
    list.SetScroll({0.0f, atEnd.y / 2});
    // Read back rather than calculated, so the later comparisons use the offset the list really
    // holds.
    const engine::Vector2 middle = list.actualScrollOffset();
    // This clicks the toggle of "Message 1", the first support entry. No frame is run before the
    // check, so the offset has to be right as soon as the click returns.
    TextEntry("SupportMessage").TranslationToggle()->button->OnClick();
    EXPECT_EQ(list.actualScrollOffset(), middle);
    // One more message makes the list longer and moves its end. The offset must stay put and not
    // follow the new end as the first render did.
    messages.push_back(Text("support", "A new answer"));
    view.RenderMessages(messages);
    EXPECT_EQ(list.actualScrollOffset(), middle) << "later rebuilds return to the offset of the toggle";
}

TEST_F(ConversationViewTest, TheTemplatesButtonsReachTheirHandlersAndTheIndicatorReplacesThePictureButton) {
    // The counters are never reset, so the expected numbers in the table are running totals: the
    // second button must leave closed at 1 while it raises selectImage to 1.
    int closed = 0, selectImage = 0;
    auto onClosed = view.Closed().Subscribe([&] { ++closed; });
    auto onSelect = view.ImageSelectorClicked().Subscribe([&] { ++selectImage; });
    const struct {
        const char* button;
        int closed, selectImage;
    } cases[] = {{"DismissButton", 1, 0}, {"ImageSelectorButton", 1, 1}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.button);
        auto* button = parts::ChildComponent<OmbrelUI::UIButton>(view, each.button);
        ASSERT_NE(button, nullptr);
        button->OnClick();
        EXPECT_EQ(closed, each.closed);
        EXPECT_EQ(selectImage, each.selectImage);
    }
    EXPECT_FALSE(view.IsClosing()) << "closing is the controller's decision";

    // The button and the indicator take turns. At each of the three stages exactly one of them is
    // active, starting and ending with the button.
    EXPECT_TRUE(view.imageSelectorButton->activeSelf());
    EXPECT_FALSE(view.loadingIndicator->gameObject()->activeSelf());
    view.ShowLoadingIndicator();
    EXPECT_FALSE(view.imageSelectorButton->activeSelf());
    EXPECT_TRUE(view.loadingIndicator->gameObject()->activeSelf());
    view.HideLoadingIndicator();
    EXPECT_TRUE(view.imageSelectorButton->activeSelf());
    EXPECT_FALSE(view.loadingIndicator->gameObject()->activeSelf());

    // The reply button's object carries two components: this one for the caption and the UIButton
    // that takes the click.
    auto* caption = parts::ChildComponent<SubmitButton>(view, "ReplyButton");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Title(), "Reply");
    caption->SetTitle("Send");
    EXPECT_EQ(parts::ChildComponent<OmbrelUI::UILabel>(view, "ReplyButton/Title")->Text(), "Send") << "the caption is the button's label";
}

// A reply whose submit fails must not be lost: only the controller's report that it went through
// empties the keyboard.
TEST_F(ConversationViewTest, TheUnsentReplySurvivesReopeningUntilReportedSent) {
    using engine::TouchScreenKeyboard;
    auto* reply = parts::ChildComponent<OmbrelUI::UIButton>(view, "ReplyButton");
    ASSERT_NE(reply, nullptr);
    std::vector<std::string> submitted;
    // The starting value tells a handler that never ran apart from one that found the keyboard
    // text empty.
    std::string textInsideHandler = "unset";
    auto subscription = view.SubmitMessage().Subscribe([&](const std::string& text) {
        submitted.push_back(text);
        // Read while the event is being raised, which is the moment a view that cleared its text
        // too early would already have lost it.
        textInsideHandler = view.KeyboardText();
    });

    reply->OnClick();
    TouchScreenKeyboard::State().current->Type("My game");
    // A frame passes between typing and cancelling, so the view has seen the text before the
    // keyboard goes away.
    engine.Step();
    TouchScreenKeyboard::State().current->Cancel();
    engine.Step();
    reply->OnClick();
    // Each opening is recorded with the text it started with, and back() is the latest. Cancelling
    // submitted nothing but kept the draft.
    EXPECT_EQ(TouchScreenKeyboard::State().openings.back().text, "My game");
    // Typing adds to the text the keyboard opened with: "My game" and " froze" make the reply
    // expected below.
    TouchScreenKeyboard::State().current->Type(" froze");
    TouchScreenKeyboard::State().current->PressDone();
    engine.Step();
    EXPECT_EQ(submitted, std::vector<std::string>{"My game froze"});
    EXPECT_EQ(textInsideHandler, "My game froze") << "kept while the submit is on its way";
    // Done alone does not clear the draft. Reopening before anyone reports success has to offer
    // the full text again.
    reply->OnClick();
    EXPECT_EQ(TouchScreenKeyboard::State().openings.back().text, "My game froze");
    TouchScreenKeyboard::State().current->Cancel();
    engine.Step();
    // This is the report that the reply went through; only after it does the keyboard open empty.
    view.ClearUnsentReply();
    reply->OnClick();
    EXPECT_EQ(TouchScreenKeyboard::State().openings.back().text, "");
}

}  // namespace
}  // namespace support_views_test
