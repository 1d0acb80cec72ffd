// The lose-a-life quit consequence: when it applies, what its panel shows from the inventory (made
// from the shipped template), and its registration at start-up ahead of later plugins.
#include "tests/game/flow/PlayFlowFakes.h"
#include "tests/game/flow/pause/PauseFakes.h"
#include "tests/game/levels/LevelDataFakes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/headless/PlaySupport.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "core/reflection/Registry.h"
#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/flow/pause/RegisterGameFlowPauseTypes.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

namespace pause_test {
namespace {

// Checks the lose-a-life consequence from the plugin's own answers up to the builder that
// registers it. The fixture connects a plugin to a fake lives manager, an in-memory inventory and
// a lent board session, which tests change between calls to move the plugin's answers. A recording
// display stands in where only the filled-in values matter; the shipped template is loaded where
// labels and sprites do. The remaining tests cover the plugin's place in the quit controller and
// its types in the reflection registry.
class DailyQuestOn final : public board::IDailyQuest {
public:
    bool IsCurrentQuestLevel(const board::ILevelProxy&) const override { return current; }
    bool current = false;
};

// Records what the plugin fills in.
class RecordingDisplay final : public ILoseLiveConsequenceDisplay {
public:
    OmbrelUI::UIElement* UIElement() override { return nullptr; }
    Fibers::Coroutine Show() override { co_return; }
    Fibers::Coroutine Hide(bool) override { co_return; }
    void Initialize(const std::string& from, const std::string& to) override {
        before = from;
        after = to;
    }
    // Null metadata is recorded as "none", so an item without metadata shows up as a failed
    // comparison instead of a crash.
    void ChangeHeartIcons(const economy::InventoryItemMetaData* metadata) override { icon = metadata ? metadata->iconSpriteName : "none"; }
    std::string before, after, icon;
};

// Makes a new recorder for each request and keeps it in last, because the plugin returns the
// display only as an interface and the recorded texts could not be read through that.
class RecordingDisplays final : public ILoseLiveConsequenceAssetModel {
public:
    std::shared_ptr<ILoseLiveConsequenceDisplay> CreateLoseLiveConsequenceDisplay() override {
        last = std::make_shared<RecordingDisplay>();
        return last;
    }
    // Null until the plugin asks for a display; afterwards the latest one made.
    std::shared_ptr<RecordingDisplay> last;
};

class LoseLiveTest : public ::testing::Test {
protected:
    LoseLiveTest() {
        // Assigned before world.Session() on the next line, which starts the board on first use,
        // so the fake is in place when the session is made.
        world.board.dailyQuest = dailyQuest;
        // The board fixture owns the session and this pointer only lends it, hence the deleter
        // that does nothing; a normal one would destroy an object it does not own.
        current->SetCurrentLevelSession(std::shared_ptr<board::LevelSession>(&world.Session(), [](auto*) {}));
        // The two kinds of life differ in amount and in sprite name, so a panel reading the wrong
        // kind would show 3 and tournament_heart instead of 5 and life_heart.
        inventory->SetAmount(economy::kLife, 5);
        inventory->SetAmount(economy::kTournamentLife, 3);
        auto heart = std::make_shared<economy::InventoryItemMetaData>();
        heart->iconSpriteName = "life_heart";
        inventory->SetMetaData(economy::kLife, heart);
        auto tournamentHeart = std::make_shared<economy::InventoryItemMetaData>();
        tournamentHeart->iconSpriteName = "tournament_heart";
        inventory->SetMetaData(economy::kTournamentLife, tournamentHeart);
    }
    // Takes the asset model as its argument because that is the one part tests vary; lives,
    // inventory and session are the fixture's own, shared with the plugin, so later changes to
    // them reach it.
    LoseLiveConsequencePlugin Plugin(std::shared_ptr<ILoseLiveConsequenceAssetModel> assets) {
        return LoseLiveConsequencePlugin(std::move(assets), lives, inventory, current);
    }

