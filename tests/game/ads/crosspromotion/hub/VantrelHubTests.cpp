// The games hub over the real view manager and the shipped templates: the map button's icons and
// the popup's buttons follow the hub list, a tap on a game closes at once and launches or opens
// the store, the close control shrinks the popup first, and openings leave no icon textures behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/Material.h"
#include "engine/storage/AssetJson.h"
#include "game/ads/crosspromotion/hub/HubGames.h"
#include "game/ads/crosspromotion/hub/HubViews.h"
#include "game/ads/crosspromotion/hub/VantrelHub.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "platform/android/ActivityPlugin.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/util/assets/TextureLoader.h"
#include "services/ads/crosspromotion/PromotedGameLauncher.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/device/store/StoreLauncher.h"
#include "services/web/request/queue/VantrelRequest.h"
#include "services/localisation/L.h"
#include "tests/game/ads/crosspromotion/InterstitialFakes.h"
#include "tests/game/ads/crosspromotion/hub/HubFakes.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace hub_views_test {

namespace Hub = VantrelModules::CrossPromotion::Hub;
namespace CPData = VantrelModules::CrossPromotion::Cloud::Data;
namespace PGU = VantrelModules::CrossPromotion::General::PromotedGameUtility;

using hub_fakes::CountingTextureLoader;

// Keeps the ids in call order, so a test can check both which game went to the store and how
// often. The other two calls do nothing and leave no trace here.
class RecordingStore final : public VantrelModules::AppStoreLauncher::IStoreLauncher {
public:
    void OpenCurrentStore() override {}
    void OpenStoreForGameId(const std::string& id) override { opened.push_back(id); }
    void OpenStoreForUserReview() override {}
    std::vector<std::string> opened;
};

// Registration is dropped, so the list stays empty. GetMeasurementPartners returns a reference,
// which is why the empty vector is a member and not a temporary.
class NoPartners final : public VantrelModules::Analytics::IMobileMeasurementPartnerRegistry {
public:
    void Register(std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>) override {}
    const std::vector<std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>>& GetMeasurementPartners() const override { return none; }
    std::vector<std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>> none;
};

// The games of the hub list that have their icon cached, as the general data hands them out.
class ListedGames final : public VantrelModules::CrossPromotion::Cloud::DataRetrievers::IGeneralDataRetriever {
public:
    const CPData::CrossPromotionGeneralData& GetGeneralData() override { return data; }
    // Hands out a copy of the vector over the same game objects, so games that List adds later
    // show up at the next call and not in a copy already taken.
    std::vector<std::shared_ptr<Hub::IHubGame>> GetAllCachedHubGames() override { return games; }
    std::vector<std::string> GetAllInstalledGames() override { return {}; }
    int GetMaxAdsPerSession(VantrelModules::CrossPromotion::AdType) override { return 0; }
    CPData::CrossPromotionGeneralData data;
    std::vector<std::shared_ptr<Hub::IHubGame>> games;
};

