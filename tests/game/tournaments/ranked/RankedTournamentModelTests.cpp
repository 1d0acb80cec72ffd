// Tests of the ranked tournament's model over a cloud whose answers the test sets: ranks, tickets,
// lives, prize bands, the time texts, the three flows with their dialogs, and the claim.
#include <stdexcept>

#include "engine/scene/Engine.h"
#include "tests/game/tournaments/ranked/RankedFakes.h"

namespace ranked_tournament_test {
namespace {

using Rank = T::TournamentRank;

// The model under test is built by Make() over fakes that the fixture keeps hold of. A test
// scripts the cloud, dialogs and inventory, runs a flow to its end and then reads what the fakes
// recorded.
class TournamentModelTest : public ::testing::Test {
public:
    TournamentModelTest() {
        // Fixed values, so that the tests do not change with the shipped configuration.
        config->section->LevelNrRequiredForTournament = 3;
        config->section->LevelNrRequiredForSilverTournament = 20;
        config->section->LevelNrRequiredForGoldTournament = 40;
        config->section->LifeRegenerationTime = 1800;
        config->section->LifeRegenerationMaxCount = 5;
        // Each inventory change is noted as item, amount and cause, such as "TicketSilver -1
        // JoinTournamentSilver", so a test can check why an amount changed as well as by how much.
        changes = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            if (change) tags.push_back(change->Item.ToString() + " " + std::to_string(change->ChangeByAmount) + " " + change->ProductOrCause.value_or("-"));
        });
    }

    // The cloud is handed over at this point, so a test that replaces it must do so before the
    // call. The same goes for anything the model reads while it is built, such as the stored
    // maximum of lives.
    std::unique_ptr<T::Tournament> Make() {
        parts.cloud = cloud;
        return std::make_unique<T::Tournament>(parts.Services());
    }
    // This appends a rank and does not replace one, so a second call for the same rank would leave
    // two entries for it.
    void SetPrizes(Rank rank, std::vector<T::TournamentPrizeConfig> bands) {
        T::TournamentRankConfig ranks;
        ranks.Identifier = std::string(T::RankName(rank));
        ranks.Prizes = std::move(bands);
        config->section->Ranks.push_back(std::move(ranks));
    }
    static Vantrel::LocalScore Score(int leaderboard, int score) {
        Vantrel::LocalScore stored;
        stored.Leaderboard = leaderboard;
        stored.Score = score;
        return stored;
    }
    // Runs the refresh and answers whether it succeeded; none when it never said.
    std::optional<bool> Refresh(T::Tournament& tournament) {
        std::optional<bool> result;
        // The callback writes to a local variable by reference, which is sound because the
        // coroutine runs to its end inside this statement.
        RunToEnd(tournament.UpdateStatusOrShowDialog([&](bool ok) { result = ok; }));
        return result;
    }

    // Members are built in this order and destroyed in the reverse one, so the world is there
    // before the engine and the fakes and outlives them.
    RankedWorld world;
    engine::Engine engine;
    std::shared_ptr<ScriptedCloud> cloud = std::make_shared<ScriptedCloud>();
    TournamentParts parts;
    // These references are short names for the pointers inside the parts and have to be declared
    // after them. Assigning to one changes what the next Make() hands to the model.
    std::shared_ptr<FakeLivesManager>& lives = parts.lives;
    std::shared_ptr<SettableTournamentConfig>& config = parts.config;
    std::shared_ptr<VantrelModules::VantrelPrefs::SignedPrefString>& maxLives = parts.maxLives;
    std::shared_ptr<economy::InMemoryInventory>& inventory = parts.inventory;
    std::shared_ptr<RecordingRegeneration>& regeneration = parts.regeneration;
    std::shared_ptr<settings_test::OneObjectUserSettings<T::TournamentPersistableState>>& settings = parts.settings;
    std::shared_ptr<FarthestLevel>& player = parts.player;
    std::shared_ptr<ScriptedDialogs>& dialogs = parts.dialogs;
    std::shared_ptr<board::GameEventBus>& events = parts.events;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics>& analytics = parts.analytics;
    std::vector<std::string> tags;
    // Declared last and therefore destroyed first, before the list of tags that its callback
    // writes to.
    engine::Subscription changes;
};

