// The economy of `bubbles game` end to end, each run a process of its own over one play folder:
// the scripted player buys a coin pack and the first start's special offer with real money, a
// pre-game booster and a refill of its lives with coins, and the summary tells what it holds,
// what it bought and how its lives went; the billing stand-in answers as --billing says.
#include "tests/e2e/support/BadAnswers.h"
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <regex>
#include <string>

#include "apps/GameRun.h"
#include "core/reflection/Constants.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapFlow.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/store/lives/ILivesManager.h"
#include "peers/GameWebServicePeer.h"

namespace {

using e2e::GameOutput;

// Once the map is idle, loses `lives` lives through the lives manager the play flow charges, as
// that many failed attempts would, then waits a second on the map and ends the run.
class LifeLoser final : public apps::player::IRunPlayer {
public:
    LifeLoser(const Fablewick::Boot& boot, int lives)
        : flows_(boot.GetBuildResult<screens::IFlowStack>()), lives_(boot.GetBuildResult<Fablewick::Lives::ILivesManager>()), toLose_(lives) {}

    State AfterFrame() override {
        if (!flows_ || !lives_) return State::Stuck;
        const auto map = std::dynamic_pointer_cast<VantrelModules::SagaCore::MainMapFlow>(flows_->Top());
        if (toLose_ > 0 && (!map || !map->IsMapIdle())) return ++frames_ > 60 * 60 ? State::Stuck : State::Playing;
        for (; toLose_ > 0; --toLose_) lives_->UseLifeIfNotUnlimited("");
        return ++afterwards_ > 60 ? State::Done : State::Playing;
    }
    bool InLevel() const override { return false; }
    int LevelsCompleted() const override { return 0; }

private:
    std::shared_ptr<screens::IFlowStack> flows_;
    std::shared_ptr<Fablewick::Lives::ILivesManager> lives_;
    int toLose_;
    int frames_ = 0;
    int afterwards_ = 0;
};

class QuietRun final : public apps::GameRunListener {
public:
    void Line(const std::string&) override {}
    void LevelPlayed(const apps::player::PlayedLevel&) override {}
};

class GameEconomyEndToEnd : public e2e::GameProcessTest {
protected:
    GameEconomyEndToEnd() : GameProcessTest("game-economy-e2e") {}

    // What the live features (the hunt's chest, the daily quest's reward, the achievement's claim)
    // and the support agent's gift paid of `item` in the run,
    // as their summary lines tell it: the economy's sums leave it out (Held is what the run holds
    // without it; a later run's holding still has an earlier run's).
    static long FeaturesPaid(const GameOutput& run, const std::string& item) {
        std::istringstream lines(run.out);
        long paid = 0;
        for (std::string line; std::getline(lines, line);) {
            // The support agent's gift, claimed from the inbox after the levels.
            if (std::smatch gift; line.rfind("support  ", 0) == 0 && std::regex_search(line, gift, std::regex("claimed " + item + " ([0-9]+)"))) {
                paid += std::stol(gift[1]);
                continue;
            }
            if (line.rfind("event  ", 0) != 0 && line.rfind("daily quest  ", 0) != 0 && line.rfind("achievement  ", 0) != 0) continue;
            std::istringstream words(line);
            for (std::string word; words >> word;)
                if (const std::size_t x = word.find('x'); x != std::string::npos && x > 0 && word.substr(x + 1) == item &&
                                                          word.find_first_not_of("0123456789") == x)
                    paid += std::stol(word.substr(0, x));
        }
        return paid;
    }
    static long Held(const GameOutput& run, const std::string& item) { return NumberAfter(run.out, "inventory", item) - FeaturesPaid(run, item); }
    static long Coins(const GameOutput& run) { return Held(run, "Coin"); }
    // The season's first free reward, claimed on its main view in the first run that shows it.
    static constexpr long kSeasonFirstFreeCoins = 10;
    // That reward's coins when `run` has claimed it and the run `before` it had not.
    static long SeasonClaimBetween(const GameOutput& before, const GameOutput& run) {
        const auto claimed = [](const GameOutput& r) { return r.out.find("\nseason  First Season  ") != std::string::npos && r.out.find("  claimed free stage 1  ") != std::string::npos; };
        return claimed(run) && !claimed(before) ? kSeasonFirstFreeCoins : 0;
    }
    // The coins of the first tier of the endless offer the first start schedules, free.
    static constexpr long kEndlessFreeTier = 50;
};

TEST_F(GameEconomyEndToEnd, AFreshRunBuysSpendsRunsOutOfLivesAndRefillsThemAndTheNextRunResumes) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--seed 1 --levels 3 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // The coin pack (200), the welcome reward (100), the offer (1000 and two shields) and the
    // endless offer's free tier (50) paid for the booster (300) and the refill (900); the season's
    // first free reward came on top.
    // The sign-in on the map filled the lives to the signed-in maximum of 8.
    EXPECT_LINE(first, "\ninventory  [^\n]*BoosterShield 2  [^\n]*Coin [0-9]+  Life 8  [^\n]*reserved 0\n");
    EXPECT_EQ(Coins(first), 150 + kSeasonFirstFreeCoins) << first.out;
    EXPECT_LINE(first,
                "\npurchases  ShopItemCoinPack1 real money ok; offer first-start-offer real money ok; ShopBoosterSuperAim coins ok; "
                "ShopItemExtraLives coins ok  deferred 0\n");
    // Eight quits to the out-of-lives view, and the lives exchange's one, whose inbox gave it back.
    EXPECT_LINE(first, "\nlives  8 of 8  next life in 0 s  unlimited 0 s  lost 9  refilled 1\n");
    EXPECT_LINE(first, "\nrewards  presentations [1-9][0-9]*  items granted [1-9][0-9]*\n");
    EXPECT_LINE(first, "\nreward  engagement welcome  100xCoin  claimed\n");
    // The endless offer scheduled at the first start popped up once level 3 was done: its free
    // first tier was claimed, its paid second one left alone.
    EXPECT_LINE(first, "\nendless offer  first-start-endless  progress 1\n");
    EXPECT_LINE(first, "\nlevel  Main 4  Completed ");
    // The booster bought for the level was spent by it: three bought, one used.
    EXPECT_EQ(Held(first, "BoosterSuperAim"), 2) << first.out;
    EXPECT_LINE(first, "\nstand-ins  [^\n]*the platform's billing service");

