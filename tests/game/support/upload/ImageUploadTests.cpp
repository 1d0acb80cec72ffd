// Tests of the support picture: the shrink on selection, the object store's error replies, and the
// upload through the presigned form to the loopback object store, with its failures, a second
// upload over a first and a cancel.
#include "game/support/upload/ImageUpload.h"

#include <regex>
#include <span>

#include "engine/rendering/ImageConversion.h"
#include "peers/ObjectStorePeer.h"
#include "tests/game/support/requests/SupportOverPeer.h"

namespace support_cloud_test {
namespace image_upload_test {

using Service = peers::UserSupportService;
namespace Images = platform::images;

// The expected factor is 1024 over the longer side, and 1.0 once neither side is above 1024. For
// 3000 by 2000 it is 1024/3000, and 2000 * 1024/3000 = 682.67 rounds to 683. For 700 by 1500 the
// height decides, and 700 * 1024/1500 = 477.87 rounds to 478. The 1024 by 700 row holds the
// boundary: a side of exactly 1024 is left alone.
TEST(ImageSelectorTest, APickedImageIsShrunkToAtMost1024ASideBeforeItIsLoaded) {
    struct Case {
        int width, height;
        double factor;
        int loadedWidth, loadedHeight;
    };
    const Case cases[] = {
        {3000, 2000, 1024.0 / 3000.0, 1024, 683},
        {700, 1500, 1024.0 / 1500.0, 478, 1024},
        {1024, 700, 1.0, 1024, 700},
        {800, 600, 1.0, 800, 600},
    };
    // Each row gets its own picker and utility, so the counts of loads and shown pickers below
    // start from zero every time.
    for (const Case& c : cases) {
        auto picker = std::make_shared<Images::ImagePicker>();
        auto utility = std::make_shared<Images::ImageUtility>();
        utility->AddImage(picker->pickedPath, c.width, c.height);
        std::shared_ptr<US::IImageSelector> selector = US::ImageSelectorFactory(picker, utility).Create();
        std::vector<std::shared_ptr<engine::Texture2D>> loaded;
        // The callback is set through the reference the selector returns, and before Select,
        // because the pick completes inside that call: the checks that follow step no frames.
        selector->OnImageLoadedCallback() = [&](std::shared_ptr<engine::Texture2D> t) { loaded.push_back(std::move(t)); };

        ASSERT_TRUE(selector->HasLoadImagePermission());
        selector->Select();

        // This is fatal, since the next line reads the first element.
        ASSERT_EQ(utility->loads().size(), 1u) << c.width;
        EXPECT_DOUBLE_EQ(utility->loads()[0].factor, c.factor) << c.width;
        ASSERT_EQ(loaded.size(), 1u) << c.width;
        EXPECT_EQ(loaded[0]->width(), c.loadedWidth) << c.width;
        EXPECT_EQ(loaded[0]->height(), c.loadedHeight) << c.width;
        ASSERT_EQ(picker->shown().size(), 1u);
        EXPECT_EQ(picker->shown()[0].title, "Select Image");
    }
}

TEST(ImageSelectorTest, APickThatIsCancelledOrNeverCompletesLoadsNothing) {
    for (const Images::PickOutcome outcome : {Images::PickOutcome::Cancelled, Images::PickOutcome::NeverCompletes}) {
        auto picker = std::make_shared<Images::ImagePicker>();
        auto utility = std::make_shared<Images::ImageUtility>();
        // The picture does exist at the picked path, so an empty load list can only come from the
        // outcome of the pick.
        utility->AddImage(picker->pickedPath, 10, 10);
        picker->outcome = outcome;
        US::ImageSelectorAndroid selector(picker, utility);
        int calls = 0;
        selector.OnImageLoadedCallback() = [&](std::shared_ptr<engine::Texture2D>) { ++calls; };
        selector.Select();
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(utility->loads().empty());
    }
}

// An empty body, or a root without the wanted child, reads as "NoError", field by field: a
// document with a Code but no Message gives the code and "NoError". Text that is not one whole XML
// document sets both fields to "UnreadableResponse", even when a Code could be seen in it.
TEST(AmazonErrorResponseTest, TheCodeAndMessageAreTheRootsDirectChildren) {
    struct Case {
        const char* body;
        const char* code;
        const char* message;
    };
    // The rows also fix the finer rules: entities are decoded, CDATA is taken literally, the first
    // of two Code children wins, a Code nested in Details does not count, and a second root makes
    // the whole reply unreadable.
    const Case cases[] = {
        {"", "NoError", "NoError"},
        {"<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>", "AccessDenied", "Access Denied"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- store -->\n<Error>\n  <Code>Entity&amp;Too&lt;Large</Code>\n</Error>\n",
         "Entity&Too<Large", "NoError"},
        {"<Error a='1'><Code><![CDATA[Slow<Down>]]></Code><Code>Second</Code></Error>", "Slow<Down>", "NoError"},
        {"<PostResponse><Location>x</Location></PostResponse>", "NoError", "NoError"},
        {"<Error><Details><Code>Nested</Code></Details></Error>", "NoError", "NoError"},
        {"<Error><Code>Unclosed</Code>", "UnreadableResponse", "UnreadableResponse"},
        {"Service Unavailable", "UnreadableResponse", "UnreadableResponse"},
        {"<Error><Code>A</Code></Error><Error/>", "UnreadableResponse", "UnreadableResponse"},
    };
    for (const Case& c : cases) {
        US::AmazonErrorResponse reply;
        reply.Parse(c.body);
        EXPECT_EQ(reply.ErrorCode(), c.code) << c.body;
        EXPECT_EQ(reply.ErrorMessage(), c.message) << c.body;
    }
}

// Joins the support service of the base fixture to a loopback store: the service hands out upload
// parameters that point at the store, and the uploader then posts there. Both callbacks only
// append to lists, so a test can check how often each was called as well as with what.
class ImageUploadTest : public SupportOverPeerTest {
public:
    ImageUploadTest() {
        // The store has to be running before its URL is read and given to the service.
        store.Start(0);
        service->SetUploadTarget(store.PostUrl(), "support/");
    }
    ~ImageUploadTest() override {
        // The uploader goes first, while the store still runs. Left to the member destructors, it
        // would be released only after Stop.
        uploader.reset();
        store.Stop();
    }

