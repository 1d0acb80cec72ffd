// Each impression's revenue: the game's event, then the external "ad_revenue" record.
#include "tests/services/ads/mediation/MediationFixture.h"

#include "services/ads/mediation/AdImpressionRevenueEventSender.h"

namespace mediation_test {
namespace {

using VantrelModules::Analytics::AdRevenueDTO;

// The sender is created with the fixture's recorders before any impression is raised, so it is
// already listening when the SDK starts. The first and last tests go through the SDK; the field
// tests call the static builders directly.
class RevenueTest : public MediationTest {
public:
    RevenueTest() { sender = std::make_unique<IM::Analytics::AdImpressionRevenueEventSender>(analytics, external); }
    // The text values all differ from one another, so two fields swapped in the event or the
    // record would show up as a mismatch.
    static platform::ads::ImpressionData Impression() {
        platform::ads::ImpressionData data;
        data.auctionId = "auction-9";
        data.adUnit = "rewarded_video";
        data.country = "DE";
        data.ab = "B";
        data.segmentName = "whales";
        data.placement = "rv_moves";
        data.adNetwork = "unity";
        data.instanceName = "Bidding";
        data.instanceId = "instance-42";
        data.revenue = 0.031;
        data.precision = "BID";
        data.lifetimeRevenue = 1.5;
        return data;
    }
    // Raised as the SDK raises it.
    void Raise(const platform::ads::ImpressionData& data) {
        // Only the revenue and the segment are taken from the data; the other fields come from the
        // SDK's own script. This is why the raised impression carries the instance id "rv-1" and
        // not "instance-42".
        Sdk().script.rewarded.revenue = data.revenue;
        Sdk().script.rewarded.segmentName = data.segmentName;
        Sdk().init("k");
        // Lets the initialisation finish before the video is shown.
        Frames(2);
        Sdk().showRewardedVideo("rv_moves");
    }
    std::unique_ptr<IM::Analytics::AdImpressionRevenueEventSender> sender;
};

TEST_F(RevenueTest, OneImpressionGivesOneEventThenOneRecord) {
    Raise(Impression());
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"ironsourceAdImpressionRevenue"}));
    ASSERT_EQ(external->tracked.size(), 1u);
    EXPECT_EQ(external->tracked[0].first, "ad_revenue");
    // Holds how many game events had been logged at the moment each record was tracked. A 1 means
    // the event was already there; a 0 would mean the record went first.
    EXPECT_EQ(external->eventsBefore, (std::vector<std::size_t>{1})) << "the event comes first";
    const auto& event = analytics->events[0];
    EXPECT_EQ(event.Param("CurrencyCode"), "USD");
    EXPECT_EQ(event.Param("Revenue"), "0.031");
    EXPECT_EQ(event.Param("SegmentName"), "whales");
    EXPECT_EQ(event.OverrideEventTimestamp, -1.0);
    // get_if gives null when the variant holds another type, so the next check also proves that
    // the record was sent as ad revenue.
    const auto* record = std::get_if<AdRevenueDTO>(&external->tracked[0].second);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CurrencyCode, "USD");
    EXPECT_EQ(record->AdPlatform, "Ironsource");
    EXPECT_EQ(record->AdUnitId, "rv-1") << "the instance id";
    EXPECT_EQ(record->AdType, "rewarded_video") << "the ad unit, not a configured placement name";
    EXPECT_EQ(record->AdPlacementName, "rv_moves");
    EXPECT_DOUBLE_EQ(record->Revenue, 0.031);
}

TEST_F(RevenueTest, TheRecordAndTheEventAreMadeFieldForField) {
    const auto data = Impression();
    // Built directly from the data without the SDK, so the values of Impression() are expected
    // here unchanged.
    const AdRevenueDTO record = IM::Analytics::AdImpressionRevenueEventSender::MakeRecord(data);
    EXPECT_EQ(record.AdUnitId, "instance-42");
    EXPECT_EQ(record.AdUnitName, "Bidding");
    EXPECT_EQ(record.ImpressionId, "auction-9");
    EXPECT_EQ(record.NetworkName, "unity");
    EXPECT_EQ(record.AdType, "rewarded_video");
    // Logged through the recorder only to make the parameters readable by name; the sender is not
    // involved.
    analytics->LogEvent(IM::Analytics::AdImpressionRevenueEventSender::MakeEvent(data));
    const auto& event = analytics->events.back();
    // Numbers are compared as text, so the format counts too: 0.031 must read "0.031" and 1.5 must
    // read "1.5", without trailing zeros.
    const std::pair<const char*, const char*> expected[] = {
        {"Revenue", "0.031"}, {"LifeTimeRevenue", "1.5"}, {"CurrencyCode", "USD"}, {"Precision", "BID"},     {"Country", "DE"},
        {"AuctionId", "auction-9"}, {"AdUnit", "rewarded_video"}, {"AdNetwork", "unity"}, {"InstanceName", "Bidding"},
        {"InstanceId", "instance-42"}, {"Placement", "rv_moves"}, {"Ab", "B"}, {"SegmentName", "whales"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(event.Param(name), value) << name;
}

TEST_F(RevenueTest, MissingRevenueReadsZeroAndAMissingSegmentStillLogs) {
    auto data = Impression();
    // All three are optional. The two amounts fall back to zero, while the segment has no
    // substitute.
    data.revenue.reset();
    data.lifetimeRevenue.reset();
    data.segmentName.reset();
    analytics->LogEvent(IM::Analytics::AdImpressionRevenueEventSender::MakeEvent(data));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].Param("Revenue"), "0");
    EXPECT_EQ(analytics->events[0].Param("LifeTimeRevenue"), "0");
    // A missing segment leaves the parameter out altogether; it is not sent as an empty text.
    EXPECT_EQ(analytics->events[0].Param("SegmentName"), std::nullopt);
    EXPECT_DOUBLE_EQ(IM::Analytics::AdImpressionRevenueEventSender::MakeRecord(data).Revenue, 0.0);

    Raise(data);
    // The first event is the one logged by hand above, so the raised one is at index 1. Only one
    // record is tracked because MakeRecord builds a record without sending it.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[1].Param("Revenue"), "0");
    EXPECT_EQ(external->tracked.size(), 1u);
}

}  // namespace
}  // namespace mediation_test