TEST_F(TournamentModelTest, RanksUnlockAtTheirLevelsAndTheHighestAvailablePrefersATicket) {
    auto tournament = Make();
    // The largest int stands for a level no player reaches, so the check for None comes out as
    // locked.
    EXPECT_EQ(tournament->LevelNrRequiredForTournament(Rank::None), 2147483647);
    EXPECT_EQ(tournament->LevelNrRequiredForTournament(Rank::Silver), 20);
    struct Case {
        const char* what;
        int farthest;
        int bronze, silver, gold;
        Rank highest;
    };
    // A ticket for an unlocked rank decides first: with all ranks open and one Silver ticket the
    // answer is Silver, not Gold. Without tickets the highest unlocked rank is taken. Tickets for
    // a locked rank do not count, so five Gold tickets at level 1 still give Bronze.
    const Case cases[] = {
        {"no tickets, only Bronze unlocked", 3, 0, 0, 0, Rank::Bronze},
        {"Silver and Gold unlocked, a Silver ticket", 40, 0, 1, 0, Rank::Silver},
        {"Gold unlocked, no tickets", 40, 0, 0, 0, Rank::Gold},
        {"Gold unlocked, only a Bronze ticket", 40, 2, 0, 0, Rank::Bronze},
        {"nothing unlocked", 1, 0, 0, 5, Rank::Bronze},
    };
    for (const Case& c : cases) {
        player->farthest = c.farthest;
        // All three amounts are set in each round, so no ticket from an earlier case is left over.
        inventory->SetAmount(economy::InventoryItem("TicketBronze"), c.bronze);
        inventory->SetAmount(economy::InventoryItem("TicketSilver"), c.silver);
        inventory->SetAmount(economy::InventoryItem("TicketGold"), c.gold);
        EXPECT_EQ(tournament->GetHighestAvailableTournament(), c.highest) << c.what;
        EXPECT_FALSE(tournament->IsTournamentRankUnlocked(Rank::None)) << c.what;
    }
    EXPECT_EQ(tournament->GetTicketsForRank(Rank::None), 0);
}

// The tournament map's bundle not there yet: nothing to play, so every rank reads as locked
// whatever the level, and the ranks open as soon as the database has come.
TEST_F(TournamentModelTest, WithoutTheTournamentMapsDatabaseEveryRankIsLockedUntilItComes) {
    auto tournament = Make();
    player->farthest = 40;
    const auto shipped = parts.databases->database;
    // The database is taken away after the model was built. The locked answers below show that the
    // model asks for it at the time of the call and keeps no copy from its construction.
    parts.databases->database = nullptr;
    for (Rank rank : {Rank::Bronze, Rank::Silver, Rank::Gold}) EXPECT_FALSE(tournament->IsTournamentRankUnlocked(rank)) << static_cast<int>(rank);
    EXPECT_EQ(tournament->GetLevelDatabase(), nullptr);

    parts.databases->database = shipped;
    // The same model answers differently once the database is back, so neither a restart nor a
    // notification is needed for the ranks to open.
    for (Rank rank : {Rank::Bronze, Rank::Silver, Rank::Gold}) EXPECT_TRUE(tournament->IsTournamentRankUnlocked(rank)) << static_cast<int>(rank);
}

TEST_F(TournamentModelTest, APositionWinsTheLastBandThatCoversItAndOutsideEveryBandNothing) {
    // The Bronze bands are all open-ended and overlap: position 50 lies in every one of them and
    // position 3 in the first two. The last match has to win, or everybody would get the prize for
    // first place.
    SetPrizes(Rank::Bronze, {Band(1, 0), Band(2, 0), Band(4, 0), Band(11, 0)});
    // The Silver bands are closed and end at 10, so position 11 falls outside and wins nothing.
    SetPrizes(Rank::Silver, {Band(1, 1), Band(2, 3), Band(4, 10)});
    auto tournament = Make();
    struct Case {
        Rank rank;
        int position;
        std::optional<int> bandFrom;
    };
    const Case cases[] = {
        {Rank::Bronze, 1, 1}, {Rank::Bronze, 3, 2}, {Rank::Bronze, 50, 11},
        {Rank::Silver, 3, 2}, {Rank::Silver, 10, 4}, {Rank::Silver, 11, std::nullopt},
        {Rank::Gold, 1, std::nullopt},  // no configuration for the rank
    };
    for (const Case& c : cases) {
        const auto prize = tournament->GetPrizeForRankAndPosition(c.rank, c.position);
        // The first position is enough to tell the bands apart, because no two bands of a rank
        // start at the same one.
        EXPECT_EQ(prize ? std::optional<int>(prize->RankFrom) : std::nullopt, c.bandFrom) << T::RankName(c.rank) << " at " << c.position;
    }
}

