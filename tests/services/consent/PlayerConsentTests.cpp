// Tests of the consent presenter's order and turns, and of the personal values and their change event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/config/identity/PersonalDataSystemBuilder.h"
#include "services/accounts/api/RecordingAccount.h"
#include "services/consent/personal/PersonalProperties.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/services/consent/ConsentFakes.h"

namespace player_consent_test {

using namespace VantrelModules;
using consent_test::ScriptedConsent;
using Journal = std::vector<std::string>;

// Checks the order in which the presenter runs consents, and how the personal values follow the
// account, the device and the tracking status. The presenter tests share one journal among
// scripted consents, so it records both who was asked and when. The later tests set up
// PersonalProperties over fakes and count its change event. The last one feeds these values into
// the personal-data system and checks that account changes lead to new reports.
TEST(PlayerConsentsPresenterTest, RunsConsentsHighestPriorityFirstWhateverTheOrderTheyWereAdded) {
    for (bool ageFirst : {true, false}) {
        SCOPED_TRACE(ageFirst ? "age gate added first" : "tracking added first");
        auto journal = std::make_shared<Journal>();
        auto registry = std::make_shared<PlayerConsent::PlayerConsentRegistry>();
        // Two frames keep the age dialog open across steps. A presenter that did not wait for it
        // would journal the tracking consent between show age and done age.
        auto age = std::make_shared<ScriptedConsent>("age", 1, true, journal, 2);
        auto tracking = std::make_shared<ScriptedConsent>("tracking", 0, true, journal);
        registry->AddConsent(ageFirst ? age : tracking);
        registry->AddConsent(ageFirst ? tracking : age);
        PlayerConsent::PlayerConsentsPresenter presenter(registry);
        consent_test::StepsToEnd(presenter.Show());
        // The tracking consent is asked only once the age dialog is done.
        EXPECT_EQ(*journal, (Journal{"ask age", "show age", "done age", "ask tracking", "show tracking", "done tracking"}));
    }
}

TEST(PlayerConsentsPresenterTest, EndsInTheStepItStartsWhenNothingShows) {
    struct Case {
        const char* name;
        std::vector<bool> shows;
    };
    // The list of cases lives as long as the loop, so holding each one by reference is valid.
    for (const Case& c : {Case{"no consents", {}}, Case{"all answer false", {false, false}}}) {
        SCOPED_TRACE(c.name);
        auto journal = std::make_shared<Journal>();
        auto registry = std::make_shared<PlayerConsent::PlayerConsentRegistry>();
        // Three frames would push the step count above 1 if one of these were shown, so the count
        // and the journal size both catch it. Two refusing consents leave two ask entries; no
        // consents leave none.
        for (std::size_t i = 0; i < c.shows.size(); ++i)
            registry->AddConsent(std::make_shared<ScriptedConsent>("c" + std::to_string(i), 0, c.shows[i], journal, 3));
        PlayerConsent::PlayerConsentsPresenter presenter(registry);
        EXPECT_EQ(consent_test::StepsToEnd(presenter.Show()), 1);
        EXPECT_EQ(journal->size(), c.shows.size()) << "each asked once, none shown";
    }
}

// The status itself is fixed, and a change is produced by invoking the public event. The argument
// passed to it is not what GetTrackingAuthorizationStatus then returns.
class FakeTrackingStatus final : public AppTracking::ITrackingStatus {
public:
    Foundation::EventView<AppTracking::TrackingAuthorizationStatus> OnStatusChanged() override { return changed; }
    AppTracking::TrackingAuthorizationStatus GetTrackingAuthorizationStatus() override {
        return AppTracking::TrackingAuthorizationStatus::NotSupported;
    }
    engine::Event<AppTracking::TrackingAuthorizationStatus> changed;
};

// The country differs from the US of the fake device, so a value taken from the device's locale
// would be noticed.
class Profile final : public AccountModule::IProfile {
public:
    AccountModule::Text Name() override { return "Mira"; }
    AccountModule::Text Country() override { return "SE"; }
};

// A signed-in external user whose every value differs.
AccountModule::ExternalUser Mira() {
    AccountModule::ExternalUser user;
    user.Id = "ext-7";
    user.Email = "m@example.com";
    user.FirstName = "Mira";
    user.LastName = "Lund";
    user.DisplayName = "mira";
    user.AccountType = "google";
    user.AccessToken = "token";
    return user;
}

// Member order matters: the three sources must exist before properties is built from them, and
// updates before the handler that increments it. The subscription comes last, so it is destroyed
// while the counter and the properties are still alive. The handler captures this, so the fixture
// must not be copied or moved.
struct PersonalFixture {
    std::shared_ptr<AccountModule::RecordingAccount> account = std::make_shared<AccountModule::RecordingAccount>();
    std::shared_ptr<consent_test::FakeSystemInfo> systemInfo = std::make_shared<consent_test::FakeSystemInfo>();
    std::shared_ptr<FakeTrackingStatus> tracking = std::make_shared<FakeTrackingStatus>();
    PersonalPropertiesProvider::PersonalProperties properties{account, systemInfo, tracking};
    int updates = 0;
    engine::Subscription counting = properties.AnyValueUpdated().Subscribe([this] { ++updates; });
};

TEST(PersonalPropertiesTest, ReadsEveryValueAfreshFromTheAccountAndTheDevice) {
    PersonalFixture f;
    // Without a profile or an external user the values are absent, not empty strings; the device
    // values are there from the start.
    EXPECT_EQ(f.properties.ProfileName(), std::nullopt);
    EXPECT_EQ(f.properties.ExternalId(), std::nullopt);
    EXPECT_EQ(f.properties.DeviceId(), "device-1");

    // The sources are changed behind the back of the already built properties object. A value
    // cached at construction or at the first read, such as device-1, would fail below.
    f.account->profile = std::make_shared<Profile>();
    f.account->externalUser = Mira();
    f.systemInfo->deviceId = "device-2";
    f.systemInfo->advertisingId = "ad-2";
    EXPECT_EQ(f.properties.ProfileName(), "Mira");
    EXPECT_EQ(f.properties.ProfileCountry(), "SE");
    EXPECT_EQ(f.properties.ExternalId(), "ext-7");
    EXPECT_EQ(f.properties.Email(), "m@example.com");
    EXPECT_EQ(f.properties.FirstName(), "Mira");
    EXPECT_EQ(f.properties.LastName(), "Lund");
    EXPECT_EQ(f.properties.DisplayName(), "mira");
    EXPECT_EQ(f.properties.AccountType(), "google");
    EXPECT_EQ(f.properties.AdvertisingId(), "ad-2");
    EXPECT_EQ(f.properties.AdvertisingIdType(), "gaid");
    EXPECT_EQ(f.properties.DeviceId(), "device-2");
    EXPECT_EQ(f.properties.IdentifierForVendor(), "ifv-1");
    EXPECT_EQ(f.properties.AppSetId(), "set-1");
    EXPECT_EQ(f.properties.AndroidId(), "android-1");
    EXPECT_EQ(f.updates, 0) << "setting values raises nothing by itself";
}

TEST(PersonalPropertiesTest, LogOutRaisesOnceAndDropsTheExternalValues) {
    PersonalFixture f;
    // A sign-in brings both an external and a cloud user, yet it has to count as a single update.
    f.account->SignIn(Mira(),
                      AccountModule::CloudUser{"cloud-1"});
    EXPECT_EQ(f.updates, 1);
    f.account->SignOut();
    EXPECT_EQ(f.updates, 2);
    // The getters are called through pointers to the interface's members, which still dispatch to
    // the concrete object. All six depend on the external user, so a getter that kept its value
    // after the sign-out is caught here.
    for (auto read : {&Privacy::IPersonalProperties::ExternalId, &Privacy::IPersonalProperties::Email,
                      &Privacy::IPersonalProperties::FirstName, &Privacy::IPersonalProperties::LastName,
                      &Privacy::IPersonalProperties::DisplayName, &Privacy::IPersonalProperties::AccountType})
        EXPECT_EQ((f.properties.*read)(), std::nullopt);
    // A profile that arrives later, without a sign-in, is a change in its own right and brings the
    // count from 2 to 3.
    f.account->SyncProfile(std::make_shared<Profile>());
    EXPECT_EQ(f.updates, 3);
    f.tracking->changed.Invoke(AppTracking::TrackingAuthorizationStatus::Denied);
    EXPECT_EQ(f.updates, 4) << "a tracking status change raises it too";
}


// Keeps the external id of each report in order and writes a dash for an absent one, so a report
// without a user still leaves a visible entry.
class RecordingPersonalDataAnalytics final : public Privacy::IPersonalDataAnalytics {
public:
    void LogEvent(const Privacy::PersonalDataEvent& event) override { externalIds.push_back(event.ExternalId.value_or("-")); }
    std::vector<std::string> externalIds;
};

// The personal-data report over these values: once consent is given, each change is reported once.
TEST(PersonalPropertiesTest, TheReportRunsAgainAfterASignInAndASignOut) {
    config_test::Device device;
    device.Start();
    PersonalFixture f;
    // This pointer owns nothing: it shares an empty owner and merely points at the fixture's
    // member. The fixture must therefore outlive the system, which holds because it is declared
    // earlier and so destroyed later.
    auto properties = std::shared_ptr<Privacy::IPersonalProperties>(std::shared_ptr<void>(), &f.properties);
    auto analytics = std::make_shared<RecordingPersonalDataAnalytics>();
    auto lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
    // The builder's result is cast to the concrete system because the test needs its consent gate;
    // a result of another type gives null and stops the test.
    auto system = std::dynamic_pointer_cast<Privacy::PersonalDataSystem>(
        Privacy::PersonalDataSystemBuilder(properties, analytics, lifeCycle).Build());
    ASSERT_NE(system, nullptr);
    lifeCycle->BootWasCompleted();
    // The gate opens before the sign-in, so the first report still has no external id.
    system->consentGate->Open();
    f.account->SignIn(Mira(),
                      AccountModule::CloudUser{"cloud-1"});
    f.account->SignOut();
    // Three reports in order: a dash from before the sign-in, ext-7 after it, and a dash again
    // after the sign-out. A missing or doubled report would change the length.
    EXPECT_EQ(analytics->externalIds, (std::vector<std::string>{"-", "ext-7", "-"}));
}

}  // namespace player_consent_test
