// Which ad configuration is active for a player, and what a broken section reads as.
#include "tests/services/ads/AdsFakes.h"

#include "services/accounts/api/RecordingAccount.h"

namespace ads_test {
namespace {

using VantrelModules::Ads::Analytics::AdGroupContext;
using VantrelModules::Analytics::PersistableAttribution;

// Checks which configuration of an ad section becomes active for a player. Each test puts a JSON
// section, and where needed an attribution and a country, into the fakes, builds a provider
// through Make and reads the ID it settled on. A matching acquisition channel wins over a country,
// and the default applies when neither fits. Further tests raise attribution and configuration
// events on a living provider, and feed it sections with parts missing, which read as null and are
// reported once.
const char* kSection = R"({
  "Default": {"ID": "default", "InterstitialConfiguration": {},
              "RewardedVideoConfiguration": {"RewardedVideoContextConfiguration": [
                  {"RewardedVideoContext": "OutOfMoves", "IsActive": true, "CoolDownInSeconds": 60}]}},
  "Custom": [
    {"ID": "by-campaign", "RewardedVideoConfiguration": {}, "InterstitialConfiguration": {},
     "AquisitionChannels": [{"Network": "Spark", "Campaign": "spring"}]},
    {"ID": "by-network", "RewardedVideoConfiguration": {}, "InterstitialConfiguration": {},
     "AquisitionChannels": [{"ID": "only network", "Network": "Glow"}]},
    {"ID": "no-channels", "RewardedVideoConfiguration": {}, "InterstitialConfiguration": {}, "Countries": {"CountryCodes": ["SE"]}},
    {"ID": "nordics", "RewardedVideoConfiguration": {}, "InterstitialConfiguration": {}, "Countries": {"CountryCodes": ["DK", "SE"]}}
  ]})";

// The only channel has both fields empty and there is no country list, so the custom entry can be
// chosen through the channel alone.
const char* kAnyAttribution = R"({"Default": {"ID": "default", "RewardedVideoConfiguration": {}, "InterstitialConfiguration": {}},
  "Custom": [{"ID": "anyone-attributed", "RewardedVideoConfiguration": {}, "InterstitialConfiguration": {},
              "AquisitionChannels": [{"Network": "", "Campaign": ""}]}]})";

class AdConfigurationTest : public AdsTest {
public:
    // The section is set before the provider is built, so that its first choice is made from this
    // JSON. Calling it again gives a new provider on the same fakes; earlier ones stay connected
    // to those fakes as long as they are held.
    std::shared_ptr<Cfg::AdConfigurationProvider> Make(const std::string& json) {
        config->Set(json);
        return std::make_shared<Cfg::AdConfigurationProvider>(repository, config, attribution, account, analytics);
    }
    // Replaces the whole device, so a country from an earlier row cannot linger. Passing nullopt
    // gives a known device without a country.
    void InCountry(std::optional<std::string> country) {
        account->cloudDevice = VantrelModules::AccountModule::CloudDevice{"device-1", std::move(country)};
    }

    FakeConfigurationRepository repository;
    std::shared_ptr<FixedAdConfig> config = std::make_shared<FixedAdConfig>();
    std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
    std::shared_ptr<VantrelModules::AccountModule::RecordingAccount> account = std::make_shared<VantrelModules::AccountModule::RecordingAccount>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
};

// A plain TEST, since comparing identifiers needs neither the type registry nor the preference
// store that the fixture sets up.
TEST(AdGroupContextTest, NamesTheTwelvePlacementsInOrderAndComparesOrdinally) {
    EXPECT_EQ(AdGroupContext::GetIdentifiers(),
              (std::vector<std::string>{"Popup", "MainMapButton", "VantrelHub", "OutOfLives", "Shop", "LevelObjective", "LevelStart", "InLevel",
                                        "OutOfMoves", "Aftermath", "Default", "Debug"}));
    EXPECT_EQ(AdGroupContext("OutOfMoves"), AdGroupContext(AdGroupContext::OUT_OF_MOVES));
    EXPECT_NE(AdGroupContext("outofmoves"), AdGroupContext(AdGroupContext::OUT_OF_MOVES));
}

TEST_F(AdConfigurationTest, APlacementIsFoundOnlyUnderItsExactName) {
    auto provider = Make(kSection);
    // The attribution starts empty, so the default configuration is active, the only one in the
    // section that lists a placement.
    ASSERT_NE(provider->GetRewardedVideoPlacementConfig(AdGroupContext::OUT_OF_MOVES), nullptr);
    EXPECT_EQ(provider->GetRewardedVideoPlacementConfig(AdGroupContext::OUT_OF_MOVES)->CoolDownInSeconds, 60);
    EXPECT_EQ(provider->GetRewardedVideoPlacementConfig("outofmoves"), nullptr);
    // InLevel is a valid identifier that the section does not list. It gives null and does not
    // fall back to another placement's settings.
    EXPECT_EQ(provider->GetRewardedVideoPlacementConfig(AdGroupContext::IN_LEVEL), nullptr);
}

