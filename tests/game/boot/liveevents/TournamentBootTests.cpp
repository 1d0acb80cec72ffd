// The ranked tournament as the boot composes it: its three results in the repository after the
// saga core, the shipped tournament map found and handed the cloud, the ports of the events view,
// the main map's button, the widgets and the screens filled, a ticket panel made anywhere showing
// its amounts, and the tournament map pushed over the main map.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/TemplateAssets.h"
#include "game/boot/Boot.h"
#include "game/boot/liveevents/TournamentAdapters.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/menus/MenuServices.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/map/flows/TournamentFlows.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "game/tournaments/tickets/TicketViews.h"
#include "game/tournaments/views/select/TournamentGameExtensions.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "game/tournaments/views/select/TournamentSelectViews.h"
#include "services/economy/ports/IInventoryManager.h"
#include "tests/game/boot/BootGameRun.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "engine/rendering/Camera.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"

namespace {

namespace T = VantrelModules::Tournament;
using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;
using VantrelModules::Foundation::ManagerRepository;

// Presses and lifts the pointer on `target` as a finger would, through the camera that shows its
// layer, once no view is moving; false when no camera shows it.
bool TapWithPointer(GameRun& run, OmbrelUI::UIViewManager& views, engine::GameObject& target) {
    for (int frame = 0; frame < 600 && views.AnyViewsAnimating(); ++frame) run.Frames(1);
    OmbrelUI::UICamera* camera = views.FindCameraFromObjectLayer(target.layer());
    engine::Camera* lens = camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (!lens) return false;
    run.engine.input().SetMousePosition(lens->WorldToScreenPoint(target.transform()->position()));
    run.Frames(1);
    run.engine.input().PressMouseButton(0);
    run.Frames(1);
    run.engine.input().ReleaseMouseButton(0);
    run.Frames(1);
    return true;
}

menus::MessageBoxView* ShownMessageBox(OmbrelUI::UIViewManager& views) {
    auto* box = dynamic_cast<menus::MessageBoxView*>(views.FindView(std::type_index(typeid(menus::MessageBoxView))));
    return box && !box->IsClosing() ? box : nullptr;
}

// The message box once it shows (a closing one does not count), or null.
menus::MessageBoxView* WaitForMessageBox(GameRun& run, OmbrelUI::UIViewManager& views) {
    // The box answers a request's failure, which comes from the transport's thread.
    run.FramesUntil([&views] { return ShownMessageBox(views) != nullptr; });
    return ShownMessageBox(views);
}

// True once the box shown has closed (a pooled box may show again right after).
bool MessageBoxCloses(GameRun& run, OmbrelUI::UIViewManager& views) {
    for (int frame = 0; frame < 600; ++frame) {
        if (!ShownMessageBox(views)) return true;
        run.Frames(1);
    }
    return false;
}

class TournamentBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        boot = run.Open();
        run.Frames(3);
        ASSERT_EQ(run.FirstException(), "");
        ASSERT_NE(boot, nullptr);
    }
    std::size_t NoteAt(const std::string& text) const {
        const auto& report = boot->Report();
        return static_cast<std::size_t>(std::find(report.begin(), report.end(), text) - report.begin());
    }
    TempFolder prefs{"tournament"};
    GameRun run{prefs.path};
    Fablewick::Boot* boot = nullptr;
};

