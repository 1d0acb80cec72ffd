// Tests of the backup outcome kept across the quit after a restore: what each boot reports to the
// analytics and to the service, until the service takes the report, and the stored records that
// report nothing.
#include "game/support/backup/BackupStatusLogger.h"

#include <map>

#include "game/support/requests/RegisterSupportCloudTypes.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "tests/game/support/requests/SupportOverPeer.h"

namespace support_cloud_test {
namespace backup_status_test {

using Service = peers::UserSupportService;
namespace A = VantrelModules::Analytics;



// One analytics event as the tests compare it. The params map holds string values under their
// member names, so a test that reads an absent one with at() fails with an exception instead of
// comparing an empty string.
struct LoggedEvent {
    std::string name;
    std::map<std::string, std::string> params;
};

class RecordingAnalytics final : public A::IAnalytics {
public:
    using A::IAnalytics::LogEvent;
    // The event arrives by reference, so its name and values are copied for checks made after the
    // call. A parameter that is unset or holds something other than a string is left out of the
    // map.
    void LogEvent(A::AnalyticsEvent& event, double, std::optional<std::string>) override {
        LoggedEvent logged{std::string(event.Attribute().EventName), {}};
        for (const A::EventParam& param : event.AllParams()) {
            if (param.Value && std::holds_alternative<std::string>(*param.Value)) logged.params[param.MemberName] = std::get<std::string>(*param.Value);
        }
        events.push_back(std::move(logged));
    }
    void RegisterDecorator(std::shared_ptr<A::IEventDecorator>) override {}
    std::vector<LoggedEvent> events;
};

// Gives a test control over when the boot completes: BootWasCompleted raises bootCompleted for
// whoever has subscribed by then, while nothing here raises foreground.
class FakeLifeCycle final : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return bootCompleted; }
    void BootWasCompleted() override { bootCompleted.Invoke(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }

private:
    engine::Event<> foreground;
    engine::Event<> bootCompleted;
};

class BackupStatusTest : public SupportOverPeerTest {
public:
    // The preference store is static and outlives a test, so it is emptied here and again in the
    // destructor. The message takes its Id from the service's reply and the same last modified
    // text, so the local message and the one held by the service can be matched later.
    BackupStatusTest() {
        types->UseAssembly("com.vantrel.usersupport.cloud");
        A::RegisterAnalyticsEventsTypes(types.Get());
        US::RegisterSupportCloudTypes(types.Get());
        VantrelPrefStore::ResetForNewRun();
        // The source returns one fixed value, so each run simulated within a test gets the same
        // secret. The destructor replaces it with an empty function.
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"); });
        peers::PeerSupportReply reply;
        reply.body = "Here is your progress back.";
        reply.backupData = "{\"level\":40}";
        reply.backupLastModified = "2026-03-04T05:06:07Z";
        message->Id = service->AddSupportMessage(kInstall, reply);
        message->Backup = std::make_shared<US::Backup>();
        message->Backup->State = "pending";
        message->Backup->LastModifiedAsString = reply.backupLastModified;
    }
    ~BackupStatusTest() override {
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }

    // One run of the app: a logger built at composition, then the boot completing.
    std::vector<LoggedEvent> Boot() {
        // The life cycle is declared before the logger, so it is destroyed after it. The logger
        // has to exist before the boot completes, and the request pool is pumped until idle so
        // that the service's answer has been handled before a test looks at the paths or the
        // stored key. Fresh objects on each call mean that one boot passes to the next just what
        // lies in the preferences and at the service.
        FakeLifeCycle lifeCycle;
        auto analytics = std::make_shared<RecordingAnalytics>();
        US::BackupStatusLogger logger(US::MakeBackupStatusStorage(), std::make_shared<US::BackupRequests>(factory), analytics, lifeCycle);
        lifeCycle.BootWasCompleted();
        webrequest_test::PumpPoolUntilIdle();
        return analytics->events;
    }
    // The outcome of a restore, stored just before the app quits.
    std::vector<LoggedEvent> Restore(bool success) {
        // The boot is not completed and the pool is not pumped here, so the returned events are
        // those logged while StoreStatus itself runs. The record it leaves in the preferences is
        // what a later Boot() picks up.
        FakeLifeCycle lifeCycle;
        auto analytics = std::make_shared<RecordingAnalytics>();
        US::BackupStatusLogger logger(US::MakeBackupStatusStorage(), std::make_shared<US::BackupRequests>(factory), analytics, lifeCycle);
        logger.StoreStatus(success, message);
        return analytics->events;
    }
    std::string BackupStateAtService() const {
        // Reads the state from the service's own copy of the message, found by id, and not from
        // the local message, which was set to pending. The result is an empty string if no message
        // has the id, so a comparison with a real state then fails.
        for (const JSON::HashtablePtr& m : service->Messages(kInstall)) {
            if (m->getString("_id") == *message->Id) return m->getHashtable("backup")->getString("state");
        }
        return {};
    }

