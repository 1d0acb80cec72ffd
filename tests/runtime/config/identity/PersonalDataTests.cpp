// Tests of the personal-data report: one event per change, the digest's text, and the consent gate.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/config/identity/PersonalDataSystemBuilder.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/assets/AssetPathUtility.h"
#include "tests/runtime/config/TestSupport.h"

using namespace VantrelModules;
using namespace VantrelModules::Privacy;

namespace {

// The report system runs here against properties held in a map and an analytics sink that records
// events. Boot completion, a return to the foreground, an announced change and the opening of the
// consent gate can each lead it to compare the digest of the current values with the stored one,
// and a difference gives one event. Properties and recorded events outlive a restart within a
// test, while the system and its life cycle are replaced, so event counts add up over all starts.
class FakeProperties : public IPersonalProperties {
public:
    Foundation::EventView<> AnyValueUpdated() override { return Foundation::EventView<>(updated); }
    std::optional<std::string> ExternalId() override { return Value("ExternalId"); }
    std::optional<std::string> Email() override { return Value("Email"); }
    std::optional<std::string> ProfileName() override { return Value("ProfileName"); }
    std::optional<std::string> FirstName() override { return Value("FirstName"); }
    std::optional<std::string> LastName() override { return Value("LastName"); }
    std::optional<std::string> DisplayName() override { return Value("DisplayName"); }
    std::optional<std::string> ProfileCountry() override { return Value("ProfileCountry"); }
    std::optional<std::string> AccountType() override { return Value("AccountType"); }
    std::optional<std::string> AdvertisingId() override { return Value("AdvertisingId"); }
    std::optional<std::string> AdvertisingIdType() override { return Value("AdvertisingIdType"); }
    std::optional<std::string> DeviceId() override { return Value("DeviceId"); }
    std::optional<std::string> IdentifierForVendor() override { return Value("IdentifierForVendor"); }
    std::optional<std::string> AppSetId() override { return Value("AppSetId"); }
    std::optional<std::string> AndroidId() override { return Value("AndroidId"); }

    // Changes a value and announces it, as the supplier does.
    void Change(const std::string& name, const std::string& value) {
        // The value must be in place before the event is raised, because the system reads the
        // properties while handling it.
        values[name] = value;
        updated.Invoke();
    }

    // Tests may also edit this map directly and raise the event themselves, to apply several
    // changes under one announcement.
    std::map<std::string, std::string> values;
    engine::Event<> updated;

private:
    // A name not in the map reads as nullopt, which stays distinct from a name that holds an empty
    // string.
    std::optional<std::string> Value(const std::string& name) {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

class RecordingAnalytics : public IPersonalDataAnalytics {
public:
    void LogEvent(const PersonalDataEvent& event) override { events.push_back(event); }
    std::vector<PersonalDataEvent> events;
};

class PersonalDataTest : public ::testing::Test {
protected:
    // Runs once per test, not per Start, so values changed by a test are still changed after its
    // restart.
    void SetUp() override {
        properties->values = {{"DeviceId", "dev-1"}, {"Email", "kim@example.org"}, {"FirstName", "Kim"}};
    }
    void Start(bool consentGiven = true) {
        // The old system goes before the device restarts, so two systems never react to the same
        // properties.
        system.reset();
        device.Start();
        // A new life cycle has not completed boot, so a test must call BootWasCompleted again
        // after each Start.
        lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
        system = std::static_pointer_cast<PersonalDataSystem>(
            PersonalDataSystemBuilder(properties, analytics, lifeCycle).Build());
        // This happens before boot completes, so consent alone must not yet send anything.
        if (consentGiven) system->consentGate->Open();
    }

    config_test::Device device;
    std::shared_ptr<FakeProperties> properties = std::make_shared<FakeProperties>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle;
    std::shared_ptr<PersonalDataSystem> system;
};

TEST_F(PersonalDataTest, DigestIsTheMd5OfTheValuesInDeclarationOrderAndTheVersion) {
    FakeProperties p;
    // The map sorts by name, which would give "zyba"; the expected "abyz" shows that the encoder
    // follows the order ExternalId, Email, DeviceId, AndroidId. Absent properties add nothing, and
    // the version comes last.
    p.values = {{"AndroidId", "z"}, {"ExternalId", "a"}, {"Email", "b"}, {"DeviceId", "y"}};
    Encoder encoder("v1");
    EXPECT_EQ(encoder.GetValuesForEncoding(p), "abyzv1");
    EXPECT_EQ(encoder.Encode(p), RuntimeTools::Md5Utilities::CreateMd5("abyzv1"));
    // An MD5 value has 128 bits, written as 32 hexadecimal digits.
    EXPECT_EQ(encoder.Encode(p).size(), 32u);
    FakeProperties none;
    EXPECT_EQ(Encoder("v1").GetValuesForEncoding(none), "v1");
}

TEST_F(PersonalDataTest, FirstBootReportsOnceAndOnlyChangesReportAgain) {
    Start();
    EXPECT_TRUE(analytics->events.empty()) << "nothing before boot completes";
    lifeCycle->BootWasCompleted();
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].DeviceId, "dev-1");
    EXPECT_EQ(analytics->events[0].Email, "kim@example.org");
    EXPECT_EQ(analytics->events[0].LastName, std::nullopt);
    EXPECT_EQ(std::string(PersonalDataEvent::EVENT_NAME), "personalData");