TEST_F(TournamentModelTest, DotsOpenOneAfterTheOtherAndTheNextPlayerToBeatIsTheClosestAbove) {
    auto tournament = Make();
    EXPECT_EQ(tournament->GetHighestUnlockedLevel(), 0);
    // Scores on dots 0 and 1 open dot 2. The highest unlocked dot is thus the one after the last
    // scored dot.
    cloud->myScores = {{0, 10}, {1, 20}};
    EXPECT_EQ(tournament->GetHighestUnlockedLevel(), 2);
    cloud->myScores = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    EXPECT_EQ(tournament->GetHighestUnlockedLevel(), 5);
    // Having the last dot open is not the same as having finished: the tournament is complete once
    // dot 5 has a score too.
    EXPECT_FALSE(tournament->UserCompletedTournament());
    cloud->myScores[5] = 1;
    EXPECT_TRUE(tournament->UserCompletedTournament());
    EXPECT_EQ(tournament->GetNextLevel(4), 5);
    // There is no dot after 5, and -1 says so; callers must check for it before using the result
    // as an index.
    EXPECT_EQ(tournament->GetNextLevel(5), -1);

    const auto row = [](int score, std::string device) {
        T::TournamentScore made;
        made.score = score;
        made.deviceId = std::move(device);
        return made;
    };
    // The rows are sorted from the highest score down, and the player stands third with 300. The
    // one to beat is the row directly above, "b" with 500, and not the leader with 900.
    cloud->overall = {row(900, "a"), row(500, "b"), row(300, "device-install-1"), row(100, "c")};
    cloud->myOverall = cloud->overall[2];
    ASSERT_TRUE(tournament->FindNextPlayerToBeatInfo());
    EXPECT_EQ(tournament->FindNextPlayerToBeatInfo()->deviceId, "b");
    cloud->myOverall = cloud->overall[0];
    // The player now leads, so there is nobody above and the result is empty.
    EXPECT_FALSE(tournament->FindNextPlayerToBeatInfo());
}

TEST_F(TournamentModelTest, LivesRefillFromTheLivesManagerAndAreNotSpentWhileUnlimited) {
    // Saved before Make(), because the model starts the regeneration while it is being built and
    // picks the larger of the stored 7 and the configured 5.
    maxLives->Save("7");
    auto tournament = Make();
    EXPECT_EQ(regeneration->calls, std::vector<std::string>{"initialize 7 1800"}) << "the stored maximum is above the configured 5";
    EXPECT_EQ(tournament->LifeRegenerationMaxCount(), 7);

    lives->filled.Invoke();
    EXPECT_EQ(tournament->Lives(), 7);
    tournament->UseLife();
    EXPECT_EQ(tournament->Lives(), 6);
    lives->unlimited = true;
    // With unlimited lives a level costs nothing, so the count stays at 6.
    tournament->UseLife();
    EXPECT_EQ(tournament->Lives(), 6);
    lives->unlimitedChanged.Invoke();
    EXPECT_EQ(tournament->Lives(), 7) << "unlimited lives fill the tournament's";

    // The first of these two calls still runs under unlimited lives and leaves 7; the second one,
    // after they end, takes a life and leaves 6.
    tournament->UseLife();
    lives->unlimited = false;
    tournament->UseLife();
    // The flag marks a return to the default. The 9 is then ignored and the configured 5 is
    // stored, while the 6 lives at hand are neither cut down nor refilled.
    lives->maxChanged.Invoke(Fablewick::Lives::MaxLivesChangedInfo{9, true});
    EXPECT_EQ(maxLives->Load(), "5") << "the restored default is the configured maximum";
    EXPECT_EQ(tournament->Lives(), 6) << "and is not a refill";
    // Restoring the default is not passed on to the running regeneration: the only recorded call
    // is still the one from the construction.
    EXPECT_EQ(regeneration->calls.size(), 1u);
    // Without the flag it is a real change of the maximum: 8 is stored, passed to the
    // regeneration, and the lives are filled up to it.
    lives->maxChanged.Invoke(Fablewick::Lives::MaxLivesChangedInfo{8, false});
    EXPECT_EQ(maxLives->Load(), "8");
    EXPECT_EQ(regeneration->calls.back(), "max 8");
    EXPECT_EQ(tournament->Lives(), 8);
    EXPECT_EQ(tournament->GetSecondsUntilLifeHasRegenerated(), 42);
}