    std::shared_ptr<DailyQuestOn> dailyQuest = std::make_shared<DailyQuestOn>();
    PauseWorld world;
    // Declared ahead of lives, which is given its address; members are destroyed in reverse order,
    // so the log outlives the fixture's hold on the lives manager.
    flow_test::Log livesLog;
    std::shared_ptr<flow_test::RecordingLivesManager> lives = std::make_shared<flow_test::RecordingLivesManager>(&livesLog);
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<CurrentLevelSession> current = std::make_shared<CurrentLevelSession>();
    std::shared_ptr<RecordingDisplays> displays = std::make_shared<RecordingDisplays>();
};

// Goes through the four combinations of the two conditions: only 0 unlimited seconds on a level
// that is not the daily quest's lets the consequence apply, and either condition alone is enough
// to stop it.
TEST_F(LoseLiveTest, AppliesUnlessLivesAreUnlimitedOrTheLevelIsTheDailyQuests) {
    struct Case {
        int unlimitedSeconds;
        bool dailyQuestLevel;
        bool applies;
    };
    for (const Case& c : {Case{0, false, true}, Case{0, true, false}, Case{600, false, false}, Case{600, true, false}}) {
        SCOPED_TRACE(std::to_string(c.unlimitedSeconds) + (c.dailyQuestLevel ? " daily quest" : " map level"));
        lives->unlimitedSeconds = c.unlimitedSeconds;
        dailyQuest->current = c.dailyQuestLevel;
        EXPECT_EQ(Plugin(displays).WillShowConsequence(), c.applies);
    }
    // The fakes still hold the last case here, 600 seconds and a daily quest level, and the
    // analytics text is expected to be empty.
    EXPECT_EQ(Plugin(displays).GetConsequenceInfoForAnalytics(), "");
}

// The panel is a preview. With 5 lives it gets "5" and "4", yet the inventory still holds 5
// afterwards and the lives manager has recorded no tag.
TEST_F(LoseLiveTest, ThePanelShowsTheLivesBeforeAndAfterWithTheHeartAndChangesNothing) {
    LoseLiveConsequencePlugin plugin = Plugin(displays);
    // This call is what fills displays->last, so the test has to stop here if it fails; the next
    // lines dereference it.
    ASSERT_NE(plugin.CreateConsequencesDisplay(), nullptr);
    EXPECT_EQ(displays->last->before, "5");
    EXPECT_EQ(displays->last->after, "4");
    EXPECT_EQ(displays->last->icon, "life_heart");
    EXPECT_EQ(inventory->GetAmount(economy::kLife), 5);
    EXPECT_TRUE(lives->tags.empty());
}

// The answer depends on the database behind the level's map. Of the four proxies only the one on
// the Tournament map counts; a map with no database added and a default proxy without a path both
// give false rather than an error.
TEST(LoseLive, TournamentLivesCountOnlyOnALevelOfTheTournamentsDatabase) {
    levels::testing::LevelDataRun run;
    run.Add(std::make_shared<levels::MapLevelDatabase>("TournamentLevelDatabase", levels::MapIdentifier("Tournament")));
    run.Add(levels::testing::MakeDatabase({levels::LevelStub()}, "Main"));
    EXPECT_TRUE(LoseLiveConsequencePlugin::IsTournamentLevel(levels::LevelProxy(levels::MapIdentifier("Tournament"), std::vector<int>{0})));
    EXPECT_FALSE(LoseLiveConsequencePlugin::IsTournamentLevel(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0})));
    EXPECT_FALSE(LoseLiveConsequencePlugin::IsTournamentLevel(levels::LevelProxy(levels::MapIdentifier("Nowhere"), std::vector<int>{0})));
    EXPECT_FALSE(LoseLiveConsequencePlugin::IsTournamentLevel(levels::LevelProxy()));
}

// Uses the real asset model, so the engine must be prepared and the component types registered
// before CreateConsequencesDisplay makes the panel from its template.
TEST_F(LoseLiveTest, TheShippedPanelTakesTheTextsAndTheIconOnEveryHeart) {
    board::PrepareHeadlessEngine(world.engine, BUBBLES_DATA_DIR);
    auto& registry = world.engine.registry();
    OmbrelUI::RegisterUIToolkitComponents(registry);
    widgets::RegisterGameWidgetsComponents(registry);
    VantrelModules::PlayLevel::RegisterQuitConsequencesComponents(registry);
    RegisterGameFlowPauseComponents(registry);

    LoseLiveConsequencePlugin plugin = Plugin(std::make_shared<LoseLiveConsequenceAssetModel>());
    const auto display = std::dynamic_pointer_cast<LoseLiveConsequenceDisplay>(plugin.CreateConsequencesDisplay());
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->UIElement(), nullptr);
    EXPECT_EQ(display->livesBeforeLabel->Text(), "5");
    EXPECT_EQ(display->livesAfterLabel->Text(), "4");
    // The count is asserted before the loop, since an empty list would let the loop pass without
    // checking a single heart.
    ASSERT_EQ(display->heartIcons.size(), 2u);
    for (const auto& heart : display->heartIcons) EXPECT_EQ(heart->SpriteName(), "life_heart");
}

TEST_F(LoseLiveTest, TheBuilderRegistersThePluginAheadOfLaterOnes) {
    auto controller = std::make_shared<VantrelModules::PlayLevel::QuitConsequencesController>();
    LoseLiveConsequenceSystemBuilder builder(lives, inventory, controller, current);
    // Build() does more than return the system: it also registers the plugin with the controller,
    // which is why that plugin is already in front when the scripted one is added below.
    ASSERT_NE(std::dynamic_pointer_cast<LoseLiveConsequenceSystem>(builder.Build()), nullptr);
    EXPECT_EQ(builder.GetSystemType(), core::reflection::TypeOf<LoseLiveConsequenceSystem>());
    ScriptedConsequence later(&world.log);
    // The scripted plugin is a local variable, so the shared pointer must not delete it.
    controller->RegisterPlugin(std::shared_ptr<VantrelModules::PlayLevel::IQuitConsequencesPlugin>(&later, [](auto*) {}));
    ASSERT_EQ(controller->plugins().size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<LoseLiveConsequencePlugin>(controller->plugins().front()), nullptr);
    EXPECT_EQ(controller->GetShownConsequenceInfoForAnalytics(), "") << "the lose-a-life plugin answers first";
    // Registration order decides while both plugins would show. With 600 seconds of unlimited
    // lives the first one declines, and the controller moves on to the second, whose text is
    // "scripted".
    lives->unlimitedSeconds = 600;
    EXPECT_EQ(controller->GetShownConsequenceInfoForAnalytics(), "scripted") << "with unlimited lives the next plugin shows";
}

// Works on a registry of its own, so it finds only what RegisterGameFlowPauseTypes adds. The
// lookup goes by full name, so a change of the registered names has to be made here too.
TEST(LoseLiveRegistration, TheBuilderIsRegisteredWithItsSystemAndItsFourServices) {
    core::reflection::Registry registry;
    RegisterGameFlowPauseTypes(registry);
    const core::reflection::TypeInfo* builder = registry.FindByFullName("VantrelModules.PuzzleCore.LevelPlaying.LoseLiveConsequenceSystemBuilder");
    ASSERT_NE(builder, nullptr);
    ASSERT_EQ(builder->constructors.size(), 1u);
    EXPECT_NE(registry.FindByFullName("VantrelModules.PuzzleCore.LevelPlaying.LoseLiveConsequenceSystem"), nullptr);
}

}  // namespace
}  // namespace pause_test
