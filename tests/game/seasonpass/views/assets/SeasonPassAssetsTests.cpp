// The season's assets: when the bundle counts as ready, how views come out of it, the download
// initiator's starts and retries, the special rewards' loads, the editor downloader, and the
// shipped data assets with their lookups.
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"

namespace seasonviews_test {
namespace {

// Drives the season's asset classes with scripted requests, so a download takes exactly as many
// frames as a test asks for. Bundle supplies templates as text, Compose joins downloader, asset
// models, factory and initiator, and the tests then use activations and frames and look at
// readiness, completions and the number of requests. A second fixture does the same for special
// rewards, which load some frames after an activation. The remaining tests parse small data assets
// or read the shipped ones. Whatever a script, cache flag or running season should be at
// composition must be set before Compose.
class TestMainView final : public engine::Behaviour, public SP::ISeasonPassMainView {
public:
    // Templates name a component by this text in their "class" field, so it has to match the
    // entries in Bundle.
    static constexpr std::string_view ClassName = "TestSeasonPassMainView";
};
// Registered as a type, yet none of the templates below carries it: SeasonPassEndedView holds the
// main view's component, so a request for the ended view creates an instance and then does not
// find its view there.
class TestEndedView final : public engine::Behaviour, public SP::ISeasonPassEndedView {
public:
    static constexpr std::string_view ClassName = "TestSeasonPassEndedView";
    bool ClaimPressed() const override { return false; }
    SP::ISeasonPassRewardsWidget* SeasonPassRewardsWidget() override { return nullptr; }
    void UpdateSeasonName(const std::string&) override {}
    void UpdateGoldenPass(bool) override {}
    engine::EventView<> OnInfoButtonPressed() override { return info; }
    engine::Event<> info;
};

// The first template has its view on a child object, the second carries a component of another
// kind, and the third uses the widget type registered by the base fixture.
std::shared_ptr<engine::AssetBundle> Bundle(std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> assets = {
        {"SeasonPassMainView", R"({"name": "SeasonPassMainView", "children": [{"name": "Panel", "components": [{"class": "TestSeasonPassMainView"}]}]})"},
        {"SeasonPassEndedView", R"({"name": "SeasonPassEndedView", "components": [{"class": "TestSeasonPassMainView"}]})"},
        {"SeasonPassGameBoardWidget", R"({"name": "SeasonPassGameBoardWidget", "components": [{"class": "SeasonPassGameBoardWidget"}]})"},
    };
    // An extra entry replaces one of the same name or is added, so a test can spoil a single
    // template and keep the others.
    for (auto& [name, text] : extra) assets[name] = text;
    return engine::AssetBundle::FromAssets("season-pass", std::move(assets));
}

class SeasonPassAssetsTest : public SeasonViewsEngineTest {
protected:
    SeasonPassAssetsTest() {
        // Both types must be described before a template that names them is instantiated.
        engine.registry().Describe<TestMainView>();
        engine.registry().Describe<TestEndedView>();
        // The script's frame count stays 0, so unless a test changes it a download finishes within
        // the call that starts it.
        requests->script.bundle = Bundle();
    }
    // The season's asset side as the composition builds it.
    void Compose() {
        // One object is both the request factory and the existence querier.
        downloader = std::make_shared<SP::SeasonPassAssetsDownloader>(requests, requests);
        // Comes before the initiator for the sake of a running season, whose download may already
        // complete inside the initiator's constructor.
        completed = downloader->DownloadCompleted().Subscribe([this] { ++completions; });
        bundleModels = std::make_shared<SP::SeasonPassAssetModelAssetBundleFactory>(nullptr, downloader);
        factory = std::make_shared<SP::SeasonPassAssetFactory>(std::make_shared<SP::SeasonPassAssetModelResources>(), downloader, bundleModels);
        // Made last, because with an active season this line starts the download and needs
        // everything above it in place.
        initiator = std::make_unique<SP::SeasonPassAssetsDownloadInitiator>(activation, downloader);
    }

