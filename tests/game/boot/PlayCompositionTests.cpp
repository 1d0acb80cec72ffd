// The play of a level as the boot composes it, with nothing lent by the program: the play-flow
// factory, the session factory and holder, the game view's environment, the stand-ins in the
// places of the modules still to come, and the inventory kept across runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "core/game/LivesConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "game/boot/Boot.h"
#include "game/boot/ComposerList.h"
#include "game/accounts/screens/UnsupportedAccountLogout.h"
#include "game/boot/devtools/views/DeveloperToolsPorts.h"
#include "game/boot/economy/ShopAdapters.h"
#include "game/boot/liveevents/EndlessChallengeAdapters.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILivesManager.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/flow/start/BoosterUnlockedPopup.h"
#include "game/inventory/timed/UnlimitedItems.h"
#include "game/presentation/boss/BossLevelSetup.h"
#include "game/presentation/level/beehive/BeehiveVisuals.h"
#include "game/presentation/level/boosters/PaintbrushPainter.h"
#include "game/presentation/level/boosters/PindleJarView.h"
#include "game/presentation/level/boosters/RainbowPresenter.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/hud/GameHud.h"
#include "game/presentation/level/hud/PowerArea.h"
#include "game/presentation/level/screen/ShieldVisuals.h"
#include "game/presentation/level/screen/SkyBackground.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/progression/quit/QuitConsequencesController.h"
#include "game/screens/rewards/RewardServices.h"
#include "platform/SignIn.h"
#include "game/seasonpass/client/SeasonPassAnimations.h"
#include "game/seasonpass/client/SeasonPassAttachments.h"
#include "game/seasonpass/points/SeasonPassQuit.h"
#include "game/seasonpass/system/SeasonPassSystemBuilder.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/lives/LivesManager.h"
#include "game/store/shop/ShopManager.h"
#include "game/store/shop/ShopSystemHelper.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/web/request/setup/TargetingParameters.h"
#include "tests/game/boot/BootGameRun.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using boot_test::GameRun;
using boot_test::TempFolder;
using Fablewick::Boot;

using boot_test::Composed;

// A run whose level play is the boot's own: the program lends no session factory or holder.
class PlayCompositionTest : public ::testing::Test {
protected:
    Boot* Start(GameRun& run) {
        run.lent.levelSessionFactory = nullptr;
        run.lent.levelSessionSetter = nullptr;
        Boot* boot = run.Open();
        run.Frames(3);
        EXPECT_EQ(run.FirstException(), "");
        return boot;
    }
    TempFolder prefs{"play"};
};

