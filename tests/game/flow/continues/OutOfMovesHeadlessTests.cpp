// The continue offers and the pause menu through the real play flow, headless: a level of "Main"
// played by shots that miss until the moves run out (or a death piece is cleared, or the player
// pauses), each view made from its shipped template and shown by the view manager, and the
// player's taps scripted on the view's own buttons.
#include "tests/game/flow/continues/ContinueFakes.h"
#include "tests/game/flow/continues/HeadlessContinues.h"
#include "tests/game/flow/level/HeadlessPlayFlowFixture.h"

#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/turn/HitMark.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/screens/widgets/buttons/ButtonPurchase.h"
#include "game/flow/continues/DeathTriggeredView.h"
#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/flow/pause/PauseMenuView.h"
#include "game/flow/level/LevelContextContainer.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "engine/render/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

namespace continues_test {
namespace {

using board::LevelSessionState;
using gameview::testing::kFrame;

// The real factory, noting each out-of-moves result holder and the balls left when the offer ends.
class NotingControllers final : public IPlayLevelControllersFactory {
public:
    explicit NotingControllers(std::shared_ptr<PlayLevelControllersFactory> real) : real(std::move(real)) {}
    std::shared_ptr<Fibers::IFiberRunnable> CreateOutOfMovesFlow(IShownGameView& view, board::LevelSession& session,
                                                                 Fibers::EnumeratorResult<KeepPlayingResult> result) override {
        // Noted before the flow exists. The copy shares its value with the one passed on, so a
        // test can read here what the flow writes later; the vector's size counts the out-of-moves
        // flows asked for.
        results.push_back(result);
        return real->CreateOutOfMovesFlow(view, session, result);
    }
    std::shared_ptr<Fibers::IFiberRunnable> CreateDeathTriggeredFlow(IShownGameView& view, board::LevelSession& session,
                                                                     Fibers::EnumeratorResult<KeepPlayingResult> result) override {
        // Kept apart from `results`, so a test can tell an attempt that ended at the death from
        // one that went on to run out of moves.
        deathResults.push_back(result);
        return real->CreateDeathTriggeredFlow(view, session, result);
    }
    std::shared_ptr<Fibers::IFiberRunnable> CreatePauseFlow(board::LevelSession& session) override { return real->CreatePauseFlow(session); }
    std::shared_ptr<PlayLevelControllersFactory> real;
    std::vector<Fibers::EnumeratorResult<KeepPlayingResult>> results;
    std::vector<Fibers::EnumeratorResult<KeepPlayingResult>> deathResults;
};

// Sets up the real play flow with a scripted shop, ads and consequence, and plays it by stepping
// the engine and then the fiber. Play fires shots that miss and clicks the scripted buttons
// whenever an offer is on top, gathering counts and views on the way. Tests set coins, products or
// probabilities first, call Play, and then read the results noted by `controllers` and the state
// of the last session.
class OutOfMovesHeadlessTest : public playlevel_test::HeadlessPlayFlowTest {
public:
    OutOfMovesHeadlessTest() {
        RegisterPlayViewComponents();
        // The resolver keeps a pointer to `log_`, so it must not be used once this object's
        // members are gone.
        environment->services.boosters = std::make_shared<ExtraMovesResolver>(&log_);

        // The price that the coin tests rely on: 900 coins pay for exactly one continue and leave
        // 0, while 100 coins fall short and lead to the quick refill.
        shop->AddItem(OutOfMovesViewController::kContinueItem, 900);
        shop->AddItem(OutOfMovesViewController::kSpecialContinueItem, 900);
        shop->AddItem(OutOfMovesViewController::kQuickRefillItem, 0);
        // A test that wants the refill to be buyable must list a product under this same
        // identifier.
        shop->SetFullIAPIdentifier(OutOfMovesViewController::kQuickRefillItem, "com.bubbles.quickrefill");
        // The empty deleter leaves ownership with the `consequence` unique_ptr; an ordinary
        // shared_ptr here would delete the object a second time.
        consequences->RegisterPlugin(std::shared_ptr<VantrelModules::PlayLevel::IQuitConsequencesPlugin>(consequence.get(), [](auto*) {}));
        consequence->willShow = false;

        // Another handle that does not own: letting go of it must not delete the manager.
        viewManagerHandle_ = std::shared_ptr<OmbrelUI::IUIViewManager>(Manager(), [](auto*) {});
        PlayLevelControllersServices controllerServices = HeadlessControllerServices(
            {shop, coins, products, std::make_shared<SpecialContinueQuerier>(section, flags, random), consequences, ads, viewManagerHandle_});
        // The wrapper stands between the play flow and the real factory, so the flows that run are
        // the real ones and their result holders can still be read.
        controllers = std::make_shared<NotingControllers>(std::make_shared<PlayLevelControllersFactory>(controllerServices));

        PlayLevelServices services;
        services.controllers = controllers;
        Compose(std::move(services), SessionServices(prefs));
    }
    // Ends the play here, while the log, shop and consequence still exist; the base destructor
    // runs only after these members have been destroyed.
    ~OutOfMovesHeadlessTest() override { EndPlay(); }