    std::shared_ptr<ScriptedRequests> requests = std::make_shared<ScriptedRequests>();
    std::shared_ptr<FakeActivation> activation = std::make_shared<FakeActivation>();
    std::shared_ptr<SP::SeasonPassAssetsDownloader> downloader;
    std::shared_ptr<SP::SeasonPassAssetModelAssetBundleFactory> bundleModels;
    std::shared_ptr<SP::SeasonPassAssetFactory> factory;
    std::unique_ptr<SP::SeasonPassAssetsDownloadInitiator> initiator;
    engine::Subscription completed;
    int completions = 0;
};

TEST_F(SeasonPassAssetsTest, ACachedBundleOfARunningSeasonIsReadyAtComposition) {
    requests->cached = true;
    activation->active = true;
    Compose();
    EXPECT_TRUE(factory->AreAssetsReady());
    EXPECT_EQ(completions, 1);
    // A cached bundle is still loaded through a request, and there is just one.
    EXPECT_EQ(requests->ids, std::vector<std::string>{"season-pass"});
}

TEST_F(SeasonPassAssetsTest, TheFirstViewLoadsItsTemplateAndTheSecondOnlyInstantiatesIt) {
    activation->active = true;
    Compose();
    // The cast gives null if the factory builds from another kind of model, so the check below
    // also shows that the bundle is in use.
    auto* model = dynamic_cast<SP::SeasonPassAssetModelAssetBundle*>(factory->Build());
    ASSERT_NE(model, nullptr);
    // Templates load on demand. The count goes from 0 to 1 with the first view and stays at 1 for
    // the second, which is a new instance of the same template.
    EXPECT_EQ(model->TemplatesLoaded(), 0u);
    const auto first = factory->CreateSeasonPassMainView();
    EXPECT_EQ(model->TemplatesLoaded(), 1u);
    const auto second = factory->CreateSeasonPassMainView();
    EXPECT_EQ(model->TemplatesLoaded(), 1u);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // Found under its file name although its sub-path has a folder, on a child of the instance.
    EXPECT_EQ(dynamic_cast<TestMainView*>(first.get())->gameObject()->name(), "Panel");
    // Folder and extension are both dropped, so entries of a bundle need distinct file names even
    // if their folders differ.
    EXPECT_EQ(SP::SeasonPassAssetModelAssetBundle::EntryName("MainView/SeasonPassMainView.json"), "SeasonPassMainView");
}

TEST_F(SeasonPassAssetsTest, ViewsThatTheBundleCannotMakeAreNoneAndLeaveNothingBehind) {
    requests->script.bundle = Bundle({{"SeasonPassInfoView", "{not json"}});
    activation->active = true;
    Compose();
    // Counted before the three failing requests and compared after them. The ended view does get
    // instantiated, so an equal count means that instance was destroyed again. The widget comes
    // after the comparison because it adds objects of its own.
    const std::size_t objects = engine.allObjects().size();
    EXPECT_EQ(factory->CreateSeasonPassInfoView(), nullptr);         // broken entry
    EXPECT_EQ(factory->CreateSeasonPassReminderView(), nullptr);     // missing entry
    EXPECT_EQ(factory->CreateSeasonPassEndedView(), nullptr);        // an instance without its view's component
    EXPECT_EQ(engine.allObjects().size(), objects);
    ASSERT_NE(factory->GetSeasonPassGameBoardWidget(), nullptr);
    // The board widget is one shared object, unlike the main view, which is made anew for each
    // call.
    EXPECT_EQ(factory->GetSeasonPassGameBoardWidget(), factory->GetSeasonPassGameBoardWidget());
}

TEST_F(SeasonPassAssetsTest, WithoutASeasonTheDownloadStartsAtTheFirstActivationAndOnlyOnceWhileItRuns) {
    // The first of these steps runs inside Activate, so five more are needed to finish and the six
    // frames below leave one to spare.
    requests->script.frames = 5;
    Compose();
    EXPECT_TRUE(requests->ids.empty());
    activation->Activate();
    EXPECT_EQ(requests->ids.size(), 1u);
    EXPECT_TRUE(initiator->IsDownloadInProgress());
    // The download is still running, so this activation must not add a request.
    activation->Activate();
    EXPECT_EQ(requests->ids.size(), 1u);
    Frame(6);
    EXPECT_TRUE(factory->AreAssetsReady());
    EXPECT_EQ(completions, 1);
    activation->Activate();
    EXPECT_EQ(requests->ids.size(), 1u) << "a loaded bundle is not fetched again";
}

TEST_F(SeasonPassAssetsTest, ALoadThatTakesFramesNeverBlocksAViewRequest) {
    requests->script.frames = 2;
    activation->active = true;
    Compose();
    // Composition ran the first step only. A view asked for now is null at once; the factory
    // neither waits nor steps the download.
    EXPECT_FALSE(factory->AreAssetsReady());
    EXPECT_EQ(factory->CreateSeasonPassMainView(), nullptr);
    EXPECT_EQ(factory->GetSeasonPassGameBoardWidget(), nullptr);
    // The second yield falls into the first of these frames and the answer into the second.
    Frame(2);
    EXPECT_TRUE(factory->AreAssetsReady());
    EXPECT_NE(factory->CreateSeasonPassMainView(), nullptr);
}

TEST_F(SeasonPassAssetsTest, ACachedArchiveThatDoesNotLoadLeavesTheSeasonNotReadyUntilTheNextActivation) {
    requests->cached = true;
    // The cache flag says yes while loading fails: being cached and being ready are separate
    // states.
    requests->script.error = "Error loading asset bundle from cache. truncated archive";
    activation->active = true;
    Compose();
    Frame();
    EXPECT_FALSE(factory->AreAssetsReady());
    EXPECT_EQ(factory->CreateSeasonPassMainView(), nullptr);
    EXPECT_EQ(factory->CreateSeasonPassQuitConsequencesDisplay(), nullptr);
    // Completion is raised on success alone, so a failed load leaves the count at zero.
    EXPECT_EQ(completions, 0);
    // The next synchronisation tries again, and so does the next activation, though the season
    // already ran at composition.
    initiator->StartDownloadSeasonPassAssetsOnFeatureActivation();
    EXPECT_FALSE(factory->AreAssetsReady());
    // One request at composition and one from the direct call above, which failed on the same
    // scripted error.
    EXPECT_EQ(requests->ids.size(), 2u);
    // Cleared before Activate, since a request copies the script when it is created.
    requests->script.error.clear();
    activation->Activate();
    EXPECT_TRUE(factory->AreAssetsReady());
    EXPECT_EQ(requests->ids.size(), 3u);
}

TEST_F(SeasonPassAssetsTest, AnIdentifierNoDatabaseHoldsIsAFailedDownload) {
    struct Refusing final : Automatic::IDownloadRequestFactory {
        // Throws where a request would be returned. The downloader has to turn that into its error
        // result, as an exception leaving the coroutine would reach whoever steps the fiber.
        std::shared_ptr<Automatic::IDownloadRequest> CreateRequest(const Automatic::IAssetIdentifier&) override {
            throw std::out_of_range("not listed");
        }
    };
    auto refusing = std::make_shared<SP::SeasonPassAssetsDownloader>(std::make_shared<Refusing>(), requests);
    // Starts as false, so the true expected below must have been set by the download.
    Fibers::EnumeratorResult<bool> error(false);
    Fibers::Fiber fiber(refusing->DownloadAssetBundle(error, nullptr), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
    EXPECT_TRUE(error.value());
    EXPECT_FALSE(refusing->IsDownloaded());
}

TEST_F(SeasonPassAssetsTest, TheEditorDownloaderReachesOneOnItsLastReportAndCompletesAFrameLater) {
    SP::SeasonPassAssetsDownloaderEditor editor;
    std::vector<float> reports;
    // Holds how many reports had come in when the completion was raised; -1 would mean it was not
    // raised at all.
    int completedAtReport = -1;
    const auto subscription = editor.DownloadCompleted().Subscribe([&] { completedAtReport = static_cast<int>(reports.size()); });
    Fibers::Fiber fiber(editor.DownloadAssetBundle(Fibers::EnumeratorResult<bool>(), [&](float p) { reports.push_back(p); }), Fibers::FiberBucket::Manual);
    // Counts the steps after which the fiber was still alive. The step that completes returns
    // false and is not counted, so 61 reports give 61 steps and the completion falls into the one
    // after them.
    int steps = 0;
    while (fiber.Step()) ++steps;
    ASSERT_EQ(reports.size(), 61u);
    EXPECT_EQ(reports.front(), 0.0f);
    // Reports run from index 0 to 60, and 1 is reached at index 60 and not at 59.
    EXPECT_EQ(reports.back(), 1.0f);
    EXPECT_LT(reports[59], 1.0f);
    EXPECT_EQ(completedAtReport, 61);
    EXPECT_EQ(steps, 61) << "one report a step, completion in the step after the last";
    EXPECT_TRUE(editor.IsDownloaded());
    // Downloaded does not imply a bundle with this downloader, so code using it must be ready for
    // null.
    EXPECT_EQ(editor.GetAssetBundle(), nullptr);
}

class SeasonPassStreamingAssetsTest : public SeasonViewsEngineTest {
protected:
    // Made by the test and not by the fixture's constructor, because the initiator reads the
    // activation's enabled flag when it is constructed and a test may want to change it first.
    std::unique_ptr<SP::SeasonPassStreamingAssetsDownloadInitiator> Make() {
        return std::make_unique<SP::SeasonPassStreamingAssetsDownloadInitiator>(data, activation, std::make_shared<SP::NoClientUpdateRequired>(), registry);
    }
    std::shared_ptr<FakeDataProvider> data = std::make_shared<FakeDataProvider>();
    std::shared_ptr<FakeActivation> activation = std::make_shared<FakeActivation>();
    std::shared_ptr<FakeSpecialRewards> registry = std::make_shared<FakeSpecialRewards>();
};

TEST_F(SeasonPassStreamingAssetsTest, LoadsEachSpecialRewardFreeBeforePremiumAFrameAfterTheActivation) {
    // Coin has no special id and the preview entry is not a reward to load, so both are passed
    // over. That leaves "frame" from the free side of stage 1, "frame" again from its premium side
    // and "hat" from stage 2; the duplicate is kept.
    data->metadata->Rewards = {Stage(1, {Reward("Coin", 100), Reward("", 1, "frame"), Reward("", 1, "seasonPassRewardsPreview")}, {Reward("", 1, "frame")}),
                               Stage(2, {}, {Reward("", 1, "hat")})};
    const auto initiator = Make();
    EXPECT_TRUE(registry->loaded.empty());
    activation->Activate();
    EXPECT_TRUE(registry->loaded.empty()) << "the load runs on the pool, not inside the activation";
    Frame(3);
    EXPECT_EQ(registry->loaded, (std::vector<std::string>{"frame", "frame", "hat"}));
    activation->Activate();
    // The same three loads come again and make six, so the initiator keeps no record of what it
    // has loaded.
    Frame(3);
    EXPECT_EQ(registry->loaded.size(), 6u) << "every activation loads again";
}

TEST_F(SeasonPassStreamingAssetsTest, ADisabledFeatureAtConstructionNeverLoads) {
    data->metadata->Rewards = {Stage(1, {Reward("", 1, "frame")}, {})};
    activation->enabled = false;
    const auto initiator = Make();
    // Switched on before the activation, so the flag's value at construction is the one thing left
    // that can hold the load back.
    activation->enabled = true;
    activation->Activate();
    Frame(3);
    EXPECT_TRUE(registry->loaded.empty());
}

TEST(SeasonPassAssetData, SpotlightSizesByDisplayMode) {
    // Two sizes are given and the others left out. A size that is left out keeps its default of
    // 256 by 256, while DontShow and a number outside the enumeration, such as 9, give zero.
    const auto sizes = SP::SeasonPassSpotlightSizes::FromJson(R"({"spotlightSizeSmall": [100, 120], "spotlightSizeExtraLarge": [400, 300]})");
    ASSERT_TRUE(sizes);
    struct Case {
        SP::SeasonPassSpotlightDisplayMode mode;
        float width, height;
    } cases[] = {
        {SP::SeasonPassSpotlightDisplayMode::DontShow, 0, 0},
        {static_cast<SP::SeasonPassSpotlightDisplayMode>(9), 0, 0},
        {SP::SeasonPassSpotlightDisplayMode::ExtraSmall, 256, 256},  // never edited
        {SP::SeasonPassSpotlightDisplayMode::Small, 100, 120},
        {SP::SeasonPassSpotlightDisplayMode::ExtraLarge, 400, 300},
    };
    for (const Case& c : cases) {
        const engine::Vector2 size = sizes->GetSpotlightSize(c.mode);
        EXPECT_EQ(size.x, c.width) << static_cast<int>(c.mode);
        EXPECT_EQ(size.y, c.height) << static_cast<int>(c.mode);
    }
    // Valid JSON with an array at its root is no size table, so the result is null and callers
    // have to check it.
    EXPECT_EQ(SP::SeasonPassSpotlightSizes::FromJson("[1]"), nullptr);
}

TEST(SeasonPassAssetData, AppearanceLookupsTakeTheFirstExactMatch) {
    const auto cards = SP::SeasonPassRewardCardAppearanceData::FromJson(
        R"({"rewardCardAppearances": [{"inventoryItem": "Coin", "customCardSprite": {"spriteName": "gold"}},
                                      {"inventoryItem": "Coin", "customCardSprite": {"spriteName": "silver"}},
                                      {"inventoryItem": "UnlimitedLives", "useUnformattedItemCount": true}]})");
    ASSERT_TRUE(cards);
    // Stops the test on null, since the next line dereferences the result.
    ASSERT_NE(cards->GetSeasonPassRewardCardAppearance("Coin"), nullptr);
    // Two entries name Coin and the earlier one wins, so the order of the data matters when an
    // item is listed twice.
    EXPECT_EQ(cards->GetSeasonPassRewardCardAppearance("Coin")->CustomCardSprite.SpriteName(), "gold");
    EXPECT_TRUE(cards->GetSeasonPassRewardCardAppearance("UnlimitedLives")->UseUnformattedItemCount);
    // The comparison is case-sensitive, and an item without an entry gives null.
    EXPECT_EQ(cards->GetSeasonPassRewardCardAppearance("coin"), nullptr);