TEST_F(TournamentModelTest, TheTimeTextsShowDaysOrAClock) {
    auto tournament = Make();
    const auto endIn = [&](int days, int hours, int minutes, int seconds) {
        // The end is set relative to the current time. Exact texts such as "03:04:05" hold because
        // the model reads the same time again a moment later.
        cloud->endTime = DateTime::UtcNow().Add(TimeSpan(days, hours, minutes, seconds));
    };
    cloud->active = true;
    struct Case {
        int days, hours, minutes, seconds;
        const char* remaining;
        const char* untilNext;
    };
    // From one day up the remaining time shows whole days only, with separate texts for one and
    // for several. The text for the next tournament keeps the clock form and leaves the days out,
    // so 1 day and 3 hours read "03:00:00".
    const Case cases[] = {
        {1, 3, 0, 0, "[1 day]", "03:00:00"},
        {2, 5, 0, 0, "[2 days]", "05:00:00"},
        {0, 3, 4, 5, "03:04:05", "03:04:05"},
    };
    for (const Case& c : cases) {
        endIn(c.days, c.hours, c.minutes, c.seconds);
        EXPECT_EQ(tournament->GetTimeRemainingForTournamentAsString(), c.remaining);
        EXPECT_EQ(tournament->GetTimeRemainingForNextTournamentAsString(), c.untilNext);
    }
    endIn(0, -2, 0, 0);
    EXPECT_EQ(tournament->GetTimeRemainingForTournamentAsString(), "00:00:00") << "a past end is floored at zero";
    // An hour is left, but without an active tournament there is no remaining time to show.
    cloud->active = false;
    endIn(0, 1, 0, 0);
    EXPECT_EQ(tournament->GetTimeRemainingForTournamentAsString(), "00:00:00");
    // A tournament that is open can be joined now, so the wait for the next one is zero whatever
    // the end time says.
    cloud->open = true;
    EXPECT_EQ(tournament->GetTimeRemainingForNextTournamentAsString(), "00:00:00");
}

TEST_F(TournamentModelTest, AJoinSpendsTheTicketOnlyAfterTheServiceAcceptedIt) {
    auto tournament = Make();
    inventory->Add(economy::InventoryItem("TicketSilver"), 2);
    // Adding the tickets was itself recorded as a change; clearing the list leaves just what the
    // joins do.
    tags.clear();
    std::vector<bool> done;
    // The shop is a parameter and the callback captures locals, so the coroutine must finish
    // before this lambda returns, which RunToEnd sees to.
    const auto join = [&](Rank rank, T::ShowTicketShop shop) { RunToEnd(tournament->TryJoin(rank, std::move(shop), [&](bool ok) { done.push_back(ok); })); };

    cloud->joinError = T::TournamentCloudError{"full", false};
    join(Rank::Silver, {});
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(tournament->SilverTickets(), 2) << "a refused join keeps the ticket";
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].title, "[Unable to join]");
    // There is nothing to choose after a refused join, so the box has a single button.
    EXPECT_FALSE(dialogs->boxes[0].button1);

    cloud->joinError.reset();
    join(Rank::Silver, {});
    EXPECT_EQ(done, (std::vector<bool>{false, true}));
    // Both attempts reached the service, yet the next check finds one ticket spent. Taking the
    // ticket before the answer would have cost the player one for the refused join.
    EXPECT_EQ(cloud->sent, (std::vector<std::string>{"join 2", "join 2"}));
    EXPECT_EQ(tags, std::vector<std::string>{"TicketSilver -1 JoinTournamentSilver"});
    EXPECT_EQ(dialogs->progress, (std::vector<std::string>{"[Joining Tournament]", "[Joining Tournament]"}));
    EXPECT_GE(settings->saves, 1);

    // No Gold ticket: the shop shows; closed without a purchase, nothing more happens.
    int shops = 0;
    const auto closeShop = [&](Rank) -> Fibers::Coroutine {
        ++shops;
        co_return;
    };
    join(Rank::Gold, closeShop);
    EXPECT_EQ(shops, 1);
    // A caller must not wait for the callback in this case: closing the shop without buying ends
    // the coroutine silently, and neither true nor false is reported.
    EXPECT_EQ(done.size(), 2u) << "whenDone is not called";
    EXPECT_EQ(cloud->sent.size(), 2u);
    // The purchase happens while the shop is open. The model counts the tickets again after it
    // closes and goes on with the join, without the player having to start over.
    const auto buyInShop = [&](Rank rank) -> Fibers::Coroutine {
        tournament->AddTicketsToUser(rank, 1, "shop");
        co_return;
    };
    join(Rank::Gold, buyInShop);
    EXPECT_EQ(cloud->sent.back(), "join 3");
    // The one ticket bought has been spent by the join.
    EXPECT_EQ(tournament->GoldTickets(), 0);
    EXPECT_EQ(tags.back(), "TicketGold -1 JoinTournamentGold");
}