class VantrelHubTest : public toolkit_test::ViewsTest {
public:
    // The hub's component classes are registered here, before MakeMapButton instantiates a
    // template that names one of them. Localisation and the activity plugin are reached through
    // static access and not through the fixture, so their state has to be set here and, for
    // localisation, undone in the destructor.
    VantrelHubTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        Hub::RegisterVantrelHubComponents(engine.registry());
        // The map button is declared inline with a UIButton beside the VantrelHubMapButton on one
        // object. Open depends on that, since it looks up the UIButton on the map button's own
        // object.
        engine.RegisterTemplate("HubMapButton", *engine::AssetValue::Parse(R"({"name": "HubMapButton", "components": [
            {"class": "UIElement", "fields": {"mSize": [100, 100]}}, {"class": "BoxCollider", "fields": {"size": [100, 100, 1]}},
            {"class": "UIButton"}, {"class": "CrossPromotion.VantrelHubMapButton"}]})"));
        // Packages and launches left by an earlier test in the same process would change which
        // route a tap takes and the number of launches counted, so both lists start empty.
        platform::android::ActivityPlugin::Current().installedPackages.clear();
        platform::android::ActivityPlugin::Current().launchedApps.clear();
    }
    // Resets state that is static and would outlive the fixture. This body runs before the members
    // are destroyed, so the hub still exists at this point.
    ~VantrelHubTest() override {
        widgets::LifecycleBroadcasting::ResetEvents();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // Appends to the retriever's list, so the argument order becomes the hub order. "Alpha" gives
    // the package "com.vantrel.Alpha" and the icon path "/cache/Alpha.png". Names are pasted into
    // the JSON unescaped, so they must not contain quotes or backslashes.
    void List(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            CPData::HubGameData data;
            data.Table = VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(std::string(R"({"name":")") + name +
                                                                                     R"(","packageName":"com.vantrel.)" + name + R"("})");
            general->games.push_back(factory.Create(data, std::string("/cache/") + name + ".png"));
        }
    }
    // The shared_ptr is built with an empty owner, so it points at the manager without counting
    // references or deleting it. The manager therefore has to outlive the hub.
    void BuildHub() { hub = Hub::VantrelHubSystemBuilder::Build(general, std::shared_ptr<OmbrelUI::IUIViewManager>(std::shared_ptr<void>(), manager)); }
    // Returns null when the template can't be instantiated, so the tests assert on the result
    // before using it. A button that has switched itself off is still returned.
    Hub::VantrelHubMapButton* MakeMapButton() {
        engine::GameObject* object = engine.Instantiate("HubMapButton");
        return object ? object->GetComponent<Hub::VantrelHubMapButton>() : nullptr;
    }
    // Goes through the button's own click handler instead of opening the view directly, then steps
    // one frame before searching. The result is null when no hub view is open, and the intro is
    // normally still running at this point.
    Hub::VantrelHubView* Open(Hub::VantrelHubMapButton& button) {
        button.GetComponent<OmbrelUI::UIButton>()->OnClick();
        Frames(1);
        return manager->FindView<Hub::VantrelHubView>();
    }
    // A button without a title label is listed as "?", so it shows up as a readable mismatch in
    // the comparison instead of a null dereference.
    static std::vector<std::string> Titles(const Hub::VantrelHubView& view) {
        std::vector<std::string> titles;
        for (const auto& button : view.GameButtons()) titles.push_back(button->titleLabel ? button->titleLabel->Text() : std::string("?"));
        return titles;
    }

    // Members are initialised in the order they are declared. The launcher copies the store and
    // analytics pointers, and the factory copies the launcher, textures and spinner, so those must
    // stay above the members that use them.
    std::shared_ptr<ListedGames> general = std::make_shared<ListedGames>();
    std::shared_ptr<CountingTextureLoader> textures = std::make_shared<CountingTextureLoader>();
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<crosspromotion_test::RecordingSpinner> spinner = std::make_shared<crosspromotion_test::RecordingSpinner>();
    // The real launcher runs over recording ends: a store opening lands in `store`, while a launch
    // is read from the activity plugin's launchedApps.
    std::shared_ptr<PGU::PromotedGameLauncher> launcher = std::make_shared<PGU::PromotedGameLauncher>(
        PGU::PromotedGameUtilityFactory(store, std::make_shared<NoPartners>(), std::make_shared<VantrelModules::VantrelRequest::WWWFactory>(), analytics)
            .Create("FBW"));
    Hub::HubGameFactory factory{launcher, textures, spinner};
    // Stays empty until BuildHub assigns it, which is the state the "cross promotion switched off"
    // case relies on. The fixture holds it so that it lives as long as the test's buttons need it.
    Hub::VantrelHubSystem hub;
};

