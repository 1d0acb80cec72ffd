// Tests of the configuration system: document choice across restarts and version codes, section
// defaults, getters that follow updates, and recovery from boot crashes and tampered copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/reflection/ClassBuilder.h"
#include "platform/android/ActivityPlugin.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/config/configuration/ConfigurationSystemBuilder.h"
#include "runtime/config/configuration/VersionCode.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "tests/runtime/config/TestSupport.h"

using namespace VantrelModules;
using namespace VantrelModules::Configuration;
using core::reflection::ScopedRegistry;

namespace {

// Checks which configuration document is in force after a start and what its sections decode to.
// SetUp registers small section types by reflection, and Start replaces the system with a new one
// on the same device, so only stored preferences carry over from run to run. Tests pass documents
// from Download to the update controller, then read sections through the manager or a getter and
// stored entries through the device. A stored download is used again only under its own version
// code; otherwise the built-in document applies, with version 7 and a Count of 3.
struct Counter {
    virtual ~Counter() = default;
    int Count = 1;
    std::string Label = "class default";
};
struct Other {
    virtual ~Other() = default;
    // The built-in document has no usable object for this section, so 42 is what a first start
    // must show.
    int Value = 42;
};
// Registered without a section name, to show what the system answers for a type that is no
// section.
struct NotASection {
    virtual ~NotASection() = default;
};

const std::string kFixtures = std::string(BUBBLES_FIXTURES_DIR) + "/runtime/config";
// Preference names of the stored download and of the version code it was stored under. The device
// hashes them before looking them up, so the tests use the plain names.
constexpr const char* kStoredCopy = "ConfigurationPersistentConfiguration";
constexpr const char* kStoredVersion = "ConfigurationLastStoredBundleVersion";

class ConfigurationTest : public ::testing::Test {
protected:
    // The serializer is reset here and in TearDown because its state is static and would otherwise
    // pass from one test to the next, while the registry is new for each.
    void SetUp() override {
        JsonSerializer::Reset();
        auto& r = registry.Get();
        // The attribute's "Counter" is the key of the section in the document. The default
        // constructor supplies the values of properties that the document leaves out.
        r.Class<Counter>("Tests.Counter")
            .Attribute(Vantrel::ConfigProviderAttribute{"Counter"})
            .Constructor<>()
            .Property("Count", &Counter::Count, JsonSerializable("Count"))
            .Property("Label", &Counter::Label, JsonSerializable("Label"));
        r.Class<Other>("Tests.Other")
            .Attribute(Vantrel::ConfigProviderAttribute{"Other"})
            .Constructor<>()
            .Property("Value", &Other::Value, JsonSerializable("Value"));
        r.Class<NotASection>("Tests.NotASection").Constructor<>();
    }
    void TearDown() override {
        system.reset();
        JsonSerializer::Reset();
    }

    // One process start: builds the system as composition does.
    void Start(const std::string& versionCode, bool previousBootCompleted = true, const std::string& dataPath = kFixtures) {
        // The old system goes before device.Start destroys the engine it ran on.
        system.reset();
        device.Start(dataPath);
        lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
        // Set before Build, so that the system gets the right answer from the first moment it can
        // ask.
        lifeCycle->previousSessionCompletedBoot = previousBootCompleted;
        std::shared_ptr<SystemInfoHelperModule::ISystemInfo> info = AppFacts(versionCode);
        system = std::static_pointer_cast<ConfigurationSystem>(ConfigurationSystemBuilder(info, lifeCycle).Build());
    }
    // A version code the platform cannot give (the plug-in's is a number), as a broken build might.
    struct UnparsedVersionCode : SystemInfoHelperModule::SystemInfo {
        explicit UnparsedVersionCode(std::string code) : code(std::move(code)) {}
        std::string GetVersionCode() override { return code; }
        std::string code;
    };
    // The installed app as the activity plug-in reports it.
    static std::shared_ptr<SystemInfoHelperModule::ISystemInfo> AppFacts(const std::string& versionCode) {
        platform::android::ActivityPlugin& plugin = platform::android::ActivityPlugin::Current();
        plugin.Answer("getPackageVersionName", std::string("1.2.3"));
        plugin.Answer("getPackageName", std::string("com.vantrel.bubbles"));
        std::size_t end = 0;
        // stoi skips leading blanks and stores in end where the number stopped. For " 120 " that
        // is 4 with only a blank after it, so the plug-in reports 120. For "12a" it is 2 with a
        // letter left, so the raw text is handed over instead. A text that does not begin with a
        // number would throw here.
        const int number = std::stoi(versionCode, &end);
        if (versionCode.find_first_not_of(' ', end) != std::string::npos)
            return std::make_shared<UnparsedVersionCode>(versionCode);
        plugin.Answer("getPackageVersionCode", static_cast<std::int32_t>(number));
        return std::make_shared<SystemInfoHelperModule::SystemInfo>();
    }
    // Asks the manager anew each time, because an update replaces the section objects and a kept
    // pointer would show old values.
    std::shared_ptr<Counter> CurrentCounter() { return system->configurationManager->GetConfig<Counter>(); }
    // Download(9, 5) gives {"Version":9,"Counter":{"Count":5}}. It names neither Label nor the
    // Other section.
    static JSON::HashtablePtr Download(int version, int count) {
        return JSON::MiniJsonExtensions::hashtableFromJson(R"({"Version":)" + std::to_string(version) +
                                                           R"(,"Counter":{"Count":)" + std::to_string(count) + "}}");
    }

