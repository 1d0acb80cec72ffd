// The stored install attribution, the partner registry and the advertisement records.
#include "StoreFixture.h"

#include "services/analytics/external/MeasurementPartners.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::Analytics;
using analytics_external_test::StoreFixture;

// Exercises the stored attribution by building the partner system over in-memory preferences and
// reading its cache. A record arrives by a direct set or through a registered partner's event, is
// kept in one signed entry, and is read again by a system built after Restart(). A system built
// earlier proves nothing about the stored entry, so the tests build a new one after each restart.
// The sample's five values all differ, so two swapped fields would show. The advertisement records
// are plain values and are tested without the fixture.
PersistableAttribution Sample() {
    return {"network-a", "group-b", "campaign-c", "creative-d", "label-e"};
}

// A partner whose attribution a test can raise.
class RaisingPartner final : public IMobileMeasurementPartner {
public:
    std::string Name() const override { return "raising"; }
    engine::EventView<const PersistableAttribution&> AttributionReceived() override { return received; }
    // Attribution is all that these tests take from a partner, so both link methods answer that
    // there is no link.
    std::optional<std::string> GetClickTrackingUrl(const std::string&, const std::optional<std::string>&, const AdvertisingInfo&) override {
        return std::nullopt;
    }
    std::optional<std::string> GetImpressionTrackingUrl(const std::string&, const std::optional<std::string>&, const AdvertisingInfo&) override {
        return std::nullopt;
    }
    // Public so that a test can raise it and count its subscribers.
    engine::Event<const PersistableAttribution&> received;
};

using AttributionCacheTest = StoreFixture;

TEST_F(AttributionCacheTest, AFirstInstallHasAnEmptyRecordAndWritesNothingUntilSet) {
    MobileMeasurementPartnerSystem system = *MobileMeasurementPartnerSystemBuilder().BuildSystem();
    const std::optional<PersistableAttribution> attribution = system.persistableAttributionCache->GetAttribution();
    // A first install still yields a value, the default record, and not an absent optional. The
    // assertion also guards the dereference that follows.
    ASSERT_TRUE(attribution);
    EXPECT_EQ(*attribution, PersistableAttribution{});
    // Building the system and reading the record must not create an entry.
    EXPECT_TRUE(engine.prefs().keys().empty());

    int changes = 0;
    const engine::Subscription onChange = system.persistableAttributionCache->AttributionChanged().Subscribe([&] { ++changes; });
    system.persistableAttributionCache->SetAttribution(Sample());
    EXPECT_EQ(changes, 1);
    // All five fields share one key, so the set leaves a single entry and not five.
    EXPECT_EQ(engine.prefs().keys().size(), 1u);
}

TEST_F(AttributionCacheTest, TheSetRecordComesBackAfterARestartFromTheSignedEntry) {
    // This system is a temporary and is gone before the restart, so the later read can come only
    // from the preferences.
    MobileMeasurementPartnerSystemBuilder().BuildSystem()->persistableAttributionCache->SetAttribution(Sample());
    // Stored under its section and key, signed.
    EXPECT_EQ(::VantrelPrefStore::GetSecuredString("MobileMeasurementPartnerAttribution", ""),
              R"({"network":"network-a","adgroup":"group-b","campaign":"campaign-c","creative":"creative-d","clickLabel":"label-e"})");

    Restart();
    EXPECT_EQ(MobileMeasurementPartnerSystemBuilder().BuildSystem()->persistableAttributionCache->GetAttribution(), Sample());
}

TEST_F(AttributionCacheTest, AnUnreadableOrTamperedRecordGivesTheEmptyOne) {
    // Written below with the plain setter, not the secured one. The network "x" in it must not
    // come through.
    const std::string tampered = "{\"network\":\"x\"}" + std::string(64, '0');
    // Text that does not parse, JSON that is an array and not an object, and an object whose field
    // is a number where text belongs. These go in through the secured setter, so it is their
    // content that gets refused.
    const char* stored[] = {"not json", "[1,2]", "{\"network\":5}"};
    for (const char* text : stored) {
        ::VantrelPrefStore::SetSecuredString("MobileMeasurementPartnerAttribution", text);
        // A new run for each text, so the cache built next reads this entry and nothing left from
        // the round before.
        Restart();
        EXPECT_EQ(MobileMeasurementPartnerSystemBuilder().BuildSystem()->persistableAttributionCache->GetAttribution(), PersistableAttribution{})
            << text;
    }
    ::VantrelPrefStore::SetString("MobileMeasurementPartnerAttribution", tampered);
    Restart();
    EXPECT_EQ(MobileMeasurementPartnerSystemBuilder().BuildSystem()->persistableAttributionCache->GetAttribution(), PersistableAttribution{});
}

TEST_F(AttributionCacheTest, APartnerRegisteredTwiceHasOneEntryAndOneSubscription) {
    MobileMeasurementPartnerSystem system = *MobileMeasurementPartnerSystemBuilder().BuildSystem();
    auto partner = std::make_shared<RaisingPartner>();
    system.mobileMeasurementPartnerRegistry->Register(partner);
    // The same pointer again: the registry has to recognise it and leave both its list and the
    // partner's event alone.
    system.mobileMeasurementPartnerRegistry->Register(partner);
    EXPECT_EQ(system.mobileMeasurementPartnerRegistry->GetMeasurementPartners().size(), 1u);
    // A second subscription would make one raised attribution set the record and announce the
    // change twice.
    EXPECT_EQ(partner->received.size(), 1u);

    int changes = 0;
    const engine::Subscription onChange = system.persistableAttributionCache->AttributionChanged().Subscribe([&] { ++changes; });
    // Raised on the partner and observed on the cache, which covers the path through the registry.
    partner->received(Sample());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(system.persistableAttributionCache->GetAttribution(), Sample());
}

TEST(AdvertisingInfoTest, WithoutACampaignEveryCampaignFieldIsAbsent) {
    const AdvertisingInfo bare("group");
    EXPECT_FALSE(bare.HasCampaign());
    // Checks for presence, not for text.
    EXPECT_FALSE(bare.CampaignId());
    EXPECT_FALSE(bare.CampaignRequestId());
    EXPECT_FALSE(bare.CampaignCreativeName());

    // Three different texts, so a getter that returned a neighbouring field would be caught.
    const AdvertisingInfo full("group", CampaignInfo("id", "request", "creative"));
    EXPECT_TRUE(full.HasCampaign());
    EXPECT_EQ(full.CampaignId(), "id");
    EXPECT_EQ(full.CampaignRequestId(), "request");
    EXPECT_EQ(full.CampaignCreativeName(), "creative");
}

}  // namespace