TEST_F(PlayCompositionTest, AMainLevelPlaysOnTheComposedFactoriesAndTheGameViewsEnvironment) {
    GameRun run(prefs.path);
    Boot* boot = Start(run);
    ASSERT_NE(boot, nullptr);

    auto events = Composed<LevelPlaying::IPlayFlowEvents>(*boot);
    auto current = Composed<LevelPlaying::ILevelSessionGetter>(*boot);
    std::vector<std::shared_ptr<LevelPlaying::ICorePlayFlow>> created;
    engine::Subscription heard = events->PlayFlowCreated().Subscribe([&](const std::shared_ptr<LevelPlaying::ICorePlayFlow>& flow) {
        created.push_back(flow);
    });

    // The flow's game, as the composed play-level factory makes it for the flow's level.
    const boot_test::ShownLevel level = boot_test::ShowLevel(run, *boot, levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0}));
    ASSERT_NE(level.flow, nullptr);
    ASSERT_EQ(created.size(), 1u) << "the composed events hear the composed factory's flows";
    EXPECT_EQ(created.front(), level.flow);
    ASSERT_NE(level.game, nullptr);
    ASSERT_EQ(run.FirstException(), "");
    const std::shared_ptr<LevelPlaying::PlayLevelImplementation>& game = level.game;
    std::shared_ptr<board::LevelSession> session = game->Session();
    ASSERT_NE(session, nullptr) << "made by the composed session factory";
    EXPECT_EQ(current->GetCurrentLevelSession(), session) << "and held by the composed holder";
    EXPECT_TRUE(session->Level().IsMainLevel());
    EXPECT_EQ(session->Level().Index(), 0);

    const std::shared_ptr<gameview::GameView::Environment> environment = gameview::GameView::CurrentEnvironment();
    ASSERT_NE(environment, nullptr);
    EXPECT_NE(environment->services.pieceDatabase, nullptr);
    EXPECT_NE(environment->services.boosters, nullptr);
    EXPECT_NE(environment->parts.dialogs, nullptr);
    EXPECT_TRUE(static_cast<bool>(environment->makeBoss));
    EXPECT_EQ(environment->cannon, nullptr) << "the view's template aims";
    LevelPlaying::ManagedGameView* shown = level.shown;
    ASSERT_NE(shown, nullptr) << "shown through the view manager";
    ASSERT_NE(shown->View(), nullptr);
    // The level screen's own HUD and power cats, not the do-nothing parts: the moves shown are the
    // session's balls left.
    auto* hud = dynamic_cast<hud::GameHud*>(environment->parts.hud.get());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->Session(), session.get());
    EXPECT_NE(dynamic_cast<hud::PowerArea*>(environment->parts.powerArea.get()), nullptr);
    EXPECT_NE(dynamic_cast<hud::BoosterBar*>(environment->parts.boosterBar.get()), nullptr);
    engine::Transform* moves = shown->View()->transform()->Find("Hud/Moves");
    ASSERT_NE(moves, nullptr);
    const auto* movesLabel = moves->gameObject()->GetComponent<OmbrelUI::UILabel>();
    ASSERT_NE(movesLabel, nullptr);
    ASSERT_NE(session->BallQueue(), nullptr);
    EXPECT_EQ(movesLabel->Text(), std::to_string(session->BallQueue()->BallsLeft()));
    // The sky's layers are the shown view's background, and the umbrella waits hidden for a shield.
    auto* sky = dynamic_cast<levelscreen::SkyBackground*>(environment->parts.sky.get());
    ASSERT_NE(sky, nullptr);
    ASSERT_FALSE(sky->layers.empty());
    EXPECT_TRUE(sky->layers.front().transform->IsChildOf(shown->View()->transform()->Find("Background")));
    auto* shield = dynamic_cast<levelscreen::ShieldVisuals*>(environment->parts.shield.get());
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->umbrella.Get(), shown->View()->transform()->Find("Shield")->gameObject());
    EXPECT_FALSE(shield->umbrella->activeSelf());
    // The boosters' pictures: the painter and the jar are the shown view's, waiting hidden, and the
    // rainbow's look is the one the rainbow shots of this level use, with the power visuals' flash.
    gameview::GameView* view = shown->View();
    auto* painter = dynamic_cast<levelboosters::PaintbrushPainter*>(environment->parts.paintbrush.get());
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(view->PaintbrushView(), painter);
    ASSERT_NE(painter->painter.Get(), nullptr);
    EXPECT_TRUE(painter->painter->IsChildOf(view->transform()->Find("Paintbrush")));
    EXPECT_FALSE(painter->painter->gameObject()->activeSelf());
    auto* jar = dynamic_cast<levelboosters::PindleJarView*>(environment->parts.pindleJar.get());
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(view->PindleJarView(), jar);
    ASSERT_NE(jar->jarTransform.Get(), nullptr);
    EXPECT_TRUE(jar->jarTransform->IsChildOf(view->transform()->Find("PindleJar")));
    ASSERT_NE(dynamic_cast<levelboosters::RainbowPresenter*>(environment->parts.rainbow.get()), nullptr);
    EXPECT_EQ(powers::RainbowEffectOnPieces::Presenter(), environment->parts.rainbow);
    EXPECT_GT(environment->parts.rainbow->FlashCurve().length(), 0);
    // The hive's pictures draw on the shown view's hive beside the cannon.
    auto* hive = dynamic_cast<beehiveview::BeehiveVisuals*>(environment->parts.beehive.get());
    ASSERT_NE(hive, nullptr);
    ASSERT_NE(shown->View()->transform()->Find("Cannon/Beehive"), nullptr);
    EXPECT_EQ(hive->View()->Hive(), shown->View()->transform()->Find("Cannon/Beehive")->gameObject());
    // An endless level's checkpoints pay into the run's inventory and show the setup's lines; a
    // main level is outside the endless challenge's database.
    auto* endless = dynamic_cast<Fablewick::Economy::GameViewEndlessChallenge*>(environment->services.endless.get());
    ASSERT_NE(endless, nullptr);
    EXPECT_NE(endless->Inventory(), nullptr);
    EXPECT_EQ(endless->CheckpointTemplate(), "EndlessChallenge/EndlessCheckpoint");
    EXPECT_FALSE(endless->InEndlessChallengeDatabase(session->Level()));

    game->DestroyViews();
    run.Frames(1);
    EXPECT_EQ(run.FirstException(), "");
}