    // Plays level 3 of "Main" with shots that miss; each offer that opens gets the next of `taps`
    // (button paths under the view, several per offer separated by frames), then the dismiss.
    void Play(std::vector<std::vector<std::string>> taps) {
        const std::optional<levels::LevelProxy> level = board::FindShippedLevel("level-03");
        // An ASSERT in a helper returns from the helper alone, so the test body still goes on to
        // its own checks.
        ASSERT_TRUE(level.has_value());
        flow = flowFactory->CreateCorePlayFlow(*level, context);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
        OutOfMovesView* offer = nullptr;
        std::vector<std::string> pending;
        int wait = 0;
        // A cap of 54,000 frames: a flow that hangs ends the loop and fails the check after it,
        // instead of blocking the run.
        for (int frame = 0; frame < 60 * 60 * 15 && !fiber.IsTerminated(); ++frame) {
            engine.Step(kFrame);
            fiber.Step();
            if (fiber.IsTerminated()) break;
            auto* top = dynamic_cast<OutOfMovesView*>(Manager()->GetTopLayerView());
            // Forgetting the old offer once something else is on top lets the next one count as
            // new, even if it is created at the same address.
            if (!top) offer = nullptr;
            // A view that is closing may still be on top; leaving it out keeps it from being
            // counted as another offer.
            if (top && top != offer && !top->IsClosing()) {
                offer = top;
                ++offersSeen;
                views.push_back(top);
                // When the script is used up an offer gets a plain dismiss. That is how a test
                // with one scripted continue still ends: the second offer is declined.
                pending = taps.empty() ? std::vector<std::string>{"DismissButton"} : taps.front();
                if (!taps.empty()) taps.erase(taps.begin());
                wait = 10;
            }
            // The count drops on the opening frame too, so an offer seen at frame N is clicked at
            // N+9, and a second button of the same offer at N+19. The pause gives the view frames
            // to settle before a click.
            if (offer && offer == top && !pending.empty() && --wait <= 0) {
                Click(*offer, pending.front());
                pending.erase(pending.begin());
                wait = 10;
                continue;
            }
            const Shot shot = ShotReady();
            // No shot is fired while an out-of-moves offer is on top, even if the board reports
            // itself ready.
            if (!shot || top) continue;
            // The highest count over all frames with a shot ready, those at the start of the level
            // included.
            if (shot.session->BallQueue()->BallsLeft() > ballsLeftMax) ballsLeftMax = shot.session->BallQueue()->BallsLeft();
            // Fired from below the lowest piece so that the shot misses, which uses up moves
            // without winning the level.
            cannon.Fire(board::MuzzleBelowLowestPiece(*shot.board), 15.0f);
        }
        ASSERT_TRUE(fiber.IsTerminated()) << "the flow did not end";
    }
    // `at` throws if no out-of-moves flow was ever made, so a missing offer shows up as a failed
    // test and not as a read past the end.
    KeepPlayingResult FirstResult() const { return controllers->results.at(0).value(); }

