// Cooldowns and daily limits of rewarded videos over their signed per-placement records.
#include "tests/services/ads/AdsFakes.h"

namespace ads_test {
namespace {

class CoolDownsTest : public AdsTest {
public:
    // One placement, "OutOfMoves", with the given rules.
    std::shared_ptr<Ads::RewardedVideoCoolDowns> Make(int coolDown, int dailyLimit) {
        config->Set(R"({"Default": {"RewardedVideoConfiguration": {"RewardedVideoContextConfiguration": [{"RewardedVideoContext": "OutOfMoves",
            "IsActive": true, "CoolDownInSeconds": )" + std::to_string(coolDown) + R"(, "dailyLimit": )" + std::to_string(dailyLimit) +
                    R"(}]}, "InterstitialConfiguration": {}}})");
        auto provider = std::make_shared<Cfg::AdConfigurationProvider>(repository, config, nullptr, nullptr);
        // The store factory and the cooldowns share one clock, so the time written at completion
        // and the time left are measured on the same scale.
        return std::make_shared<Ads::RewardedVideoCoolDowns>(provider, std::make_shared<Ads::RewardedVideoStoreFactory>(clock), clock);
    }
    // Leaves the clock at the completion time; a test that wants time to pass must move it
    // afterwards.
    void CompleteAt(Ads::RewardedVideoCoolDowns& coolDowns, DateTime when) {
        clock->now = when;
        coolDowns.VideoWasCompleted("OutOfMoves");
    }
    // The placement name ends the key, so each placement has a record of its own.
    static std::string Stored() { return VantrelPrefStore::GetString("RewardedVideoStoreWatchVideoCooldown_OutOfMoves", ""); }

