// The two queries of the special continue: when an offer is special (the switch, the level, the
// player's fails, the first time on a device, the draw), and which boosters it hands out.
#include "tests/game/flow/continues/ContinueFakes.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/board/aim/GameCannon.h"
#include "game/levels/assets/LevelAsset.h"

#include <gtest/gtest.h>

namespace continues_test {
namespace {

using board::LevelSession;

// A session without a board on a level of the fake proxy, with the device's fail counters.
struct PlainSession {
    // The session gets only a proxy and prefs, with no inventory or board, which is enough for
    // queries that look at the level and the fail counters.
    explicit PlainSession(std::shared_ptr<levels::LevelAssetBase> asset = board::testing::LevelWith({})) {
        proxy->asset = std::move(asset);
        board::LevelSessionServices services;
        services.prefs = prefs;
        session = std::make_unique<LevelSession>(proxy, nullptr, nullptr, nullptr, services);
    }
    // Writes the level index along with the count, because the count matters only for the level it
    // was made on.
    void Failed(int times, int levelIndex) {
        prefs->SetInt(LevelSession::PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, levelIndex);
        prefs->SetInt(LevelSession::PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, times);
    }
    std::shared_ptr<board::testing::FakeProxy> proxy = std::make_shared<board::testing::FakeProxy>();
    std::shared_ptr<board::testing::MemoryPrefs> prefs = std::make_shared<board::testing::MemoryPrefs>();
    std::unique_ptr<LevelSession> session;
};

TEST(SpecialContinueQuerier, DecidesBySwitchLevelFailsFirstTimeAndDraw) {
    // A row holds the section's two settings, the state of the level and the device, the one
    // scripted draw, and what is expected: the answer, whether the flag is written, and how many
    // draws were used.
    struct Case {
        const char* what;
        int probability, needToFail, fails;
        bool completed, endless, shownBefore;
        float draw;
        bool special, markStored;
        int draws;
    };
    // The rows around the draw pin its edge: at 30 percent, 0.29 wins and 0.30 loses, so the
    // comparison is strict. The rows for the first offer use a chance of 1 and a draw of 0.99,
    // which would lose, to prove that the first offer does not depend on the draw.
    const Case cases[] = {
        {"probability 0 never offers nor marks", 0, 0, 5, false, false, false, 0.0f, false, false, 0},
        {"an endless level never", 100, 0, 5, false, true, false, 0.0f, false, false, 0},
        {"a completed level never", 100, 0, 5, true, false, false, 0.0f, false, false, 0},
        {"too few fails", 50, 3, 2, false, false, false, 0.0f, false, false, 0},
        {"fails met: the first offer on a fresh install is special", 1, 3, 3, false, false, false, 0.99f, true, true, 0},
        {"0 fails needed lets every attempt qualify", 1, 0, 0, false, false, false, 0.99f, true, true, 0},
        {"later: a draw below the chance wins", 30, 0, 0, false, false, true, 0.29f, true, false, 1},
        {"later: a draw at the chance loses", 30, 0, 0, false, false, true, 0.30f, false, false, 1},
        {"a probability above 100 is certain", 250, 0, 0, false, false, true, 0.999f, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlainSession plain(c.endless ? std::make_shared<levels::EndlessLevel>() : board::testing::LevelWith({}));
        plain.proxy->completed = c.completed;
        // Recorded at the proxy's own index, otherwise the fails would belong to another level and
        // not count.
        plain.Failed(c.fails, plain.proxy->index);
        auto section = std::make_shared<FixedSection>();
        section->section->Probability = c.probability;
        section->section->NeedToFailXTimes = c.needToFail;
        auto flags = std::make_shared<MemoryFlags>();
        // Put straight into the map to play an earlier run of the app. It adds nothing to
        // `writes`.
        if (c.shownBefore) flags->values[SpecialContinueQuerier::kOfferDidShowKey] = true;
        const int writesBefore = flags->writes;
        auto random = std::make_shared<ScriptedRandom>();
        random->floats = {c.draw};
        SpecialContinueQuerier querier(section, flags, random);

        EXPECT_EQ(querier.ShouldShowSpecialContinueForSession(*plain.session), c.special);
        // Checks the write itself and not only the value, so a querier that stored the flag again
        // on a later offer would fail here.
        EXPECT_EQ(flags->writes - writesBefore, c.markStored ? 1 : 0);
        EXPECT_EQ(querier.WasSpecialContinueOfferShown(), c.shownBefore || c.markStored);
        // A refusal or a certain first offer must not use up a random number, so the count is
        // checked besides the answer.
        EXPECT_EQ(random->draws, c.draws);
    }
}

TEST(SpecialContinueQuerier, FailsAtAnotherLevelDoNotCountAndAMissingSectionSwitchesItOff) {
    PlainSession plain;
    // Nine fails are far more than the one needed, and the probability is 100, so only the
    // different level can explain the refusal.
    plain.Failed(9, plain.proxy->index + 1);
    auto section = std::make_shared<FixedSection>();
    section->section->Probability = 100;
    section->section->NeedToFailXTimes = 1;
    auto flags = std::make_shared<MemoryFlags>();
    SpecialContinueQuerier querier(section, flags, std::make_shared<ScriptedRandom>());
    EXPECT_FALSE(querier.ShouldShowSpecialContinueForSession(*plain.session));

    // The querier already exists, so this also shows that it reads the section anew on each
    // question. The fails are then moved to the right level, which leaves the missing section as
    // the only reason to refuse.
    section->section = nullptr;
    plain.Failed(9, plain.proxy->index);
    EXPECT_TRUE(querier.IsDisabled());
    EXPECT_FALSE(querier.ShouldShowSpecialContinueForSession(*plain.session));
    // Neither refusal may use up the first-time offer, which is marked by a write.
    EXPECT_EQ(flags->writes, 0);
}

TEST(SpecialContinueQuerier, LaterOffersFollowTheSeededChance) {
    PlainSession plain;
    auto section = std::make_shared<FixedSection>();
    section->section->Probability = 25;
    auto flags = std::make_shared<MemoryFlags>();
    // A fixed seed makes the sequence the same on each run with the same generator.
    SpecialContinueQuerier querier(section, flags, std::make_shared<VantrelModules::Random::SeededRandom>(11));
    // Uses up the first-time rule, so the loop below measures the draws alone.
    EXPECT_TRUE(querier.ShouldShowSpecialContinueForSession(*plain.session)) << "the first is certain";
    int special = 0;
    // Each true adds 1. At 25 percent about 250 of 1000 are expected, and the limits leave a
    // margin of 70 on both sides, about five standard deviations.
    for (int i = 0; i < 1000; ++i) special += querier.ShouldShowSpecialContinueForSession(*plain.session);
    EXPECT_GT(special, 180);
    EXPECT_LT(special, 320);
}

// A board session with the triple queue, super aim and shield as the case says.
struct BoardSession {
    explicit BoardSession(bool withDeathPiece) {
        // Must come before the start, which builds the piece pool from the templates.
        fixture.templates_.AddClass<board::testing::RedDeath>();
        // The tiles go into the level before the board is built from it. The death piece at index
        // 2 is what gives the shield something to defend from, and without this line the level has
        // none.
        if (withDeathPiece) fixture.level->tiles = board::testing::SparseTiles(23, {{0, "GoalPiece:Red"}, {1, "R"}, {2, "DeathPiece:Red"}});
        StartWithGameCannon(engine, fixture, cannon);
    }
    // The board and the session go before the cannon they are attached to, in the fixture's order.
    ~BoardSession() {
        fixture.board.reset();
        fixture.session.reset();
    }
    engine::Engine engine;
    board::testing::SessionFixture fixture;
    CannonWithAim cannon;
};

// Running boosters, missing pieces and locked items each take names out of the list, and what is
// left keeps the order of `all`.
TEST(UnusedBoostersQuerier, ListsTheBoostersNotRunningYetInFixedOrder) {
    using Items = std::vector<std::string>;
    const Items all{"BoosterSuperQueue", "BoosterSuperAim", "BoosterShield"};
    struct Case {
        const char* what;
        bool deathPiece, tripleQueue, superAim, shield;
        Items unlocked;
        Items expected;
    };
    // The row with the triple queue and super aim running also has no death piece, so all three
    // names drop out for two different reasons and the list is empty.
    const Case cases[] = {
        {"nothing running", true, false, false, false, all, all},
        {"a level without minus or death pieces never gets the shield", false, false, false, false, all,
         {"BoosterSuperQueue", "BoosterSuperAim"}},
        {"triple queue and super aim running, no pieces to defend from", false, true, true, false, all, {}},
        {"the shield already on", true, false, false, true, all, {"BoosterSuperQueue", "BoosterSuperAim"}},
        {"only unlocked boosters", true, false, false, false, {"BoosterShield"}, {"BoosterShield"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardSession s(c.deathPiece);
        LevelSession& session = *s.fixture.session;
        // Unlocked from level 0, so the played level passes. Items left out of the map stay
        // locked, which the last row relies on.
        for (const std::string& item : c.unlocked) s.fixture.inventory->unlockAt[item] = 0;
        session.BallQueue()->HasTripleQueue = c.tripleQueue;
        // Switched on at the game cannon itself, which the session reaches through the port given
        // to it at the start.
        if (c.superAim) s.cannon.game->ActivateSuperAim();
        session.ShieldActive = c.shield;
        UnusedBoostersQuerier querier(s.fixture.inventory);
        EXPECT_EQ(querier.GetUnusedBoostersForLevelSession(session), c.expected);
        ScriptedRandom random;
        // The scripted random answers the lower bound of a range, so the pick is the first entry
        // of the expected list.
        EXPECT_EQ(querier.GetRandomUnusedBoosterForLevelSession(session, random), c.expected.empty() ? "" : c.expected.front());
    }
}

TEST(UnusedBoostersQuerier, AsksTheUnlockAtTheFarthestUnlockedLevelWhenGiven) {
    BoardSession s(true);
    // Only super aim has an unlock level, so the other two boosters stay out of each list in this
    // test.
    s.fixture.inventory->unlockAt["BoosterSuperAim"] = 20;
    EXPECT_EQ(UnusedBoostersQuerier(s.fixture.inventory).GetUnusedBoostersForLevelSession(*s.fixture.session), std::vector<std::string>{})
        << "the played level (index 5) is below the unlock";
    // With the function given, its level 20 is compared in place of the played level 5. It equals
    // the unlock level, so reaching that level is enough.
    EXPECT_EQ(UnusedBoostersQuerier(s.fixture.inventory, [] { return 20; }).GetUnusedBoostersForLevelSession(*s.fixture.session),
              std::vector<std::string>{"BoosterSuperAim"});
    // Without an inventory nothing can be known as unlocked, and the answer is an empty list.
    EXPECT_TRUE(UnusedBoostersQuerier(nullptr).GetUnusedBoostersForLevelSession(*s.fixture.session).empty());
}

}  // namespace
}  // namespace continues_test