    const GameOutput second = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    // The offer was bought: it is not offered again. The held items came back from the store, and
    // the coin pack was bought once more.
    EXPECT_LINE(second, "\npurchases  ShopItemCoinPack1 real money ok  deferred 0\n");
    EXPECT_EQ(NumberAfter(second.out, "inventory", "BoosterShield"), 2) << second.out;
    EXPECT_EQ(Held(second, "BoosterSuperAim") - FeaturesPaid(first, "BoosterSuperAim"), 2) << second.out;
    EXPECT_GE(Coins(second), Coins(first) + 200) << second.out;
    EXPECT_EQ(second.out.find("\nreward  "), std::string::npos) << "the welcome link opens a fresh folder's first start only";
    // Still running with its progress kept: not started anew, and within its cooldown it does not
    // pop up again.
    EXPECT_LINE(second, "\nendless offer  first-start-endless  progress 1\n");
}

TEST_F(GameEconomyEndToEnd, LivesLostInARunRegenerateOverTheHourBeforeTheNextUpToTheCap) {
    // A life every 1800 s: the hour between the runs brings two, never past the cap of 5.
    const struct {
        int lost;
        const char* livesLine;
    } cases[] = {
        {3, "\nlives  4 of 5  next life in [1-9][0-9]* s  unlimited 0 s  lost 0  refilled 0\n"},
        {1, "\nlives  5 of 5  next life in 0 s  unlimited 0 s  lost 0  refilled 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lost);
        const std::string folder = Folder("lost-" + std::to_string(c.lost)).string();
        // The first run, in this process: another player of the same device, who lost lives.
        QuietRun quiet;
        apps::GameRunOptions run;
        run.data = folder;
        const int lost = c.lost;
        run.player = [lost](engine::Engine&, const Fablewick::Boot& boot) { return std::make_unique<LifeLoser>(boot, lost); };
        const apps::GameRunEnd first = apps::PlayGameRun(run, quiet);
        ASSERT_EQ(first.status, 0) << first.fault;
        ASSERT_EQ(first.lives, 5 - c.lost);
        ASSERT_GT(first.nextLifeSeconds, 1700) << "the first life comes back 1800 s after the loss";

        // Signed out, as the first run's player was: a first sign-in would fill the lives.
        const GameOutput next = Game("--seed 1 --levels 1 --sign-in none --data " + folder);
        ASSERT_EQ(next.status, 0) << next.out << next.err;
        EXPECT_LINE(next, c.livesLine);
        if (c.lost == 3) {
            EXPECT_LT(NumberAfter(next.out, "lives", "next life in"), 1800) << next.out;
        }
    }
}

TEST_F(GameEconomyEndToEnd, WithoutTheCoinsForARefillNoLifeIsQuitAway) {
    // Cancelled payments bring no coins: the welcome reward's 100 buy no refill, so the player
    // plays its levels through instead of quitting them until it is stuck out of lives. The one life
    // the lives exchange's quit costs comes back from its inbox.
    const GameOutput run = Game("--seed 3 --levels 2 --billing cancel --data " + Folder("play").string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_LINE(run, "\nlevel  Main 3  Completed ");
    EXPECT_LINE(run, "\nlives  8 of 8  next life in 0 s  unlimited 0 s  lost 1  refilled 0\n");
}

TEST_F(GameEconomyEndToEnd, EachBillingAnswerIsToldAndOnlyAPaymentBringsCoins) {
    const struct {
        const char* billing;
        const char* outcome;
        long coinsFromThePack;
    } cases[] = {
        {"ok", "ok", 200},
        {"cancel", "cancelled", 0},
        {"fail", "failed", 0},
        {"pending", "pending", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.billing);
        const GameOutput run = Game(std::string("--seed 1 --levels 1 --billing ") + c.billing + " --data " + Folder(c.billing).string());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_LINE(run, std::string("\npurchases  ShopItemCoinPack1 real money ") + c.outcome + "; offer first-start-offer real money " + c.outcome);
        // The pack's and the offer's (1000) coins when paid; the run ends before a second start
        // view, where a booster would have been bought; the season's first free reward comes on
        // top, claimed on its main view. The season's intro and main view take the
        // map's two places after the first returns, so the welcome reward waits for a later one.
        const long offerCoins = c.coinsFromThePack > 0 ? 1000 : 0;
        EXPECT_LINE(run, "\nreward  engagement welcome  100xCoin  not claimed\n");
        EXPECT_EQ(Coins(run), c.coinsFromThePack + offerCoins + kSeasonFirstFreeCoins) << run.out;
    }
}

TEST_F(GameEconomyEndToEnd, APaymentTakenByAKilledRunIsDeliveredOnceAtTheNextStartAndNeverAgain) {
    const std::string folder = Folder("play").string();
    const GameOutput killed = Game("--seed 1 --levels 1 --billing kill --data " + folder);
    ASSERT_EQ(killed.status, 0) << killed.out << killed.err;
    EXPECT_LINE(killed, "(^|\n)killed  after the payment of [^ ]+\\.iap\\.CoinPack1\n$");
    EXPECT_EQ(killed.out.find("\ninventory  "), std::string::npos) << "no summary from a killed run";

    const GameOutput next = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_LINE(next, "\npurchases  ShopItemCoinPack1 real money ok; [^\n]*  deferred 1\n");
    const long afterNext = Coins(next);

    const GameOutput third = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(third.status, 0) << third.out << third.err;
    EXPECT_LINE(third, "\npurchases  ShopItemCoinPack1 real money ok  deferred 0\n");
    // Only this run's pack came in, the endless offer's free tier, claimed once level 3 was done,
    // and the engagement reward's 100 coins (and the season's first free reward when this run's main
    // view claimed it): the second run's season intro and main view used up
    // its "PostAnimateAvatar" views, where the engagement rewards come after them. The killed
    // run's payment was not delivered a second time.
    EXPECT_LINE(third, "\nendless offer  first-start-endless  progress 1\n");
    EXPECT_EQ(Coins(third), afterNext + FeaturesPaid(next, "Coin") + 200 + kEndlessFreeTier + 100 + SeasonClaimBetween(next, third)) << third.out;
}

TEST_F(GameEconomyEndToEnd, PurchasesAndLivesWorkWhileTheUserSettingsFailAndNothingStoredIsLost) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const long coinsBefore = Coins(first) + FeaturesPaid(first, "Coin");
    ASSERT_GT(coinsBefore, 0) << first.out;

    GameOutput failed;
    {
        peers::GameWebServicePeer broken("any-secret");
        broken.ServeUsersAndFriends();
        broken.ServeUserSettings();
        // The device registration and the friends download fail too. This service does not know
        // the first one's secrets, so it would answer either with a failed authentication, which
        // signs the player out, and the pending settings would go out or not by how fast the logout
        // came.
        e2e::AnswerServerError(broken, {peers::GameWebServicePeer::kDeviceRegistrationPath, peers::GameWebServicePeer::kFriendsDataPath,
                                        peers::GameWebServicePeer::kUserSettingsGetPath, peers::GameWebServicePeer::kUserSettingsCreatePath,
                                        peers::GameWebServicePeer::kUserSettingsPatchPath});
        ASSERT_GT(broken.Start(0), 0);
        failed = Game("--seed 1 --levels 1 --data " + folder + " --service " + broken.BaseUrl());
    }
    ASSERT_EQ(failed.status, 0) << failed.out << failed.err;
    EXPECT_LINE(failed, "\nservice  settings version unknown  last sync failed \\(HTTP 500\\)\n");
    // The pack, then a booster at the first start view, whose price the coins now cover.
    EXPECT_LINE(failed, "\npurchases  ShopItemCoinPack1 real money ok; ShopBoosterSuperAim coins ok  deferred 0\n");
    // Still signed in, with the 8 lives the first run's sign-in filled.
    EXPECT_LINE(failed, "\nlives  8 of 8 ");
    EXPECT_EQ(Coins(failed), coinsBefore + 200 - 300) << failed.out;

    const GameOutput later = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(later.status, 0) << later.out << later.err;
    EXPECT_LINE(later, "\npurchases  ShopItemCoinPack1 real money ok  deferred 0\n");
    // The pack, the endless offer's free tier once level 3 was done (the failing service
    // scheduled no offer), and the welcome reward's 100 coins, which the season's intro and main
    // view left for this run's "PostAnimateAvatar" views.
    EXPECT_LINE(later, "\nendless offer  first-start-endless  progress 1\n");
    EXPECT_EQ(Coins(later), Coins(failed) + FeaturesPaid(failed, "Coin") + 200 + kEndlessFreeTier + 100 + SeasonClaimBetween(failed, later))
        << "what was bought while the service failed is kept\n" << later.out;
}

}  // namespace
