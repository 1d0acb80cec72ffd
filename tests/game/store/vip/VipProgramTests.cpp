// Tests of the VIP program: the day arithmetic over a fake day, the countdown text, the merge and
// stored form of "vi", the owed start reward across a restart, an empty daily-reward list, and the
// shop's delivery of the subscription item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game/RegisterCoreGameTypes.h"
#include "core/reflection/Registry.h"
#include "game/store/vip/VipProgram.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

namespace vip_test {

using namespace Fablewick::Vip;
using game::ItemAmount;

// Tests the VIP manager against a day number that the test sets by hand, so that a 30-day
// subscription can be walked through in a few lines. Make hands the manager callbacks that read
// the fixture's fields, so changing today, farthest or the config takes effect on the next call.
// The subscription itself lives in the settings object, which outlasts a manager, and calling Make
// again therefore acts as a restart. Most expected rewards follow from the start day, 100, and the
// last day claimed.
std::shared_ptr<VipProgramConfig> Config(std::vector<std::vector<ItemAmount>> days) {
    auto config = std::make_shared<VipProgramConfig>();
    config->LevelRequiredForVip = 5;
    config->StartReward.Rewards = {{"Coin", 500}};
    for (auto& day : days) config->DailyRewards.push_back({std::move(day)});
    return config;
}

class VipTest : public ::testing::Test {
public:
    // Three different rewards, so a test can tell which day of the cycle a bonus belongs to.
    VipTest() { Make(Config({{{"Coin", 10}}, {{"BoosterShield", 1}}, {{"Life", 2}}})); }

    void Make(std::shared_ptr<VipProgramConfig> config) {
        // Taken by value, so Make(config_) can pass in the member it is about to replace. The
        // settings and the day are left as they are.
        config_ = std::move(config);
        VipServices services;
        services.userSettings = settings;
        services.config = [this] { return config_; };
        services.farthestUnlockedLevel = [this] { return farthest; };
        services.synchronizeCloud = [this] { ++syncs; };
        services.analytics = analytics;
        services.today = [this] { return today; };
        // Whole days from today, less the time already gone. A negative secondsIntoToday therefore
        // makes the current day longer than 24 hours.
        services.secondsUntilDay = [this](int dayId) { return (dayId - today) * 86400LL - secondsIntoToday; };
        manager = std::make_shared<VipManager>(std::move(services));
    }

