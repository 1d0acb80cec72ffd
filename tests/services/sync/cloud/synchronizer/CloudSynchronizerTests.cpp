// The synchronizer's runs: which entries run, in which order, when their results are applied, the
// switch for user-authenticated entries, the refusals, and what the decorator records.
#include <gtest/gtest.h>

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/services/sync/cloud/SyncFakes.h"

using namespace synccloud_test;
using VantrelModules::Analytics::RecordingAnalytics;

namespace {

// Must match the name the synchronizer stores its state under, since tests check, delete and
// overwrite the entry directly.
const std::string kStoredName = "CloudSynchronizationSynchronizationState";

class CloudSynchronizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        VantrelModules::VantrelLogging::Log::AddTransport(log);
        // The registered name is what the log lines are checked against: in full for a delivery,
        // and as "UserEntry" for a skip. It belongs to Entry<3>, so B has to stay of that type.
        registry.Get().Class<Entry<3>>("Tests.Sync.UserEntry");
        // One provider for each mode that needs authentication. None gets no provider, and its
        // entry C still runs.
        for (auto mode : {AuthenticationMode::DeviceRegistration, AuthenticationMode::Device, AuthenticationMode::User}) {
            providers->Register(std::make_shared<SwitchableProvider>(mode, "secret"));
        }
        Build();
    }
    // The log is reached through static calls and outlives the fixture, so a transport left in
    // place would go on recording in later tests.
    void TearDown() override { VantrelModules::VantrelLogging::Log::RemoveTransport(log); }

    // A fresh start of the app: new synchronizer, the stored state read again.
    void Build() {
        // Providers, analytics and application carry over while the system is replaced. Entries
        // registered with the old system are not registered with the new one.
        system = CS::CloudSynchronizableSystemBuilder(providers, analytics, application).BuildSystem();
        // The event belongs to the system just built, so each build has to subscribe again. The
        // counter is not reset.
        started = system->synchronizationEvents->SynchronizationStarted().Subscribe([this] { ++startedCount; });
    }

    // The five entries of the ordering cases, registered A to E.
    void RegisterFive() {
        a = std::make_shared<Entry<1>>(AuthenticationMode::Device, SynchronizationFrequency::NewSession, journal, "A");
        b = std::make_shared<Entry<3>>(AuthenticationMode::User, SynchronizationFrequency::Resume, journal, "B");
        c = std::make_shared<Entry<4>>(AuthenticationMode::None, SynchronizationFrequency::NewSession, journal, "C");
        d = std::make_shared<Entry<5>>(AuthenticationMode::Device, SynchronizationFrequency::Resume, journal, "D");
        e = std::make_shared<Entry<6>>(AuthenticationMode::Device, SynchronizationFrequency::NewSession, journal, "E");
        // Larger numbers run earlier within a mode: D and E (10) come before A (0). Between modes
        // the number does not count, so B's 5 does not lift it above A.
        Synchronizer().RegisterCloudSynchronizable(a, 0);
        Synchronizer().RegisterCloudSynchronizable(b, 5);
        Synchronizer().RegisterCloudSynchronizable(c, -3);
        Synchronizer().RegisterCloudSynchronizable(d, 10);
        Synchronizer().RegisterCloudSynchronizable(e, 10);
    }

    CS::ICloudSynchronizer& Synchronizer() { return *system->cloudSynchronizer; }

    // The result starts as false, so a run that ends without reporting success reads as refused.
    bool Run(bool isNewSession) {
        Fibers::EnumeratorResult<bool> result(false);
        RunToEnd(Synchronizer().Synchronize(result, isNewSession));
        return result.value();
    }

    // Picks the synchronizer's own event out of everything recorded, in recording order. Analytics
    // survives Build, so positions keep counting across restarts.
    std::vector<RecordingAnalytics::Record> Synchronized() const {
        std::vector<RecordingAnalytics::Record> found;
        for (const auto& record : analytics->events)
            if (record.EventName == "cloudSynchronized") found.push_back(record);
        return found;
    }

    // Members are destroyed in reverse order, so the registry, engine and preferences declared
    // first outlive the system and the entries that may use them.
    core::reflection::ScopedRegistry registry;
    engine::Engine eng;
    PrefsScope prefs;
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    std::shared_ptr<AP::AuthenticationProviderRepository> providers = std::make_shared<AP::AuthenticationProviderRepository>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<CS::CloudSynchronizableSystem> system;
    // Declared after the system, so the subscription goes before the system whose event it listens
    // to.
    engine::Subscription started;
    int startedCount = 0;
    std::shared_ptr<Entry<1>> a;
    std::shared_ptr<Entry<3>> b;
    std::shared_ptr<Entry<4>> c;
    std::shared_ptr<Entry<5>> d;
    std::shared_ptr<Entry<6>> e;
};

}  // namespace

