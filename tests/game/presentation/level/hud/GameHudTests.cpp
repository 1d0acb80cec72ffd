// The HUD, the booster bar, the special-booster offer and the saved kittens in the game view over
// shipped levels: kittens counted as they arrive, the endless challenge's goal, boosters run by
// the view, and a pooled view that lets go of its last level.
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/hud/BuySpecialBooster.h"
#include "game/presentation/level/hud/GameHud.h"
#include "game/presentation/level/hud/HudDisplay.h"
#include "game/presentation/level/hud/HudRules.h"
#include "game/presentation/level/hud/SavedKittenEffect.h"
#include "game/presentation/level/hud/SavedKittens.h"

#include "tests/game/presentation/level/GameViewFixture.h"
#include "runtime/json/MiniJSON.h"
#include "tests/game/presentation/level/hud/HudFakes.h"
#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gameview::testing {
namespace {

// One kitten flight as the HUD requested it. The test holds the arrive callback and calls it by
// hand, which lets it look at the goal text before and after the landing without waiting for an
// effect.
struct Flight {
    engine::Vector3 from, to;
    std::function<void()> arrive;
};

// Runs the real HUD, bar, offer and saved kittens inside the game view, with fakes just behind the
// booster ports. The fixture keeps its own shared pointers to these parts, so tests can still
// question them after the view is gone.
class HudViewTest : public GameViewTest {
protected:
    HudViewTest() {
        hud::BoosterBarServices services;
        services.inventory = boosterInventory;
        services.shop = shop;
        services.dialogs = boosterDialogs;
        bar = std::make_shared<hud::BoosterBar>(services);
        // Passing a flight function replaces the HUD's own flight effect. Nothing arrives in these
        // tests until one of them calls the stored callback.
        hudPart = std::make_shared<hud::GameHud>(bar, [this](engine::Vector3 from, engine::Vector3 to, std::function<void()> arrive) {
            flights.push_back({from, to, std::move(arrive)});
        });
        special = std::make_shared<hud::BuySpecialBooster>(services);
        hud::SavedKittensSettings settings;
        settings.walkStepLength = 10.0f;
        settings.walkHeight = 5.0f;
        kittens = std::make_shared<hud::SavedKittens>(settings);
        // The parts are placed in the environment while the fixture is built, ahead of the
        // MakeView call in each test. A test that wants another HUD swaps it here before it makes
        // the view.
        environment->parts.hud = hudPart;
        environment->parts.boosterBar = bar;
        environment->parts.specialBooster = special;
        environment->parts.savedKittens = kittens;
    }

    // Shoots with the aimer until a kitten is on its way, at most `shots` shots.
    void ShootUntilAKittenFlies(board::LevelSession& session, int shots = 40) {
        // The aimer needs the concrete turn logic, hence the cast. A failed ASSERT leaves just
        // this helper and not the test that called it, so callers check flights themselves
        // afterwards.
        auto* turn = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
        ASSERT_NE(turn, nullptr);
        board::GameBoard& board = *view->Board();
        for (int shot = 0; shot < shots && flights.empty() && session.IsPlaying(); ++shot) {
            // Starts from the trimmed top for a board without pieces and otherwise takes the
            // height of the lowest piece. The muzzle goes 1000 units below that: a lowest piece at
            // y = -300 puts it at y = -1300, so it stays under the board as the board changes.
            float bottom = -board.GetTrimmedTop();
            if (const board::Piece* lowest = board.GetLowestPiece()) bottom = board.GetTilePosition(lowest->TileIndex()).y;
            const engine::Vector2 muzzle(0.0f, bottom - 1000.0f);
            cannon.Fire(muzzle, board::AutoAimer(session, board, *turn).ChooseAngle(muzzle));
            // Lets the shot play out, floating pieces included, before the loop looks at flights
            // again. Otherwise the next shot could be fired while this one is still freeing a
            // kitten.
            FramesUntil([&] { return !session.IsTurnResolving && !turn->FloatersAreAnimating(); });
        }
    }