TEST_F(TournamentModelTest, TheRefreshSubmitsFirstAndItsFailureBoxRetriesOrQuits) {
    auto tournament = Make();
    cloud->Join(Rank::Bronze);
    cloud->myScores[1] = 100;
    // This score waits to be sent. It is higher than the 100 the cloud holds for the same dot.
    tournament->SetPersistedUnsubmittedScore(Score(1, 300));
    cloud->submitError = T::TournamentCloudError{"no connection", false};
    // The first box is answered with button 0 and the second with button 1, which explains the two
    // equal submits below: the retry sends the same score again, and quitting then ends the
    // refresh with false.
    dialogs->buttons = {0, 1};  // try again, then quit
    EXPECT_EQ(Refresh(*tournament), false);
    EXPECT_EQ(cloud->sent, (std::vector<std::string>{"submit 1 300", "submit 1 300"}));
    ASSERT_EQ(dialogs->boxes.size(), 2u);
    const ScriptedDialogs::Box& box = dialogs->boxes[0];
    EXPECT_EQ(box.title, "Tournament");
    EXPECT_EQ(box.message, "Could not get tournament data. Try again or come back later");
    EXPECT_EQ(box.button0, "Try again");
    EXPECT_EQ(box.button1, "Quit");
    // The stored score is removed after the service has taken it. Removing it before sending would
    // lose the player's result whenever the connection fails.
    ASSERT_TRUE(tournament->PersistedUnsubmittedScore()) << "a failed submit keeps the score";

    cloud->submitError.reset();
    EXPECT_EQ(Refresh(*tournament), true);
    EXPECT_EQ(cloud->sent.back(), "submit 1 300");
    EXPECT_FALSE(tournament->PersistedUnsubmittedScore());
    EXPECT_EQ(dialogs->progress.back(), "[Submitting Score..]");

    // Not joined: the status is asked for, and a state that stays invalid fails.
    cloud->joined = cloud->valid = false;
    // Cleared so that the next check sees the requests of this refresh alone.
    cloud->sent.clear();
    // The list of button answers is used up, so the box closes without a choice, which counts as
    // quitting and not as a retry.
    EXPECT_EQ(Refresh(*tournament), false) << "closed without a button ends the refresh";
    EXPECT_EQ(cloud->sent, std::vector<std::string>{"status"});
    // A valid status is enough for the refresh to succeed; the player need not have joined a
    // tournament.
    cloud->onStatus = [&] { cloud->valid = true; };
    EXPECT_EQ(Refresh(*tournament), true);
}

TEST_F(TournamentModelTest, AScoreTheServiceRefusesForGoodIsDroppedWithAClientError) {
    auto tournament = Make();
    cloud->Join(Rank::Bronze);
    tournament->SetPersistedUnsubmittedScore(Score(2, 500));
    // The true flag marks a refusal that will not change on a retry. Compare the failed
    // connection, where the flag is false and the score is kept.
    cloud->submitError = T::TournamentCloudError{"not in tournament", true};
    // The refresh goes on as a success without a box. Keeping the score would send it again on
    // every refresh and block the player for good.
    EXPECT_EQ(Refresh(*tournament), true);
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_FALSE(tournament->PersistedUnsubmittedScore());
    // Since the player sees nothing, the event is the one trace of the dropped score, and it
    // carries the lost points, here 500.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].Param("errorName"), "TournamentScoreRefused");
    EXPECT_EQ(analytics->events[0].Param("data1"), "500");
}

TEST_F(TournamentModelTest, AClaimGrantsTheBandResetsAndSaysSoAndAPreviouslyPresentedResultGivesNothing) {
    SetPrizes(Rank::Silver, {Band(1, 1, {Items("Coin", 500), Items("TicketSilver", 1)}), Band(2, 10, {Items("Coin", 100)})});
    auto tournament = Make();
    cloud->Join(Rank::Silver);
    // A claim needs both: the tournament has to be over and its final result has to be there.
    cloud->ended = cloud->resultReady = true;
    cloud->myOverall.position = 1;
    // A leftover score belongs to the tournament that is now closed. The claim drops it, so that
    // it is not submitted to the next one.
    tournament->SetPersistedUnsubmittedScore(Score(0, 10));
    int resets = 0;
    // The subscription objects are kept in locals so that they last until the end of the test.
    auto reset = tournament->WasReset().Subscribe([&] { ++resets; });
    std::vector<int> ended;
    auto emitted = events->Subscribe([&](const board::GameEvent& event) {
        if (event.type == board::GameEventType::TournamentEnded) ended.push_back(event.value);
    });

    std::optional<T::TournamentPrizeConfig> prize;
    ASSERT_TRUE(tournament->TryClaimRewardAndAddToInventory(prize));
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->RankFrom, 1);
    // Position 1 lies in the first band, so both its rewards are granted and the 100 coins of the
    // second band are not.
    EXPECT_EQ(tags, (std::vector<std::string>{"Coin 500 tournamentReward", "TicketSilver 1 tournamentReward"}));
    EXPECT_FALSE(tournament->PersistedUnsubmittedScore());
    EXPECT_EQ(cloud->resets, 1);
    EXPECT_EQ(resets, 1);
    // The event carries the rank as a number: 2 is Silver, the same number the join request sends.
    EXPECT_EQ(ended, std::vector<int>{2});

    cloud->Join(Rank::Silver);
    // The new id rules out that the claim is refused as a repeat of the one just made, so the
    // refusal comes from the flag set in the next line.
    cloud->tournamentId += 1;
    cloud->previouslyPresented = true;
    EXPECT_FALSE(tournament->TryClaimRewardAndAddToInventory(prize));
    // The variable still held the first prize; a refused claim has to empty it, or the caller
    // would show a reward that was not given.
    EXPECT_FALSE(prize);
    EXPECT_EQ(tags.size(), 2u);
    // The refused claim does not drop the cloud's state either, so the count stays at the one
    // reset from before.
    EXPECT_EQ(cloud->resets, 1);
}

