// The hub's games over the launcher: the entry's fields, a fresh icon per call that nothing here
// keeps alive, and a tap behind the "Please wait" spinner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "game/ads/crosspromotion/hub/HubGames.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/util/assets/TextureLoader.h"
#include "tests/game/ads/crosspromotion/InterstitialFakes.h"
#include "tests/game/ads/crosspromotion/hub/HubFakes.h"
#include "tests/services/ads/crosspromotion/AdModelFakes.h"
#include "tests/support/BracketLocalization.h"
#include "services/localisation/L.h"

using namespace crosspromotion_test;

namespace {

namespace Hub = VantrelModules::CrossPromotion::Hub;

using hub_fakes::CountingTextureLoader;

// Wraps the raw JSON table as an entry. Keys left out of the text stay absent, which is how a test
// gets a game without a package name.
CPData::HubGameData Entry(const std::string& json) {
    CPData::HubGameData data;
    data.Table = VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(json);
    return data;
}

// The engine is a member because the recording spinner creates its view through the current
// engine. As the first member it is also destroyed last, after the factory and the fakes.
class HubGamesTest : public ::testing::Test {
public:
    HubGamesTest() { VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>()); }
    ~HubGamesTest() override { VantrelModules::Localization::L::SetRuntime(nullptr); }
    engine::Engine engine;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::shared_ptr<CountingTextureLoader> textures = std::make_shared<CountingTextureLoader>();
    std::shared_ptr<RecordingSpinner> spinner = std::make_shared<RecordingSpinner>();
    // Declared last since it takes the three fakes above, which must be set by then.
    Hub::HubGameFactory factory{launcher, textures, spinner};
};

TEST_F(HubGamesTest, AnInstalledOrAbsentGameGoesThroughTheLauncherBehindTheSpinnerWithTheHubsPlacement) {
    // Marks the game as installed. The hub does not choose between store and launch itself; it
    // passes both on to the launcher.
    launcher->installed.insert("com.vantrel.other");
    auto game = factory.Create(Entry(R"({"name":"Other","iconUrl":"https://x/i.png","packageName":"com.vantrel.other"})"), "/cache/i.png");
    EXPECT_EQ(game->GetGameTitle(), "Other");
    game->SendToStoreOrLaunchGame();
    // The part after the @ is the placement; interstitials are recorded with Popup in the same
    // position.
    ASSERT_EQ(launcher->opened, std::vector<std::string>{"com.vantrel.other@VantrelHub"});
    EXPECT_EQ(spinner->messages, std::vector<std::string>{"[Please wait]"}) << "localised";
    EXPECT_EQ(spinner->closed, 0) << "the spinner stays until the launcher is done";
    // The launcher keeps its completion until this call, so the spinner's closing can be tied to
    // it.
    launcher->CompleteAll();
    EXPECT_EQ(spinner->closed, 1);
}

TEST_F(HubGamesTest, EveryIconCallReadsTheFileAgainAndTheTexturesGoWithTheirHolders) {
    auto game = factory.Create(Entry(R"({"name":"Other","iconUrl":"https://x/i.png"})"), "/cache/i.png");
    auto* hubGame = dynamic_cast<Hub::HubGame*>(game.get());
    ASSERT_NE(hubGame, nullptr);
    // Ten openings of the hub, each showing the icon and dropping it on close.
    for (int opening = 0; opening < 10; ++opening) {
        // Both textures go at the end of each pass, so the count is 2 every time; if the game kept
        // them it would read 2, 4, 6 and so on.
        auto shown = game->GetIconTexture();
        auto again = game->GetIconTexture();
        EXPECT_NE(shown, again) << "a new texture per call";
        EXPECT_EQ(hubGame->LiveIconTextures(), 2);
    }
    // Ten openings with two calls each give 20 reads, so no call was answered from an earlier
    // texture.
    EXPECT_EQ(textures->paths.size(), 20u);
    // The loader adds "+mips" to the path when mipmaps are asked for, so the bare path shows they
    // were not.
    EXPECT_EQ(textures->paths.front(), "/cache/i.png") << "no mipmaps";
    EXPECT_EQ(textures->Live(), 0) << "nothing in the hub keeps a closed view's icons";
    EXPECT_EQ(hubGame->LiveIconTextures(), 0);
}

TEST_F(HubGamesTest, TrackerTokensByExactPartnerNameAndAnyOtherIsRefused) {
    Hub::HubGameUtilityData data(Entry(R"({"adjustTrackerToken":"adj","singularTrackerToken":"sing","iTunesConnectId":"12"})"));
    EXPECT_EQ(data.GetMobileMeasurementPartnerTrackerToken("adjust"), "adj");
    EXPECT_EQ(data.GetMobileMeasurementPartnerTrackerToken("singular"), "sing");
    EXPECT_EQ(data.GetITunesConnectId(), "12");
    // A missing key gives an empty optional, not an empty string.
    EXPECT_FALSE(data.GetPackageName().has_value());
    // A capital letter, an unlisted partner and an empty name all throw; none of them falls back
    // to a token from the entry.
    for (const char* name : {"Adjust", "appsflyer", ""})
        EXPECT_THROW((void)data.GetMobileMeasurementPartnerTrackerToken(name), CPData::MobileMeasurementPartnerNotFoundException) << name;
}

}  // namespace