// The main map's boss level on the composed game: the view's boss is the level screen's, with
// the shipped figure and its presentation, and its stage introductions reach the run's game-event
// bus (which the tutorial's boss steps wait on).
TEST_F(PlayCompositionTest, ABossLevelGetsItsPresentationAndItsStagesReachTheComposedGameEvents) {
    GameRun run(prefs.path);
    Boot* boot = Start(run);
    ASSERT_NE(boot, nullptr);
    auto bus = Composed<board::GameEventBus>(*boot);
    ASSERT_NE(bus, nullptr);
    int stages = 0;
    auto heard = bus->Subscribe([&](const VantrelModules::GameEvents::GameEvent& e) {
        stages += e.type == board::GameEventType::BossNewStage ? 1 : 0;
    });

    const boot_test::ShownLevel level = boot_test::ShowLevel(run, *boot, levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{11}));
    ASSERT_NE(level.game, nullptr);
    ASSERT_EQ(run.FirstException(), "");
    const std::shared_ptr<LevelPlaying::PlayLevelImplementation>& game = level.game;
    ASSERT_NE(game->Session(), nullptr);
    ASSERT_EQ(levels::KindOf(game->Session()->LevelAssetOfSession()), levels::LevelKind::Boss);
    LevelPlaying::ManagedGameView* shown = level.shown;
    ASSERT_TRUE(shown && shown->View());
    auto* boss = dynamic_cast<bosspresentation::BossLevelOnScreen*>(shown->View()->Boss());
    ASSERT_NE(boss, nullptr) << "the composed boss factory's";
    ASSERT_NE(boss->Screen().Figure(), nullptr);
    EXPECT_EQ(boss->Character()->Visuals(), boss->Screen().Figure());
    EXPECT_NE(boss->Screen().Presentation(), nullptr);

    for (int frame = 0; frame < 60 * 30 && stages == 0; ++frame) run.Frames(1);
    EXPECT_EQ(stages, 1) << "the first stage's introduction";
    EXPECT_EQ(run.FirstException(), "");
    game->DestroyViews();
    run.Frames(1);
    EXPECT_EQ(run.FirstException(), "");
}

// Every position of the list is its module's own; the platform's sign-in stand-in alone is
// composed beside it, and only where it names a player, with the account modules to replace it.
TEST_F(PlayCompositionTest, OnlyTheSignInOfANamedPlayerIsAStandIn) {
    for (const bool named : {false, true}) {
        TempFolder folder{named ? "play-named" : "play-nobody"};
        GameRun run(folder.path);
        platform::SignIn::Configure(named ? platform::SignedInUser{"player-7", "secret-7"} : platform::SignedInUser{});
        Boot* boot = Start(run);
        ASSERT_NE(boot, nullptr);
        const auto order = boot->BuildOrder();
        EXPECT_NE(std::find(order.begin(), order.end(),
                            core::reflection::TypeOf<Fablewick::ExternalAccountsSynchronization::ExternalAccountsSynchronizationClientSystemComposer>()),
                  order.end())
            << "position 21, named: " << named;
        const std::vector<Fablewick::StandInComposed> standIns = Fablewick::StandInsComposed(order);
        if (!named) {
            EXPECT_TRUE(standIns.empty()) << (standIns.empty() ? "" : standIns.front().name);
            continue;
        }
        ASSERT_EQ(standIns.size(), 1u);
        EXPECT_EQ(standIns[0].position, 21);
        EXPECT_EQ(standIns[0].name, "StandInExternalSignInSystemBuilder");
        EXPECT_FALSE(standIns[0].does.empty());
        EXPECT_EQ(standIns[0].replacedBy, Fablewick::kAccountModules);
    }
}