    lifeCycle->EnterForeground();
    lifeCycle->EnterForeground();
    EXPECT_EQ(analytics->events.size(), 1u) << "no change, no event";

    struct Case {
        std::map<std::string, std::optional<std::string>> changes;  // applied together, announced once
        bool reports;
    };
    // The cases build on each other, so their order matters: the fourth repeats the value set by
    // the third, and the fifth removes it. Values are joined without separators, which is why
    // moving the "m" from first to last name leaves the text, and so the digest, the same.
    const std::vector<Case> cases = {
        {{{"LastName", ""}}, false},                      // none to empty adds no text
        {{{"FirstName", "Ki"}, {"LastName", "m"}}, false},  // "Ki"+"m" reads as "Kim"+""
        {{{"AdvertisingId", "ad-9"}}, true},
        {{{"AdvertisingId", "ad-9"}}, false},
        {{{"AdvertisingId", std::nullopt}}, true},
    };
    // The entries are changed in the map directly, since Change would raise the event once per
    // value and a half-applied case could report.
    for (const Case& c : cases) {
        const std::size_t before = analytics->events.size();
        for (const auto& [name, value] : c.changes) {
            if (value) properties->values[name] = *value;
            else properties->values.erase(name);
        }
        properties->updated.Invoke();
        EXPECT_EQ(analytics->events.size() - before, c.reports ? 1u : 0u) << c.changes.begin()->first;
    }

    Start();
    lifeCycle->BootWasCompleted();
    // The three are the first boot, the advertising id set and the same id removed; the restart
    // adds none, although the system is new.
    EXPECT_EQ(analytics->events.size(), 3u) << "the stored digest survives a restart";
}

TEST_F(PersonalDataTest, ConsentGivenBeforeBootWaitsForBootCompletion) {
    Start(/*consentGiven=*/true);
    properties->Change("Email", "early@example.org");
    EXPECT_TRUE(analytics->events.empty());
    lifeCycle->BootWasCompleted();
    // The early change and the first report merge into one event instead of two.
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(PersonalDataTest, NothingIsComparedOrSentBeforeConsentAndOpeningTheGateReports) {
    Start(/*consentGiven=*/false);
    lifeCycle->BootWasCompleted();
    lifeCycle->EnterForeground();
    properties->Change("Email", "new@example.org");
    EXPECT_TRUE(analytics->events.empty());
    // A digest stored now would match when the gate opens, and the report would then be left out.
    EXPECT_EQ(device.Raw("personal-datapersonal-properties"), "<missing>") << "the digest must not be stored either";

    system->consentGate->Open();
    // Boot, foreground and change were not queued one by one: opening the gate compares once and
    // sends the values as they are now.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].Email, "new@example.org");
    // Opening again finds the digest just stored, so nothing more is sent.
    system->consentGate->Open();
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(PersonalDataTest, TamperedDigestReportsAgain) {
    Start();
    lifeCycle->BootWasCompleted();
    // The replacement has the form of a digest, 32 hexadecimal digits, followed by 64 characters
    // in the signature's place.
    device.Tamper("personal-datapersonal-properties", "0123456789ABCDEF0123456789ABCDEF" + std::string(64, 'e'));
    Start();
    lifeCycle->BootWasCompleted();
    // One event from each boot, though the properties are the same in both.
    EXPECT_EQ(analytics->events.size(), 2u);
}

}  // namespace