    // Declared before `consequence`, which holds its address: members are destroyed in reverse
    // order, so the log outlives it.
    Log log_;
    std::shared_ptr<gameview::testing::MemoryPrefs> prefs = std::make_shared<gameview::testing::MemoryPrefs>();
    std::shared_ptr<economy::InMemoryInventory> coins = std::make_shared<economy::InMemoryInventory>();
    // Built over `coins`, which must therefore be declared above it; purchases take their price
    // from that same inventory.
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>(coins);
    std::shared_ptr<ListedProducts> products = std::make_shared<ListedProducts>();
    std::shared_ptr<FixedSection> section = std::make_shared<FixedSection>();
    std::shared_ptr<MemoryFlags> flags = std::make_shared<MemoryFlags>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<VantrelModules::PlayLevel::QuitConsequencesController> consequences =
        std::make_shared<VantrelModules::PlayLevel::QuitConsequencesController>();
    std::unique_ptr<ScriptedConsequence> consequence = std::make_unique<ScriptedConsequence>(&log_);
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<NotingControllers> controllers;


    int offersSeen = 0;
    int ballsLeftMax = 0;
    // Plain pointers that do not keep the views alive. Use one only while its offer still stands,
    // as the consequence hook does with the last entry.
    std::vector<OutOfMovesView*> views;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManagerHandle_;
};

// Two offers in each: the scripted choice, then a decline that ends the attempt Failed.
void ExpectContinuedThenFailed(OutOfMovesHeadlessTest& t, int moves, const std::string& type) {
    // One offer for the scripted choice and one for the decline. A count of 1 would mean that play
    // did not go on after the continue.
    ASSERT_EQ(t.offersSeen, 2);
    ASSERT_EQ(t.controllers->results.size(), 2u);
    EXPECT_TRUE(t.FirstResult().shouldContinue);
    EXPECT_EQ(t.FirstResult().moves, moves);
    EXPECT_EQ(t.FirstResult().continueType, type);
    EXPECT_GE(t.ballsLeftMax, moves) << "play went on with the moves given";
    ASSERT_NE(t.flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(t.flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Failed);
    EXPECT_EQ(t.LastSession()->SessionState, LevelSessionState::Failed);
    EXPECT_EQ(t.hold->holders, 0);
    EXPECT_EQ(t.hold->strayReleases, 0);
}

TEST_F(OutOfMovesHeadlessTest, ACoinContinueGivesTenBallsAndPlayGoesOn) {
    coins->SetAmount(economy::kCoin, 900);
    Play({{"ContinueInfo/BuyButton"}});
    ExpectContinuedThenFailed(*this, 10, "Coins");
    // 900 - 900 = 0: the first continue was paid once, and the declined second offer cost nothing.
    EXPECT_EQ(coins->Coins(), 0);
    EXPECT_EQ(LastSession()->Stats()->BoosterContinue, 1);
}

TEST_F(OutOfMovesHeadlessTest, AQuickRefillIsBoughtWhenShortOfCoins) {
    coins->SetAmount(economy::kCoin, 100);
    products->List("com.bubbles.quickrefill", "$0.99");
    Play({{"ContinueInfo/BuyButton"}});
    ExpectContinuedThenFailed(*this, 10, "Purchase");
    ASSERT_FALSE(shop->Purchases().empty());
    EXPECT_EQ(shop->Purchases().front().item, "ShopItemQuickRefill");
    // The refill was paid as a purchase, so the 100 coins are neither spent nor added to.
    EXPECT_EQ(coins->Coins(), 100);
}

TEST_F(OutOfMovesHeadlessTest, AWatchedVideoGivesItsMoves) {
    ads->rewardedMoves = 3;
    Play({{"AdsPivot/AdButton"}});
    ExpectContinuedThenFailed(*this, 3, "ContinueAds");
    EXPECT_EQ(ads->levelData.AdContinuesUsed, 1);
    EXPECT_EQ(ads->levelData.MovesAddedByAdsContinue, 3);
}

TEST_F(OutOfMovesHeadlessTest, TheFirstSpecialContinueOnAFreshInstall) {
    coins->SetAmount(economy::kCoin, 900);
    // No flag has been stored yet at this point. The plain and the special offer both give ten
    // moves and "Coins" here, so the BoosterContinueSpecial count below is what shows which one
    // ran.
    section->section->Probability = 10;
    Play({{"ContinueInfo/BuyButton"}});
    ExpectContinuedThenFailed(*this, 10, "Coins");
    EXPECT_EQ(LastSession()->Stats()->BoosterContinueSpecial, 1);
    EXPECT_TRUE(flags->values[SpecialContinueQuerier::kOfferDidShowKey]);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "ResolveTemplate " + board::PieceContext::Current().Visuals().pindleJarFillUpBoosterLogic),
              log_.end());
}

// The offer as a player sees it once it stands: its panel over the level, and each button drawn
// on the panel with its text (a line across the button's middle crosses more than one colour).
TEST_F(OutOfMovesHeadlessTest, TheOfferShowsItsPanelAndEachButtonWithItsText) {
    // Set before play starts, since the pixel offsets used below (150 under the panel's middle, 18
    // to either side of a button) hold for this screen size.
    engine.screen().SetResolution(540, 960);
    coins->SetAmount(economy::kCoin, 900);
    const char* buttons[] = {"ContinueInfo/BuyButton", "AdsPivot/AdButton", "DismissButton"};
    std::shared_ptr<engine::Texture2D> picture;
    std::vector<engine::Vector3> places;  // the panel's middle, then each button's
    int standing = 0;
    const auto hook = engine.AddFrameHook(engine::FramePhase::Render, [&] {
        auto* offer = dynamic_cast<OutOfMovesView*>(Manager()->GetTopLayerView());
        // Counts frames in a row, starting again from 0 whenever no offer is on top or it is
        // closing.
        standing = offer && !offer->IsClosing() ? standing + 1 : 0;
        // The picture is taken at the eighth standing frame, before Play's dismiss on the tenth,
        // and just once.
        if (standing != 8 || picture) return;
        picture = engine::SoftwareRasterizer::DrawFrame(engine);
        const auto place = [&](const char* path) {
            engine::Transform* found = offer->transform()->Find(path);
            OmbrelUI::UICamera* ui = found ? OmbrelUI::UICamera::FindCameraForLayer(found->gameObject()->layer()) : nullptr;
            // A path that is not found still adds an entry, so `places[i + 1]` keeps matching
            // `buttons[i]`.
            places.push_back(ui ? ui->cachedCamera()->WorldToScreenPoint(found->position()) : engine::Vector3(-1, -1, 0));
        };
        place("Panel");
        for (const char* button : buttons) place(button);
    });
    Play({{"DismissButton"}});
    // The hook refers to locals of this test, so it has to go before they do; the engine may still
    // step while the fixture ends.
    engine.RemoveFrameHook(hook);
    ASSERT_TRUE(picture) << "the offer did not stand";
    ASSERT_EQ(places.size(), 4u);
    const auto pixel = [&](float x, float y) {
        const engine::Color32 c = picture->GetPixel(static_cast<int>(x), static_cast<int>(y));
        return std::tuple(int(c.r), int(c.g), int(c.b));
    };
    // A spot of the panel below its title, where nothing else is drawn.
    const auto panel = pixel(places[0].x, places[0].y + 150);
    // The three channels add up to at most 765, so a sum under 300 means an average below 100
    // each, which is dark.
    EXPECT_LT(std::get<0>(panel) + std::get<1>(panel) + std::get<2>(panel), 300) << "no dark panel stands over the level";
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(buttons[i]);
        const engine::Vector3 at = places[i + 1];
        EXPECT_NE(pixel(at.x, at.y), panel) << "the button draws nothing on the panel";
        std::set<std::tuple<int, int, int>> colours;
        // Samples 37 pixels in a row, from 18 left of the middle to 18 right. A flat button would
        // give one colour; the check asks for at least three.
        for (int dx = -18; dx <= 18; ++dx) colours.insert(pixel(at.x + static_cast<float>(dx), at.y));
        EXPECT_GT(colours.size(), 2u) << "the button shows no text";
    }
}

