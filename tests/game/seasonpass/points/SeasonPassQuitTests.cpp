// The season points at stake in the quit dialogs, over the real points and the season's bundle,
// and the report of reward tooltips shown on the main view.
#include <gtest/gtest.h>

#include "game/seasonpass/points/SeasonPassQuit.h"
#include "tests/game/seasonpass/model/SeasonPassFakes.h"
#include "tests/game/seasonpass/points/SeasonPassPointsFakes.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace seasonpoints_test {
namespace {

using seasonviews_test::FakeActivation;
using seasonviews_test::FakeSpecialRewards;
using seasonviews_test::Reward;
using seasonviews_test::ScriptedRequests;
using seasonviews_test::Stage;

// Checks what a player stands to lose by quitting a level, using a real controller, points table
// and season progress, and separately what a shown reward tooltip reports. The fixture shares one
// set of objects: the config feeds the table, the table feeds the controller, and the plugin is
// built over the controller, the multiplier and the asset factory. The quit tests first start an
// attempt and then load the bundle, because the plugin's answers depend on both. The tooltip test
// needs none of this: it gives stages to a listener and compares the recorded lines.
std::vector<SP::PointsPerLevelAttempt> Table(std::initializer_list<std::pair<int, int>> rows) {
    std::vector<SP::PointsPerLevelAttempt> result;
    for (const auto& [attempt, points] : rows) result.push_back({"", attempt, points});
    return result;
}

// A stage as the main view shows it, with nothing claimed.
SP::SeasonPassMainViewRewardProperties ShownStage(const SP::SeasonPassRewardsConfig& rewards) {
    SP::SeasonPassMainViewRewardProperties shown;
    shown.Rewards = rewards;
    return shown;
}

class SeasonPassQuitTest : public seasonpass_test::SeasonPassModelTest {
public:
    SeasonPassQuitTest() {
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        SP::RegisterSeasonPassWidgetComponents(engine.registry());
        // A first attempt pays 100 and a second 60. The rows can be set here, after the table was
        // built, because the table holds the shared config.
        config->section->PointsPerLevelAttemptForRegularLevels = Table({{1, 100}, {2, 60}});
        // The root carries the display component, and the two label children are found by name in
        // the test that reads the amounts. Renaming a child here makes that lookup miss.
        requests->script.bundle = engine::AssetBundle::FromAssets(
            "season-pass", {{"SeasonPassQuitConsequencesDisplay", R"({"name": "SeasonPassQuitConsequencesDisplay",
                "components": [{"class": "UIElement"}, {"class": "SeasonPassQuitConsequencesDisplay"}],
                "children": [{"name": "FromAmount", "components": [{"class": "UILabel"}]}, {"name": "ToAmount", "components": [{"class": "UILabel"}]}]})"}});
    }
    // A destructor body runs before the members are destroyed, so the fibers are stopped while the
    // objects they may use still exist.
    ~SeasonPassQuitTest() override { Fibers::FiberCtrl::TerminateAll(); }

    // A season running, its first attempt at a new level started.
    void PlayFirstAttempt() {
        auto record = RunSeason({0, 500, 1000});
        record->HasSeenIntroView = true;
        flow = world.Open(Level(60));
        attempt = world.Start(flow);
        attempt->game->movesUsed(1);
    }
    // The bundle loaded when the season started.
    void LoadBundle() { initiator = std::make_unique<SP::SeasonPassAssetsDownloadInitiator>(activation, downloader); }

    // Members are built in the order they are declared, so each may use those above it: the
    // controller takes the table, the multiplier and the world, and the plugin takes the
    // controller and the factory. Keep that order when adding one.
    engine::Engine engine;
    AttemptsWorld world;
    std::shared_ptr<SP::SeasonPassPointsPerLevelAttempt> table = std::make_shared<SP::SeasonPassPointsPerLevelAttempt>(config, nullptr);
    // The controller and the plugin hold this same object, so a value set by a test reaches both.
    std::shared_ptr<SP::SeasonPassTokensMultiplier> multiplier = std::make_shared<SP::SeasonPassTokensMultiplier>();
    std::shared_ptr<SP::SeasonPassPlayLevelController> controller = std::make_shared<SP::SeasonPassPlayLevelController>(
        SP::SeasonPassPlayLevelServices{progression, table, activation, provider, std::make_shared<SP::SeasonPassPlayLevelContext>(),
                                        std::make_shared<SP::NoClientUpdateRequired>(), multiplier, world.attempts, world.levels},
        world.flows);
    std::shared_ptr<ScriptedRequests> requests = std::make_shared<ScriptedRequests>();
    // The one scripted object fills both request roles of the downloader.
    std::shared_ptr<SP::SeasonPassAssetsDownloader> downloader = std::make_shared<SP::SeasonPassAssetsDownloader>(requests, requests);
    std::shared_ptr<SP::SeasonPassAssetFactory> factory = std::make_shared<SP::SeasonPassAssetFactory>(
        std::make_shared<SP::SeasonPassAssetModelResources>(), downloader, std::make_shared<SP::SeasonPassAssetModelAssetBundleFactory>(nullptr, downloader));
    SP::SeasonPassQuitConsequencesPlugin plugin{activation, controller, factory, multiplier};
    // Stays null until LoadBundle, which lets a test start the season and script the request's
    // outcome first. Held as a member so that it lives until the test ends.
    std::unique_ptr<SP::SeasonPassAssetsDownloadInitiator> initiator;
    std::shared_ptr<flow_fakes::HookOnlyFlow> flow;
    std::shared_ptr<PlainAttempt> attempt;
};

TEST_F(SeasonPassQuitTest, AFirstAttemptAtANewLevelHasPointsAtStake) {
    PlayFirstAttempt();
    LoadBundle();
    EXPECT_TRUE(plugin.WillShowConsequence());
    EXPECT_EQ(plugin.GetConsequenceInfoForAnalytics(), "Points to be gained currently: 100 | Points to be gained from next attempt: 60");
    multiplier->SetMultiplier(2);
    EXPECT_EQ(plugin.GetConsequenceInfoForAnalytics(), "Points to be gained currently: 100 | Points to be gained from next attempt: 60")
        << "the analytics line has the points without the multiplier";
    // The labels do apply the multiplier of 2 set above: 100 becomes 200 and 60 becomes 120.
    const auto display = plugin.CreateConsequencesDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->UIElement(), nullptr);
    const engine::Transform* root = display->UIElement()->transform();
    EXPECT_EQ(root->Find("FromAmount")->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text(), "200");
    EXPECT_EQ(root->Find("ToAmount")->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text(), "120");
}

TEST_F(SeasonPassQuitTest, ATableOfOneRowPutsNothingAtStake) {
    // With no row for a second attempt there is no next amount to set against the 100. The bundle
    // still loads here, so the refusal comes from the points and not from a missing display.
    config->section->PointsPerLevelAttemptForRegularLevels = Table({{1, 100}});
    PlayFirstAttempt();
    LoadBundle();
    EXPECT_FALSE(plugin.WillShowConsequence());
    EXPECT_EQ(plugin.GetConsequenceInfoForAnalytics(), "");
}

TEST_F(SeasonPassQuitTest, WithoutTheBundleTheSeasonShowsNothing) {
    // The load is scripted to fail from the cache. This must be set before LoadBundle creates the
    // initiator. The points are the default 100 and 60, so the bundle alone makes the difference.
    requests->cached = true;
    requests->script.error = "Error loading asset bundle from cache. corrupt";
    PlayFirstAttempt();
    LoadBundle();
    EXPECT_FALSE(plugin.WillShowConsequence());
    EXPECT_EQ(plugin.GetConsequenceInfoForAnalytics(), "");
    EXPECT_EQ(plugin.CreateConsequencesDisplay(), nullptr) << "asked anyway, it answers none instead of failing";
}

// Flattens each report into one line, so a test can compare the whole sequence at once. An
// optional field that is absent is written as a dash.
class RecordingTooltips final : public VantrelModules::Tooltips::ITooltipListener {
public:
    void TooltipShown(const VantrelModules::Tooltips::TooltipShownDTO& dto) override {
        shown.push_back(dto.FeatureType() + " id " + std::to_string(dto.RewardID()) + " of " + std::to_string(dto.RewardQuantity()) + " " +
                        dto.SubFeatureName().value_or("-") + " " + dto.FeatureInstanceID().value_or("-") + " [" + dto.RewardContext().value_or("-") + "]");
    }
    std::vector<std::string> shown;
};

TEST(SeasonPassTooltipListener, NumbersATooltipAmongItsTracksTooltips) {
    auto activation = std::make_shared<FakeActivation>();
    activation->active = true;
    auto registry = std::make_shared<FakeSpecialRewards>();
    auto tooltips = std::make_shared<RecordingTooltips>();
    SP::SeasonPassTooltipListener listener(nullptr, activation, std::make_shared<SP::SeasonPassTooltipUtility>(registry), tooltips);
    const auto twoItems = std::vector<SP::SeasonPassItemRewardData>{Reward("Coin", 10), Reward("BoosterShield", 1)};
    const auto oneItem = std::vector<SP::SeasonPassItemRewardData>{Reward("Coin", 10)};
    const SP::SeasonPassRewardsConfig a = Stage(1, oneItem, twoItems), b = Stage(2, twoItems, oneItem), c = Stage(3, oneItem, twoItems),
                                      d = Stage(4, oneItem, twoItems), stranger = Stage(9, oneItem, twoItems);
    // The expected totals count the stages whose reward on that track has two items. On the
    // premium track those are a, c and d, so c is 2 of 3 and d is 3 of 3. On the free track it is
    // b alone, 1 of 1.
    listener.SetRewards({a, b, c, d});
    // The stranger was not passed to SetRewards. It is still reported, with id 0 beside the
    // track's total of 3, which cannot be mistaken for a listed tooltip because those count from
    // 1.
    for (const auto* stage : {&c, &d, &stranger}) listener.OnTooltipShown(SP::SeasonPassRewardsCategoryEnum::Premium, ShownStage(*stage));
    listener.OnTooltipShown(SP::SeasonPassRewardsCategoryEnum::Free, ShownStage(b));
    EXPECT_EQ(tooltips->shown, (std::vector<std::string>{
                                   "season-pass id 2 of 3 Premium season-7 [Other]",
                                   "season-pass id 3 of 3 Premium season-7 [Other]",
                                   "season-pass id 0 of 3 Premium season-7 [Other]",
                                   "season-pass id 1 of 1 Free season-7 [Other]",
                               }));
}

}  // namespace
}  // namespace seasonpoints_test
