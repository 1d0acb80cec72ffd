// The group leaderboard of a running star tournament, headless and end to end: the player joins
// and wins over the loopback game web service, the synchronisation brings the five rows of the
// group, and the leaderboard shown by its controller through the view manager pins the player's
// row, sums the group's stars and claims the two goals reached, once, into the inventory.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/tournaments/star/controllers/ViewControllerFactory.h"
#include "tests/engine/render/GoldenImage.h"
#include "tests/game/tournaments/star/views/StarTournamentViewsFakes.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace startour_screens_test {
namespace {

// Runs the composed tournament system with real view and controller factories; fakes remain at the
// edges, for presents, saving and portraits. The order of the setup matters: components are
// registered and the offer is made before Compose, and the factories come last because they take
// parts of `system`.
class StarTournamentLeaderboardHeadlessTest : public StarTournamentOverPeerTest {
public:
    StarTournamentLeaderboardHeadlessTest() {
        // The camera keeps static state that outlives a test, so it is cleared here and again in
        // the destructor; otherwise cameras of another test could take part in this one.
        OmbrelUI::UICamera::ResetStaticState();
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // The golden image is compared with a frame drawn at this size, so changing the resolution
        // means making a new image.
        engine.screen().SetResolution(560, 840);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        engine::RegisterRenderingComponents(engine.registry());
        ST::RegisterStarTournamentViews(engine.registry());
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        // Group goals at 5, 12 and 30 stars, and prizes for the first three ranks.
        manager->available["star-tournament"].clear();
        manager->Offer(kInstance, "star-tournament",
                       Table(R"({"GroupRewardsEnabled":true,"GroupRewards":[{"RequiredStars":5,"Rewards":[{"Type":"Coin","Amount":25}]},)"
                             R"({"RequiredStars":12,"Rewards":[{"Type":"Coin","Amount":50},{"Type":"Life","Amount":1}]},)"
                             R"({"RequiredStars":30,"Rewards":[{"Type":"Coin","Amount":100}]}]})"),
                       1);
        config->section->Rewards = std::vector<ST::StarTournamentConfig::Reward>{
            {1, {ItemAmount{"Coin", 500}}}, {2, {ItemAmount{"Coin", 300}}}, {3, {ItemAmount{"Coin", 100}}}};
        progression->farthestUnlocked = 12;
        // The offer, the prizes and the progression are all set by now; the lines below read from
        // `system`, so they have to stay after this call.
        Compose();
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        engine.Step();
        // The views find these through a shared current instance, not through their factory, so
        // they must be in place before a view is shown.
        ST::StarTournamentViewServices::Current().presents = presents;
        ST::StarTournamentViewServices::Current().inventory = inventory;
        // One object serves both factories below, so the views and the controllers work on the
        // same claims, and these pay into the inventory the test reads.
        groupRewards = std::make_shared<ST::ClaimingGroupRewards>(system->groupRewards, inventory, save);
        viewFactory = std::make_shared<ST::ViewFactory>(system->templateAssetFactory, system->rewards, groupRewards, progression, portraits);
        controllers = std::make_shared<ST::ViewControllerFactory>(system->activation, viewFactory, groupRewards, save);
    }
    ~StarTournamentLeaderboardHeadlessTest() override {
        // Undoes static registrations so that the next test in the process starts clean.
        OmbrelUI::UIViewTypeNames::Reset();
        OmbrelUI::UICamera::ResetStaticState();
    }
    void Synchronize() {
        int done = 0;
        // Subscribed before the call, so an end reported during Synchronize itself is not missed.
        // The subscription is held in a local variable for as long as the frames are stepped.
        auto subscription = system->synchronizer->SynchronizationDone().Subscribe([&] { ++done; });
        system->synchronizer->Synchronize(true);
        FramesUntil([&] { return done > 0; });
    }
    // Shares the pointer without owning it: the empty first argument means that no count is kept
    // and nothing is deleted when the last copy goes. The manager therefore has to outlive every
    // presenter handed out.
    std::shared_ptr<OmbrelUI::IViewPresenter> Presenter() { return std::shared_ptr<OmbrelUI::IViewPresenter>(std::shared_ptr<void>(), viewManager); }
    void Frames(int count) {
        // A fixed step of a sixtieth of a second makes the animations advance equally on every
        // run, which the golden image relies on.
        for (int i = 0; i < count; ++i) engine.Step(1.0f / 60.0f);
    }