TEST_F(CloudSynchronizerTest, RunsSortByModeThenPriorityKeepTiesAndApplyOnlyNoneResultsAtOnce) {
    RegisterFive();
    struct Case {
        bool isNewSession;
        std::vector<std::string> journal;   // during the run
        std::vector<std::string> delivered; // at the Deliver after it
    };
    // C is None (applied at once, before D starts, whatever its priority); D and E tie on Device
    // and 10 and keep registration order; A is Device 0; B, the User entry, comes last.
    const Case cases[] = {
        {true, {"sync C", "apply C#1", "sync D", "sync E", "sync A", "sync B"}, {"apply D#1", "apply E#1", "apply A#1", "apply B#1"}},
        {false, {"sync D", "sync B"}, {"apply D#2", "apply B#2"}},
        {true, {"sync C", "apply C#2", "sync D", "sync E", "sync A", "sync B"}, {"apply D#3", "apply E#2", "apply A#2", "apply B#3"}},
        {false, {"sync D", "sync B"}, {"apply D#4", "apply B#4"}},
    };
    // The cases share one system and must stay in this order, because the number after # counts an
    // entry's results. D takes part in all four runs and E only in the two new-session ones, hence
    // "D#3" beside "E#2" in the third.
    for (const Case& run : cases) {
        SCOPED_TRACE(run.isNewSession ? "new session" : "resume");
        EXPECT_TRUE(Run(run.isNewSession));
        // Take also empties the journal, so the next comparison sees only what Deliver adds.
        EXPECT_EQ(journal->Take(), run.journal);
        system->cloudSynchronizableDataDistributor->Deliver();
        EXPECT_EQ(journal->Take(), run.delivered);
    }
}

TEST_F(CloudSynchronizerTest, AResumeUserEntryGetsTheResultsOfTwoRunsOldestFirstAtOneDelivery) {
    RegisterFive();
    ASSERT_TRUE(Run(false));
    ASSERT_TRUE(Run(false));
    journal->Take();
    system->cloudSynchronizableDataDistributor->Deliver();
    // Results are handed out run by run, not entry by entry: both of the first run's come before
    // D's second.
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"apply D#1", "apply B#1", "apply D#2", "apply B#2"}));
    // A second delivery finds nothing, as each result is handed out once.
    system->cloudSynchronizableDataDistributor->Deliver();
    EXPECT_TRUE(journal->Take().empty());
    EXPECT_TRUE(log->Contains("Delivering data to: Tests.Sync.UserEntry"));
}

TEST_F(CloudSynchronizerTest, SwitchingUserEntriesOffDropsTheirResultsOnlyAndSkipsThemUntilSwitchedOn) {
    RegisterFive();
    ASSERT_TRUE(Run(false));
    // At this point D#1 and B#1 are both waiting. Switching off discards B#1 straight away and
    // leaves D#1 in place.
    Synchronizer().ToggleSynchronizationForUserAuthenticatedSynchronisers(false);
    EXPECT_FALSE(Synchronizer().IsSynchronizationEnabledForUserAuthenticatedSynchronisers());
    journal->Take();
    ASSERT_TRUE(Run(false));
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"sync D"}));
    EXPECT_EQ(log->Count("Skipping UserEntry due to disabled user authenticated synchronizers"), 1);

    // Switching on again before the delivery shows that the discarded result is really gone, not
    // merely held back while the switch was off.
    Synchronizer().ToggleSynchronizationForUserAuthenticatedSynchronisers(true);
    system->cloudSynchronizableDataDistributor->Deliver();
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"apply D#1", "apply D#2"}));  // B#1 stays dropped
    ASSERT_TRUE(Run(false));
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"sync D", "sync B"}));
}

TEST_F(CloudSynchronizerTest, AnEntryWithoutAvailableAuthenticationIsSkippedAndTheRunStillSucceeds) {
    RegisterFive();
    // The repository hands out the shared provider itself, so changing the flag here changes what
    // the synchronizer sees on its next run.
    std::dynamic_pointer_cast<SwitchableProvider>(providers->GetAuthenticationProvider(AuthenticationMode::User))->available = false;
    EXPECT_TRUE(Run(false));
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"sync D"}));
    EXPECT_EQ(log->Count("Skipping UserEntry due to missing authentication"), 1);
}

TEST_F(CloudSynchronizerTest, ValueResultsAreNeverEmptyAndNullReferenceResultsAre) {
    auto counting = std::make_shared<CountingEntry>(journal);
    auto silent = std::make_shared<Entry<7>>(AuthenticationMode::Device, SynchronizationFrequency::Resume, journal, "S");
    // Makes this entry finish its run with a null result, unlike the counting entry, whose result
    // is a plain value.
    silent->produce = false;
    Synchronizer().RegisterCloudSynchronizable(counting, 0);
    Synchronizer().RegisterCloudSynchronizable(silent, 0);
    ASSERT_TRUE(Run(true));
    system->cloudSynchronizableDataDistributor->Deliver();
    // A count of 0 is still a result and is applied. S ran too, but its null result leads to no
    // "apply" line, only to the log message.
    EXPECT_EQ(journal->Take(), (std::vector<std::string>{"sync count", "sync S", "apply count 0"}));
    EXPECT_TRUE(log->Contains(" had no result."));
}