// The season pass is composed: the feature manager knows the "season-pass" handler, the
// composition offers the five interfaces of the season pass and nothing more of it (beside the
// game's animations and attachments, composed before it, which it takes), the end-of-level
// views read the points through the composed controller (no season runs), the placements hold its
// four runnables and the quit consequences its one plugin.
TEST_F(PlayCompositionTest, TheSeasonPassOffersItsFiveInterfacesAndLendsTheEndLevelViewsItsPoints) {
    namespace SP = VantrelModules::SeasonPass;
    GameRun run(prefs.path);
    Boot* boot = Start(run);
    ASSERT_NE(boot, nullptr);
    std::set<std::string> offered;
    for (const auto& [type, value] : *boot->BuildResults())
        if (type->nameSpace == "VantrelModules.SeasonPass") offered.insert(type->name);
    // Beside the five, the four the game's animations and attachments builders offer the season pass.
    EXPECT_EQ(offered, (std::set<std::string>{"ISeasonPassActivation", "ISeasonPassPlayLevelController", "ISeasonPassPlayLevelContext",
                                              "IMapEntityDataProviderRegistry", "IMapEntityExcludedMapTypesRegistry",
                                              "ISeasonPassRewardsAnimator", "ISeasonPassRewardsAnimationFlowFactory", "ISeasonPassAttachments",
                                              "ISeasonPassAttachmentsAnimator"}));
    const auto& order = boot->BuildOrder();
    const auto at = [&order](const core::reflection::TypeInfo* type) { return std::find(order.begin(), order.end(), type) - order.begin(); };
    const auto seasonPassAt = at(core::reflection::TypeOf<SP::SeasonPassSystemBuilder>());
    ASSERT_LT(seasonPassAt, static_cast<std::ptrdiff_t>(order.size()));
    EXPECT_LT(at(core::reflection::TypeOf<Fablewick::SeasonPass::SeasonPassAnimationsSystemBuilder>()), seasonPassAt);
    EXPECT_LT(at(core::reflection::TypeOf<Fablewick::SeasonPass::SeasonPassAttachmentsSystemBuilder>()), seasonPassAt);
    const auto manager = Composed<VantrelModules::FeatureManager::IFeatureManager>(*boot);
    ASSERT_NE(manager, nullptr);
    const auto& handlers = manager->GetAllFeatureHandlers();
    EXPECT_EQ(std::count_if(handlers.begin(), handlers.end(), [](const auto& handler) { return handler && handler->FeatureType() == "season-pass"; }), 1);

    const auto& seasonPass = leveldialogs::EndLevelServices::Current().seasonPass;
    ASSERT_NE(seasonPass, nullptr);
    EXPECT_FALSE(seasonPass->IsActive());
    EXPECT_EQ(seasonPass->PointsForCurrentAttempt(), 0);
    EXPECT_FALSE(seasonPass->WillWorsePointsBeObtained());
    const auto activation = Composed<SP::ISeasonPassActivation>(*boot);
    ASSERT_NE(activation, nullptr);
    EXPECT_FALSE(activation->HasActiveFeature());

    // Its runnables are registered, where the shipped placements list them.
    const auto placements = Composed<placements::IPlacementRunnableRegistry>(*boot);
    ASSERT_NE(placements, nullptr);
    std::vector<std::string> ids;
    for (const auto& runnable : placements->GetRunnables(placements::PlacementIdentifier::PostAnimateAvatar, placements::PlacementBehavior::Skippable))
        if (runnable->ID().starts_with("SeasonPass")) ids.push_back(runnable->ID());
    EXPECT_EQ(ids, (std::vector<std::string>{"SeasonPassActivation", "SeasonPassMainView", "SeasonPassMainViewDeepLink"}));
    ids.clear();
    for (const auto& runnable : placements->GetRunnables(placements::PlacementIdentifier::PreAnimateAvatar, placements::PlacementBehavior::Unskippable))
        if (runnable->ID().starts_with("SeasonPass")) ids.push_back(runnable->ID());
    EXPECT_EQ(ids, (std::vector<std::string>{"SeasonPassTokens"})) << "the points fly into the side button before the avatar moves";
    const auto quit = std::dynamic_pointer_cast<VantrelModules::PlayLevel::QuitConsequencesController>(
        Composed<VantrelModules::PlayLevel::IQuitConsequencesController>(*boot));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(std::count_if(quit->plugins().begin(), quit->plugins().end(),
                            [](const auto& plugin) { return std::dynamic_pointer_cast<SP::SeasonPassQuitConsequencesPlugin>(plugin) != nullptr; }),
              1);
    EXPECT_EQ(VantrelModules::Foundation::ManagerRepository::TryGet<SP::ISeasonPassPlayLevelController>(),
              Composed<SP::ISeasonPassPlayLevelController>(*boot));
    // The game's rule: endless-challenge levels count nothing for the season, the main map's do.
    const auto excluded = Composed<SP::IMapEntityExcludedMapTypesRegistry>(*boot);
    ASSERT_NE(excluded, nullptr);
    EXPECT_TRUE(excluded->IsExcluded({"EndlessChallenge", std::nullopt}));
    EXPECT_FALSE(excluded->IsExcluded({"Main", std::nullopt}));
}