    std::shared_ptr<settings_test::OneObjectUserSettings<VipPersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<VipPersistableState>>("the VIP program");
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<VipProgramConfig> config_;
    std::shared_ptr<VipManager> manager;
    // Starts at an arbitrary day; the checks depend on the distance from it.
    int today = 100;
    long long secondsIntoToday = 0;
    int farthest = 1;
    int syncs = 0;
};

TEST_F(VipTest, TheDaysOfASubscriptionFromThePurchaseToItsEnd) {
    EXPECT_FALSE(manager->UserIsVip());
    EXPECT_FALSE(manager->IsBonusPending());
    std::vector<bool> states;
    auto changed = manager->VipStateChanged().Subscribe([&](bool vip) { states.push_back(vip); });

    manager->UserBoughtVipSubscription();
    EXPECT_TRUE(manager->UserIsVip());
    EXPECT_EQ(syncs, 1);
    // On the day of purchase the one bonus owed is the start reward, and the daily list begins the
    // day after.
    EXPECT_EQ(manager->GetNumberOfPendingBonuses(), 1);
    EXPECT_EQ(manager->GetDaysLeft(), 30);
    EXPECT_TRUE(manager->IsBonusPending());
    EXPECT_EQ(manager->PendingBonus(), (std::vector<ItemAmount>{{"Coin", 500}}));
    manager->ConsumePendingBonus();
    EXPECT_FALSE(manager->IsBonusPending());

    today = 101;
    EXPECT_EQ(manager->PendingBonus(), (std::vector<ItemAmount>{{"Coin", 10}}));
    manager->ConsumePendingBonus();
    EXPECT_EQ(manager->State()->LatestConsumedBonusDayId, 101);
    EXPECT_EQ(manager->GetDaysLeft(), 29);
    today = 102;
    today = 103;
    // Two missed days pile up; the fourth bonus is the first daily reward again.
    EXPECT_EQ(manager->GetNumberOfPendingBonuses(), 2);
    // Day 101 took the first entry, so days 102 and 103 take the second and third, handed out
    // together in one claim.
    EXPECT_EQ(manager->PendingBonus(), (std::vector<ItemAmount>{{"BoosterShield", 1}, {"Life", 2}}));
    manager->ConsumePendingBonus();
    today = 104;
    // This reads the bonus without claiming it, so 103 stays the last claimed day for the count
    // that follows.
    EXPECT_EQ(manager->PendingBonus(), (std::vector<ItemAmount>{{"Coin", 10}}));

    // The claim on the 30th bonus day or later ends the subscription, before it is reported claimed.
    today = 135;
    // Bonus days end at 130, which is 100 + 30, so day 135 adds nothing beyond it. From 130 back
    // to the last claim on 103 leaves 27.
    EXPECT_EQ(manager->GetNumberOfPendingBonuses(), 30 - 3);
    std::vector<std::string> order;
    auto vip = manager->VipStateChanged().Subscribe([&](bool) { order.push_back("state"); });
    auto claimed = manager->BonusClaimed().Subscribe([&] { order.push_back("claimed"); });
    manager->ConsumePendingBonus();
    EXPECT_FALSE(manager->UserIsVip());
    // A listener to the claim can already see that the user is no longer a VIP.
    EXPECT_EQ(order, (std::vector<std::string>{"state", "claimed"}));
    // One change at the purchase and one at the end; the claims in between report none.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(VipTest, TheCountdownShowsDaysFirstFromADayOn) {
    manager->UserBoughtVipSubscription();
    // Claims the start reward, so the next bonus is the one of day 101.
    manager->ConsumePendingBonus();
    secondsIntoToday = 23 * 3600;
    // 86400 - 82800 leaves 3600 seconds, and below one day the text has no days field.
    EXPECT_EQ(manager->GetSecondsLeftUntilNextBonusStr(), "01:00:00");
    // A local day lengthened by a clock change.
    secondsIntoToday = -(25 * 3600 - 30 * 60 - 86400);
    EXPECT_EQ(manager->GetSecondsLeftUntilNextBonus(), 25 * 3600 - 30 * 60);
    EXPECT_EQ(manager->GetSecondsLeftUntilNextBonusStr(), "01:00:30:00");
}

TEST_F(VipTest, TheLaterSubscriptionWinsAMergeWithItsOwnClaims) {
    VipPersistableState early;
    early.StartDayId = 150;
    early.LatestConsumedBonusDayId = 160;
    VipPersistableState late;
    late.StartDayId = 200;
    late.LatestConsumedBonusDayId = 201;
    late.InstantBonusPending = true;

    // Merged in both directions, because the outcome must not depend on which copy receives the
    // other.
    VipPersistableState intoEarly = early;
    intoEarly.MergeFromOther(late, nullptr);
    EXPECT_EQ(intoEarly.StartDayId, 200);
    EXPECT_EQ(intoEarly.LatestConsumedBonusDayId, 201);
    EXPECT_TRUE(intoEarly.InstantBonusPending);
    VipPersistableState intoLate = late;
    intoLate.MergeFromOther(early, nullptr);
    EXPECT_EQ(intoLate.StartDayId, 200);
    EXPECT_EQ(intoLate.LatestConsumedBonusDayId, 201);

    // The same subscription: the start reward stays owed when either copy owes it.
    VipPersistableState claimed = late;
    // The start day stays equal, so neither copy is later and the flags are combined: false with
    // true gives true.
    claimed.InstantBonusPending = false;
    claimed.MergeFromOther(late, nullptr);
    EXPECT_TRUE(claimed.InstantBonusPending);
}

TEST_F(VipTest, TheOwedStartRewardSurvivesARestartAndAnOlderStateOwesNone) {
    core::reflection::ScopedRegistry types;
    ::JsonSerializer::Reset();
    // Both sets of types are registered before the descriptor encodes or decodes anything.
    game::RegisterCoreGameTypes(types.Get());
    RegisterVipTypes(types.Get());
    const Vantrel::SettingsDescriptor descriptor = VipPersistableState::Descriptor();
    EXPECT_EQ(descriptor.Key(), "vi");

    manager->UserBoughtVipSubscription();
    const std::string stored = VantrelModules::JSON::MiniJSON::jsonEncode(descriptor.encode(*settings->state));
    // The next start reads the stored object into a new manager.
    settings->state = std::dynamic_pointer_cast<VipPersistableState>(descriptor.decode(VantrelModules::JSON::MiniJSON::jsonDecode(stored)));
    ASSERT_NE(settings->state, nullptr) << stored;
    Make(config_);
    EXPECT_EQ(manager->PendingBonus(), (std::vector<ItemAmount>{{"Coin", 500}})) << stored;

    // This state carries the two day numbers and no entry for the start reward, which then has to
    // read as not owed.
    const auto older = std::dynamic_pointer_cast<VipPersistableState>(descriptor.decode(VantrelModules::JSON::MiniJSON::jsonDecode(R"({"sdi": 90, "lcrdi": 95})")));
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->StartDayId, 90);
    EXPECT_FALSE(older->InstantBonusPending);
    ::JsonSerializer::Reset();
}

TEST_F(VipTest, WithoutDailyRewardsNoDayBonusIsOwedAndTheStartRewardStill) {
    Make(Config({}));
    manager->UserBoughtVipSubscription();
    // Three days after the purchase, so three daily bonuses would be due if the list had entries.
    today = 103;
    EXPECT_EQ(manager->PendingBonus(), (std::vector<ItemAmount>{{"Coin", 500}}));
    // The empty list is reported as an error, and once, although the start reward is still handed
    // out.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].EventName, "clientError");
}

TEST_F(VipTest, TheProgramIsInUseForASubscriberOrAConfiguredLevelAndUnlockedFromThatLevel) {
    // Changes the object the manager reads through its callback, so no new manager is needed.
    config_->LevelRequiredForVip = 0;
    EXPECT_FALSE(manager->IsInUse());
    config_->LevelRequiredForVip = 5;
    EXPECT_TRUE(manager->IsInUse());
    EXPECT_FALSE(manager->IsVipProgramUnlocked());
    // The required level itself is enough: 5 unlocks the program at a requirement of 5.
    farthest = 5;
    EXPECT_TRUE(manager->IsVipProgramUnlocked());
}

TEST_F(VipTest, TheShopsDeliveryOfTheItemStartsASubscription) {
    VipDeliveryHandler handler(manager);
    EXPECT_FALSE(handler.IsItemSupported({"Inventory", "Coin", 100}));
    // An unsupported item is passed over without an error, and it starts no subscription.
    handler.GiveItems({{"Inventory", "Coin", 100}}, {});
    EXPECT_FALSE(manager->UserIsVip());
    handler.GiveItems({{"vip", "subscription", 1}}, {});
    EXPECT_TRUE(manager->UserIsVip());
    // The subscription starts on the day of delivery, which is the fixture's today.
    EXPECT_EQ(manager->State()->StartDayId, 100);
}

}  // namespace vip_test