TEST_F(TournamentBootTest, TheModuleIsRegisteredAfterTheSagaCoreOverTheShippedMapAndFillsItsPorts) {
    const auto tournament = ManagerRepository::TryGet<T::ITournament>();
    const auto cloud = ManagerRepository::TryGet<T::ITournamentCloud>();
    const auto controllers = ManagerRepository::TryGet<T::ITournamentControllerFactory>();
    ASSERT_NE(tournament, nullptr);
    ASSERT_NE(controllers, nullptr);
    EXPECT_EQ(cloud, tournament->Cloud());
    const std::size_t saga = NoteAt("registration step 2: the flow factory, with the main map flow factory");
    const std::size_t registered = NoteAt("registration step 2: the tournament, its cloud and its controller factory");
    ASSERT_LT(registered, boot->Report().size());
    EXPECT_LT(saga, registered);
    EXPECT_NE(Composed<T::ITournamentUIProvider>(*boot), nullptr) << "the client builder at position 120";

    // The shipped map: its six-level database, handed the cloud, and its settings and dot layout.
    const auto database = tournament->GetLevelDatabase();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->NumberOfAvailableLevels(), 6);
    EXPECT_TRUE(tournament->GetLevelFromDotId(5).IsValid());
    auto mapStreamers = Composed<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection>(*boot);
    ASSERT_NE(mapStreamers, nullptr);
    const levels::MapIdentifier map("Tournament");
    const auto settings = mapStreamers->GetMapSettingsFromMapIdentifier(map);
    ASSERT_NE(settings, nullptr);
    const auto setup = mapStreamers->GetMapViewSetupFromMapIdentifier(map);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->dotPositions.size(), 6u);
    EXPECT_NE(mapStreamers->GetMapRuntimeRoot(map), nullptr);
    EXPECT_NE(engine::LoadTemplateAsset("Map/TournamentMapSagaView"), nullptr);
    EXPECT_NE(engine::LoadTemplateAsset("Map/TournamentDot"), nullptr);

    // The ports the lower screens declared.
    EXPECT_NE(menus::MenuServices::Current().tournament, nullptr);
    EXPECT_NE(menus::MenuServices::Current().tournamentCloud, nullptr);
    EXPECT_NE(menus::MenuServices::Current().tournamentControllers, nullptr);
    ASSERT_NE(widgets::WidgetServices::Current().tournament, nullptr);
    const auto inventory = Composed<economy::IInventoryManager>(*boot);
    inventory->Add(economy::kTournamentLife, 2, "test");
    EXPECT_EQ(widgets::WidgetServices::Current().tournament->Lives(), tournament->Lives());
    const auto buttons = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->tournament, nullptr);
    EXPECT_EQ(buttons->tournament->IsRankUnlocked(VantrelModules::SagaCore::TournamentRank::Bronze),
              tournament->IsTournamentRankUnlocked(T::TournamentRank::Bronze));
    EXPECT_FALSE(buttons->tournament->HasJoinedTournamentEnded());
    EXPECT_EQ(Fablewick::Tournament::TournamentScreenServices::Current().tournament, tournament);
    EXPECT_NE(Fablewick::Tournament::TournamentScreenServices::Current().setup, nullptr);
    // The rows show the players' portraits, not the template's picture.
    EXPECT_NE(Fablewick::Tournament::TournamentScreenServices::Current().userImages, nullptr);

    // The season pass knows the tournament map's instances by the cloud's tournament id (none yet).
    const auto seasonMaps = Composed<VantrelModules::SeasonPass::IMapEntityDataProviderRegistry>(*boot);
    ASSERT_NE(seasonMaps, nullptr);
    VantrelModules::SeasonPass::LevelFacts level;
    level.mapType = "Tournament";
    EXPECT_EQ(seasonMaps->GetMapEntity(level), (VantrelModules::SeasonPass::MapEntity{"Tournament", "-1"}));
}

TEST_F(TournamentBootTest, ATicketPanelMadeAnywhereShowsTheTicketsWithoutSetUp) {
    const auto inventory = Composed<economy::IInventoryManager>(*boot);
    inventory->Add(economy::InventoryItem("TicketBronze"), 3, "test");
    inventory->Add(economy::InventoryItem("TicketGold"), 1, "test");
    engine::GameObject* made = engine::Clone(*engine::LoadTemplateAsset("Tournament/TicketPanel"));
    ASSERT_NE(made, nullptr);
    run.Frames(1);
    auto* panel = made->GetComponent<Fablewick::Tournament::TicketPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->bronze.amount.Get(), nullptr);
    EXPECT_EQ(panel->bronze.amount->Text(), "3");
    if (panel->gold.amount) {
        EXPECT_EQ(panel->gold.amount->Text(), "1");
    }
    EXPECT_TRUE(panel->ForcedAmounts());
}