// The play flow's lives are the lives manager's over the inventory's "Life": a charge takes one
// and starts the shipped 1800 s to the next; the same manager answers the log-in state and the
// developer view, and the visual inventory composes over the inventory's unlimited items.
TEST_F(PlayCompositionTest, TheLivesManagerChargesTheInventorysLivesAndRegeneratesThem) {
    GameRun run(prefs.path);
    Boot* boot = Start(run);
    ASSERT_NE(boot, nullptr);
    namespace Repository = VantrelModules::Foundation;
    auto lives = std::dynamic_pointer_cast<Fablewick::Lives::LivesManager>(Composed<Fablewick::Lives::ILivesManager>(*boot));
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(Repository::ManagerRepository::TryGet<Fablewick::Lives::LivesManager>(), lives);
    EXPECT_EQ(Repository::ManagerRepository::TryGet<game::IExternalAccountLoginState>().get(), lives.get());
    const auto regeneration = Repository::ManagerRepository::TryGet<devtools::ILivesRegeneration>();
    ASSERT_NE(regeneration, nullptr);
    EXPECT_EQ(regeneration->GetLifeRegenerationMax(), 5);

    auto inventory = Composed<economy::IInventoryManager>(*boot);
    const int before = inventory->Lives();
    ASSERT_EQ(before, lives->RegenerationCap());
    EXPECT_EQ(lives->GetRegenerationTimeLeft(), 0);
    lives->UseLifeIfNotUnlimited("");
    EXPECT_EQ(inventory->Lives(), before - 1);
    EXPECT_EQ(lives->GetRegenerationTimeLeft(), 1800);

    const auto unlimited = Composed<VantrelModules::PuzzleGame::Inventory::IUnlimitedItems>(*boot);
    ASSERT_NE(unlimited, nullptr);
    EXPECT_EQ(rewards::RewardServices::Current().unlimitedItems.get(), dynamic_cast<rewards::IUnlimitedItems*>(unlimited.get()));
    inventory->Add("BoosterShield_Unlimited", 60, std::string("test"));
    EXPECT_EQ(unlimited->GetTimeLeftInSeconds("BoosterShield"), 60);
    EXPECT_EQ(inventory->GetAmount("BoosterShield_Unlimited"), 0);
}