TEST_F(VantrelHubTest, TheMapButtonAndThePopupListTheGamesInHubOrderAndTheButtonsClickOpensThePopup) {
    List({"Alpha", "Beta", "Gamma"});
    BuildHub();
    Hub::VantrelHubMapButton* button = MakeMapButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    ASSERT_NE(button->IconGrid(), nullptr);
    EXPECT_EQ(button->IconGrid()->Icons().size(), 3u);
    EXPECT_EQ(textures->paths, (std::vector<std::string>{"/cache/Alpha.png", "/cache/Beta.png", "/cache/Gamma.png"})) << "icons in list order";
    // -5 has an exact float form, so plain equality works without a tolerance.
    EXPECT_EQ(button->IconGrid()->transform()->localPosition().z, -5.0f);

    Hub::VantrelHubView* view = Open(*button);
    ASSERT_NE(view, nullptr) << "the map button's click opens the hub";
    EXPECT_EQ(Titles(*view), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    for (const auto& game : view->GameButtons()) {
        ASSERT_NE(game->icon, nullptr);
        EXPECT_NE(game->icon->Material()->mainTexture(), nullptr) << "each button shows its game's icon";
    }
}

TEST_F(VantrelHubTest, AMapButtonWithoutGamesOrWithoutAHubSwitchesItselfOff) {
    // List is not called in this test, so the first case builds a hub over no games, and the
    // second builds no hub at all.
    const struct {
        const char* what;
        bool buildHub;
    } cases[] = {{"an empty hub list", true}, {"cross promotion switched off", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.buildHub) BuildHub();
        Hub::VantrelHubMapButton* button = MakeMapButton();
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->gameObject()->activeSelf());
        EXPECT_EQ(button->IconGrid(), nullptr);
        // Both rounds run in one fixture, so the reset that normally happens between tests is done
        // by hand. Without the assignment that follows, the second case would run while the first
        // round's hub was still held.
        widgets::LifecycleBroadcasting::ResetEvents();
        hub = {};
    }
}

TEST_F(VantrelHubTest, ATapOnAGameClosesAtOnceAndLaunchesAnInstalledGameOrOpensTheStore) {
    List({"Alpha", "Beta"});
    // Set before the hub is built, so the installed state is already in place whenever the hub or
    // its buttons ask for it. Beta is left out and must take the store route.
    platform::android::ActivityPlugin::Current().installedPackages = {"com.vantrel.Alpha"};
    BuildHub();
    Hub::VantrelHubMapButton* button = MakeMapButton();
    ASSERT_NE(button, nullptr);
    for (const char* tapped : {"Alpha", "Beta"}) {
        SCOPED_TRACE(tapped);
        Hub::VantrelHubView* view = Open(*button);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GameButtons().size(), 2u) << "installed games are listed like the others";
        // Lets the intro finish, so that the scale read next is the resting one. Read during the
        // intro, it could differ from the later value for reasons that have nothing to do with the
        // tap.
        Frames(60);
        const engine::Vector3 scale = view->animationPivot->localScale();
        const int index = std::string(tapped) == "Alpha" ? 0 : 1;
        view->GameButtons()[index]->GetComponent<OmbrelUI::UIButton>()->OnClick();
        // Checked before any frame is stepped, so the closing must happen inside OnClick itself
        // and can't come from a later update.
        EXPECT_TRUE(view->IsClosing()) << "closed in the tap's own step";
        EXPECT_FALSE(view->IsAnimating()) << "no shrinking";
        EXPECT_EQ(view->animationPivot->localScale(), scale);
        // Gives the closed popup time to go away before the next round's Open searches for a view
        // by type.
        Frames(30);
    }
    EXPECT_EQ(platform::android::ActivityPlugin::Current().launchedApps.size(), 1u);
    // Uses at() because the failed size check above would not stop the test: on an empty list this
    // throws, where operator[] would be undefined behaviour. Together with the store check below,
    // it shows that each tap took one route and not both.
    EXPECT_EQ(platform::android::ActivityPlugin::Current().launchedApps.at(0).at(0), "com.vantrel.Alpha");
    EXPECT_EQ(store->opened, std::vector<std::string>{"com.vantrel.Beta"});
    EXPECT_EQ(spinner->messages.size(), 2u) << "each tap waits behind the spinner";
}

