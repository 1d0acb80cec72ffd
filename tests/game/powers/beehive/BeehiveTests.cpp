// Tests of the beehive's charge, display, honey ball and refill, the bee attack and the bee-count prediction.
#include "tests/game/powers/BeeFixture.h"

#include "game/board/aim/AimInfo.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/board/turn/ResolveState.h"
#include "game/powers/beehive/BeehiveBeeCountPredictor.h"
#include "game/powers/beehive/BeehiveEffectOnPieces.h"
#include "game/powers/beehive/BeehiveScript.h"
#include "game/powers/cats/PowerComboStats.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace powers::beetest {
namespace {

// Animation names are kept as a history, the other values as the latest one only. The starting
// values differ from what the tests look for: `time` at -1 means no track time was ever set, and
// `visible` starts true so that hiding the view shows.
class RecordingView : public IBeehiveView {
public:
    void SetVisible(bool v) override { visible = v; }
    void SetTapTargetVisible(bool v) override { tapTarget = v; }
    void SetAnimation(std::string_view name) override { animations.emplace_back(name); }
    void SetTrackTime(float t) override { time = t; }
    bool visible = true;
    bool tapTarget = false;
    std::vector<std::string> animations;
    float time = -1.0f;
};

// `filled` grows with each fill, so loading the honey ball twice shows as two entries, which a
// single last value would hide.
class RecordingOperator : public IBeehiveCannonOperator {
public:
    void SetCostume(bool on) override { costume = on; }
    void FillMainSlot(const board::PieceId& piece) override { filled.push_back(piece.ToString()); }
    bool costume = false;
    std::vector<std::string> filled;
};

class FakeShop : public IBeehiveShop {
public:
    // The prefix shows that an offer went through this lookup: "Refill" must reach
    // ShowBuyPowerView as "item:Refill", not as the bare id.
    std::string GetShopItem(const ShopItemIdentifier& id) override { return "item:" + id; }
    void ShowBuyPowerView(const std::string& item, bool tutorial, std::function<void(bool)> closed) override {
        offers.push_back(item);
        tutorialOffers.push_back(tutorial);
        // The purchase is not answered here. The callback is kept so that a test can answer later,
        // in another frame or after the hive is destroyed; a new offer replaces the earlier
        // callback.
        close = std::move(closed);
    }
    std::vector<std::string> offers;
    std::vector<bool> tutorialOffers;
    std::function<void(bool)> close;
};

class BeehiveTest : public BeeFixture {
protected:
    // A small level: a red pair at the top left, a lone blue further right.
    BeehiveScript& StartHive(std::vector<std::string> shots = {}) {
        Start({{{0, 0}, "NormalPiece:Red"}, {{1, 0}, "NormalPiece:Red"}, {{6, 0}, "NormalPiece:Blue"}}, std::move(shots));
        // Start comes first because it sets up the session that Initialize is given.
        hive_.Initialize(*session_, Ports());
        return hive_;
    }
    // Sets only the ports this fixture has doubles for and leaves the others as they are. A test
    // that wants a camera puts it in `ports_` before calling this, and it is carried along in the
    // returned copy.
    BeehivePorts Ports() {
        ports_.view = view_;
        ports_.cannonOperator = operator_;
        ports_.shop = shop_;
        ports_.abTest = progress_;
        ports_.events = events_;
        ports_.bees = bees_;
        return ports_;
    }
    BeehiveTest() {
        // The subscription is kept in a member because the lambda captures `this`. It is declared
        // after `emitted`, so it goes away before the vector the lambda writes to.
        emittedSubscription_ = events_->Subscribe([this](const board::GameEvent& e) { emitted.push_back(e.type); });
    }
    void Frames(int n) {
        // Steps the hive alone; the turn, the shot and the bees do not move here.
        for (int i = 0; i < n; ++i) hive_.Update(kFrame);
    }