// With spring and SE the campaign entry wins although two later entries list SE, because channels
// are tried first. With an unmatched network, SE takes no-channels, which stands before nordics;
// DK is listed only by nordics, and FI by none, which leaves the default.
TEST_F(AdConfigurationTest, SelectsByChannelThenCountryElseTheDefault) {
    struct Case {
        const char* what;
        const char* section;
        std::optional<PersistableAttribution> attribution;
        std::optional<std::string> country;
        const char* expected;
    };
    // The first field is matched against a channel's Network and the third against its Campaign.
    // In glowAutumn all five are filled, which shows that details a channel does not mention do
    // not prevent a match.
    const PersistableAttribution spring{"Spark", std::nullopt, "spring", std::nullopt, std::nullopt};
    const PersistableAttribution glowAutumn{"Glow", "g1", "autumn", "c1", "l1"};
    const PersistableAttribution unmatched{"Other", std::nullopt, "x", std::nullopt, std::nullopt};
    // In the last three rows an empty channel field works as a wildcard, but the player must still
    // have some attribution: an empty record and a missing one both end at the default.
    const Case cases[] = {
        {"no custom list", R"({"Default": {"ID": "default"}, "Custom": []})", spring, "SE", "default"},
        {"campaign and network match", kSection, spring, "SE", "by-campaign"},
        {"a network-only channel takes any campaign", kSection, glowAutumn, std::nullopt, "by-network"},
        {"no channel matches: the first listing the country", kSection, unmatched, "SE", "no-channels"},
        {"the country of a later configuration", kSection, unmatched, "DK", "nordics"},
        {"nothing matches", kSection, unmatched, "FI", "default"},
        {"an all-empty channel takes any attribution", kAnyAttribution, unmatched, std::nullopt, "anyone-attributed"},
        {"an all-empty channel takes no unattributed player", kAnyAttribution, PersistableAttribution{}, std::nullopt, "default"},
        {"nor a player without a record", kAnyAttribution, std::nullopt, std::nullopt, "default"},
    };
    for (const Case& c : cases) {
        // Attribution and country are in place before Make, so each row tests the choice of a
        // newly built provider and not its reaction to a change.
        attribution->attribution = c.attribution;
        InCountry(c.country);
        auto provider = Make(c.section);
        // Asserted first because the next line dereferences the pointer; a null would crash the
        // run where this only fails the test.
        ASSERT_NE(provider->ActiveConfiguration(), nullptr) << c.what;
        EXPECT_EQ(provider->ActiveConfiguration()->ID, c.expected) << c.what;
    }
}

TEST_F(AdConfigurationTest, FollowsAttributionChangesAndKeepsTheChoiceWhenAnUpdateMatchesNothing) {
    auto provider = Make(kSection);
    EXPECT_EQ(provider->ActiveConfiguration()->ID, "default");

    // This raises the change event, and the provider already built moves from the default to
    // by-network without being made again.
    attribution->SetAttribution(PersistableAttribution{"Glow", std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(provider->ActiveConfiguration()->ID, "by-network");

    // Set only swaps the section; the provider learns of it through the updated event below.
    // Nothing in the new section fits a Glow player, so by-network stays active although the new
    // section no longer contains it, and "new default" is not taken.
    config->Set(R"({"Default": {"ID": "new default"}, "Custom": [{"ID": "elsewhere", "Countries": {"CountryCodes": ["JP"]}}]})");
    repository.updated.Invoke();
    EXPECT_EQ(provider->ActiveConfiguration()->ID, "by-network");

    // This section has no Custom key at all, so the missing list has to be coped with both when
    // the provider is built and when the attribution changes.
    auto empty = Make(R"({"Default": {"ID": "default"}})");
    attribution->SetAttribution(PersistableAttribution{"Glow", std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(empty->ActiveConfiguration()->ID, "default");
}

TEST_F(AdConfigurationTest, ABrokenSectionAllowsNothingAndIsReportedOnce) {
    struct Case {
        const char* what;
        const char* section;
    };
    const Case cases[] = {
        {"no default", R"({"Custom": [{"ID": "elsewhere", "Countries": {"CountryCodes": ["JP"]}}]})"},
        {"no inner objects", R"({"Default": {"ID": "bare"}})"},
        {"an empty section", R"({})"},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all rows, so it is emptied to let each row count its own
        // report.
        analytics->events.clear();
        auto provider = Make(c.section);
        // Three passes with two questions each make six reads of the broken section, yet exactly
        // one clientError may be recorded. Otherwise a caller that polls for a placement would
        // send a report each time.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(provider->GetRewardedVideoPlacementConfig(AdGroupContext::OUT_OF_MOVES), nullptr) << c.what;
            EXPECT_EQ(provider->ActiveInterstitialConfiguration(), nullptr) << c.what;
        }
        EXPECT_EQ(analytics->Names(), std::vector<std::string>{"clientError"}) << c.what;
    }
}

}  // namespace
}  // namespace ads_test