TEST_F(OutOfMovesHeadlessTest, ADeclineShowsTheConsequenceAndTheSecondDeclineFails) {
    consequence->willShow = true;
    // Stays empty if the consequence is never shown or "LevelInfo" is not found, so comparing it
    // with `false` below fails in those cases as well as when the info is still visible.
    std::optional<bool> levelInfoShown;
    consequence->onShow = [&] {
        // Play adds the offer to `views` before its first tap, so the last entry is the offer
        // whose dismiss brought up the consequence.
        engine::Transform* info = views.empty() ? nullptr : views.back()->transform()->Find("LevelInfo");
        if (info) levelInfoShown = info->gameObject()->activeSelf();
    };
    // Both taps belong to one offer: the first brings up the consequence, the second quits. Split
    // into two lists, the second tap would wait for a second offer.
    Play({{"DismissButton", "DismissButton"}});
    ASSERT_EQ(offersSeen, 1);
    EXPECT_EQ(levelInfoShown, std::optional<bool>(false)) << "the extension hides the level info while the consequence shows";
    EXPECT_EQ(log_, (Log{"Consequence shown", "Consequence hidden, quitting"}));
    ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Failed);
    EXPECT_FALSE(controllers->results.at(0).value().shouldContinue);
    EXPECT_EQ(LastSession()->SessionState, LevelSessionState::Failed);
    EXPECT_EQ(lives->tags.size(), 1u) << "the failure costs a life";
}