// The run's service cannot be reached: the refresh on entering asks; a finger's tap on "Try again"
// asks the service again (and the box comes back), and one on "Quit" leaves the map with the
// tickets and the score still to submit kept. The taps go through the pointer, as a player's: the
// main map's buttons view, gone with a selection still animating, once kept input off for good.
TEST(TournamentMapBootTest, TheMapComesWithItsOverlayOnTournamentLivesAndQuittingTheDataErrorLeavesItKeepingWhatIsStored) {
    TempFolder prefs{"tournament-map"};
    GameRun run{prefs.path};
    Fablewick::Boot* boot = boot_test::OpenOnTheMap(run);
    ASSERT_NE(boot, nullptr);
    const auto controllers = ManagerRepository::TryGet<T::ITournamentControllerFactory>();
    const auto tournament = ManagerRepository::TryGet<T::ITournament>();
    ASSERT_NE(controllers, nullptr);
    Composed<economy::IInventoryManager>(*boot)->Add(economy::InventoryItem("TicketBronze"), 3, "test");
    Vantrel::LocalScore won;
    won.Leaderboard = 2;
    won.Score = 1234;
    tournament->SetPersistedUnsubmittedScore(won);
    const auto flow = controllers->CreateAndPushMapFlow();
    ASSERT_NE(flow, nullptr);
    const auto fullScreen = Composed<screens::IFullScreenManager>(*boot);
    for (int frame = 0; frame < 600 && fullScreen->Top() != flow; ++frame) run.Frames(1);
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_EQ(fullScreen->Top(), flow) << "the tournament map holds the screen";
    OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
    ASSERT_NE(views, nullptr);
    T::TournamentViewButtons* overlay = nullptr;
    for (int frame = 0; frame < 600 && !overlay; ++frame) {
        run.Frames(1);
        overlay = dynamic_cast<T::TournamentViewButtons*>(views->FindView(std::type_index(typeid(T::TournamentViewButtons))));
    }
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_NE(overlay, nullptr);
    auto* extension = overlay->GetComponent<Fablewick::Tournament::TournamentMapButtonsExtension>();
    ASSERT_NE(extension, nullptr) << "the game's extension beside the overlay";
    ASSERT_NE(extension->LivesOverlay(), nullptr);
    EXPECT_EQ(extension->LivesOverlay()->HeartSpriteName(), widgets::LivesOverlay::kTournamentHeartSprite);

    menus::MessageBoxView* box = WaitForMessageBox(run, *views);
    ASSERT_NE(box, nullptr) << "the refresh's failure asks";
    ASSERT_NE(box->message.Get(), nullptr);
    EXPECT_NE(box->message->Text().find("Could not get tournament data. Try again or come back later"), std::string::npos);
    ASSERT_NE(box->button0.Get(), nullptr);
    ASSERT_NE(box->button1.Get(), nullptr);
    EXPECT_EQ(box->button0->Title(), "Try again");
    EXPECT_EQ(box->button1->Title(), "Quit");
    // A fade may hold input for a moment; nothing may hold it for good.
    for (int frame = 0; frame < 600 && OmbrelUI::UICamera::InputDisabled(); ++frame) run.Frames(1);
    ASSERT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "input is given back while the box waits";

    ASSERT_TRUE(TapWithPointer(run, *views, *box->button0->gameObject()));
    ASSERT_TRUE(MessageBoxCloses(run, *views)) << "the tap on Try again reached the box";
    menus::MessageBoxView* again = WaitForMessageBox(run, *views);
    ASSERT_NE(again, nullptr) << "Try again asks the failing service again";
    EXPECT_EQ(fullScreen->Top(), flow) << "trying again stays on the tournament map";

    ASSERT_TRUE(TapWithPointer(run, *views, *again->button1->gameObject()));
    ASSERT_TRUE(MessageBoxCloses(run, *views)) << "the tap on Quit reached the box";
    const auto flowStack = Composed<screens::IFlowStack>(*boot);
    for (int frame = 0; frame < 600 && (fullScreen->Top() == flow || flowStack->Top() == flow); ++frame) run.Frames(1);
    ASSERT_EQ(run.FirstException(), "");
    EXPECT_NE(fullScreen->Top(), flow) << "Quit leaves the tournament map";
    EXPECT_NE(flowStack->Top(), flow);
    EXPECT_EQ(tournament->BronzeTickets(), 3);
    ASSERT_TRUE(tournament->PersistedUnsubmittedScore());
    EXPECT_EQ(tournament->PersistedUnsubmittedScore()->Score, 1234);
}