    static constexpr const char* kStored = "UserSupportBackupRestoreStatus";
    // Shared by Restore, which stores its details, and by the checks, which expect the same Id in
    // the analytics event and at the service.
    US::MessagePtr message = std::make_shared<US::Message>();
};

TEST_F(BackupStatusTest, ASuccessfulRestoreIsReportedOnceAfterTheRestart) {
    EXPECT_TRUE(Restore(true).empty());
    // The record is read back through the secured getter, and a successful restore is written as
    // status 1. Nothing has been logged yet, as success is reported at the next boot.
    EXPECT_NE(VantrelPrefStore::GetSecuredString(kStored, "").find("\"status\":1"), std::string::npos);

    const std::vector<LoggedEvent> first = Boot();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].name, "userSupportBackupStatusRequestSent");
    EXPECT_EQ(first[0].params.at("Status"), "Success");
    EXPECT_EQ(first[0].params.at("MessageId"), *message->Id);
    EXPECT_EQ(first[0].params.at("LastModified"), "2026-03-04T05:06:07Z");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"apply-backup"}));
    EXPECT_EQ(BackupStateAtService(), "applied");
    // Once the service has accepted the report the key is gone, which is why the second boot below
    // logs nothing and the list of paths stays at one entry.
    EXPECT_FALSE(VantrelPrefStore::HasKey(kStored));

    EXPECT_TRUE(Boot().empty());
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(BackupStatusTest, WhileTheServiceFailsEveryBootReportsAgain) {
    Restore(true);
    // The script stays in force for both boots, so each one logs the event, sends apply-backup,
    // gets a 500 and leaves the record in place. Paths() therefore holds two entries after the
    // loop.
    peer.Script(Service::kApplyBackupPath, Http500());
    for (int boot = 0; boot < 2; ++boot) {
        const std::vector<LoggedEvent> logged = Boot();
        ASSERT_EQ(logged.size(), 1u) << boot;
        EXPECT_EQ(logged[0].name, "userSupportBackupStatusRequestSent") << boot;
    }
    EXPECT_EQ(Paths(), (std::vector<std::string>{"apply-backup", "apply-backup"}));
    EXPECT_TRUE(VantrelPrefStore::HasKey(kStored));

    // A default script replaces the failing one. The third boot still has a record to report, and
    // this time its success removes the key.
    peer.Script(Service::kApplyBackupPath, peers::PeerScript{});
    EXPECT_EQ(Boot().size(), 1u);
    EXPECT_FALSE(VantrelPrefStore::HasKey(kStored));
}

TEST_F(BackupStatusTest, AFailedRestoreLogsAClientErrorAndIsDismissedAfterTheRestart) {
    // Unlike a success, a failure logs something at once: a clientError event at the restore, then
    // the status event at the next boot, which goes to dismiss-backup and not to apply-backup.
    const std::vector<LoggedEvent> atRestore = Restore(false);
    ASSERT_EQ(atRestore.size(), 1u);
    EXPECT_EQ(atRestore[0].name, "clientError");
    EXPECT_EQ(atRestore[0].params.at("errorName"), "UserSupport.ApplyBackupFailed");

    const std::vector<LoggedEvent> atBoot = Boot();
    ASSERT_EQ(atBoot.size(), 1u);
    EXPECT_EQ(atBoot[0].params.at("Status"), "Failed");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"dismiss-backup"}));
    EXPECT_EQ(BackupStateAtService(), "dismissed");
}

TEST_F(BackupStatusTest, ARecordThatIsNotTrustedOrHasNoMessageReportsNothing) {
    struct Case {
        const char* what;
        std::function<void()> store;
        // Whether the key is still there after the boot. The edited record is removed, while the
        // one without a message stays, though neither is logged or sent.
        bool kept;
    };
    const Case cases[] = {
        {"an edited record",
         [this] {
             Restore(true);
             std::string stored = VantrelPrefStore::GetString(kStored);
             // The raw text is read and written with the plain string calls, going round the
             // secured ones. Both pieces are 10 characters long, so the status digit is the one
             // thing that changes in the record.
             stored.replace(stored.find("\"status\":1"), 10, "\"status\":2");
             VantrelPrefStore::SetString(kStored, stored);
         },
         false},
        {"a record without its message", [] { VantrelPrefStore::SetSecuredString(kStored, "{\"status\":1}"); }, true},
    };
    for (const Case& c : cases) {
        c.store();
        EXPECT_TRUE(Boot().empty()) << c.what;
        EXPECT_TRUE(Paths().empty()) << c.what;
        EXPECT_EQ(VantrelPrefStore::HasKey(kStored), c.kept) << c.what;
        // The second record survives its boot, so the key is deleted by hand to start each case
        // from an empty store.
        VantrelPrefStore::DeleteKey(kStored);
    }
}

TEST_F(BackupStatusTest, TheBackupEventsDefineTheirRequiredColumns) {
    struct Case {
        const core::reflection::TypeInfo* type;
        const char* name;
        std::vector<std::string> required;  // with the two every game event requires
    };
    const Case cases[] = {
        {core::reflection::TypeOf<US::BackupAppliedEvent>(), "userSupportBackupApplied", {"ConfigVersion", "LastModified", "MessageId", "UserLives"}},
        {core::reflection::TypeOf<US::BackupDismissedEvent>(), "userSupportBackupDismissed", {"ConfigVersion", "LastModified", "MessageId", "UserLives"}},
        {core::reflection::TypeOf<US::BackupStatusRequestSentEvent>(), "userSupportBackupStatusRequestSent",
         {"ConfigVersion", "LastModified", "MessageId", "Status", "UserLives"}},
    };
    for (const Case& c : cases) {
        const A::EventDefinition definition = A::EventDefinitions::GenerateDefinition(c.type, nullptr);
        EXPECT_EQ(definition.EventAttribute.EventName, c.name);
        std::vector<std::string> required;
        for (const A::EventParamDefinition& param : definition.EventParams) {
            if (param.Required) required.push_back(param.MemberName);
        }
        // Vector equality also compares order, so the expected names must stand in the order the
        // definition lists them, which is alphabetical in these rows. A column that becomes
        // required, or stops being so, fails here.
        EXPECT_EQ(required, c.required) << c.name;
    }
}

}  // namespace backup_status_test
}  // namespace support_cloud_test