TEST_F(TournamentModelTest, WithoutARankConfigurationAClaimGivesNothingAndStillResets) {
    auto tournament = Make();  // "Ranks" is empty
    cloud->Join(Rank::Gold);
    cloud->ended = cloud->resultReady = true;
    cloud->myOverall.position = 1;
    auto flows = std::make_shared<RecordingFlowProvider>();
    RunToEnd(tournament->EndFlow(flows));
    EXPECT_EQ(flows->shown, (std::vector<std::string>{"ended", "no reward"}));
    EXPECT_TRUE(tags.empty());
    // The reset has to happen even without a prize; otherwise the ended tournament would stay and
    // its end flow would come up again and again.
    EXPECT_EQ(cloud->resets, 1);
}

TEST_F(TournamentModelTest, ARestartBetweenTheGrantAndTheResetDoesNotGrantThePrizeAgain) {
    // One open-ended band, so position 1 wins 300 coins on each claim that really grants.
    SetPrizes(Rank::Bronze, {Band(1, 0, {Items("Coin", 300)})});
    cloud->Join(Rank::Bronze);
    cloud->ended = cloud->resultReady = true;
    cloud->myOverall.position = 1;
    // The game dies as the cloud's state is dropped: the grant and its save have happened.
    cloud->onReset = [] { throw std::runtime_error("the game stopped"); };
    {
        // The model lives in this block alone, so it is gone before the next one is built. The
        // inventory and the cloud belong to the fixture and carry over, as the player's coins and
        // the service's result would.
        auto tournament = Make();
        std::optional<T::TournamentPrizeConfig> prize;
        // The exception leaves the claim in the middle, after the coins were granted and before
        // the claim could finish.
        EXPECT_THROW(tournament->TryClaimRewardAndAddToInventory(prize), std::runtime_error);
    }
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 300);
    ::VantrelPrefStore::SaveNow();
    ::VantrelPrefStore::ResetForNewRun();

    cloud->onReset = nullptr;
    // The service does not know that the prize was paid, so after the restart it offers the same
    // result for the same tournament once more.
    cloud->valid = cloud->joined = cloud->ended = cloud->resultReady = true;
    auto restarted = Make();
    auto flows = std::make_shared<RecordingFlowProvider>();
    RunToEnd(restarted->EndFlow(flows));
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 300) << "granted once";
    // The attempt that threw was counted as well. The second reset comes from the restarted flow,
    // which still has to clear the old tournament although it grants nothing.
    EXPECT_EQ(cloud->resets, 2);
    // The player is shown the reward again, since the first run stopped before any view of it;
    // just the grant is left out.
    EXPECT_EQ(flows->shown, (std::vector<std::string>{"ended", "reward of 1"}));

    // The next tournament's prize is granted again.
    cloud->Join(Rank::Bronze);
    // The guard goes by the tournament and not by a simple "claimed" mark: with a new id the same
    // band pays once more, and 300 becomes 600.
    cloud->tournamentId += 10;
    cloud->ended = cloud->resultReady = true;
    std::optional<T::TournamentPrizeConfig> prize;
    EXPECT_TRUE(restarted->TryClaimRewardAndAddToInventory(prize));
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 600);
}