    // Both booster fakes store a reference to this log, so it has to be declared before them.
    hud::testing::CallLog hudLog;
    std::shared_ptr<hud::testing::FakeBoosterInventory> boosterInventory = std::make_shared<hud::testing::FakeBoosterInventory>(hudLog);
    std::shared_ptr<hud::testing::FakeShop> shop = std::make_shared<hud::testing::FakeShop>();
    std::shared_ptr<hud::testing::FakeBoosterDialogs> boosterDialogs = std::make_shared<hud::testing::FakeBoosterDialogs>(hudLog);
    std::shared_ptr<hud::BoosterBar> bar;
    std::shared_ptr<hud::GameHud> hudPart;
    std::shared_ptr<hud::BuySpecialBooster> special;
    std::shared_ptr<hud::SavedKittens> kittens;
    std::vector<Flight> flights;
};

TEST_F(HudViewTest, TheGoalRisesWhenEachKittenArrivesNotWhenItsBubblePops) {
    MakeView();
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    ASSERT_EQ(hudPart->GoalText(), hud::GoalLabelText(0, session.TotalGoalPieces));
    ASSERT_GT(session.TotalGoalPieces, 0);

    ShootUntilAKittenFlies(session);
    ASSERT_FALSE(flights.empty()) << "the aimer freed no kitten";
    // The session has already counted the freed kittens while the label still shows zero. That gap
    // between the rules and the display lasts until a flight lands.
    EXPECT_GT(session.GoalPiecesCollected(), 0);
    EXPECT_EQ(hudPart->GoalText(), hud::GoalLabelText(0, session.TotalGoalPieces));
    // One walking kitten per freed kitten, each flight towards the counter.
    EXPECT_EQ(kittens->Kittens().size(), flights.size());
    EXPECT_FLOAT_EQ(flights[0].to.y, hudPart->savedKittenEffectTarget.y);

    flights[0].arrive();
    // An arrival copies the session's whole count and does not add one. If a shot freed three
    // kittens, the first landing already shows 3, and the later landings leave the number there.
    EXPECT_EQ(hudPart->GoalText(), hud::GoalLabelText(session.GoalPiecesCollected(), session.TotalGoalPieces));
    EXPECT_EQ(hudPart->CollectEffectsShown(), 1);
    // The icon restarts from nothing on arrival and is back at full size within 30 frames, half a
    // second at 60 frames a second.
    EXPECT_FLOAT_EQ(hudPart->KittenIconScale(), 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(hudPart->KittenIconScale(), 1.0f);
    EXPECT_EQ(hudPart->ScoreText(), std::to_string(session.Points));

    // The kittens land in the walking area before the result shows.
    FramesUntil([&] { return kittens->AllLanded(); }, 240);
    EXPECT_TRUE(kittens->AllLanded());

    // A flight that lands after the level has gone counts nothing.
    view->ViewDidDisappear();
    view = nullptr;
    const int shown = hudPart->CollectEffectsShown();
    flights.back().arrive();
    EXPECT_EQ(hudPart->CollectEffectsShown(), shown);
}

// Gives null when the HUD has no child of that name, so a test can assert on the widget and report
// what is missing before it reads from it.
template <class T>
T* HudWidget(const engine::Transform& hud, std::string_view name) {
    engine::Transform* child = hud.Find(name);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

// The shipped template's HUD widgets show what the HUD holds, read every frame: a label written by
// another hand shows the HUD's text again on the next frame.
TEST_F(HudViewTest, TheShippedHudWidgetsShowTheHudsTextsAndStars) {
    board::LevelSession& session = NewSession(Level("level-01"));
    GameView* shown = ShowShippedPastStartUp(session);
    ASSERT_NE(shown, nullptr);
    engine::Transform* hud = shown->transform()->Find("Hud");
    ASSERT_NE(hud, nullptr);
    auto* goal = HudWidget<OmbrelUI::UILabel>(*hud, "Goal");
    auto* score = HudWidget<OmbrelUI::UILabel>(*hud, "Score");
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(score, nullptr);
    // Labels and stars are written during a frame, so one has to pass before they can be compared
    // with the HUD.
    Frames(1);
    EXPECT_EQ(goal->Text(), hudPart->GoalText());
    // The label groups the thousands, while the HUD's own ScoreText is the plain number: 12345
    // points read "12,345" in the widget and "12345" in the HUD.
    EXPECT_EQ(score->Text(), hud::HudDisplay::Grouped(session.Points));
    for (int i = 0; i < 3; ++i) {
        auto* star = HudWidget<OmbrelUI::UIFilledSprite>(*hud, "Star" + std::to_string(i));
        ASSERT_NE(star, nullptr) << i;
        EXPECT_FLOAT_EQ(star->fillAmount(), hudPart->StarFills()[static_cast<std::size_t>(i)]) << i;
    }

    goal->SetText("written elsewhere");
    Frames(1);
    EXPECT_EQ(goal->Text(), hudPart->GoalText());
}

TEST_F(HudViewTest, AFlightArrivingAfterTheHudIsGoneDoesNothing) {
    auto lone = std::make_unique<hud::GameHud>(bar, [this](engine::Vector3 from, engine::Vector3 to, std::function<void()> arrive) {
        flights.push_back({from, to, std::move(arrive)});
    });
    MakeView();
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    // A second HUD on the same session, owned by the test alone. The view's HUD lives on, so
    // resetting this one destroys exactly the object the stored flight was made for.
    lone->Initialize(session);
    lone->SavedKitten({0, 0, 0});
    // The single flight comes from the direct SavedKitten call. This also makes sure there is a
    // callback to run after the reset, without which the test would prove nothing.
    ASSERT_EQ(flights.size(), 1u);
    lone.reset();
    flights[0].arrive();  // must not touch the destroyed HUD
}

TEST_F(HudViewTest, TheEndlessChallengeHidesScoreAndStarsAndCountsRows) {
    MakeView();
    board::LevelSession& session = NewSession(Level("endless-01"));
    Show(session);
    EXPECT_FALSE(hudPart->ScoreShown());
    EXPECT_FALSE(hudPart->StarsShown());
    EXPECT_FALSE(hudPart->KittenTargetShown());
    // With the kitten target hidden the goal label stands at x = 0, and its text is a row count
    // without a total instead of the "n / total" form.
    EXPECT_FLOAT_EQ(hudPart->GoalLabelX(), 0.0f);
    EXPECT_EQ(hudPart->GoalText(), "0 rows");
}

TEST_F(HudViewTest, BoostersOfTheBarAndTheSpecialButtonRunInTheView) {
    // One of each is in stock before the view is made, so both taps use up a booster and need no
    // purchase.
    boosterInventory->amounts["BoosterRainbow"] = 1;
    boosterInventory->amounts["BoosterExtraMoves"] = 1;
    MakeView();
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    Frames(2);

    // Few balls left: the special button offers extra moves, and a tap runs it.
    session.BallQueue()->SetBallsLeft(5);
    // Checked without running a frame, so the change of the ball count must itself make the view
    // refresh the offer.
    EXPECT_EQ(special->BoosterType(), "BoosterExtraMoves");
    special->BuyClicked();
    Frames(2);
    EXPECT_TRUE(Logged("Boosters.Resolve(BoosterExtraMoves)"));

    hud::BoosterBarLevel level;
    // Sets the bar up by hand with a known button, so the tap does not depend on which boosters
    // the level or the inventory would put there.
    bar->Initialize({"BoosterRainbow"}, level);
    bar->ButtonClicked("BoosterRainbow");
    // The bar's flow may spread over several frames, so the test waits for the effect, for at most
    // 30. The amount of zero afterwards shows that the one rainbow was used up.
    FramesUntil([&] { return Logged("Boosters.Resolve(BoosterRainbow)"); }, 30);
    EXPECT_TRUE(Logged("Boosters.Resolve(BoosterRainbow)"));
    EXPECT_EQ(boosterInventory->amounts["BoosterRainbow"], 0);
}

TEST_F(HudViewTest, PowersAndBoosterEffectsSwitchTheBarsButtons) {
    MakeView();
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    bar->Initialize({"BoosterRainbow", "BoosterShield", "BoosterSuperAim"}, hud::BoosterBarLevel());
    // Dereferences the found button directly, so the id has to be one of those given to Initialize
    // above.
    auto disabled = [this](const char* id) { return bar->FindButton(id)->disabled; };

    std::vector<powers::GamePowers::Power*> cats = session.Powers()->AvailablePowers();
    ASSERT_FALSE(cats.empty());
    // An active power blocks the three buttons together, and resetting the powers gives them back.
    // This is the plain case that the shield and super aim below are measured against.
    cats.front()->Activate();
    EXPECT_TRUE(disabled("BoosterRainbow") && disabled("BoosterShield") && disabled("BoosterSuperAim"));
    session.Powers()->Reset();
    EXPECT_FALSE(disabled("BoosterRainbow") || disabled("BoosterShield") || disabled("BoosterSuperAim"));

    // A shield or super aim that starts takes its button away for the rest of the level.
    session.ActivateShield();
    cannon.ActivateSuperAim();
    // Reset would free buttons held by a power, so it is called after the two effects to show that
    // they hold their buttons for another reason. The rainbow, untouched by either, stays usable.
    session.Powers()->Reset();
    EXPECT_FALSE(disabled("BoosterRainbow"));
    EXPECT_TRUE(disabled("BoosterShield"));
    EXPECT_TRUE(disabled("BoosterSuperAim"));

    // Taps wait while a turn resolves or no ball is left.
    session.IsTurnResolving = true;
    // ButtonsEnabled is a state of the whole bar, apart from each button's disabled flag: it goes
    // off and on with the turn although two buttons stay disabled throughout.
    EXPECT_FALSE(bar->ButtonsEnabled());
    session.IsTurnResolving = false;
    EXPECT_TRUE(bar->ButtonsEnabled());
}

TEST_F(HudViewTest, TheKittensFlightSwingsTowardsItsTargetsSideAndArrivesOnce) {
    // The effect is spawned through the pool, as in the game, so the pool has to exist before the
    // test can go on.
    ASSERT_TRUE(effects::EffectPool::Instance);
    int arrived = 0;
    const engine::Vector3 start{0, 0, 0}, end{-200, 400, 0};
    hud::SavedKittenEffect::Parameters parameters{start, end, [&arrived] { ++arrived; }};
    effects::SpawnedEffect* effect =
        effects::EffectPool::Instance->SpawnEffect(hud::SavedKittenEffect::ClassName, start, 0, {std::any(parameters)});
    // The pool hands back the base type. The cast proves that the class name led to the kitten
    // effect and not to another one.
    ASSERT_NE(dynamic_cast<hud::SavedKittenEffect*>(effect), nullptr);
    engine::Transform* flying = effect->transform();
    // Near halfway the kitten is off the straight line by the whole swing, to the left, and
    // below it by the sine height: with f the flight's fraction, x = -200 f - 100 sin(f pi) and
    // y = 400 f - 100 sin(f pi), so y - x = 600 f.
    Frames(29);
    const engine::Vector3 mid = flying->position();
    // Recovers the fraction from the position, so the check does not hang on the exact timing of a
    // frame. At f = 0.5 the kitten is at x = -100 - 100 = -200 and y = 200 - 100 = 100, and (100 +
    // 200) / 600 gives 0.5 again.
    const float f = (mid.y - mid.x) / 600.0f;
    EXPECT_NEAR(f, 0.5f, 0.1f);
    EXPECT_NEAR(mid.x, -200.0f * f - 100.0f * std::sin(f * 3.14159265f), 0.5f);
    // Start and end both have z = 0, so the flight sets a depth of its own while it is under way.
    EXPECT_FLOAT_EQ(mid.z, -225.0f);
    EXPECT_EQ(arrived, 0);
    Frames(40);
    // The 69 frames run so far go past the end of the flight. The count must still be one, so the
    // finished effect may not report its arrival again on later frames.
    EXPECT_EQ(arrived, 1);
}

TEST_F(HudViewTest, TheHudsOwnFlightRaisesTheGoalWhenItLands) {
    // Built without a flight function, so this HUD uses its own effect, and the landing comes from
    // running frames instead of a stored callback.
    auto pooled = std::make_shared<hud::GameHud>(bar);
    environment->parts.hud = pooled;
    MakeView();
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    pooled->SavedKitten({0, 0, 0});
    EXPECT_EQ(pooled->CollectEffectsShown(), 0);
    // Long enough for the whole flight. The collect effect appears with the landing and was still
    // absent right after the kitten was saved.
    Frames(70);
    EXPECT_EQ(pooled->CollectEffectsShown(), 1);
}

TEST_F(HudViewTest, APooledViewsPartsLetGoOfTheLastLevel) {
    MakeView();
    board::LevelSession& first = NewSession(Level("level-01"));
    Show(first);
    EXPECT_EQ(hudPart->Session(), &first);
    view->ViewDidDisappear();
    // The HUD object survives for the next level, so it has to drop its pointer. Keeping it would
    // leave a pooled HUD reading a session that may no longer exist.
    EXPECT_EQ(hudPart->Session(), nullptr);
    EXPECT_FALSE(bar->ButtonsEnabled);

    // The last level's shield and super aim no longer reach the offer.
    first.ActivateShield();
    // Ending a shield is what makes it a candidate, so a start followed by an end is the smallest
    // signal that would reach the offer if it still listened to the old session.
    first.DeactivateShield();
    EXPECT_TRUE(special->Candidates().empty());

    board::LevelSession& second = NewSession(Level("level-02"));
    Show(second);
    EXPECT_EQ(hudPart->Session(), &second);
    // Repeated after the second level is shown, because binding to a new session must not bring
    // the old one back.
    first.ActivateShield();
    first.DeactivateShield();
    EXPECT_TRUE(special->Candidates().empty());
    second.ActivateShield();
    second.DeactivateShield();
    // The same two calls on the current session do add the shield. This shows that the empty lists
    // above come from the released session and not from an offer that listens to nothing.
    EXPECT_EQ(special->Candidates(), (std::vector<hud::InventoryItem>{"BoosterShield"}));
}

}  // namespace
}  // namespace gameview::testing

namespace gameview::testing {
namespace {

// Adds nothing to the fixture; it gives the tutorial and boss cases a suite name of their own.
class HudTutorialTest : public HudViewTest {};

TEST_F(HudTutorialTest, WithATutorialStepCurrentAPowersActivationLeavesTheBoosterButtonsAlone) {
    // Works on a copy of the level, so the added tutorial step does not change the asset that
    // Level handed out.
    auto asset = std::make_shared<levels::LevelAsset>(*Level("level-01"));
    asset->tutorialSteps = VantrelModules::JSON::MiniJSON::jsonDecode(R"([{"dismissType":"UsePower"}])").tryArrayList();
    MakeView();
    board::LevelSession& session = NewSession(asset);
    Show(session);
    // The step becomes current some time after the view is shown, so the test waits up to 600
    // frames. The assertion after it stops the test if the step never came, since the rest would
    // then check the ordinary case.
    FramesUntil([&] { return session.Tutorial() && session.Tutorial()->CurrentStep(); }, 600);
    ASSERT_TRUE(session.Tutorial() && session.Tutorial()->CurrentStep());
    bar->Initialize({"BoosterRainbow", "BoosterShield"}, hud::BoosterBarLevel());
    // The named booster is the exception: the call disables the rainbow and leaves the shield
    // usable, the mixed state that a power must not disturb.
    bar->DisableAllButtons("BoosterShield");
    std::vector<powers::GamePowers::Power*> cats = session.Powers()->AvailablePowers();
    ASSERT_FALSE(cats.empty());
    // Fills the power before activating it, so it goes off as a charged one.
    cats.front()->FillInstantly(cats.front()->Color, engine::Vector3());
    cats.front()->Activate();
    // The step's own choice of buttons stands: the rainbow off, the shield on.
    EXPECT_TRUE(bar->FindButton("BoosterRainbow")->disabled);
    EXPECT_FALSE(bar->FindButton("BoosterShield")->disabled);
    // Without a tutorial step this reset would enable the buttons again. Here the rainbow has to
    // stay off, so both the start and the end of a power respect the step.
    session.Powers()->Reset();
    EXPECT_TRUE(bar->FindButton("BoosterRainbow")->disabled);
}

TEST_F(HudTutorialTest, ABossHitRaisesTheGoalWithABounce) {
    MakeView();
    board::LevelSession& session = NewSession(Level("boss-01"));
    Show(session);
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    // Compared as a difference, so effects shown earlier in the level do not matter.
    const int before = hudPart->CollectEffectsShown();
    // A boss hit has no flight to wait for. The effect, the goal text and the shrunken icon are
    // checked straight after the call, with no frame between.
    hudPart->BossHit(engine::Vector3(0, 300, 0));
    EXPECT_EQ(hudPart->CollectEffectsShown(), before + 1);
    EXPECT_EQ(hudPart->GoalText(), hud::GoalLabelText(session.GoalPiecesCollected(), session.TotalGoalPieces));
    EXPECT_LT(hudPart->KittenIconScale(), 1.0f);
}

}  // namespace
}  // namespace gameview::testing
