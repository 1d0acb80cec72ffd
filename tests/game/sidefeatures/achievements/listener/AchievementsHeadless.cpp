// A shipped level played through the game view and the real session, with the game's listener and
// a manager of one three-shot achievement: the third shot completes it, its notification shows,
// and the claim from its item on the list page gives its reward and takes it off the badge.
#include "tests/game/presentation/level/GameViewFixture.h"

#include "game/map/core/LevelVictoryPorts.h"
#include "game/sidefeatures/achievements/listener/AchievementsLevelSessionListener.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/sidefeatures/achievements/views/AchievementItem.h"
#include "game/sidefeatures/achievements/views/AchievementsNotificationView.h"
#include "game/sidefeatures/achievements/views/AchievementsView.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "tests/game/sidefeatures/achievements/AchievementsFakes.h"
#include "tests/support/BracketLocalization.h"
#include "tests/support/UniqueTestFolder.h"

namespace gameview::testing {
namespace {

namespace A = VantrelModules::Achievements;
namespace E = VantrelModules::GameEvents;

// Writes each item as its id, its amount and the tag, for example "Coin 30 achievements", so one
// comparison covers the reward and the source it is booked under. It finishes without waiting, so
// the claim is not held up by a presentation.
struct RecordingGifts final : VantrelModules::SagaCore::IGiftPresenter {
    Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string, std::string, bool, std::string, std::string tag) override {
        for (const game::ItemAmount& item : items) given.push_back(item.ItemId + " " + std::to_string(item.Amount) + " " + tag);
        co_return;
    }
    std::vector<std::string> given;
};

// The order of the set-up matters: the definition is read from a temporary data folder, the real
// data path is put back, and only then are the level and the list page loaded.
TEST_F(GameViewTest, ThreeShotsOfAPlayedLevelCompleteTheAchievementWhichIsThenClaimed) {
    const std::filesystem::path folder = test_support::UniqueTestFolder("achievements-headless");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Achievements");
    std::ofstream(folder / "Achievements" / "ThreeShots.json") << R"({"objective": 8, "objectiveThreshold": 3})";
    // Kept so that the shipped level and the page's template can still be found once the
    // definitions are read.
    const std::string dataPath = engine.application().dataPath;
    engine.application().dataPath = folder.string();
    core::reflection::ScopedRegistry types;
    JsonSerializer::Reset();
    // The asset types must be described before the manager is made, because making it reads the
    // JSON definitions.
    A::DescribeAchievementAssets(types.Get());
    auto bus = std::make_shared<E::GameEventManager>();
    auto notifications = std::make_shared<achievements_test::RecordingNotifications>();
    auto config = std::make_shared<achievements_test::HeldConfig>();
    config->config->Rewards.push_back({"ThreeShots", {game::ItemAmount{"Coin", 30}}});
    auto manager = std::make_shared<A::AchievementsManager>(bus, std::make_shared<A::AchievementsHelper>(notifications),
                                                            A::AchievementsManager::Services{nullptr, config});
    // The manager holds its definitions in memory by now, so the folder can go. The count checked
    // below is taken after the removal.
    engine.application().dataPath = dataPath;
    std::filesystem::remove_all(folder);
    ASSERT_EQ(manager->MetaDataCount(), 1);

    auto prefs = std::make_shared<MemoryPrefs>();
    // Installed before the session is created and shown, so the first shot is already heard. The
    // lambda holds the bus and the preferences by shared pointer, and the bus is the same one the
    // manager listens to.
    environment->services.makeAchievementsListener = [bus, prefs]() -> std::unique_ptr<IAchievementsListener> {
        return std::make_unique<A::AchievementsLevelSessionListener>(A::AchievementsListenerServices{bus, prefs, {}});
    };
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    // Firing waits until the objective dialog has been logged.
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    auto* turn = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
    ASSERT_NE(turn, nullptr);
    board::GameBoard& board = *view->Board();
    // One point serves both the aim and the shot, since an angle chosen for another muzzle would
    // not fit.
    const engine::Vector2 muzzle(0.0f, -board.GetTrimmedTop() - 1000.0f);
    const auto goal = manager->GetMetaData("ThreeShots");
    // The check stands before each shot, so it covers the counts 0, 1 and 2, all below the
    // threshold of 3. Should the level end early, the loop stops and the completion check after it
    // fails.
    for (int shot = 0; shot < 3 && session.IsPlaying(); ++shot) {
        EXPECT_FALSE(manager->IsAchievementCompleted(*goal)) << "after " << shot << " shots";
        cannon.Fire(muzzle, board::AutoAimer(session, board, *turn).ChooseAngle(muzzle));
        // The next angle is chosen from the board as it stands, so the turn must be resolved and
        // the floaters at rest first.
        FramesUntil([&] { return !session.IsTurnResolving && !turn->FloatersAreAnimating(); });
    }
    EXPECT_TRUE(manager->IsAchievementCompleted(*goal));
    EXPECT_EQ(notifications->shown, std::vector<std::string>{"ThreeShots"});
    EXPECT_EQ(manager->GetTotalUnclaimedAchievements(), 1);

    // The localization runtime is shared by the whole process, so it is set for the page and
    // cleared again at the end.
    VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    auto gifts = std::make_shared<RecordingGifts>();
    // The components have to be registered before the page is instantiated, as its template is
    // built from them.
    rewards::RegisterGameRewardsComponents(engine.registry());
    A::RegisterAchievementsComponents(engine.registry());
    auto services = std::make_shared<A::AchievementsViewServices>();
    services->manager = manager;
    services->claim.gifts = gifts;
    engine::GameObject* page = engine.Instantiate(std::string(A::AchievementsView::TemplatePath));
    ASSERT_NE(page, nullptr);
    page->GetComponent<A::AchievementsView>()->SetServices(services);
    // The items are read only after the page has had a frame with its services.
    engine.Step(kFrame);
    const std::vector<A::AchievementItem*> items = page->GetComponent<A::AchievementsView>()->Items();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items[0]->ClaimButton && items[0]->ClaimButton->activeSelf());
    items[0]->ClaimButton->GetComponent<OmbrelUI::UIButton>()->OnClick();
    // The gift is given by a coroutine, so the click alone is not enough and the claim gets a few
    // frames to run through.
    for (int frame = 0; frame < 5; ++frame) engine.Step(kFrame);
    EXPECT_EQ(gifts->given, std::vector<std::string>{"Coin 30 achievements"});
    EXPECT_EQ(manager->GetTotalUnclaimedAchievements(), 0);
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

}  // namespace
}  // namespace gameview::testing