TEST_F(TournamentModelTest, TheEndFlowFetchesTheResultOrSaysTheClockRanAheadOrThatItWasClaimedElsewhere) {
    auto tournament = Make();
    auto flows = std::make_shared<RecordingFlowProvider>();
    cloud->Join(Rank::Bronze);
    // The tournament is over by the device's clock, but the result is not there yet, so the flow
    // has to ask the service for it.
    cloud->ended = true;
    // The service still says it runs: the device's clock was ahead.
    cloud->onUpdate = [&] { cloud->ended = false; };
    RunToEnd(tournament->EndFlow(flows));
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].title, "[Unexpected Time Travelling]");
    EXPECT_TRUE(flows->shown.empty());
    EXPECT_EQ(dialogs->progress, std::vector<std::string>{"[Ending Tournament]"});

    // Set again because the hook above switched it off.
    cloud->ended = true;
    cloud->onUpdate = [&] { cloud->resultReady = cloud->previouslyPresented = true; };
    RunToEnd(tournament->EndFlow(flows));
    // The ended view is shown, but no reward view follows; a box explains why instead.
    EXPECT_EQ(flows->shown, std::vector<std::string>{"ended"});
    ASSERT_EQ(dialogs->boxes.size(), 2u);
    EXPECT_EQ(dialogs->boxes[1].message, "[You have already claimed the reward on another device.]");
    // Neither of the two runs claimed anything, so the cloud's state has not been dropped.
    EXPECT_EQ(cloud->resets, 0);

    // The result dropped by the service (no valid entry): nothing is shown.
    cloud->resultReady = cloud->previouslyPresented = false;
    // The update takes the entry away, so the flow must check again after waiting and not rely on
    // what it knew before.
    cloud->onUpdate = [&] { cloud->valid = cloud->joined = false; };
    flows->shown.clear();
    RunToEnd(tournament->EndFlow(flows));
    EXPECT_TRUE(flows->shown.empty());
}

TEST_F(TournamentModelTest, TheStartFlowEndsAnEndedTournamentAndThenOffersTheJoin) {
    SetPrizes(Rank::Bronze, {Band(1, 0, {Items("Coin", 50)})});
    auto tournament = Make();
    auto flows = std::make_shared<RecordingFlowProvider>();
    cloud->Join(Rank::Bronze);
    cloud->ended = true;
    // Position 4 lies in the open band that starts at 1. The recorded text names the start of the
    // band, hence "reward of 1".
    cloud->myOverall.position = 4;
    cloud->onUpdate = [&] { cloud->resultReady = true; };
    // The claim drops the cloud's state, so the flow needs a fresh status before it can offer a
    // join.
    cloud->onStatus = [&] { cloud->valid = true; };
    std::optional<bool> result;
    RunToEnd(tournament->StartFlow(flows, [&](bool ok) { result = ok; }));
    EXPECT_EQ(flows->shown, (std::vector<std::string>{"ended", "reward of 1", "join"}));
    // The order matters: the update brings the result of the old tournament, and the status for
    // the new one is asked for after that is settled.
    EXPECT_EQ(cloud->sent, (std::vector<std::string>{"update", "status"}));
    EXPECT_EQ(result, false) << "the player did not join";

    // The join view reports nothing itself. The flow looks at the cloud afterwards, and because
    // this hook has joined, it answers true.
    flows->join = [&]() -> Fibers::Coroutine {
        cloud->Join(Rank::Bronze);
        co_return;
    };
    cloud->joined = false;
    RunToEnd(tournament->StartFlow(flows, [&](bool ok) { result = ok; }));
    EXPECT_EQ(result, true);
}

TEST_F(TournamentModelTest, TheJoinableNotificationIsAtTheEndInLocalTimeAndDotsAreTheMapsLevels) {
    // Two hours ahead of UTC, so an end at 15:30 UTC is 17:30 on the device. Passing on the UTC
    // time would show the notification two hours early.
    world.clock->SetUtcOffsetTicks(2 * TimeSpan::TicksPerHour);
    auto tournament = Make();
    cloud->Join(Rank::Bronze);
    cloud->endTime = DateTime(2025, 3, 1, 15, 30, 0, runtime::util::DateTimeKind::Utc);
    // False before the request and true after it, so the state comes from what was scheduled and
    // not from the tournament itself.
    EXPECT_FALSE(tournament->UserWillBeNotifiedWhenTournamentIsJoinable());
    tournament->NotifyUserWhenTournamentIsJoinable();
    ASSERT_EQ(parts.ui->scheduled.size(), 1u);
    EXPECT_EQ(parts.ui->scheduled[0].Hour(), 17);
    EXPECT_TRUE(tournament->UserWillBeNotifiedWhenTournamentIsJoinable());

    EXPECT_EQ(tournament->GetLevelDatabase(), parts.databases->database);
    // The model uses the same clamping as the map's database: 9 becomes the last level, 5, and -1
    // becomes 0.
    EXPECT_EQ(tournament->GetLevelFromDotId(9).Index(), 5);
    EXPECT_EQ(tournament->GetLevelFromDotId(-1).Index(), 0);
}