    OmbrelUI::UIViewManager* viewManager = nullptr;
    std::shared_ptr<RecordingPresents> presents = std::make_shared<RecordingPresents>();
    std::shared_ptr<CountingSave> save = std::make_shared<CountingSave>();
    std::shared_ptr<SeededPortraits> portraits = std::make_shared<SeededPortraits>();
    std::shared_ptr<ST::ClaimingGroupRewards> groupRewards;
    std::shared_ptr<ST::ViewFactory> viewFactory;
    std::shared_ptr<ST::ViewControllerFactory> controllers;
};

TEST_F(StarTournamentLeaderboardHeadlessTest, TheGroupLeaderboardOverTheServicesRowsPinsThePlayerAndClaimsTheReachedGoalsOnce) {
    ChangeToMainMap();
    ASSERT_TRUE(system->activation->HasActiveFeature());
    Win(4, 3);
    Synchronize();
    ASSERT_EQ(system->results->GetParticipants().size(), 5u);
    ASSERT_EQ(system->results->GetRankForCurrentPlayer(), 3);

    // The factory returns an interface; the concrete type is needed to reach the view that the
    // controller has shown.
    auto controller = std::dynamic_pointer_cast<ST::LeaderboardViewController>(controllers->CreateLeaderboardViewController(Presenter()));
    controller->ShowView(system->results);
    auto* view = dynamic_cast<ST::StarTournamentLeaderboardView*>(controller->View());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->groupRewardsWidget.Get(), nullptr) << "the group variant";
    for (int i = 0; i < 2000 && view->groupRewardsWidget->DisplayRunning(); ++i) Frames(1);
    // Lets whatever is still moving after the goals' display come to rest before the frame is
    // drawn.
    Frames(30);

    // 19 stars pass the goals at 5 and 12 but not the one at 30, hence two claims and two presents
    // below.
    EXPECT_EQ(system->groupRewards->GroupStars(), 19);
    ASSERT_NE(view->PlayerItem(), nullptr);
    EXPECT_EQ(view->PlayerItem()->positionLabel->Text(), "3");
    EXPECT_EQ(view->PlayerItem()->levelLabel->Text(), "[Level 11]");
    EXPECT_TRUE(view->PlayerItem()->itemButton->enabled()) << "the player's row takes the tap";
    EXPECT_EQ(view->itemList->ScrollRoot()->childCount(), 5);
    EXPECT_EQ(system->activation->GetInstanceCustomData()->GroupRewardsClaimed, 2);
    // 25 from the first goal and 50 from the second; the rank prizes of 500, 300 and 100 are not
    // paid while the tournament runs.
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 75);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Life")), 1);
    EXPECT_EQ(presents->shown.size(), 2u);
    // Two full thirds, then (19 - 12) / (30 - 12) = 7/18 of the last one, about 0.796 in all.
    EXPECT_NEAR(view->groupRewardsWidget->progressBar->Fill(), 2.0f / 3.0f + (7.0f / 18.0f) / 3.0f, 1e-4);
    EXPECT_TRUE(golden::MatchesGolden(*engine::SoftwareRasterizer::DrawFrame(engine), "game/tournaments/star-tournament-group-leaderboard.png"));

    // A second showing over the same results claims nothing again.
    controller->CloseView();
    // Shows a new view over unchanged results. The claimed count lives in the instance's custom
    // data and not in the view, so closing the first one does not make the goals payable again.
    controller->ShowView(system->results);
    auto* again = dynamic_cast<ST::StarTournamentLeaderboardView*>(controller->View());
    ASSERT_NE(again, nullptr);
    // Waits for the second display to end, since a repeated claim would only turn up while it
    // runs.
    for (int i = 0; i < 2000 && again->groupRewardsWidget->DisplayRunning(); ++i) Frames(1);
    EXPECT_EQ(system->activation->GetInstanceCustomData()->GroupRewardsClaimed, 2);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 75);
    EXPECT_EQ(presents->shown.size(), 2u);
}

}  // namespace
}  // namespace startour_screens_test