    const auto badges = SP::SeasonPassStageBadgeAppearanceData::FromJson(
        R"({"seasonPassStageBadgeAppearances": [{"stageBadge": 2, "spriteAsset": {"spriteName": "gold-1"}}, {"stageBadge": 2, "spriteAsset": {"spriteName": "gold-2"}}]})");
    ASSERT_TRUE(badges);
    // Badge 2 in the data is GOLD. It too is listed twice and gives the first sprite, while BRONZE
    // has no entry and gives null.
    EXPECT_EQ(badges->GetAppearanceForBadge(SP::SeasonPassStageBadge::GOLD)->SpriteAssetName(), "gold-1");
    EXPECT_EQ(badges->GetAppearanceForBadge(SP::SeasonPassStageBadge::BRONZE), nullptr);
}

TEST_F(SeasonPassAssetsTest, TheShippedResourcesDescribeEveryBadgeAndChestTier) {
    // The resources are read from below this path, so it is set before any of them is asked for;
    // no bundle is involved here.
    engine.application().dataPath = BUBBLES_DATA_DIR;
    SP::SeasonPassAssetModelResources resources;
    const auto badges = resources.GetSeasonPassStageBadgeAppearanceData();
    // The badges are listed by hand, so a badge added to the enumeration is covered only once it
    // is added here too.
    for (auto badge : {SP::SeasonPassStageBadge::BRONZE, SP::SeasonPassStageBadge::SILVER, SP::SeasonPassStageBadge::GOLD, SP::SeasonPassStageBadge::PLATINUM})
        EXPECT_NE(badges->GetAppearanceForBadge(badge), nullptr) << static_cast<int>(badge);
    EXPECT_FALSE(resources.GetSeasonPassChestSetup()->SeasonPassChests().empty());
    EXPECT_GT(resources.GetSeasonPassSpotlightSizes()->GetSpotlightSize(SP::SeasonPassSpotlightDisplayMode::Medium).x, 0.0f);
    EXPECT_NE(resources.GetSeasonPassMapButton(), nullptr);
}

}  // namespace
}  // namespace seasonviews_test