TEST_F(PlayCompositionTest, TheInAppStoreListsTheShippedProductsAndTracksPurchasesForTargeting) {
    GameRun run(prefs.path);
    Boot* boot = Start(run);
    ASSERT_NE(boot, nullptr);
    namespace IAP = VantrelModules::InAppPurchase;
    auto products = Composed<IAP::IProducts>(*boot);
    ASSERT_NE(products, nullptr);
    std::vector<std::string> listed;
    for (const auto& product : products->GetConfigDefinedProducts()) listed.push_back(product->VantrelInfo.Identifier);
    EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 5),
              (std::vector<std::string>{"CoinPack1", "CoinPack2", "CoinPack3", "CoinPack4", "CoinPack5"}));
    // Without billing nothing is store-ready, so the continues find no product to sell.
    EXPECT_FALSE(products->HasStoreReadyProducts());
    EXPECT_EQ(VantrelModules::Foundation::ManagerRepository::TryGet<IAP::IProducts>(), products);
    const auto continues = Composed<LevelPlaying::IProducts>(*boot);
    ASSERT_NE(continues, nullptr);
    EXPECT_EQ(continues->GetProductFromIdentifier(products->GetConfigDefinedProducts()[0]->Identifier()), nullptr);
    const auto targeting = Composed<VantrelModules::VantrelCloud::TargetingParameters::ITargetingParametersHandler>(*boot)->GetTargetingParameters();
    EXPECT_EQ(targeting->getInt("secondsSinceLastTransaction"), 2147483647);
}

TEST_F(PlayCompositionTest, APresentGivenInOneRunIsInTheInventoryOfTheNext) {
    int coinsBefore = 0;
    {
        GameRun run(prefs.path);
        Boot* boot = Start(run);
        ASSERT_NE(boot, nullptr);
        auto inventory = Composed<economy::IInventoryManager>(*boot);
        coinsBefore = inventory->Coins();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(Composed<LevelPlaying::ISagaRewardFlows>(*boot)->GivePresent({{"Coin", 25}, {"BoosterShield", 2}}, "Gift", "", false,
                                                                                 LevelPlaying::GiftRewardTier::BRONZE, "test"));
        // The reward view on screen: the present, the rewards into the grid and onto their
        // counters, half a second, and the close; a few seconds in all.
        for (int frame = 0; frame < 1200 && !fiber.IsTerminated(); ++frame) {
            fiber.Step();
            run.Frames(1);
        }
        ASSERT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(inventory->Coins(), coinsBefore + 25);
        // The program ends, as a command does: the quit writes what the store saved.
        run.engine.RequestQuit();
        run.Frames(2);
    }
    GameRun next(prefs.path);
    Boot* boot = Start(next);
    ASSERT_NE(boot, nullptr);
    auto inventory = Composed<economy::IInventoryManager>(*boot);
    EXPECT_EQ(inventory->Coins(), coinsBefore + 25);
    EXPECT_EQ(inventory->GetAmount("BoosterShield"), 2);
}

// The shop composes its catalogue from the shipped "ShopConfig" and buys through the pipeline,
// its coin purchases paid from the composed inventory once the boot has built coin purchasing.
TEST_F(PlayCompositionTest, TheShopSellsTheShippedCatalogueForTheInventorysCoins) {
    GameRun run(prefs.path);
    Boot* boot = Start(run);
    ASSERT_NE(boot, nullptr);
    auto catalogue = std::dynamic_pointer_cast<VantrelModules::Shop::ShopManager>(Composed<economy::IShopManager>(*boot));
    ASSERT_NE(catalogue, nullptr);
    auto helper = std::dynamic_pointer_cast<VantrelModules::Shop::ShopSystemHelper>(Composed<economy::IShopSystemHelper>(*boot));
    ASSERT_NE(helper, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Fablewick::Economy::CoinPurchaseProvider>(
                  VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::Purchasing::ICoinPurchaseProvider>()),
              nullptr);
    auto inventory = Composed<economy::IInventoryManager>(*boot);
    const auto item = catalogue->GetShopItem(economy::ShopItemIdentifier::ExtraLives);
    ASSERT_NE(item, nullptr);
    inventory->SetAmount(economy::kCoin, item->CurrencyPrice, std::nullopt);
    inventory->SetAmount(economy::InventoryItem::Life, 1, std::nullopt);
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(helper->TryPurchase(item, item->Type, result));
    for (int frame = 0; frame < 5 && !fiber.IsTerminated(); ++frame) fiber.Step();
    EXPECT_TRUE(result.value().Success);
    EXPECT_EQ(inventory->Coins(), 0);
    // "ExtraLives" is the lives manager's refill token: it fills the lives to the cap and is gone.
    EXPECT_EQ(inventory->GetAmount("ExtraLives"), 0);
    EXPECT_EQ(inventory->Lives(), 5);
}

}  // namespace