    static std::shared_ptr<engine::Texture2D> Image(int width, int height) {
        auto texture = std::make_shared<engine::Texture2D>(width, height);
        // One known red pixel lets a test see that the picture's content, and not just its size,
        // survived the round trip.
        texture->SetPixel(0, 0, engine::Color32{255, 0, 0, 255});
        return texture;
    }
    void Upload(std::shared_ptr<engine::Texture2D> image) {
        uploader->Upload(
            std::move(image), [this](const std::string& url) { completed.push_back(url); },
            [this](const std::string& error) { failed.push_back(error); });
    }
    // Steps frames until the uploader's fiber has ended, giving the peers' threads time to answer.
    void RunUntilDone() {
        // A fatal failure here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(StepFramesUntil([this] { return fiber->IsTerminated(); }));
    }
    // Cuts off as many characters as the post URL has without comparing them, so the prefix needs
    // its own check where it matters.
    std::string KeyOf(const std::string& url) const { return url.substr(store.PostUrl().size()); }

    peers::ObjectStorePeer store;
    // Declared before the uploader, whose initialiser takes it: members are built in the order of
    // declaration. The test keeps its own share to see when the upload has ended.
    std::shared_ptr<Fibers::Fiber> fiber = std::make_shared<Fibers::Fiber>();
    std::shared_ptr<US::ImageUploader> uploader =
        std::make_shared<US::ImageUploader>(factory, std::make_shared<US::AmazonImageUploadRequestFactory>(), fiber);
    std::vector<std::string> completed;
    std::vector<std::string> failed;
};

TEST_F(ImageUploadTest, AnUploadedPictureIsServedBackAtTheReturnedUrl) {
    Upload(Image(5, 3));
    RunUntilDone();

    // The streamed text is evaluated only when the check fails, and then the list has a first
    // element.
    ASSERT_TRUE(failed.empty()) << failed[0];
    ASSERT_EQ(completed.size(), 1u);
    // The key is the prefix given to SetUploadTarget, then "install-1_", a random UUID and ".png".
    // The fixed 4 and the [89ab] are the version and variant digits of a version 4 UUID.
    const std::regex named(std::string("support/install-1_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.png"));
    EXPECT_EQ(completed[0].rfind(store.PostUrl(), 0), 0u) << completed[0];
    EXPECT_TRUE(std::regex_match(KeyOf(completed[0]), named)) << completed[0];

    const auto get = GetOverPeer(completed[0]);
    ASSERT_EQ(get->responseCode(), 200);
    // Starts at 1 by 1, so the 5 by 3 read below must come from the decoded file.
    engine::Texture2D served(1, 1);
    const std::string& png = get->text();
    // The span only views the bytes, so the reply text has to stay alive during the call.
    ASSERT_TRUE(engine::ImageConversion::LoadImage(served, std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size())));
    EXPECT_EQ(served.width(), 5);
    EXPECT_EQ(served.height(), 3);
    EXPECT_EQ(served.GetPixel(0, 0).r, 255);
}

// The rows run in order on one fixture, and what a row steers is not undone after it. The row that
// stops the store is therefore last, as nothing starts it again.
TEST_F(ImageUploadTest, EachFailureReachesTheFailedCallbackWithItsOwnText) {
    // The store's count runs on over the rows, so a row compares it with the value taken just
    // before its own upload. It lives outside the loop because a check captures it by reference.
    int postsBefore = 0;
    struct Case {
        const char* what;
        std::function<void()> steer;
        std::function<void(const std::string&)> check;
    };
    const Case cases[] = {
        {"an error document gives exactly its code",
         [this] {
             store.SetSteer(peers::ObjectStorePeer::Steer::XmlError);
             store.SetXmlError("SignatureDoesNotMatch", "The signature is wrong");
         },
         [](const std::string& error) { EXPECT_EQ(error, "SignatureDoesNotMatch"); }},
        {"an HTTP error without a document is no success",
         [this] { store.SetSteer(peers::ObjectStorePeer::Steer::HttpError); },
         [](const std::string& error) {
             EXPECT_FALSE(error.empty());
             EXPECT_NE(error, "NoError");
         }},
        {"no upload parameters give the service's error info",
         [this] { peer.Script(Service::kUploadParametersPath, Http500()); },
         [this, &postsBefore](const std::string& error) {
             EXPECT_FALSE(error.empty());
             EXPECT_EQ(store.PostsReceived(), postsBefore) << "nothing goes to the store";
         }},
        {"a transport failure gives its text",
         [this] { store.Stop(); },
         [](const std::string& error) {
             EXPECT_FALSE(error.empty());
             EXPECT_NE(error, "NoError");
         }},
    };
    for (const Case& c : cases) {
        // Only the failures are cleared between rows. The completed list must stay empty through
        // the whole test.
        failed.clear();
        postsBefore = store.PostsReceived();
        c.steer();
        Upload(Image(2, 2));
        RunUntilDone();
        EXPECT_TRUE(completed.empty()) << c.what;
        ASSERT_EQ(failed.size(), 1u) << c.what;
        c.check(failed[0]);
    }
}

// The second call comes before any frame is stepped. The two pictures differ in width, 2 against
// 7, so the stored object tells which upload went through.
TEST_F(ImageUploadTest, ASecondUploadOverAFirstCallsBackOnceForTheSecond) {
    Upload(Image(2, 2));
    Upload(Image(7, 4));
    RunUntilDone();

    ASSERT_TRUE(failed.empty());
    ASSERT_EQ(completed.size(), 1u);
    // Read straight from the store by key, without a download in between.
    const std::optional<std::string> object = store.Object(KeyOf(completed[0]));
    ASSERT_TRUE(object);
    engine::Texture2D kept(1, 1);
    ASSERT_TRUE(engine::ImageConversion::LoadImage(kept, std::span(reinterpret_cast<const std::uint8_t*>(object->data()), object->size())));
    EXPECT_EQ(kept.width(), 7);
}

TEST_F(ImageUploadTest, ACancelBeforeTheParametersArriveCallsNothingBack) {
    peers::PeerScript stall;
    // The service takes the request but holds its answer, which keeps the upload waiting for its
    // parameters.
    stall.stall = true;
    peer.Script(Service::kUploadParametersPath, stall);
    Upload(Image(2, 2));
    // The result is not looked at here, because the check below fails if the request never
    // arrived.
    StepFramesUntil([this] { return !Received(Service::kUploadParametersPath).empty(); });
    ASSERT_EQ(Received(Service::kUploadParametersPath).size(), 1u);

    // The cancel must come before the release. The held answer then arrives late, which is when a
    // callback could wrongly follow.
    uploader->CancelUpload();
    peer.ReleaseStalled();
    // There is no event to wait for when nothing should happen, so a fixed 50 updates give the
    // late answer its chance.
    for (int i = 0; i < 50; ++i) Fibers::FiberCtrl::ForceUpdate();

    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(store.PostsReceived(), 0);
}

}  // namespace image_upload_test
}  // namespace support_cloud_test
