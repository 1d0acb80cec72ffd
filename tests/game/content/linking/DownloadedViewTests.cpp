// A view downloaded as the game gets it: a cloud bundle from the loopback content host found by
// identifier in the shipped database, its template loaded by type, the atlas stripped from it
// linked back from the shipped catalogue, and its sprite drawn with the shipped atlas.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/web/WebRequest.h"
#include "game/content/linking/AssetsDownloader.h"
#include "game/content/linking/ViewAssetLinking.h"
#include "peers/ContentPeer.h"
#include "tests/services/content/bundles/BundleFakes.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/content/assets/AssetLoader.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"

namespace {

namespace Auto = VantrelModules::AutomaticAssetBundles;
namespace Content = VantrelModules::Content;
namespace Linking = VantrelModules::ViewAssetBundles;
namespace fs = std::filesystem;

// The view as the bundle build leaves it: the sprite without its atlas, a tag naming it.
constexpr const char* kView = R"({"name":"SeasonPassView","components":[{"class":"UIElement","fields":{"mSize":[200,100]}}],
  "children":[{"name":"Badge","components":[{"class":"UISprite","fields":{"mSpriteName":"Panel"}},
    {"class":"StrippedSpriteAtlasTag","fields":{"atlasPath":"Assets/[UI]/Atlases/DefaultAtlas.prefab"}}]}]})";

// Turns a text into a JSON string literal, so that the whole view can travel as the text field of
// the bundle's asset. Quotes and backslashes each get a backslash in front: {"a" becomes "{\"a\"".
// Tabs and other control characters pass through as they are, so the text given here must hold
// none.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // JSON allows no raw line break inside a string. The breaks in kView fall between tokens,
        // so a space in their place leaves the view's meaning unchanged.
        out += c == '\n' ? ' ' : c;
    }
    return out + "\"";
}

class DownloadedViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.application().dataPath = BUBBLES_DATA_DIR;
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        OmbrelUI::RegisterUIToolkitComponents(eng.registry());
        Linking::RegisterViewAssetLinkingComponents(eng.registry());
        Linking::StrippedAssets::ResetInstance();
        std::random_device random;
        // The random suffix gives each run its own cache folder. A bundle left there by an earlier
        // run could be served from disk, and the test's count of one hit on the host would fail.
        folder = (fs::temp_directory_path() / ("downloaded-view-" + std::to_string(random()))).string();
        peer.ServeAutomaticBundle("fablewick", "season_pass.bundle", R"({"assets":[{"name":"SeasonPassView","text":)" + Quote(kView) + "}]}");
        peer.Start(0);
        // BaseUrl() is read after Start, so the parameters carry the address of a host that is
        // already running.
        auto parameters = std::make_shared<Auto::AutomaticAssetBundlesParameters>(Auto::AutomaticAssetBundlesParameters{peer.BaseUrl(), "fablewick"});
        auto downloader = std::make_shared<Content::AssetBundleDownloader>(
            std::make_shared<Content::AnalyticsReporter>(std::make_shared<VantrelModules::Analytics::RecordingAnalytics>(), std::make_shared<bundles_test::MemoryState>()),
            engine::BundleCache::Open(folder));
        system = Auto::AutomaticAssetBundlesSystemBuilder(downloader, parameters).BuildSystem();
    }
    void TearDown() override {
        peer.Stop();
        Linking::StrippedAssets::ResetInstance();
        // The error_code form of remove_all reports a failed delete without throwing, so a
        // leftover folder can't fail the test.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    engine::Engine eng;
    peers::ContentPeer peer;
    std::string folder;
    std::shared_ptr<Auto::AutomaticAssetBundlesSystem> system;
};

TEST_F(DownloadedViewTest, TheDownloadedViewIsDrawnWithTheShippedAtlas) {
    const Auto::AssetIdentifier id("season-pass");
    // The identifier has a hyphen and the served file an underscore: the shipped database has to
    // know season-pass before any request is made.
    ASSERT_TRUE(system->ExistenceQuerier->DoesAssetBundleExist(id));
    auto downloads = std::make_shared<Linking::AssetsDownloader>(id.Clone(), system->RequestFactory, Fibers::FiberBucket::Manual);
    downloads->StartDownload();
    // The fiber is in the manual bucket, so it moves only when stepped here. The sleeps give the
    // transfer real time, and 20000 rounds of 200 microseconds bound the wait at a little over
    // four seconds.
    for (int i = 0; i < 20000 && !downloads->AreAllAssetsDownloaded(); ++i) {
        downloads->Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(downloads->AreAllAssetsDownloaded());
    EXPECT_EQ(peer.Hits("/fablewick/season_pass.bundle"), 1);

    engine::GameObject& kept = Content::Assets::AssetLoader::GetAsset<engine::GameObject>(*downloads->AssetBundle(), "Views/SeasonPassView.prefab");
    // Linking works on a copy, so the asset held by the bundle is not the object changed below.
    engine::GameObject* view = engine::Clone(kept);
    ASSERT_TRUE(view);
    auto* badge = view->GetComponentInChildren<OmbrelUI::UISprite>();
    ASSERT_TRUE(badge);
    // Shows that the view arrives without its atlas; otherwise the equality after linking would
    // prove nothing.
    EXPECT_FALSE(badge->Atlas());

    Linking::ViewAssetLinkerFactory::Build()->LinkAssets(*view);
    const auto shipped = OmbrelUI::UIAtlas::Load("Atlases/DefaultAtlas");
    EXPECT_EQ(badge->Atlas(), shipped);
    // The mesh is looked at only after a step of the engine has followed the linking.
    eng.Step();
    ASSERT_TRUE(badge->mesh());
    EXPECT_FALSE(badge->mesh()->vertices().empty());
    ASSERT_TRUE(badge->Sprite());
    EXPECT_EQ(badge->Sprite(), shipped->GetSprite("Panel"));
}

}  // namespace
