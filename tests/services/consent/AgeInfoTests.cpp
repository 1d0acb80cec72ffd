// Tests of the consent sections the game ships, read as the configuration reads them: the age
// gate's countries and the tracking request's version; and the gate's stored flag.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/consent/RegisterConsentTypes.h"
#include "services/consent/agegate/AgeInfo.h"
#include "services/consent/tracking/AppTracking.h"
#include "tests/runtime/config/TestSupport.h"

namespace age_info_test {

using namespace VantrelModules;
namespace JSON = VantrelModules::JSON;

// Decodes single sections out of the shipped configuration file and checks their values and the
// lookups built on them, then checks that the stored consent flag outlives a restart. The fixture
// resets the serializer, registers the consent types and parses the whole file for each test;
// Section then turns one named entry into its typed config. Registration comes before any
// decoding. An edit to the shipped data can fail these tests with no code changed.
class ShippedSectionsTest : public ::testing::Test {
protected:
    ShippedSectionsTest() {
        ::JsonSerializer::Reset();
        PlayerConsent::RegisterConsentTypes(registry.Get());
        std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json", std::ios::binary);
        // The extra parentheses around the first iterator keep this a variable; without them the
        // line would declare a function.
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        document = JSON::MiniJsonExtensions::hashtableFromJson(text);
    }
    ~ShippedSectionsTest() override { ::JsonSerializer::Reset(); }
    // Writes the named entry back to JSON text and decodes that text, so the section takes the
    // same typed path as a standalone document. A document that did not parse or a missing name
    // gives null, which the tests stop on with ASSERT_NE before they dereference.
    template <class T>
    std::shared_ptr<T> Section(const char* name) {
        if (!document || !document->ContainsKey(name)) return nullptr;
        return ::JsonSerializer::Decode<std::shared_ptr<T>>(JSON::MiniJsonExtensions::toJson(document->get(name)));
    }

    core::reflection::ScopedRegistry registry;
    JSON::HashtablePtr document;
};

TEST_F(ShippedSectionsTest, TheAgeGateIsOnWithACountryThatAsksForAnAgeAndOneThatAsksOnlyForConsent) {
    auto config = Section<AgeInfo::AgeInfoConfig>("AgeInfoConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->IsActive);
    auto de = AgeInfo::GetCountryConsentRequirement(config.get(), "DE");
    ASSERT_TRUE(de);
    EXPECT_TRUE(de->RequireAge);
    EXPECT_EQ(de->AgeThreshold, 16);
    EXPECT_FALSE(AgeInfo::GetCountryConsentRequirement(config.get(), "de")) << "compared exactly";
    auto us = AgeInfo::GetCountryConsentRequirement(config.get(), "US");
    ASSERT_TRUE(us) << "a consent without an age";
    EXPECT_FALSE(us->RequireAge);
    EXPECT_FALSE(AgeInfo::GetCountryConsentRequirement(config.get(), "GB")) << "a country not listed asks nothing";
    // No pages configured: the maker's defaults.
    EXPECT_EQ(AgeInfo::TermsOfServiceUrl(config.get()), std::string(AgeInfo::kDefaultLegalHost) + "/legal/tos.html");
    EXPECT_EQ(AgeInfo::PrivacyPolicyUrl(config.get()), std::string(AgeInfo::kDefaultLegalHost) + "/legal/privacy.html");
}

TEST_F(ShippedSectionsTest, TheTrackingRequestStartsAtTheFirstIosVersionThatHasIt) {
    auto config = Section<AppTracking::AppTrackingConfig>("AppTracking");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->EnableFromIOSVersion, "14.5.0");
}

TEST(AgeInfoFlagTest, TheConsentIsStoredPlainAndSurvivesARestart) {
    config_test::Device device;
    device.Start();
    EXPECT_FALSE(AgeInfo::UserHasConsented());
    AgeInfo::SetUserHasConsented(true);
    // The second Start stands for the restart, so the value read next has to come from the stored
    // preferences.
    device.Start();
    EXPECT_TRUE(AgeInfo::UserHasConsented());
    // The fallback is 0, so a 1 can only come from a stored entry under the hashed name.
    EXPECT_EQ(device.prefs->GetInt(::VantrelPrefStore::HashName("age_info_collected"), 0), 1) << "a plain, unsigned integer";
}

}  // namespace age_info_test
