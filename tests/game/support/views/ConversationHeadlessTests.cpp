// The inbox as the player meets it, headless: a conversation shown through the real view manager,
// its picture downloaded over HTTP from the loopback content host into the support URL cache, and
// a reply typed on the on-screen keyboard.
#include "tests/game/support/views/SupportViewsTestSupport.h"

#include "engine/device/TouchScreenKeyboard.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"
#include "engine/web/WebRequest.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/model/SupportUser.h"
#include "game/support/views/ConversationView.h"
#include "game/support/views/MessageRenderers.h"
#include "peers/ContentPeer.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/content/urlcache/UrlCaching.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace support_views_test {
namespace {

namespace parts = widgets::template_parts;
namespace fs = std::filesystem;
using namespace VantrelModules::UserSupport;

// Every setter drops its input and every getter gives a fixed answer, so nothing the view writes
// back can change the run. The name is what turns the greeting into "Hello Mia!", and the
// translation preference is what makes the support entry show BodyTranslated instead of Body.
class NamedUser final : public IUser {
public:
    std::optional<std::string> Name() override { return std::string("Mia"); }
    void SetName(std::optional<std::string>) override {}
    std::string Email() override { return ""; }
    void SetEmail(const std::string&) override {}
    std::optional<std::string> StoredMessage() override { return std::nullopt; }
    void SetStoredMessage(std::optional<std::string>) override {}
    void Clear() override {}
    bool PrefersTranslation() override { return true; }
    void SetPrefersTranslation(bool) override {}
};

class ConversationHeadlessTest : public SupportViewsTest {
protected:
    ConversationHeadlessTest() {
        engine::CurlTransport::Options options;
        // Url() hands out "https" addresses while the content host serves plain "http", so the
        // transport has to map them back for the download to reach it.
        options.mapHttpsToHttp = true;
        engine.SetHttpTransport(std::make_shared<engine::CurlTransport>(options));
        std::random_device random;
        // The random suffix keeps runs that share the temp directory out of each other's folders.
        // The destructor removes the whole folder.
        folder = (fs::temp_directory_path() / ("support-views-" + std::to_string(random()))).string();
        fs::create_directories(folder);
        engine.application().temporaryCachePath = folder;
        // The width of 4 is read back at the end of the download, which ties the texture in the
        // entry to the bytes served here.
        engine::Texture2D picture(4, 3);
        const auto png = engine::ImageConversion::EncodeToPNG(picture);
        peer.Serve("/screenshots/level-12.png", std::string(png.begin(), png.end()));
        peer.Start(0);
    }
    ~ConversationHeadlessTest() override {
        peer.Stop();
        // The overload taking an error code reports a failed removal instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The host's URL as a device sees it.
    std::string Url(const std::string& path) const { return "https" + peer.UrlOf(path).substr(4); }

    peers::ContentPeer peer;
    std::string folder;
};

// Leaving out the translation keeps BodyTranslated empty, which is different from an empty string.
MessagePtr Say(std::string_view sender, std::string body, std::optional<std::string> translated = std::nullopt) {
    auto message = std::make_shared<Message>();
    message->Sender = std::string(sender);
    message->Body = std::move(body);
    message->BodyTranslated = std::move(translated);
    return message;
}

TEST_F(ConversationHeadlessTest, TheInboxShowsTheConversationDownloadsThePictureAndSendsTheTypedReply) {
    auto analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    auto cachers = std::make_shared<VantrelModules::UrlCaching::UrlCacherFactory>(analytics, "UserSupportUrlCaching");
    auto& view = dynamic_cast<ConversationView&>(mediator->ShowConversationView());
    // The user and the cachers are handed over before RenderMessages, because the entries it
    // builds use the player's name, the translation preference and the picture download.
    view.Init();
    view.SetUser(std::make_shared<NamedUser>());
    view.SetupUrlCaching(cachers);

    auto answer = Say("support", "Hola, te hemos devuelto las monedas.", "Hi, we gave your coins back.");
    auto picture = std::make_shared<FileAttachment>();
    picture->Url = Url("/screenshots/level-12.png");
    picture->Type = "image/png";
    answer->FileAttachments = {picture};
    answer->Backup = std::make_shared<Backup>();
    answer->Backup->State = "pending";
    // Two messages give five entries: the greeting, the player's text, and then the text, picture
    // and backup of the one answer. Support speaks last, so no note about a sent response follows.
    view.RenderMessages({Say("user", "My coins vanished after level 12"), answer});

    std::vector<std::string> entries;
    for (engine::GameObject* entry : view.Entries()) entries.push_back(entry->name());
    EXPECT_THAT(entries, testing::ElementsAre("Greeting", "UserMessage", "SupportMessage", "Image", "Backup"));
    const auto text = [&](int index, std::string_view path) {
        auto* label = parts::ChildComponent<OmbrelUI::UILabel>(*view.Entries()[index]->transform(), path);
        return label ? label->Text() : std::string("<none>");
    };
    EXPECT_EQ(text(0, "Label"), "Hello Mia! Write to us and we will answer as soon as we can.");
    EXPECT_EQ(text(1, "Message"), "My coins vanished after level 12");
    EXPECT_EQ(text(2, "Message"), "Hi, we gave your coins back.");
    EXPECT_EQ(text(4, "Pending/Label"), "Settings backup: tap to review");

    auto* image = view.Entries()[3]->GetComponent<ImageMessageRenderer>();
    ASSERT_NE(image, nullptr);
    // The download runs on the engine's web worker; the frames poll it.
    for (int frame = 0; frame < 2000 && image->IsLoading(); ++frame) {
        // Each round runs one frame and then sleeps a millisecond, which gives the worker real
        // time to finish. With 2000 rounds the loop waits at least two seconds before the test
        // gives up.
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(image->IsLoading()) << "the picture never arrived";
    ASSERT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetTexture()->width(), 4);
    EXPECT_TRUE(fs::exists(folder + "/UserSupportUrlCaching")) << "cached under the support domain";

    std::vector<std::string> submitted;
    // The handler writes into submitted, which is declared first and is therefore destroyed after
    // the subscription.
    auto subscription = view.SubmitMessage().Subscribe([&](const std::string& reply) { submitted.push_back(reply); });
    parts::ChildComponent<OmbrelUI::UIButton>(view, "ReplyButton")->OnClick();
    engine::TouchScreenKeyboard::State().current->Type("Thank you!");
    engine::TouchScreenKeyboard::State().current->PressDone();
    // A frame runs between Done and the check, so the view can pick up the finished keyboard.
    engine.Step();
    EXPECT_EQ(submitted, std::vector<std::string>{"Thank you!"});

    // Everything logged above plain Log level since the engine started counts, and comparing whole
    // lists prints the offending texts on failure.
    std::vector<std::string> complaints;
    for (const engine::LogEntry& entry : engine.console().entries())
        if (entry.type != engine::LogType::Log) complaints.push_back(entry.text);
    EXPECT_EQ(complaints, std::vector<std::string>{}) << "the templates name only known classes and fields";
}

}  // namespace
}  // namespace support_views_test