// A pause after the first shot: the menu, go to map, the quit dialog with the lose-a-life panel,
// confirm; the attempt ends Abandoned and the play flow charges the life.
TEST_F(OutOfMovesHeadlessTest, APauseAfterAShotAndAConfirmedQuitAbandonsTheAttemptAndCostsALife) {
    coins->SetAmount(economy::kLife, 5);
    // Registered here and not in the fixture, so that declines in the other tests do not show it.
    // The controller is shared with the services already composed, so adding a plugin this late
    // still takes effect.
    consequences->RegisterPlugin(std::make_shared<LoseLiveConsequencePlugin>(std::make_shared<LoseLiveConsequenceAssetModel>(), lives, coins, current));
    const std::optional<levels::LevelProxy> level = board::FindShippedLevel("level-03");
    ASSERT_TRUE(level.has_value());
    flow = flowFactory->CreateCorePlayFlow(*level, context);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
    bool shot = false, paused = false;
    std::string menuTitle, livesBefore, livesAfter, goalsLeft;
    int wait = 0;
    // The view clicked last. A view stays on top for a while as it closes, and this keeps it from
    // being clicked again.
    engine::Component* tapped = nullptr;
    for (int frame = 0; frame < 60 * 60 * 5 && !fiber.IsTerminated(); ++frame) {
        engine.Step(kFrame);
        fiber.Step();
        if (fiber.IsTerminated()) break;
        OmbrelUI::IUIView* top = Manager()->GetTopLayerView();
        if (auto* menu = dynamic_cast<PauseMenuView*>(top); menu && !menu->IsClosing() && tapped != menu) {
            // Lets nine frames pass and clicks on the tenth. The counter also serves the quit
            // dialog, which is why it goes back to 0 after the menu's click.
            if (++wait < 10) continue;
            menuTitle = menu->levelDisplayName->Text();
            Click(*menu, "GoToMapButton");
            tapped = menu;
            wait = 0;
            continue;
        }
        if (auto* dialog = dynamic_cast<QuitLevelView*>(top); dialog && !dialog->IsClosing() && tapped != dialog) {
            if (++wait < 10) continue;
            // The labels are copied before the click, since the dialog may be gone once it has
            // been confirmed.
            goalsLeft = dialog->goalsLeftLabel->Text();
            if (auto* panel = dialog->GetComponentInChildren<LoseLiveConsequenceDisplay>(true)) {
                livesBefore = panel->livesBeforeLabel->Text();
                livesAfter = panel->livesAfterLabel->Text();
            }
            Click(*dialog, "ContinueButton");
            tapped = dialog;
            continue;
        }
        const Shot ready = ShotReady();
        if (!ready || dynamic_cast<PauseMenuView*>(top) || dynamic_cast<QuitLevelView*>(top)) continue;
        if (!shot) {
            cannon.Fire(board::MuzzleBelowLowestPiece(*ready.board), 15.0f);
            shot = true;
        } else if (!paused && ready.session->MovesUsed >= 1) {
            // Pausing waits until the session has counted the shot as a used move, so that the
            // quit is of an attempt already begun. The handler is called directly, without a click
            // on a button.
            std::dynamic_pointer_cast<PlayLevelImplementation>(flow->GameImplementation())->HandleOnPauseButtonClicked();
            paused = true;
        }
    }
    ASSERT_TRUE(fiber.IsTerminated()) << "the flow did not end; shot " << shot << " paused " << paused << " menu '" << menuTitle << "'";
    EXPECT_TRUE(paused);
    EXPECT_EQ(menuTitle, "Level " + level->DisplayName());
    EXPECT_EQ(livesBefore, "5");
    EXPECT_EQ(livesAfter, "4");
    EXPECT_NE(goalsLeft.find("bubbles left"), std::string::npos);
    ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Abandoned);
    EXPECT_EQ(LastSession()->SessionState, LevelSessionState::Abandoned);
    EXPECT_EQ(lives->tags.size(), 1u) << "the abandoned attempt with a shot made costs a life";
    // The panel only works out 5 - 1 = 4 for display. The loss itself is seen in `lives->tags`,
    // and the amount in this inventory stays at 5.
    EXPECT_EQ(coins->GetAmount(economy::kLife), 5) << "showing the panel changes nothing";
    EXPECT_EQ(hold->holders, 0);
}