    FakeConfigurationRepository repository;
    std::shared_ptr<FixedAdConfig> config = std::make_shared<FixedAdConfig>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(CoolDownsTest, CountsDownTheCooldownAndShowsWhatIsLeft) {
    struct Case {
        const char* what;
        int coolDown;
        double secondsSinceCompletion;
        int secondsLeft;
        const char* text;
    };
    // Time left is the cooldown minus the elapsed time, cut towards zero: 60 - 58.5 = 1.5 gives 1.
    // The text shows hours only when there are some, and whole days are dropped: 90000 - 1 = 89999
    // is one day (86400) plus 3599 seconds, shown as "59:59". Zero or less gives an empty text.
    const Case cases[] = {
        {"1.5 s left truncates to 1", 60, 58.5, 1, "00:01"},
        {"0.5 s left truncates to 0", 60, 59.5, 0, ""},
        {"minutes and seconds", 248, 1, 247, "04:07"},
        {"hours from one hour on", 7200, 1, 7199, "01:59:59"},
        {"a day is dropped, leaving no hours", 90000, 1, 89999, "59:59"},
        {"long past", 60, 3600, -3540, ""},
    };
    for (const Case& c : cases) {
        // Each case starts without a record, so its single completion stays far below the daily
        // limit of 10.
        VantrelPrefStore::DeleteKey("RewardedVideoStoreWatchVideoCooldown_OutOfMoves");
        auto coolDowns = Make(c.coolDown, 10);
        CompleteAt(*coolDowns, Utc(2024, 3, 5, 10, 0));
        clock->now = Utc(2024, 3, 5, 10, 0).AddSeconds(c.secondsSinceCompletion);
        EXPECT_EQ(coolDowns->SecondsLeft("OutOfMoves"), c.secondsLeft) << c.what;
        // A cooldown with less than one second left already counts as over, since the truncated
        // value is compared.
        EXPECT_EQ(coolDowns->IsInCooldown("OutOfMoves"), c.secondsLeft > 0) << c.what;
        EXPECT_EQ(coolDowns->GetTimeLeftString("OutOfMoves"), c.text) << c.what;
    }
}

TEST_F(CoolDownsTest, TheDailyLimitHoldsUntilUtcMidnightAndANewDayCountsFromOne) {
    auto coolDowns = Make(600, 3);
    CompleteAt(*coolDowns, Utc(2024, 3, 5, 10, 0));
    clock->now = Utc(2024, 3, 5, 10, 5);
    // Below the daily limit only the cooldown counts: 5 of its 10 minutes have passed.
    EXPECT_EQ(coolDowns->GetTimeLeftString("OutOfMoves"), "05:00");
    CompleteAt(*coolDowns, Utc(2024, 3, 5, 10, 15));
    CompleteAt(*coolDowns, Utc(2024, 3, 5, 10, 30));
    // Three completions, 15 minutes apart and so outside the 600-second cooldown, reach the limit
    // of 3.
    EXPECT_NE(Stored().find(R"({"lastPlayedDate":"2024-03-05 10:30:00","totalPlayedToday":3})"), std::string::npos) << Stored();

    clock->now = Utc(2024, 3, 5, 10, 31);
    // With the limit reached the wait runs to UTC midnight: from 10:31 that is 13 h 29 min, or
    // 46800 + 1740 = 48540 seconds. The cooldown alone would leave 540.
    EXPECT_EQ(coolDowns->SecondsLeft("OutOfMoves"), 48540);
    EXPECT_EQ(coolDowns->GetTimeLeftString("OutOfMoves"), "13:29:00");

    // Midnight itself already belongs to the new day.
    clock->now = Utc(2024, 3, 6, 0, 0);
    EXPECT_FALSE(coolDowns->IsInCooldown("OutOfMoves"));
    CompleteAt(*coolDowns, Utc(2024, 3, 6, 0, 1));
    // Yesterday's 3 is not carried on to 4; the first completion of a day starts the count again.
    EXPECT_NE(Stored().find(R"("totalPlayedToday":1)"), std::string::npos) << Stored();
}

TEST_F(CoolDownsTest, TheSameDayOfAnotherMonthIsAnotherDay) {
    // Three videos on 5 February reach the limit of 3; 5 March is a new day.
    auto coolDowns = Make(60, 3);
    for (int minute : {0, 10, 20}) CompleteAt(*coolDowns, Utc(2024, 2, 5, 9, minute));
    clock->now = Utc(2024, 3, 5, 9, 30);
    // Both dates have day number 5, so comparing days of the month alone would still see the limit
    // as reached.
    EXPECT_FALSE(coolDowns->IsInCooldown("OutOfMoves"));
    CompleteAt(*coolDowns, clock->now);
    EXPECT_NE(Stored().find(R"("totalPlayedToday":1)"), std::string::npos) << Stored();

    // Without a limit and without a record, the first of a month is a day like any other.
    VantrelPrefStore::DeleteKey("RewardedVideoStoreWatchVideoCooldown_OutOfMoves");
    auto unlimited = Make(60, 0);
    clock->now = Utc(2024, 4, 1, 12, 0);
    EXPECT_FALSE(unlimited->IsInCooldown("OutOfMoves"));
    EXPECT_EQ(unlimited->GetTimeLeftString("OutOfMoves"), "");
}

TEST_F(CoolDownsTest, AnEditedRecordReadsAsNewAndAPlacementWithoutEntryNeverCools) {
    auto coolDowns = Make(600, 3);
    CompleteAt(*coolDowns, Utc(2024, 3, 5, 10, 0));
    EXPECT_TRUE(coolDowns->IsInCooldown("OutOfMoves"));
    std::string stored = Stored();
    // Moves the completion one hour back with text of the same length, leaving the rest of the
    // record as it was written.
    stored.replace(stored.find("10:00:00"), 8, "09:00:00");
    VantrelPrefStore::SetString("RewardedVideoStoreWatchVideoCooldown_OutOfMoves", stored);
    // The same object notices the edit, so it reads the stored record anew for the question. An
    // accepted 09:00 would also be past its 600 seconds; the count below is what tells a dropped
    // record from an accepted one.
    EXPECT_FALSE(coolDowns->IsInCooldown("OutOfMoves"));
    CompleteAt(*coolDowns, Utc(2024, 3, 5, 10, 1));
    // Had the edited record been accepted, this second completion of the day would have made the
    // count 2.
    EXPECT_NE(Stored().find(R"("totalPlayedToday":1)"), std::string::npos) << Stored();

    coolDowns->VideoWasCompleted("InLevel");
    // A completion for a placement the configuration does not list starts no cooldown. Being free
    // of cooldown does not make it enabled, as the next check shows.
    EXPECT_FALSE(coolDowns->IsInCooldown("InLevel"));
    EXPECT_FALSE(coolDowns->IsPlacementEnabled("InLevel"));
    EXPECT_TRUE(coolDowns->IsPlacementEnabled("OutOfMoves"));
}

}  // namespace
}  // namespace ads_test
