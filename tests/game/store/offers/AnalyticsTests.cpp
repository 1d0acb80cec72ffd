// The offers' analytics events as a showing and a purchase log them: the base parameters from the
// offer and "gct", the purchase parameters by way of payment, and a deferred purchase's pair.
#include <gtest/gtest.h>

#include "tests/game/store/offers/OfferFakes.h"

namespace offers_test {
namespace {

// Calls the offers' analytics reporter directly, with no popup or shop involved, and reads back
// the events the fake analytics recorded. The fixture builds the module and sets the server time.
// Activated then schedules an offer, lets an update activate it and drops the events logged so
// far, so that a test sees only its own log calls. Resetting the cooldown is what puts the server
// time into the stamp the events carry.
class AnalyticsTest : public OffersTest {
public:
    AnalyticsTest() {
        Build();
        manager->ServerTimeUpdated(5000);
    }
    std::shared_ptr<SO::SpecialOffer> Activated(const std::string& id, const OfferMeta& meta) {
        ScheduleOffers({Scheduled(id, meta)});
        UpdateOffers();
        // Activation logs an event of its own; left in the list, it would shift the indexes and
        // break the comparisons of Names().
        analytics->events.clear();
        return OfferOf(id);
    }
};

TEST_F(AnalyticsTest, ADeferredPurchaseLogsTheShowingAndThePurchaseWithoutABuyStart) {
    const auto offer = Activated("deferred", {});
    // Reset stamps the showing with the server time, 5000; without it both events would carry "0".
    system->globalCoolDown->Reset();
    system->analyticsReporter->LogSpecialOfferFlowStarted(*offer, SOC::FlowStartedReason::Automatic);
    system->analyticsReporter->LogSpecialOfferBuyPurchased(*offer, SO::PurchaseParametersOf(*offer), true);
    // Asserted rather than expected, as the two indexed reads below need both events to exist.
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"specialOfferFlowStarted", "specialOfferBuyPurchased"}));
    const auto& started = analytics->events[0];
    EXPECT_EQ(started.Param("FlowStartedReason"), "Automatic");
    EXPECT_EQ(started.Param("AnalyticsId"), "spring");
    EXPECT_EQ(started.Param("Location"), "MapIdle");
    const auto& purchased = analytics->events[1];
    EXPECT_EQ(purchased.Param("DeferredPurchase"), "True");
    EXPECT_EQ(purchased.Param("OfferIndex"), "0");
    EXPECT_EQ(purchased.Param("Rewards"), "500xCoin,2xBoosterShield");
    EXPECT_EQ(purchased.Param("GlobalCooldownTimestamp"), started.Param("GlobalCooldownTimestamp")) << "both carry this showing's stamp";
}

TEST_F(AnalyticsTest, TheCooldownStampIsTheEpochUntilAShowingStarts) {
    const auto offer = Activated("a", {});
    system->analyticsReporter->LogSpecialOfferFlowStarted(*offer, SOC::FlowStartedReason::UserClick);
    system->globalCoolDown->Reset();
    system->analyticsReporter->LogSpecialOfferFlowStarted(*offer, SOC::FlowStartedReason::UserClick);
    ASSERT_EQ(analytics->events.size(), 2u);
    // A missing parameter becomes "", which then fails against "0" or "5000".
    const auto before = analytics->events[0].Param("GlobalCooldownTimestamp").value_or("");
    const auto after = analytics->events[1].Param("GlobalCooldownTimestamp").value_or("");
    EXPECT_EQ(before, "0") << "1970-01-01 while no offer was shown";
    EXPECT_EQ(after, "5000") << "the server time of the showing";
    EXPECT_EQ(analytics->events[0].Param("FlowStartedReason"), "UserClick");
}

TEST_F(AnalyticsTest, ThePurchaseParametersFollowTheWayOfPayment) {
    struct Case {
        const char* what;
        OfferMeta meta;
        const char* purchaseType;
        const char* iapIdentifier;
        const char* coinPrice;
    };
    OfferMeta coins;
    coins.type = "Coins";
    // The default metadata names a product, as the IAP case shows, so a coin offer has to clear
    // it.
    coins.iapNow = "";
    coins.coinNow = "250";
    OfferMeta iap;
    const Case cases[] = {
        {"a coin offer without a product", coins, "Coins", "", "250"},
        {"an IAP offer without a coin price", iap, "IAP", "com.bubbles.offer_small", "0"},
    };
    for (const Case& c : cases) {
        // The case's text doubles as the instance id: each pass gets an offer of its own, and
        // FeatureInstanceId can be compared with it below.
        const auto offer = Activated(c.what, c.meta);
        ASSERT_NE(offer, nullptr) << c.what;
        system->analyticsReporter->LogSpecialOfferBuyStarted(*offer, SO::PurchaseParametersOf(*offer));
        system->analyticsReporter->LogSpecialOfferBuyAborted(*offer, SO::PurchaseParametersOf(*offer));
        ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"specialOfferBuyStarted", "specialOfferBuyAborted"})) << c.what;
        for (const auto& record : analytics->events) {
            EXPECT_EQ(record.Param("PurchaseType"), c.purchaseType) << c.what;
            EXPECT_EQ(record.Param("IAPIdentifier"), c.iapIdentifier) << c.what;
            // The unused way of payment is still reported: an empty product for coins, "0" coins
            // for IAP.
            EXPECT_EQ(record.Param("CoinPrice"), c.coinPrice) << c.what;
            EXPECT_EQ(record.Param("FeatureInstanceId"), c.what) << c.what;
        }
    }
}

}  // namespace
}  // namespace offers_test