// Reuses the offers and services of the base but has its own loop, because two kinds of offer can
// come up and the board must be changed before the first shot. What the shield offer showed is
// copied into fields, so tests can check it after the view has closed.
class DeathHeadlessTest : public OutOfMovesHeadlessTest {
public:
    // Plays level 10 with shots that miss; before the first shot its death piece is cleared as a
    // hit clears it, so that the turn ends in a death trigger. The shield offer gets `tap`; every
    // out-of-moves offer is declined.
    void PlayDeath(const std::string& tap) {
        // A shield costs 300, so 900 coins leave 600 after one purchase.
        shop->AddItem(DeathTriggeredViewController::kShopItem, 300);
        const std::optional<levels::LevelProxy> level = board::FindShippedLevel("level-10");
        ASSERT_TRUE(level.has_value());
        flow = flowFactory->CreateCorePlayFlow(*level, context);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
        bool deathCleared = false;
        engine::Component* seen = nullptr;
        int wait = 0;
        for (int frame = 0; frame < 60 * 60 * 15 && !fiber.IsTerminated(); ++frame) {
            engine.Step(kFrame);
            fiber.Step();
            if (fiber.IsTerminated()) break;
            OmbrelUI::IUIView* top = Manager()->GetTopLayerView();
            auto* death = dynamic_cast<DeathTriggeredView*>(top);
            auto* outOfMoves = dynamic_cast<OutOfMovesView*>(top);
            engine::Component* offer = death ? static_cast<engine::Component*>(death) : outOfMoves;
            // An offer that is closing skips this branch; the `|| offer` test further down then
            // keeps the cannon from firing under it.
            if (offer && !(death ? death->IsClosing() : outOfMoves->IsClosing())) {
                if (offer != seen) {
                    seen = offer;
                    wait = 10;
                    if (death) {
                        ++deathOffersSeen;
                        deathDescription = death->description->Text();
                        deathPrice = death->buyButtonLabel->Text();
                    }
                }
                // The count starts at 10, reaches 0 on the tenth frame and then goes negative, so
                // each offer is clicked just once.
                if (--wait == 0) Click(*offer, death ? tap : "DismissButton");
                continue;
            }
            const Shot shot = ShotReady();
            if (!shot || offer) continue;
            board::LevelSession& session = *shot.session;
            if (!deathCleared) {
                for (board::Piece* piece : shot.board->GetAllPiecesOnBoard())
                    if (auto* fw = dynamic_cast<board::FWPiece*>(piece); fw && fw->EffectOfClearing().triggersDeath) {
                        // Clearing the piece through the session marks the death, but the offer
                        // comes when the turn ends; the shot fired below is what brings that
                        // about.
                        session.HandlePieceCleared(fw, 0, board::HitMark{fw, board::HitCause::Cluster});
                        deathCleared = true;
                        break;
                    }
                ASSERT_TRUE(deathCleared) << "level 10 has a death piece";
                // Taken before the shot, so the count at the time of the offer is lower by the
                // ball then fired.
                ballsAtDeath = session.BallQueue()->BallsLeft();
            }
            cannon.Fire(board::MuzzleBelowLowestPiece(*shot.board), 15.0f);
        }
        ASSERT_TRUE(fiber.IsTerminated()) << "the flow did not end";
    }