// A player past the Bronze level comes to the main map: its popups show the tournament's unlock
// view, which gives the 3 free Bronze tickets and sets the "tu" flag before it shows, and its
// Continue opens the tournament map. A later visit shows it no more.
TEST(TournamentMapBootTest, ThePlayerPastTheBronzeLevelSeesTheUnlockViewAmongTheMapsPopupsOnceAndLandsOnTheTournamentMap) {
    TempFolder prefs{"tournament-unlock"};
    GameRun run{prefs.path};
    Fablewick::Boot* boot = boot_test::OpenOnTheMap(run, [](Fablewick::Boot& composed) {
        // Levels 1 to 3 played: the Bronze rank's level 3 is reached.
        Composed<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(composed)->Developer_CompleteLevels(2, 3, false);
    });
    ASSERT_NE(boot, nullptr) << run.FirstException();
    const auto tournament = ManagerRepository::TryGet<T::ITournament>();
    ASSERT_NE(tournament, nullptr);
    ASSERT_TRUE(tournament->IsTournamentRankUnlocked(T::TournamentRank::Bronze));
    OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
    ASSERT_NE(views, nullptr);
    T::TournamentUnlockedView* unlocked = nullptr;
    for (int frame = 0; frame < 3000 && !unlocked; ++frame) {
        run.Frames(1);
        unlocked = dynamic_cast<T::TournamentUnlockedView*>(views->FindView(std::type_index(typeid(T::TournamentUnlockedView))));
    }
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_NE(unlocked, nullptr) << "the map's popups show the unlock view";
    EXPECT_EQ(tournament->BronzeTickets(), 3);
    EXPECT_TRUE(tournament->GetPersistedTournamentUnlocked());
    const auto flowStack = Composed<screens::IFlowStack>(*boot);
    EXPECT_EQ(std::dynamic_pointer_cast<T::TournamentMapFlow>(flowStack->Top()), nullptr) << "the map opens only after Continue";

    run.Frames(10);
    unlocked->ContinueClicked();
    std::shared_ptr<T::TournamentMapFlow> map;
    for (int frame = 0; frame < 600 && !map; ++frame) {
        run.Frames(1);
        map = std::dynamic_pointer_cast<T::TournamentMapFlow>(flowStack->Top());
    }
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_NE(map, nullptr) << "Continue lands on the tournament map";
    EXPECT_EQ(tournament->BronzeTickets(), 3) << "the tickets come once";

    // The unlock popup is the manager's: a second one of its class is refused. And it is once per
    // player: tried again it adds nothing.
    const auto controllers = ManagerRepository::TryGet<T::ITournamentControllerFactory>();
    auto second = std::make_shared<T::TournamentPopup>(tournament, controllers);
    EXPECT_THROW(placements::MapPopupManager::Instance()->RegisterPopupObject(second), std::logic_error);
    placements::PopupFlow again(nullptr);
    second->TryShowPopup(3, again);
    EXPECT_TRUE(again.GetPopups().empty());
}

}  // namespace