TEST_F(TournamentModelTest, TheUnlockedFlagIsSavedAndTheStoredScoreReadsEmptyTextAsNone) {
    auto tournament = Make();
    EXPECT_FALSE(tournament->GetPersistedTournamentUnlocked());
    tournament->SetPersistedTournamentUnlocked();
    EXPECT_TRUE(tournament->GetPersistedTournamentUnlocked());
    // Setting the flag saves at once, and exactly one time, so it is not lost if the game is
    // closed right after.
    EXPECT_EQ(settings->saves, 1);
    tournament->DeveloperReset();
    EXPECT_FALSE(tournament->GetPersistedTournamentUnlocked());

    EXPECT_FALSE(tournament->PersistedUnsubmittedScore());
    tournament->SetPersistedUnsubmittedScore(Score(3, 77));
    // The exact text is checked because it is a stored format: a score written by one run must be
    // readable in the next. The leaderboard 3 is under "l" and the 77 points under "s".
    EXPECT_EQ(::VantrelPrefStore::GetSecuredString(std::string(T::kUnsubmittedScoreKey), ""), R"({"l":3,"s":77,"v":0,"sc":false})");
    ASSERT_TRUE(tournament->PersistedUnsubmittedScore());
    EXPECT_EQ(tournament->PersistedUnsubmittedScore()->Score, 77);
    tournament->SetPersistedUnsubmittedScore(std::nullopt);
    // The fallback "x" would come back if the key were gone, so this shows that clearing the score
    // overwrites the text and does not delete the key.
    EXPECT_EQ(::VantrelPrefStore::GetSecuredString(std::string(T::kUnsubmittedScoreKey), "x"), "");
    EXPECT_FALSE(tournament->PersistedUnsubmittedScore());
    maxLives->Save("");
    // A text without a number reads as 0, so the larger configured maximum takes over when the
    // model is next built.
    EXPECT_EQ(tournament->PersistedMaxLives(), 0);
}

}  // namespace
}  // namespace ranked_tournament_test

namespace ranked_tournament_test {
namespace {

// Holds the ended view open until the test lets it go.
class HeldEndedView final : public T::IFlowProvider {
public:
    std::vector<std::string> shown;
    // As long as this is false the ended view yields on every step, which keeps the end flow
    // stopped halfway, where a second one can be started against it.
    bool released = false;
    Fibers::Coroutine ShowTournamentEnded() override {
        // Noted before the wait, so the test can see that the flow has arrived at the view while
        // it is still being held.
        shown.push_back("ended");
        while (!released) co_yield nullptr;
    }
    Fibers::Coroutine JoinNewTournament() override {
        shown.push_back("join");
        co_return;
    }
    Fibers::Coroutine ShowReward(std::optional<T::TournamentPrizeConfig> reward) override {
        shown.push_back(reward ? "reward" : "no reward");
        co_return;
    }
};

TEST_F(TournamentModelTest, AnEndedEventDuringTheReturnToTheMapRunsNoSecondEndFlow) {
    SetPrizes(Rank::Bronze, {Band(1, 0, {Items("Coin", 300)})});
    auto tournament = Make();
    cloud->Join(Rank::Bronze);
    cloud->ended = cloud->resultReady = true;
    cloud->myOverall.position = 1;
    auto flows = std::make_shared<HeldEndedView>();
    // The return to the map runs its own end flow, which waits on the ended view.
    bool succeeded = false;
    // A fiber in the manual bucket moves when the test steps it, so the test decides when the
    // first flow goes on and can run the second one in between.
    Fibers::Fiber returning(tournament->StartFlow(flows, [&succeeded](bool ok) { succeeded = ok; }), Fibers::FiberBucket::Manual);
    // Twenty steps are more than the flow needs to reach the ended view; the extra ones just yield
    // there.
    for (int i = 0; i < 20; ++i) returning.Step();
    ASSERT_EQ(flows->shown, std::vector<std::string>{"ended"});
    EXPECT_TRUE(tournament->EndFlowInProgress());

    // The cloud's ended event arrives meanwhile: its end flow ends at once, showing nothing.
    RunToEnd(tournament->EndFlow(flows));
    // Still a single entry. Without the check for a flow in progress, the second run would show
    // the view again and go on to claim the same result.
    EXPECT_EQ(flows->shown, std::vector<std::string>{"ended"});

    flows->released = true;
    // The number of steps is limited, so a flow that hangs fails the next assertion instead of
    // stopping the whole test run.
    for (int i = 0; i < 1000 && !returning.IsTerminated(); ++i) returning.Step();
    ASSERT_TRUE(returning.IsTerminated());
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 300) << "claimed once";
    EXPECT_EQ(cloud->resets, 1);
    // The mark has to be taken back at the end, or no later tournament could run its end flow.
    EXPECT_FALSE(tournament->EndFlowInProgress());
    EXPECT_EQ(flows->shown.front(), "ended");
    // Further views may follow after the release, so the test counts the ended view instead of
    // comparing the whole list.
    EXPECT_EQ(std::count(flows->shown.begin(), flows->shown.end(), "ended"), 1);
}

}  // namespace
}  // namespace ranked_tournament_test