TEST_F(VantrelHubTest, TheIntroGrowsOutOfTheButtonAndTheCloseControlShrinksBackBeforeClosing) {
    List({"Alpha"});
    BuildHub();
    Hub::VantrelHubMapButton* button = MakeMapButton();
    ASSERT_NE(button, nullptr);
    Hub::VantrelHubView* view = Open(*button);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->animationPivot, nullptr);
    ASSERT_NE(view->title, nullptr);
    Frames(60);
    EXPECT_TRUE(view->animationPivot->gameObject()->activeSelf());
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_FLOAT_EQ(view->title->Alpha(), 1.0f);
    // Taken after the intro has ended, so this is the full size that the start scale is compared
    // with.
    const engine::Vector3 full = view->animationPivot->localScale();
    EXPECT_LT(view->StartScale().x, full.x) << "the popup starts at the button's size";

    // Read as the view closes: the pivot is back at the button's size and the title faded out.
    const float startScale = view->StartScale().x;
    // -1 marks a value that was not sampled. If the view closed without raising OnClosed, the
    // title check, which expects 0, would fail instead of passing on a default.
    float scaleAtClose = -1.0f;
    float titleAtClose = -1.0f;
    // The pivot and title are sampled inside the callback because the view is gone after the
    // frames below. The lambda writes to locals by reference, so the subscription must not outlast
    // this scope.
    engine::Subscription closed = view->OnClosed().Subscribe([&] {
        scaleAtClose = view->animationPivot->localScale().x;
        titleAtClose = view->title->Alpha();
    });
    // Unlike a tap on a game, this only starts the animation. The two checks that follow run
    // before any frame, which pins down that order.
    view->CloseView();
    EXPECT_FALSE(view->IsClosing()) << "the shrinking comes first";
    EXPECT_TRUE(view->IsAnimating());
    Frames(60);
    EXPECT_NEAR(scaleAtClose, startScale, 1e-4f);
    EXPECT_NEAR(titleAtClose, 0.0f, 1e-4f);
    EXPECT_EQ(manager->FindView<Hub::VantrelHubView>(), nullptr);
}

TEST_F(VantrelHubTest, TenOpeningsLeaveTheNumberOfLiveIconTexturesUnchanged) {
    List({"Alpha", "Beta", "Gamma"});
    BuildHub();
    Hub::VantrelHubMapButton* button = MakeMapButton();
    ASSERT_NE(button, nullptr);
    Frames(2);
    // The baseline is taken with the map button's own three icons loaded and no popup open.
    const int before = textures->Live();
    EXPECT_EQ(before, 3) << "the map button's icons";
    // Even openings (0, 2, 4, 6, 8) end with the close control and odd ones with a tap, five each.
    // No package is installed in this test, so the taps go to the store.
    for (int opening = 0; opening < 10; ++opening) {
        Hub::VantrelHubView* view = Open(*button);
        ASSERT_NE(view, nullptr) << opening;
        // The popup loads its own three textures on top of the map button's, 3 + 3 = 6. A leak
        // from an earlier opening would push the number higher and fail in the round after it.
        EXPECT_EQ(textures->Live(), before + 3) << "each opening reads the icons again";
        // Half the openings end with the close control, half with a tap on a game.
        if (opening % 2 == 0) view->CloseView();
        else view->GameButtons().front()->ClickButton();
        // Enough frames for the slower ending, where the shrinking has to finish before the view
        // closes.
        Frames(60);
        EXPECT_EQ(manager->FindView<Hub::VantrelHubView>(), nullptr) << opening;
    }
    // Three reads for the map button plus three for each of ten openings: 3 + 10 * 3 = 33.
    EXPECT_EQ(textures->paths.size(), 33u) << "every opening read each file again";
    EXPECT_EQ(textures->Live(), before);
}

}  // namespace hub_views_test