    int deathOffersSeen = 0;
    int ballsAtDeath = 0;
    std::string deathDescription, deathPrice;
};

TEST_F(DeathHeadlessTest, ADeclinedShieldEndsTheAttemptFailed) {
    PlayDeath("DismissButton");
    ASSERT_EQ(deathOffersSeen, 1);
    EXPECT_EQ(deathDescription, "Don't give up on the kittens. Get the booster!");
    EXPECT_EQ(deathPrice, widgets::ButtonPurchase::LabelText("Play with shield", 300));
    ASSERT_EQ(controllers->deathResults.size(), 1u);
    EXPECT_FALSE(controllers->deathResults[0].value().shouldContinue);
    // Had play gone on after the decline, running out of moves would have left an entry here.
    EXPECT_TRUE(controllers->results.empty()) << "no out-of-moves offer: the attempt ended at the death";
    ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Failed);
    EXPECT_EQ(LastSession()->SessionState, LevelSessionState::Failed);
    EXPECT_EQ(hold->holders, 0);
}

TEST_F(DeathHeadlessTest, ABoughtShieldPlaysOnWithTheBallsLeft) {
    coins->SetAmount(economy::kCoin, 900);
    PlayDeath("BuyButton");
    ASSERT_EQ(deathOffersSeen, 1);
    ASSERT_EQ(controllers->deathResults.size(), 1u);
    const KeepPlayingResult bought = controllers->deathResults[0].value();
    EXPECT_TRUE(bought.shouldContinue);
    EXPECT_EQ(bought.continueType, "DeathTriggeredContinue");
    // With at least 2 balls before the shot, at least 1 remains at the offer. That is the
    // condition for the 0 added moves checked next.
    ASSERT_GT(ballsAtDeath, 1);
    EXPECT_EQ(bought.moves, 0) << "balls were left, so none are added";
    EXPECT_EQ(coins->Coins(), 600);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "Resolve BoosterShield"), log_.end());
    EXPECT_EQ(std::find(log_.begin(), log_.end(), "Resolve BoosterExtraMoves"), log_.end());
    EXPECT_EQ(LastSession()->Stats()->BoosterContinueAfterDeathWithBooster, 1);
    // The purchase must clear this mark, or the session would still count as ended by the death
    // when play goes on.
    EXPECT_FALSE(LastSession()->IsDeathTriggered);
    ASSERT_FALSE(controllers->results.empty()) << "play went on until the moves ran out";
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Failed);
}

}  // namespace
}  // namespace continues_test