    // Members are destroyed in reverse order, so the system goes before the life cycle, the device
    // and the registry it was built on.
    ScopedRegistry registry;
    config_test::Device device;
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle;
    std::shared_ptr<ConfigurationSystem> system;
};

TEST_F(ConfigurationTest, FirstStartReadsTheBuiltInDocumentAndEverySectionHasAnObject) {
    Start("120");
    EXPECT_EQ(system->configurationRepository->GetVersion(), 7);
    ASSERT_NE(CurrentCounter(), nullptr);
    EXPECT_EQ(CurrentCounter()->Count, 3);
    EXPECT_EQ(CurrentCounter()->Label, "built-in");
    // "Other" is present but not an object: class defaults.
    auto other = system->configurationManager->GetConfig<Other>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Value, 42);
    EXPECT_EQ(system->configurationManager->GetConfig<NotASection>(), nullptr);
    // The factory still returns a getter for such a type; it is the getter's Get that gives null.
    EXPECT_EQ(system->configurationGetterFactory->GetConfiguration<NotASection>()->Get(), nullptr);
}

TEST_F(ConfigurationTest, DownloadIsUsedOnlyUnderTheVersionCodeItWasStoredWith) {
    Start("120");
    system->configurationUpdateController->UpdateRepository(Download(9, 5));
    EXPECT_EQ(CurrentCounter()->Count, 5) << "a download takes effect at once";
    EXPECT_EQ(system->configurationRepository->GetVersion(), 9);

    struct Case {
        const char* versionCode;
        int expectedCount;
        int expectedVersion;
    };
    // The copy is ignored under another version code, not deleted: back at 120 it is used again.
    for (Case c : {Case{"120", 5, 9}, Case{"121", 3, 7}, Case{"120", 5, 9}, Case{" 120 ", 5, 9}}) {
        // Under 121 the built-in values 3 and 7 apply; the next start under 120 finds 5 and 9
        // again, which shows that the run between left the copy alone.
        Start(c.versionCode);
        EXPECT_EQ(CurrentCounter()->Count, c.expectedCount) << "version code " << c.versionCode;
        EXPECT_EQ(system->configurationRepository->GetVersion(), c.expectedVersion) << "version code " << c.versionCode;
    }
}

TEST_F(ConfigurationTest, HeldGetterSeesEachUpdateAndListenersHearOncePerUpdate) {
    Start("120");
    // Taken before the update on purpose: the same getter must show 11 afterwards without being
    // fetched again.
    auto getter = system->configurationGetterFactory->GetConfiguration<Counter>();
    int updates = 0;
    const engine::Subscription onConfigurationUpdated =
        system->configurationRepository->ConfigurationUpdated().Subscribe([&] { ++updates; });
    auto before = getter->Get();
    system->configurationUpdateController->UpdateRepository(Download(8, 11));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(getter->Get()->Count, 11);
    EXPECT_NE(getter->Get(), before) << "a new configuration makes new section objects";
    EXPECT_EQ(before->Count, 3) << "objects handed out earlier keep their values";

    // A reset counts as an update too: listeners hear it, the built-in document applies again and
    // the stored copy is removed.
    system->configurationUpdateController->ResetRepository();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(getter->Get()->Count, 3);
    EXPECT_EQ(device.Raw(kStoredCopy), "<missing>");
}

TEST_F(ConfigurationTest, StartAfterABootCrashDeletesTheDownloadedCopyOnce) {
    Start("120");
    system->configurationUpdateController->UpdateRepository(Download(9, 5));

    // The recorder stays attached over later starts, because the log is reset only when the device
    // is destroyed. The count of 1 at the end therefore covers both restarts.
    auto log = device.RecordLog();
    Start("120", /*previousBootCompleted=*/false);
    EXPECT_EQ(CurrentCounter()->Count, 3);
    EXPECT_EQ(log->Count("Deleting problematic configuration..."), 1);
    EXPECT_EQ(log->lines.front().category, "Configuration");
    EXPECT_EQ(device.Raw(kStoredCopy), "<missing>");
    EXPECT_EQ(device.Raw(kStoredVersion), "<missing>");

    Start("120");
    EXPECT_EQ(CurrentCounter()->Count, 3) << "the copy stays gone";
    EXPECT_EQ(log->Count("Deleting problematic configuration..."), 1);
}