TEST_F(CloudSynchronizerTest, ARunIsRefusedWhileOneRunsOrWithoutInternetAndLeavesNoTrace) {
    RegisterFive();
    // D comes first in a resume run, so making it wait keeps the run unfinished after a single
    // step.
    d->framesToWait = 3;
    Fibers::EnumeratorResult<bool> first(false);
    Fibers::Fiber running(Synchronizer().Synchronize(first, false), Fibers::FiberBucket::Manual);
    running.Step();
    ASSERT_FALSE(running.IsTerminated());
    EXPECT_EQ(startedCount, 1);

    // This run is refused while the other is still open. The started count stays at 1, so
    // listeners do not hear of a run that never began.
    EXPECT_FALSE(Run(true));
    EXPECT_EQ(startedCount, 1);
    running.StepUntilTerminated();
    EXPECT_TRUE(first.value());

    application->reachability = engine::NetworkReachability::NotReachable;
    journal->Take();
    EXPECT_FALSE(Run(true));
    EXPECT_EQ(startedCount, 1);
    EXPECT_TRUE(journal->Take().empty());
    // The only run that completed was a resume run, which records no such event, and both refused
    // runs were new-session ones.
    EXPECT_TRUE(Synchronized().empty());
}

TEST_F(CloudSynchronizerTest, ATerminatedRunNoLongerBlocksTheNext) {
    RegisterFive();
    d->framesToWait = 5;
    {
        Fibers::EnumeratorResult<bool> first(false);
        Fibers::Fiber running(Synchronizer().Synchronize(first, false), Fibers::FiberBucket::Manual);
        running.Step();
        // Ends the run part way, while D is still waiting, so it never reaches its normal end. The
        // mark that a run is in progress has to be cleared on this path as well.
        running.Terminate();
    }
    // Lets the next run finish without waiting, so its success depends only on the terminated run
    // having let go.
    d->framesToWait = 0;
    EXPECT_TRUE(Run(false));
}

TEST_F(CloudSynchronizerTest, TheFirstSuccessIsStoredOnceAndNewSessionRunsCarryTheFlagAsItStoodBefore) {
    RegisterFive();
    ASSERT_TRUE(Run(false));
    EXPECT_TRUE(Synchronized().empty());  // not a new session
    EXPECT_TRUE(::VantrelPrefStore::HasKey(kStoredName));

    // Later runs do not write it again: an entry removed behind the state's back stays removed.
    ::VantrelPrefStore::DeleteKey(kStoredName);
    // The state in memory already says a success has happened, so this run writes nothing, even
    // though the stored entry is gone.
    ASSERT_TRUE(Run(true));
    EXPECT_FALSE(::VantrelPrefStore::HasKey(kStoredName));
    ASSERT_EQ(Synchronized().size(), 1u);
    // The resume run before it was the first success, so the flag was already set when this
    // new-session run began.
    EXPECT_EQ(Synchronized()[0].Params.at("IsFirstSynchronization"), "True");
}

TEST_F(CloudSynchronizerTest, AFreshInstallsFirstNewSessionRunCarriesFalseAndTheFlagSurvivesARestart) {
    ASSERT_TRUE(Run(true));
    ASSERT_EQ(Synchronized().size(), 1u);
    // The value is taken before the run's own success is noted, so the very first run carries
    // "False". No entries are registered here, and the run still succeeds.
    EXPECT_EQ(Synchronized()[0].Params.at("IsFirstSynchronization"), "False");
    EXPECT_EQ(Synchronized()[0].Category, "CloudSynchronization");

    // Discards the state in memory, so the "True" that follows can only come from the stored
    // entry.
    Build();
    ASSERT_TRUE(Run(true));
    ASSERT_EQ(Synchronized().size(), 2u);
    EXPECT_EQ(Synchronized()[1].Params.at("IsFirstSynchronization"), "True");

    // A tampered entry reads as never synced.
    ::VantrelPrefStore::SetString(kStoredName, "{\"hasEverSynced\":true}" + std::string(64, '0'));
    // The stored state is read when a system is built, so the tampered text has no effect until
    // this call.
    Build();
    ASSERT_TRUE(Run(true));
    // Third event overall. The tampered text claims a past success, so "False" shows that its
    // content was not believed.
    EXPECT_EQ(Synchronized()[2].Params.at("IsFirstSynchronization"), "False");
}