    std::shared_ptr<RecordingView> view_ = std::make_shared<RecordingView>();
    std::shared_ptr<RecordingOperator> operator_ = std::make_shared<RecordingOperator>();
    std::shared_ptr<FakeShop> shop_ = std::make_shared<FakeShop>();
    std::shared_ptr<board::GameEventBus> events_ = std::make_shared<board::GameEventBus>();
    std::shared_ptr<RecordingBees> bees_ = std::make_shared<RecordingBees>();
    std::vector<board::GameEventType> emitted;
    BeehivePorts ports_;
    BeehiveScript hive_;
    engine::Subscriptions subscriptions_;
    board::GameEventSubscription emittedSubscription_;
};

// ---------------------------------------------------------------------------------------------
// Availability and charge

TEST_F(BeehiveTest, AvailabilityFollowsLevelTestAndConfiguration) {
    struct Case {
        const char* name;
        bool allowed;
        bool abEnabled;
        int minLevel;
        bool available;
    };
    // The first row meets all the conditions and each later row breaks exactly one, so a failing
    // row names the condition that was not respected.
    for (const Case& c : {Case{"available", true, true, 5, true}, Case{"level forbids", false, true, 5, false},
                          Case{"test off", true, false, 5, false}, Case{"min level 0", true, true, 0, false}}) {
        SCOPED_TRACE(c.name);
        // Configuration, test flag and level flag all have to be in place before Initialize, where
        // the hive decides whether it is in the level.
        config_->beehive.MinLevelForBeehive = c.minLevel;
        progress_->beehive = c.abEnabled;
        Start({{{0, 0}, "NormalPiece:Red"}}, {});
        level_asset_->beehiveUseAllowed = c.allowed;
        auto view = std::make_shared<RecordingView>();
        BeehiveScript hive;
        BeehivePorts ports;
        ports.view = view;
        ports.shop = shop_;
        ports.abTest = progress_;
        hive.Initialize(*session_, ports);
        EXPECT_EQ(hive.initialized, c.available);
        EXPECT_EQ(view->visible, c.available);
        // Only a hive that is in the level registers itself with the turn; the others must leave
        // the turn's pointer alone.
        EXPECT_EQ(turn_->beehive == &hive, c.available);
        // A hive that is not in the level sells nothing.
        hive.ChargerClicked();
        EXPECT_EQ(shop_->offers.size(), c.available ? 1u : 0u);
        // The shop is shared by all rows, so an offer left here would be counted in the next one.
        shop_->offers.clear();
    }
}

TEST_F(BeehiveTest, ChargeIsCappedResetEmptiesAndAMissingCostReadsTen) {
    BeehiveScript& hive = StartHive();
    EXPECT_EQ(hive.targetCharge, 3.0f);
    hive.AddCharge(2);
    hive.AddCharge(5);
    // 2 + 5 would be 7, but the charge stops at the target of 3.
    EXPECT_EQ(hive.charge, 3.0f);
    // Sets the loaded flag by hand, since no Update has run to do it, so that the check below
    // proves Reset clears the session's flag along with the charge.
    session_->SetBeehiveState(true);
    hive.Reset();
    EXPECT_EQ(hive.charge, 0.0f);
    EXPECT_FALSE(hive.isFull);
    EXPECT_FALSE(session_->BeehiveActive);

    config_->beehive.BeehiveCost = 0;
    BeehiveScript unset;
    unset.Initialize(*session_, ports_);
    EXPECT_EQ(unset.targetCharge, 10.0f);
    // One short of the fallback cost: at 9 of 10 an Update must not load the honey ball, and the
    // single unit added next must be enough.
    unset.AddCharge(9);
    unset.Update(kFrame);
    EXPECT_FALSE(session_->BeehiveActive);
    unset.AddCharge(1);
    unset.Update(kFrame);
    EXPECT_TRUE(session_->BeehiveActive);
}

TEST_F(BeehiveTest, FullHiveLoadsTheHoneyBallOncePlaysTheFullAnimationAndEmptiesWhileLoaded) {
    BeehiveScript& hive = StartHive();
    hive.AddCharge(3);
    hive.Update(kFrame);
    // Loading depends on the charge itself, not on the display: one Update loads the ball while
    // the animation has barely begun to move.
    EXPECT_TRUE(session_->BeehiveActive);
    EXPECT_TRUE(operator_->costume);
    EXPECT_EQ(operator_->filled, std::vector<std::string>{"BeehivePiece"});
    EXPECT_FALSE(view_->tapTarget);

    // The display chases the charge at 3.5 units a second, then the full animation runs to 6.33.
    Frames(60);
    EXPECT_TRUE(hive.isFull);
    EXPECT_TRUE(hive.animating);
    EXPECT_GT(view_->time, hive.full);
    Frames(200);
    EXPECT_FALSE(hive.animating);
    EXPECT_FALSE(hive.isFull);
    // Charge and loaded state part ways here: the end of the full animation empties the charge,
    // while the session's flag stays set.
    EXPECT_EQ(hive.charge, 0.0f);
    EXPECT_TRUE(session_->BeehiveActive) << "the honey ball stays loaded";
    EXPECT_EQ(operator_->filled.size(), 1u) << "loaded once until the next honey-ball shot";
    EXPECT_EQ(view_->animations.back(), "Filling_UP_Complete");
}

TEST_F(BeehiveTest, DrainingHivePlaysDropDownAndScrubsBack) {
    BeehiveScript& hive = StartHive();
    hive.AddCharge(2);
    Frames(60);
    // A charge of 2 out of 3 puts the filling animation at two thirds of `full`, where it rests
    // once the display has caught up.
    EXPECT_NEAR(view_->time, hive.full * 2.0f / 3.0f, 1e-4f);
    hive.Reset();
    hive.Update(kFrame);
    EXPECT_EQ(view_->animations.back(), "Drop_DOWN");
    Frames(9);
    // Drop_DOWN runs the other way, so its time is full x (1 - shown charge / 3): it starts at a
    // third of `full` for a shown charge of 2 and grows as the hive drains. Ten updates have run
    // since the reset, the one above and these nine, each taking off 3.5 x kFrame.
    EXPECT_NEAR(view_->time, hive.full * (1.0f - (2.0f - 3.5f * 10.0f * kFrame) / 3.0f), 1e-3f);
    Frames(60);
    EXPECT_EQ(hive.animCharge, 0.0f);
    EXPECT_EQ(view_->time, 0.0f);
    EXPECT_EQ(view_->animations.back(), "Filling_UP_Complete") << "an empty hive fills again";
    EXPECT_TRUE(view_->tapTarget);
}

TEST_F(BeehiveTest, TurnsChargeOnClustersAndEmptyTheHiveOnDeadMoves) {
    BeehiveScript& hive = StartHive({"NormalPiece:Red", "NormalPiece:Green"});
    FireUp(0, 0);
    ASSERT_TRUE(FinishTurn());
    // The charge is counted per turn with a cluster, not per popped piece: a whole group of reds
    // adds 1.
    EXPECT_EQ(hive.charge, 1.0f) << "the red shot popped the red pair";
    FireUp(6, 0);
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(hive.charge, 0.0f) << "a green ball under a blue one makes no cluster";
}

// ---------------------------------------------------------------------------------------------
// Taps and refills

TEST_F(BeehiveTest, TapOffersARefillOnlyOnAFillingHiveAndABoughtRefillLoadsNextFrame) {
    BeehiveScript& hive = StartHive();
    // The id is set after Initialize, so the hive must read it at the tap.
    hive.refillShopItem = "Refill";
    hive.AddCharge(1);
    hive.ChargerClicked();
    ASSERT_EQ(shop_->offers, std::vector<std::string>{"item:Refill"});
    EXPECT_FALSE(shop_->tutorialOffers.front());
    // The stat is already 50 when the offer is made, before the purchase is answered.
    EXPECT_EQ(session_->Stats()->GetPowercomboStats().Pink, 50);
    shop_->close(true);
    EXPECT_FALSE(session_->BeehiveActive) << "loading waits for the next frame";
    hive.Update(kFrame);
    EXPECT_TRUE(session_->BeehiveActive);
    EXPECT_EQ(operator_->filled.size(), 1u);

    // Loaded: taps do nothing outside tutorial levels.
    hive.ChargerClicked();
    EXPECT_EQ(shop_->offers.size(), 1u);
    EXPECT_TRUE(emitted.empty());
}

TEST_F(BeehiveTest, TapOnAFullHiveOrWithASpecialBallWaitingOffersNothing) {
    BeehiveScript& hive = StartHive();
    hive.AddCharge(3);
    Frames(60);
    // With the loaded flag cleared, being full is the one thing left that can stop the offer.
    session_->SetBeehiveState(false);  // as after the shot, while the full animation still runs
    ASSERT_TRUE(hive.isFull);
    hive.ChargerClicked();
    EXPECT_TRUE(shop_->offers.empty());

    // Reset takes away the full state, so the second half tests the waiting special ball alone.
    hive.Reset();
    session_->SpecialPieceToShoot = board::PieceId::FromString("RainbowPiece");
    hive.ChargerClicked();
    EXPECT_TRUE(shop_->offers.empty());
}

TEST_F(BeehiveTest, TutorialTapsFollowTheCurrentStep) {
    struct Case {
        const char* name;
        std::optional<board::DismissType> step;
        bool loaded;
        std::size_t offers;
        bool tutorialOffer;
        std::size_t events;
    };
    // Offers and events are separate columns because they do not go together: with a loaded ball
    // in a tutorial the tap sells nothing but still emits an event, while a tap during an
    // unrelated step does neither. An offer counts as a tutorial offer only in the step that waits
    // for the hive.
    for (const Case& c : {Case{"waiting for the hive", board::DismissType::WaitForClickingBeehive, false, 1, true, 1},
                          Case{"another step", board::DismissType::TapToContinue, false, 0, false, 0},
                          Case{"no step", std::nullopt, false, 1, false, 1},
                          Case{"honey ball loaded", board::DismissType::TapToContinue, true, 0, false, 1}}) {
        SCOPED_TRACE(c.name);
        withTutorial_ = true;
        emitted.clear();
        shop_->offers.clear();
        shop_->tutorialOffers.clear();
        Start({{{0, 0}, "NormalPiece:Red"}}, {});
        BeehiveScript hive;
        hive.Initialize(*session_, Ports());
        level_asset_->tutorialSteps = std::make_shared<VantrelModules::JSON::ArrayList>();
        // One empty entry is enough to make the session count as a tutorial; the step the hive
        // looks at comes from `tutorial_` below.
        level_asset_->tutorialSteps->push_back(VantrelModules::JSON::JsonValue());
        ASSERT_TRUE(session_->IsTutorial());
        if (c.step) tutorial_->step = board::TutorialStepState{*c.step, {}};
        session_->SetBeehiveState(c.loaded);
        hive.ChargerClicked();
        EXPECT_EQ(shop_->offers.size(), c.offers);
        // front() on an empty vector is undefined, so the flag is read only in rows that expect an
        // offer.
        if (c.offers) {
            EXPECT_EQ(shop_->tutorialOffers.front(), c.tutorialOffer);
        }
        EXPECT_EQ(emitted.size(), c.events);
        if (c.offers) {
            EXPECT_EQ(session_->Stats()->GetPowercomboStats().Pink, 50);
        }
    }
}

TEST_F(BeehiveTest, RefillAnsweredAfterTheHiveHasGoneIsIgnored) {
    Start({{{0, 0}, "NormalPiece:Red"}}, {});
    {
        // The inner scope ends the hive while the shop still holds its callback, which is the
        // situation under test.
        BeehiveScript hive;
        BeehivePorts ports;
        ports.shop = shop_;
        ports.abTest = progress_;
        hive.Initialize(*session_, ports);
        hive.ChargerClicked();
    }
    // Calling an empty std::function throws, so this makes sure the tap really left a callback
    // behind.
    ASSERT_TRUE(shop_->close);
    shop_->close(true);
    EXPECT_FALSE(session_->BeehiveActive);
}

// ---------------------------------------------------------------------------------------------
// Bee targets and the predicted count

class BeeTargetTest : public BeeFixture {
protected:
    // The red pair at the left is removed; red targets wait further right: one, or a block of 21.
    void Build(bool manyTargets) {
        Placement at{{{0, 0}, "NormalPiece:Red"}, {{1, 0}, "NormalPiece:Red"}, {{2, 0}, "NormalPiece:Blue"}};
        if (manyTargets) {
            // Seven columns by three rows give the 21 reds.
            for (int x = 3; x <= 9; ++x)
                for (int y = 0; y <= 2; ++y) at[{x, y}] = "NormalPiece:Red";
        } else {
            at[{3, 0}] = "NormalPiece:Red";
            at[{4, 0}] = "NormalPiece:Blue";
        }
        Start(at, {});
        state_ = std::make_unique<board::ResolveState>(*board_);
        for (int x : {0, 1}) {
            auto* piece = dynamic_cast<board::FWPiece*>(PieceAt(x, 0));
            state_->CreatePieceResolver(*piece).MarkForRemoval(0.0f, -1);
            // Each removed piece is entered with two causes, so the list has four hits for two
            // pieces. The expected counts hold only if a piece hit twice is counted once.
            hits_.push_back(board::HitMark{piece, board::HitCause::Cluster, nullptr, 0.0f});
            hits_.push_back(board::HitMark{piece, board::HitCause::DirectHit, nullptr, 0.0f});
        }
    }
    std::unique_ptr<board::ResolveState> state_;
    std::vector<board::HitMark> hits_;
};

TEST_F(BeeTargetTest, BeesPerRemovedPieceFollowTheSafeMultiplier) {
    struct Case {
        int multiplier;
        int expected;
    };
    // Two removed pieces: (2 + 1) x m bees, with more than enough red targets.
    for (const Case& c : {Case{-3, 3}, Case{0, 3}, Case{1, 3}, Case{2, 6}, Case{3, 9}}) {
        SCOPED_TRACE(c.multiplier);
        // Build appends to `hits_`, so marks from the previous row, which point at pieces of the
        // earlier level, have to go first.
        hits_.clear();
        Build(true);
        config_->beehive.BeeCountMultiplier = c.multiplier;
        // The multiplier is never taken below 1: -3 and 0 both give 3 bees, as 1 does, and a
        // multiplier of 3 gives (2 + 1) x 3 = 9, still fewer than the 21 targets.
        const int m = config_->beehive.GetSafeBeeCountMultiplier();
        EXPECT_EQ(BeeTargetSearch::BeeSources({dynamic_cast<board::FWPiece*>(PieceAt(0, 0)), dynamic_cast<board::FWPiece*>(PieceAt(1, 0))}, m).size(),
                  static_cast<std::size_t>(c.expected));
        EXPECT_EQ(BeehiveBeeCountPredictor::PredictBeeCount(*board_, hits_, *state_, m), c.expected);
        EXPECT_EQ(TakenPieces(), 0) << "the prediction takes its marks off again";
    }
}

TEST_F(BeeTargetTest, TakenRemovedAndFallingPiecesAreNeverTargets) {
    Build(false);
    // A red piece hanging on nothing would fall this turn.
    const int floating = Index(8, 4);
    ASSERT_NE(board_->SpawnPieceAt(floating, board::PieceId::FromString("NormalPiece:Red")), nullptr);
    // Two removed pieces would send three bees, but the red at (3, 0) is the one valid target
    // left, so the count is limited by targets and not by bees.
    EXPECT_EQ(BeehiveBeeCountPredictor::PredictBeeCount(*board_, hits_, *state_, 1), 1)
        << "neither the removed pair nor the falling piece counts";
    // Claims that last target by hand. The prediction must then find none, and when it takes off
    // its own marks it must leave this one on.
    PieceAt(3, 0)->targettedByBee = true;
    EXPECT_EQ(BeehiveBeeCountPredictor::PredictBeeCount(*board_, hits_, *state_, 1), 0);
    EXPECT_TRUE(PieceAt(3, 0)->targettedByBee) << "marks set before the prediction stay";
    EXPECT_EQ(TakenPieces(), 1);
    EXPECT_EQ(BeehiveBeeCountPredictor::PredictBeeCount(*board_, {}, *state_, 1), 0);
}

TEST(BeeTemplates, ColoursWithoutABeeSendNone) {
    EXPECT_EQ(BeehiveScript::GetBee(MatchFlag::Purple), "RegularBee");
    // The template name need not match the colour: yellow uses "OrangeBee" and purple
    // "RegularBee".
    EXPECT_EQ(BeehiveScript::GetBee(MatchFlag::Yellow), "OrangeBee");
    EXPECT_EQ(BeehiveScript::GetBee(MatchFlag::Red), "RedBee");
    EXPECT_EQ(BeehiveScript::GetBee(MatchFlag("Pink")), "");
    EXPECT_EQ(BeehiveScript::GetBee(MatchFlag::NotMatchable), "");
}

TEST_F(BeeFixture, ASpawnedPieceForgetsAnEarlierBeeClaim) {
    Start({{{0, 0}, "NormalPiece:Red"}}, {});
    board::Piece* piece = PieceAt(0, 0);
    piece->targettedByBee = true;
    board_->DespawnPiece(*piece);
    board::Piece* again = board_->SpawnPieceAt(Index(3, 0), board::PieceId::FromString("NormalPiece:Red"));
    // The flag lives on the piece instance, so the test means something only if the pool returns
    // the same object; with a fresh one the last check would pass without any reset.
    ASSERT_EQ(again, piece) << "the pool hands the same instance out again";
    EXPECT_FALSE(again->targettedByBee);
}

// ---------------------------------------------------------------------------------------------
// The attack through real turns

class BeeAttackTest : public BeehiveTest {
protected:
    // Reds at the left, blue beside them, then red targets among yellows.
    void StartAttackLevel() {
        Start({{{0, 0}, "NormalPiece:Red"},
               {{1, 0}, "NormalPiece:Red"},
               {{2, 0}, "NormalPiece:Blue"},
               {{3, 0}, "NormalPiece:Yellow"},
               {{4, 0}, "NormalPiece:Red"},
               {{5, 0}, "NormalPiece:Yellow"},
               {{6, 0}, "NormalPiece:Red"},
               {{7, 0}, "NormalPiece:Yellow"}},
              {"BeehivePiece", "NormalPiece:Green"});
        hive_.Initialize(*session_, Ports());
    }
    // Loads the honey ball, fires it at the reds and plays the turn and the bees out.
    void ShootHoneyBall() {
        hive_.AddCharge(3);
        // The charge alone loads nothing; this Update puts the honey ball in the main slot, and it
        // has to happen before the shot.
        hive_.Update(kFrame);
        ASSERT_TRUE(hive_.HasBeehiveInHand());
        FireUp(0, 0);
        // The first callback keeps the turn running while bees are alive or the panning is held;
        // the second updates the hive each frame, which it needs to finish its part of the shot.
        ASSERT_TRUE(FinishTurn([&] { return bees_->Alive() > 0 || turn_->manualPanning; }, [&] { hive_.Update(kFrame); }));
    }
};

TEST_F(BeeAttackTest, PredictedCountIsWhatTheHoneyBallShotSendsAndThePredictionLeavesTheBoard) {
    StartAttackLevel();
    hive_.AddCharge(3);
    hive_.Update(kFrame);
    ASSERT_TRUE(session_->BeehiveActive);
    ASSERT_TRUE(hive_.HasBeehiveInHand());

    const std::vector<std::string> before = BoardIds();
    // Starts at -1 so that a simulation that never calls back cannot pass for a prediction of 0.
    int predicted = -1;
    turn_->ResolveShootSimulation(RaysUp(0, 0), [&](const std::vector<board::HitMark>& hits, board::ResolveState& state) {
        predicted = BeehiveBeeCountPredictor::PredictBeeCount(*board_, hits, state, 1);
    });
    EXPECT_EQ(BoardIds(), before);
    EXPECT_EQ(TakenPieces(), 0);
    // One removed piece at multiplier 1 gives (1 + 1) x 1 = 2 bees.
    EXPECT_EQ(predicted, 2) << "the honey ball pops one red, whose two bees find the next reds";

    bool sawManualPanning = false;
    FireUp(0, 0);
    ASSERT_TRUE(FinishTurn([&] { return bees_->Alive() > 0 || turn_->manualPanning; },
                           [&] {
                               // Collected over all frames, because the panning is taken and given
                               // back within the turn and would read false at the end.
                               sawManualPanning |= turn_->manualPanning;
                               hive_.Update(kFrame);
                           }));
    EXPECT_TRUE(sawManualPanning);
    const PowerComboStats& stats = session_->Stats()->GetPowercomboStats();
    EXPECT_EQ(stats.HoneyBallBeeHit, predicted);
    EXPECT_EQ(stats.PinkUses, 1);
    ASSERT_EQ(bees_->bees.size(), static_cast<std::size_t>(predicted));
    for (const BeeRecord& bee : bees_->bees) {
        EXPECT_EQ(bee.beeTemplate, "RedBee");
        EXPECT_TRUE(bee.mirrored) << "the targets lie to the right";
        EXPECT_FALSE(bee.alive);
    }
    // Every bee ended on its own target's tile, which is empty now.
    std::set<int> targets;
    for (const BeeRecord& bee : bees_->bees) {
        const board::Tile tile = board_->GetTileAt({bee.position.x, bee.position.y});
        targets.insert(tile.Index);
        EXPECT_EQ(board_->GetPieceFromTile(tile.Index), nullptr);
    }
    // The set drops duplicates, so two bees sent to the same tile would make it smaller than the
    // list of bees.
    EXPECT_EQ(targets.size(), bees_->bees.size());
    EXPECT_NE(PieceAt(2, 0), nullptr);
    EXPECT_FALSE(session_->BeehiveActive);
    EXPECT_FALSE(hive_.activated) << "the hat comes off once the shot's routine has waited";
    EXPECT_FALSE(operator_->costume);
}

TEST_F(BeeAttackTest, BeesLostInFlightStillPopTheirTargets) {
    auto camera = std::make_shared<RecordingCamera>();
    camera->high = false;
    // Must be set before StartAttackLevel, which copies `ports_` into the hive.
    ports_.camera = camera;
    StartAttackLevel();
    // The bees die as soon as they are shown, so none reaches its target; the pops and the hit
    // count checked below must not depend on the arrival.
    bees_->killOnShow = true;
    ShootHoneyBall();
    EXPECT_EQ(camera->log, std::vector<std::string>{"released"}) << "low targets need no pan";
    ASSERT_EQ(bees_->bees.size(), 2u);
    EXPECT_EQ(session_->Stats()->GetPowercomboStats().HoneyBallBeeHit, 2);
    // The honey ball takes the red at (0, 0), so the two bees go to the next reds to the right, at
    // (1, 0) and (4, 0).
    EXPECT_EQ(PieceAt(1, 0), nullptr);
    EXPECT_EQ(PieceAt(4, 0), nullptr);
    EXPECT_FALSE(turn_->manualPanning);
}

TEST_F(BeeAttackTest, CameraFollowsHighTargetsAndReturnsToTheBottom) {
    auto camera = std::make_shared<RecordingCamera>();
    ports_.camera = camera;
    StartAttackLevel();
    ShootHoneyBall();
    // The targets lie below the board's top, so the camera is never taken over for height.
    EXPECT_EQ(camera->log, (std::vector<std::string>{"pan", "bottom", "released"}));
    // 500 / 250 is 2 s, and the wide tolerance accepts from 1 to 3 s.
    EXPECT_NEAR(camera->panDuration, 500.0f / 250.0f, 1.0f) << "the longest flight at the camera's speed";
    // The target never goes below 0: with the top row at 100 it is -min(0, -200) = 200, and with
    // the top row at 300 or higher it is 0.
    EXPECT_FLOAT_EQ(camera->panTarget.y, -std::min(0.0f, board_->GetBoardRowNrInWorldSpace(0) - 300.0f));
}

class RecordingLabel : public IBeeCountLabel {
public:
    void Show(const std::string& text) override { shown.push_back(text); }
    void Hide() override { ++hides; }
    std::vector<std::string> shown;
    int hides = 0;
};

TEST_F(BeeAttackTest, PredictorShowsTheCountOfEachResultAndHidesWhenAimingEnds) {
    StartAttackLevel();
    auto label = std::make_shared<RecordingLabel>();
    BeehiveBeeCountPredictor predictor;
    predictor.Initialize(*session_, label);
    turn_->ResolveShootSimulation(RaysUp(0, 0), [&](const std::vector<board::HitMark>& hits, board::ResolveState& state) {
        predictor.HandlePredictionResult(hits, state);
    });
    turn_->ResolveShootSimulation(RaysUp(11, 0), [&](const std::vector<board::HitMark>& hits, board::ResolveState& state) {
        predictor.HandlePredictionResult(hits, state);
    });
    EXPECT_EQ(label->shown, (std::vector<std::string>{"x2", "x0"})) << "an aim at the reds, then one at the empty right edge";
    board::AimingState aim;
    predictor.HandleAimingEnded(aim);
    // -1 stands for no count shown, which is different from 0, a real result displayed as "x0".
    EXPECT_EQ(predictor.ShownCount(), -1);
    EXPECT_EQ(label->hides, 2);
    EXPECT_EQ(TakenPieces(), 0);
}

TEST_F(BeeAttackTest, AShotThatRemovesNothingSendsNoBeeAndReleasesThePanning) {
    StartAttackLevel();
    // The level's queue starts with a honey ball; an ordinary green takes its place so that the
    // shot lands under the yellow at (7, 0) and removes nothing.
    session_->BallQueue()->PutInMainSlotOfQueue(board::PieceId::FromString("NormalPiece:Green"));
    // Started directly, without the hive and with no camera, so the panning seen next is held by
    // the effect itself.
    auto effect = BeehiveEffectOnPieces::Start(*session_, bees_, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(turn_->manualPanning);
    std::weak_ptr<BeehiveEffectOnPieces> weak = effect;
    // Drops the test's own reference. The effect now lives on only through whatever else holds it
    // during the turn, and the weak pointer shows at the end that nothing kept it.
    effect.reset();
    FireUp(7, 0);
    ASSERT_TRUE(FinishTurn());
    EXPECT_TRUE(bees_->bees.empty());
    EXPECT_FALSE(turn_->manualPanning);
    EXPECT_TRUE(weak.expired());
}

// ---------------------------------------------------------------------------------------------
// The honey ball piece

TEST_F(BeeFixture, HoneyBallIsRemovedByShotDirectAndPowerHitsAndBurstsOncePerResolve) {
    Start({{{0, 0}, "BeehivePiece"}}, {});
    auto* honey = dynamic_cast<BeehivePiece*>(PieceAt(0, 0));
    ASSERT_NE(honey, nullptr);
    struct Case {
        board::HitCause cause;
        bool removed;
    };
    for (const Case& c : {Case{board::HitCause::PlacedByShot, true}, Case{board::HitCause::DirectHit, true},
                          Case{board::HitCause::Power, true}, Case{board::HitCause::Cluster, false}}) {
        SCOPED_TRACE(static_cast<int>(c.cause));
        board::ResolveState state(*board_);
        // The same piece is used for all rows, and its trigger state would carry over from the row
        // before; the cluster row expects false and comes after three that set it.
        honey->PostPredictionCleanup();
        state.MarkHit(board_->GetTile(Index(0, 0)), c.cause, 0.0f);
        // A simulation leaves the piece on the board, so `honey` stays valid for the next row.
        state.ApplyAllHitsSimulation([&](const std::vector<board::HitMark>&, board::ResolveState& s) {
            EXPECT_EQ(s.IsPieceMarkedForRemoval(honey), c.removed);
        });
        EXPECT_EQ(honey->hasTriggered, c.removed);
        EXPECT_EQ(honey->popping, c.removed);
    }
    honey->PostPredictionCleanup();
    EXPECT_FALSE(honey->hasTriggered);
}

TEST(HoneyBallAnimation, IdlesInTheFirstFiveSecondsAndHoldsThePopStretch) {
    BeehivePiece honey;
    honey.StepAnimation(4.0f);
    EXPECT_FLOAT_EQ(honey.animTime, 4.0f);
    honey.StepAnimation(2.0f);
    // 4 + 2 = 6, less the 5 s loop, gives 1.
    EXPECT_FLOAT_EQ(honey.animTime, 1.0f) << "wraps once past 5 s";
    honey.popping = true;
    honey.StepAnimation(0.1f);
    // Popping moves the time from the idle loop straight to the start of the pop stretch: 1 + 0.1
    // would be 1.1, but it is raised to 5.
    EXPECT_FLOAT_EQ(honey.animTime, 5.0f);
    honey.StepAnimation(3.0f);
    // 5 + 3 would be 8; the time is held just short of 5.5 and does not wrap to the idle loop.
    EXPECT_FLOAT_EQ(honey.animTime, 5.499f);
}

}  // namespace
}  // namespace powers::beetest
