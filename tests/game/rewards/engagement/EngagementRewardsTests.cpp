// Tests of the engagement rewards module: the pending ids kept from links, and the reward asked
// for and claimed at the loopback game web service.
#include "tests/game/rewards/engagement/EngagementOverPeer.h"

namespace engagement_test {
namespace {

using ER::ClaimOutcome;
using ER::EngagementReward;

class EngagementRewardsTest : public EngagementOverPeerTest {
protected:
    // Drives the request to its end over the peer and returns what was left in the result. A
    // failed get still gives a reward, with Success false, so the tests can look at its other
    // fields.
    EngagementReward Get(const std::string& id) {
        Fibers::EnumeratorResult<EngagementReward> result;
        webrequest_test::RunOverPeer(system->engagementRewards->GetReward(id, result));
        return result.value();
    }
    // Works for any id, pending or not, so a test can claim a reward whose link was never opened.
    ClaimOutcome Claim(const std::string& id) {
        Fibers::EnumeratorResult<ClaimOutcome> result;
        webrequest_test::RunOverPeer(system->engagementRewards->ConsumeReward(id, result));
        return result.value();
    }
};

TEST_F(EngagementRewardsTest, LinksKeepEachRewardIdOnceInOrderAcrossRestarts) {
    int received = 0;
    // The handler captures a local by reference, so the subscription must not outlast this test.
    engine::Subscription counting = system->deepLinkHandler->DeepLinkReceived().Subscribe([&] { ++received; });
    for (const char* url : {"scheme://engagement-reward/abc123", "scheme://engagement-reward", "scheme://engagement-reward/",
                            "scheme://engagement-reward/campaign/welcome", "scheme://engagement-reward/abc123"}) {
        Open(url);
    }
    // Of the five links, the second and third carry no id, and the fifth repeats the first. From
    // "campaign/welcome" the last part is taken, which leaves "abc123" and "welcome".
    EXPECT_EQ(Pending(), (std::vector<std::string>{"abc123", "welcome"}));
    // The first, fourth and fifth links count. The repeated one is announced although the list
    // does not grow, so a listener can act on it again.
    EXPECT_EQ(received, 3) << "a link without an id raises nothing; a repeated one does";
    // Ends the subscription while the module it belongs to still exists; Compose then replaces
    // that module.
    counting = {};
    Compose();
    EXPECT_EQ(Pending(), (std::vector<std::string>{"abc123", "welcome"}));
}

TEST_F(EngagementRewardsTest, AGetReadsThePrizesInOrderAndKeepsTheIdUntilClaimed) {
    rewards->Add(CoinsAndShields("abc123"));
    Open("scheme://engagement-reward/abc123");
    const EngagementReward reward = Get("abc123");
    EXPECT_TRUE(reward.Success);
    EXPECT_FALSE(reward.ClaimedAlready);
    EXPECT_EQ(reward.Network, "facebook");
    EXPECT_EQ(reward.CampaignId, "spring-campaign");
    EXPECT_EQ(reward.Rewards, (std::vector<VantrelModules::GameItems::GameItem>{{"Inventory", "Coin", 100}, {"Inventory", "BoosterShield", 2}}));
    // Reading a reward is not claiming it. If the app stopped here, the id would still be there at
    // the next start.
    EXPECT_EQ(Pending(), (std::vector<std::string>{"abc123"}));

    EXPECT_EQ(Claim("abc123"), ClaimOutcome::Claimed);
    EXPECT_EQ(rewards->ClaimedBy("abc123"), "device-install-1");
    EXPECT_TRUE(Pending().empty());
}

TEST_F(EngagementRewardsTest, ARewardClaimedAlreadyIsMarkedSoAndItsIdDropped) {
    rewards->Add(CoinsAndShields("abc123"));
    // Claimed before the link is opened, so the id becomes pending only when the reward is already
    // gone.
    EXPECT_EQ(Claim("abc123"), ClaimOutcome::Claimed);
    Open("scheme://engagement-reward/abc123");
    const EngagementReward reward = Get("abc123");
    EXPECT_TRUE(reward.Success);
    EXPECT_TRUE(reward.ClaimedAlready);
    // Dropped by the get itself, with no second claim: the service has said that there is nothing
    // left to collect.
    EXPECT_TRUE(Pending().empty());
}

TEST_F(EngagementRewardsTest, AFailedGetKeepsTheIdPending) {
    rewards->Add(CoinsAndShields("abc123"));
    Open("scheme://engagement-reward/abc123");
    Open("scheme://engagement-reward/unknown");
    // Two kinds of failure follow: a request that fails with HTTP 500, and one for an id the
    // service has no reward for. Both have to leave the id pending.
    peer.Script(peers::EngagementRewardsService::kGetPath, Http500());
    EXPECT_FALSE(Get("abc123").Success);
    peer.ClearScript(peers::EngagementRewardsService::kGetPath);
    const EngagementReward unknown = Get("unknown");
    EXPECT_FALSE(unknown.Success);
    // A failed reward carries no prizes, so a caller that overlooks Success has nothing to hand
    // out.
    EXPECT_TRUE(unknown.Rewards.empty());
    EXPECT_EQ(Pending(), (std::vector<std::string>{"abc123", "unknown"}));
}

TEST_F(EngagementRewardsTest, OnlyTheServicesRefusalDropsAClaimedId) {
    rewards->Add(CoinsAndShields("abc123"));
    Open("scheme://engagement-reward/abc123");
    peer.Script(peers::EngagementRewardsService::kClaimPath, Http500());
    EXPECT_EQ(Claim("abc123"), ClaimOutcome::Failed);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"abc123"}));
    // The service did not record the failed claim, so trying again later can still succeed.
    EXPECT_EQ(rewards->ClaimedBy("abc123"), std::nullopt);

    peers::PeerScript broken;
    // The connection breaks instead of giving an answer, so the module cannot know what became of
    // the claim. It must keep the id just as after an HTTP 500.
    broken.reset = true;
    peer.Script(peers::EngagementRewardsService::kClaimPath, broken);
    EXPECT_EQ(Claim("abc123"), ClaimOutcome::Failed);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"abc123"}));

    peer.ClearScript(peers::EngagementRewardsService::kClaimPath);
    EXPECT_EQ(Claim("abc123"), ClaimOutcome::Claimed);
    // The successful claim dropped the id, so the link is opened again to have one pending.
    // Otherwise the empty list at the end would prove nothing about the refusal.
    Open("scheme://engagement-reward/abc123");
    EXPECT_EQ(Claim("abc123"), ClaimOutcome::Refused);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(EngagementRewardsTest, PrizesBelowOneAreLeftOutAndARewardWithoutPrizesFails) {
    // One prize below zero, one of zero and one of three: both sides of the limit in a single
    // reward.
    rewards->Add({"mixed", "c1", "facebook", {{-50, "Inventory", "Coin"}, {0, "Inventory", "Gem"}, {3, "Inventory", "BoosterShield"}}});
    rewards->Add({"taking", "c2", "facebook", {{-50, "Inventory", "Coin"}}});
    Open("scheme://engagement-reward/taking");

    EXPECT_EQ(Get("mixed").Rewards, (std::vector<VantrelModules::GameItems::GameItem>{{"Inventory", "BoosterShield", 3}}));
    // One client error per prize left out: two for "mixed", one for the Coin of -50 and one for
    // the Gem of 0. Checked before the second get, which has an unusable prize of its own.
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"clientError", "clientError"}));
    // The error names the reward first and then the item, in the order of the prizes, so the first
    // one is about the Coin.
    EXPECT_EQ(analytics->events[0].Param("data0"), "mixed");
    EXPECT_EQ(analytics->events[0].Param("data1"), "Coin");

    const EngagementReward taking = Get("taking");
    // With its only prize left out, nothing remains to be given, and the get counts as failed
    // although the service answered.
    EXPECT_FALSE(taking.Success);
    EXPECT_TRUE(taking.Rewards.empty());
    // The id stays as after any failed get. "mixed" is not listed because its link was never
    // opened.
    EXPECT_EQ(Pending(), (std::vector<std::string>{"taking"}));
}

}  // namespace
}  // namespace engagement_test