TEST_F(ConfigurationTest, TamperedStoredCopyFallsBackToTheBuiltInDocument) {
    Start("120");
    system->configurationUpdateController->UpdateRepository(Download(9, 5));
    // Kept so that each round can put the version entry back. Only the copy is then damaged, and a
    // missing version cannot be the reason for the fallback.
    const std::string intactVersion = device.Raw(kStoredVersion);

    // The first text begins with a believable document whose Count of 999 would show up if it were
    // accepted. The second is only five characters long and must be refused without an error about
    // its length.
    for (const std::string& tampered : {std::string(R"({"Version":9,"Counter":{"Count":999}})") + std::string(64, 'a'),
                                        std::string("short")}) {
        device.Tamper(kStoredCopy, tampered);
        device.Tamper(kStoredVersion, intactVersion);
        Start("120");
        EXPECT_EQ(CurrentCounter()->Count, 3) << tampered;
        EXPECT_EQ(system->configurationRepository->GetVersion(), 7) << tampered;
    }
}

TEST_F(ConfigurationTest, VersionCodeThatIsNotANumberNeverThrowsAndNeverReusesTheCopy) {
    Start("120");
    system->configurationUpdateController->UpdateRepository(Download(9, 5));

    Start("12a");
    EXPECT_EQ(CurrentCounter()->Count, 3);
    // With a version code that cannot be read, the download applies in memory, but the entry
    // written under 120 has to go. Otherwise the next start under 120 would take this copy for its
    // own.
    system->configurationUpdateController->UpdateRepository(Download(10, 6));
    EXPECT_EQ(CurrentCounter()->Count, 6) << "the download still applies for this run";
    EXPECT_EQ(device.Raw(kStoredVersion), "<missing>") << "the old version entry must not vouch for the new copy";

    // Neither download comes back, so Count is the built-in 3, not 5 or 6.
    Start("120");
    EXPECT_EQ(CurrentCounter()->Count, 3);
}

TEST_F(ConfigurationTest, SectionThatFailsToDecodeTakesItsClassDefaults) {
    // A section whose decoding raises (here its setter refuses a value) must not stop the load.
    struct Picky {
        virtual ~Picky() = default;
        int value = 10;
        int GetValue() const { return value; }
        void SetValue(int v) {
            // Throws before the assignment, so a refused value leaves the object as it was.
            if (v < 0) throw std::out_of_range("negative");
            value = v;
        }
    };
    // Registered before Start, so that the section is known when the system is built. Naming a
    // getter and a setter sends decoding through SetValue, where -1 is refused.
    registry->Class<Picky>("Tests.Picky")
        .Attribute(Vantrel::ConfigProviderAttribute{"Picky"})
        .Constructor<>()
        .Property("Value", &Picky::GetValue, &Picky::SetValue, JsonSerializable("Value"));
    Start("120");
    auto log = device.RecordLog();
    // Other stands in the same document with a valid value: its 5 and the version 2 must be taken
    // although Picky fails.
    system->configurationUpdateController->UpdateRepository(
        JSON::MiniJsonExtensions::hashtableFromJson(R"({"Version":2,"Picky":{"Value":-1},"Other":{"Value":5}})"));
    auto picky = system->configurationManager->GetConfig<Picky>();
    ASSERT_NE(picky, nullptr);
    EXPECT_EQ(picky->value, 10);
    ASSERT_FALSE(log->lines.empty());
    EXPECT_EQ(log->lines.back().level, VantrelLogging::Level::Error);
    EXPECT_EQ(system->configurationManager->GetConfig<Other>()->Value, 5);
    EXPECT_EQ(system->configurationRepository->GetVersion(), 2);
}

TEST_F(ConfigurationTest, MissingBuiltInDocumentGivesClassDefaultsAndVersionZero) {
    // Attached before Start, because the message is logged while the system is being built and
    // starting the device does not remove recorders.
    auto log = device.RecordLog();
    // Nothing has been stored on this device yet, so with the built-in document missing there is
    // no document at all.
    Start("120", true, kFixtures + "/no-such-folder");
    EXPECT_EQ(system->configurationRepository->GetVersion(), 0);
    EXPECT_EQ(CurrentCounter()->Count, 1);
    EXPECT_EQ(CurrentCounter()->Label, "class default");
    EXPECT_EQ(log->Count("Built-in configuration is missing: Configuration/configuration"), 1);
}

TEST_F(ConfigurationTest, TwoSectionsUnderOneNameStopTheBuild) {
    struct Twin {
        virtual ~Twin() = default;
    };
    // SetUp has already given the name "Counter" to another type, so this registration makes the
    // clash.
    registry->Class<Twin>("Tests.Twin").Attribute(Vantrel::ConfigProviderAttribute{"Counter"}).Constructor<>();
    // The exception comes out of the build inside Start, which has already cleared the old system,
    // so TearDown finds an empty pointer.
    EXPECT_THROW(Start("120"), std::invalid_argument);
}

TEST(VersionCodeTest, ReadsWholeNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Blanks and line ends around the number and a leading sign are accepted. "12a" and "1.5" are
    // refused whole, not read as 12 or 1, and 99999999999 does not fit an int, so it gives no
    // value instead of a wrapped one.
    for (Case c : {Case{"120", 120}, Case{" 121\n", 121}, Case{"+5", 5}, Case{"-3", -3}, Case{"", std::nullopt},
                   Case{"12a", std::nullopt}, Case{"1.5", std::nullopt}, Case{"99999999999", std::nullopt}}) {
        EXPECT_EQ(TryParseVersionCode(c.text), c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
