// The managed-bundle manager over an offered list and a downloader in memory: the states a
// registration goes through, the one-at-a-time queue, the pause check, shared bundles, reloads and
// handlers that change the registrations while they are told.
#include <gtest/gtest.h>

#include "core/logging/Log.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/services/content/bundles/BundleFakes.h"

using namespace bundles_test;

namespace {

TEST_F(ManagerTest, ARegistrationWalksFromNoneToAwaitingConsumptionAndIsConsumedAndUnloaded) {
    auto manager = MakeManager();
    auto handler = std::make_shared<Recorder>();
    // Set directly and not through Offer(), so no update event is raised; the load pass that
    // follows comes from the registration itself.
    list->list = {{"Main", Info("u1")}};
    const auto registration = manager->RegisterManagedAssetBundleHandler("Main", handler);
    EXPECT_EQ(registration->CurrentState(), State::NONE);
    EXPECT_TRUE(handler->heard.empty()) << "registration tells no handler";
    std::vector<std::shared_ptr<Content::ManagedAssetbundle>> raised;
    // The subscription is kept in a variable so that it lasts for the test. The event is raised
    // once, for the finished load, while the handler hears four state changes.
    auto subscription = manager->ManagedAssetBundleIsUpdated().Subscribe([&](std::shared_ptr<Content::ManagedAssetbundle> r) { raised.push_back(r); });

    ASSERT_NO_FATAL_FAILURE(PumpPool());
    // Unloading the (empty) previous bundle clears it to UNLOADED before the download.
    EXPECT_EQ(handler->heard, (std::vector<State>{State::AVAILABLE, State::UNLOADED, State::LOADING, State::AWAITING_CONSUMPTION}));
    ASSERT_NE(registration->AssetBundle(), nullptr);
    EXPECT_EQ(registration->GetAssetBundleInfo().ExternalId, "ext-u1");
    EXPECT_EQ(registration->GetAssetFromBundle("Data")->text, "from u1");
    EXPECT_EQ(raised, (std::vector<std::shared_ptr<Content::ManagedAssetbundle>>{registration}));

    // Held by the test as well, because the registration lets go of its pointer on unloading and
    // the bundle could not be asked afterwards.
    const auto bundle = registration->AssetBundle();
    handler->heard.clear();
    // With a single holder, one call runs through all three states: the changes are consumed, the
    // unload is asked for, and since nobody else holds the bundle it is unloaded at once.
    registration->ConsumeChanges(true);
    EXPECT_EQ(handler->heard, (std::vector<State>{State::CONSUMED, State::UNLOAD, State::UNLOADED}));
    EXPECT_TRUE(bundle->IsUnloaded());
    EXPECT_EQ(registration->AssetBundle(), nullptr);

    // The same URL offered again is left alone.
    handler->heard.clear();
    // A pass started by hand compares the offered address with the one loaded last. Both are "u1",
    // so nothing is queued, even though the bundle has been unloaded since.
    Fibers::FiberCtrl::Pool().Run(manager->LoadManagedAssetBundles());
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_TRUE(handler->heard.empty());
    EXPECT_EQ(downloader->asked, (std::vector<std::string>{"u1"}));
}

TEST_F(ManagerTest, ConsumeChangesActsOnlyWhileAwaitingConsumptionAndASameStateTellsNobody) {
    auto manager = MakeManager();
    auto handler = std::make_shared<Recorder>();
    const auto registration = manager->RegisterManagedAssetBundleHandler("Main", handler);
    ASSERT_NO_FATAL_FAILURE(PumpPool());  // not offered: UNAVAILABLE
    ASSERT_EQ(handler->heard, (std::vector<State>{State::UNAVAILABLE}));
    // Each state except AWAITING_CONSUMPTION. Writing currentState directly puts the registration
    // there without telling the handler, so whatever is heard afterwards comes from the calls
    // under test.
    for (const State state : {State::NONE, State::AVAILABLE, State::UNAVAILABLE, State::LOADING, State::CONSUMED, State::UNLOAD,
                              State::UNLOADED, State::ERROR}) {
        registration->currentState = state;
        handler->heard.clear();
        registration->ConsumeChanges(true);
        registration->ConsumeChanges(false);
        EXPECT_EQ(registration->CurrentState(), state) << static_cast<int>(state);
        // Setting the state it already has is no change, so the handler hears nothing.
        registration->SetCurrentState(state);
        EXPECT_TRUE(handler->heard.empty()) << static_cast<int>(state);
    }
    registration->currentState = State::AWAITING_CONSUMPTION;
    handler->heard.clear();
    // Without the unload flag the walk stops at CONSUMED; UNLOAD is not entered.
    registration->ConsumeChanges(false);
    EXPECT_EQ(handler->heard, (std::vector<State>{State::CONSUMED}));
}

TEST_F(ManagerTest, ALoadPassMarksUnofferedNamesAndQueuesCachedOnesFirstAndLoadsOneAtATime) {
    auto manager = MakeManager();
    blocked = true;  // held back, as during start-up
    auto a = std::make_shared<Recorder>(), b = std::make_shared<Recorder>(), c = std::make_shared<Recorder>(), gone = std::make_shared<Recorder>();
    list->list = {{"A", Info("ua")}, {"B", Info("ub")}, {"C", Info("uc")}};
    // "uc" counts as cached, so C is to overtake A and B, which were registered before it.
    downloader->cached = {"uc"};
    auto log = std::make_shared<logging_test::RecordingTransport>();
    VantrelModules::VantrelLogging::Log::AddTransport(log);
    VantrelModules::VantrelLogging::Log::SetLogLevel(VantrelModules::VantrelLogging::Level::Trace);
    manager->RegisterManagedAssetBundleHandler("A", a);
    manager->RegisterManagedAssetBundleHandler("B", b);
    manager->RegisterManagedAssetBundleHandler("C", c);
    const auto unoffered = manager->RegisterManagedAssetBundleHandler("Gone", gone);
    // Frames() and not PumpPool(): the queue waits on a running fiber while `blocked` is true, so
    // the pool would not become idle and PumpPool() would fail.
    Frames(20);
    EXPECT_TRUE(downloader->asked.empty()) << "nothing is downloaded while requests are held back";
    // C comes first as the cached one, then A and B. "Gone" is not offered, so it is marked
    // UNAVAILABLE and does not enter the queue.
    EXPECT_EQ(manager->Queue(), (std::deque<std::string>{"C", "A", "B"}));
    EXPECT_EQ(unoffered->CurrentState(), State::UNAVAILABLE);
    EXPECT_EQ(a->heard, (std::vector<State>{State::AVAILABLE}));

    blocked = false;
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    // The log is shared by the whole process, so the transport is taken off again; the lines it
    // has recorded stay readable below.
    VantrelModules::VantrelLogging::Log::RemoveTransport(log);
    EXPECT_EQ(downloader->asked, (std::vector<std::string>{"uc", "ua", "ub"}));
    // The fake counts a download as active across its one-frame wait, so two overlapping downloads
    // would have raised this to 2.
    EXPECT_EQ(downloader->maxActive, 1);
    EXPECT_TRUE(log->Contains("[AssetBundleManager](ProcessAssetbundleQueue) 3 in queue"));
    for (const auto& handler : {a, b, c}) EXPECT_EQ(handler->heard.back(), State::AWAITING_CONSUMPTION);
}

TEST_F(ManagerTest, TwoHandlersShareOneBundleUnloadedOnlyWhenBothAskOrANewVersionReplacesIt) {
    auto manager = MakeManager();
    auto first = std::make_shared<Recorder>(), second = std::make_shared<Recorder>();
    list->list = {{"Map1", Info("v1")}};
    const auto r1 = manager->RegisterManagedAssetBundleHandler("Map1", first);
    const auto r2 = manager->RegisterManagedAssetBundleHandler("Map1", second);
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    // One download serves both registrations: they point to the same bundle object, not to two
    // loads of it.
    ASSERT_EQ(r1->AssetBundle(), r2->AssetBundle());
    const auto v1 = r1->AssetBundle();

    r1->ConsumeChanges(true);
    // UNLOAD means that this handler has let go while another still holds the bundle; UNLOADED
    // follows once it is really gone.
    EXPECT_EQ(r1->CurrentState(), State::UNLOAD);
    EXPECT_FALSE(v1->IsUnloaded()) << "the second handler still holds it";
    // Consuming without unloading keeps the hold, so v1 stays loaded until a new version replaces
    // it.
    r2->ConsumeChanges(false);
    EXPECT_EQ(r2->CurrentState(), State::CONSUMED);

    // A new version: both start again at AVAILABLE, the old bundle is unloaded, the new one shared.
    first->heard.clear();
    // Offer() raises the update event, which starts the pass. The address changes from "v1" to
    // "v2", so the bundle is loaded again and v1 is unloaded although the second handler never
    // asked for that.
    list->Offer({{"Map1", Info("v2")}});
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_TRUE(v1->IsUnloaded());
    EXPECT_EQ(first->heard, (std::vector<State>{State::AVAILABLE, State::UNLOADED, State::LOADING, State::AWAITING_CONSUMPTION}));
    EXPECT_EQ(r1->AssetBundle(), r2->AssetBundle());
    const auto v2 = r1->AssetBundle();
    r1->ConsumeChanges(true);
    // The second request is the one that unloads v2, and it moves both registrations on: r1 goes
    // from UNLOAD to UNLOADED without a call of its own.
    r2->ConsumeChanges(true);
    EXPECT_TRUE(v2->IsUnloaded());
    EXPECT_EQ(r1->CurrentState(), State::UNLOADED);
    EXPECT_EQ(r2->CurrentState(), State::UNLOADED);
}

TEST_F(ManagerTest, AFailedDownloadStaysLoadingUntilALaterPassAndAForcedReloadLoadsEveryName) {
    auto manager = MakeManager();
    auto a = std::make_shared<Recorder>(), b = std::make_shared<Recorder>();
    list->list = {{"A", Info("ua")}, {"B", Info("ub")}};
    // The fake answers "ub" with a null bundle and an error text; "ua" loads as usual.
    downloader->failing = {"ub"};
    const auto ra = manager->RegisterManagedAssetBundleHandler("A", a);
    const auto rb = manager->RegisterManagedAssetBundleHandler("B", b);
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(rb->CurrentState(), State::LOADING);
    Frames(10);
    EXPECT_EQ(rb->CurrentState(), State::LOADING) << "nothing retries by itself";

    downloader->failing.clear();
    // Emptied so that the check at the end sees the reload's requests alone. A is
    // AWAITING_CONSUMPTION before and after, so its state could not show that it was loaded again.
    downloader->asked.clear();
    manager->FoceReloadAllManagedAssetBundles();
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(rb->CurrentState(), State::AWAITING_CONSUMPTION);
    EXPECT_EQ(ra->CurrentState(), State::AWAITING_CONSUMPTION);
    // Both names again, also the one already loaded with the offered URL; the cached one first.
    EXPECT_EQ(downloader->asked, (std::vector<std::string>{"ua", "ub"}));
}

TEST_F(ManagerTest, ALateRegistrationIsGivenTheLoadedVersionFromTheCache) {
    auto manager = MakeManager();
    auto early = std::make_shared<Recorder>(), late = std::make_shared<Recorder>();
    list->list = {{"Map1", Info("v1")}};
    manager->RegisterManagedAssetBundleHandler("Map1", early);
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    // Registering again for a loaded name starts another load of the same address for the
    // newcomer. It goes through DownloadAssetBundle like the first, hence "v1" twice in `asked`;
    // the first load has left it in the cache.
    const auto registration = manager->RegisterManagedAssetBundleHandler("Map1", late);
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(registration->CurrentState(), State::AWAITING_CONSUMPTION);
    EXPECT_EQ(registration->GetAssetFromBundle("Data")->text, "from v1");
    EXPECT_EQ(downloader->asked, (std::vector<std::string>{"v1", "v1"}));
    EXPECT_TRUE(downloader->IsAssetBundleCached("v1"));
}

TEST_F(ManagerTest, UnregisteringTheLastHandlerUnloadsAndDisposesWhileOthersLeaveTheRestAlone) {
    auto manager = MakeManager();
    auto first = std::make_shared<Recorder>(), second = std::make_shared<Recorder>();
    list->list = {{"Map1", Info("v1")}};
    const auto r1 = manager->RegisterManagedAssetBundleHandler("Map1", first);
    const auto r2 = manager->RegisterManagedAssetBundleHandler("Map1", second);
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    // Kept here so that the bundle can still be asked whether it is unloaded after both
    // registrations are gone.
    const auto bundle = r1->AssetBundle();

    // A handler is found by its address. One registration remains, so the bundle stays loaded and
    // the other handler's state is untouched.
    manager->UnregisterAssetBundleHandler("Map1", first.get());
    EXPECT_EQ(r2->CurrentState(), State::AWAITING_CONSUMPTION);
    EXPECT_FALSE(bundle->IsUnloaded());
    second->heard.clear();
    manager->UnregisterAssetBundleHandler("Map1", second.get());
    // Removing the last handler ends in NONE and not in UNLOADED, because the registration itself
    // is disposed of.
    EXPECT_EQ(second->heard, (std::vector<State>{State::UNLOAD, State::NONE}));
    EXPECT_TRUE(bundle->IsUnloaded());
    manager->UnregisterAssetBundleHandler("Unknown", second.get());  // nothing registered: nothing happens
}

// A handler that unregisters (or consumes) while told must not make the walk skip or repeat another.
TEST_F(ManagerTest, HandlersThatUnregisterOrConsumeWhileToldNeverSkipOrRepeatAnother) {
    auto manager = MakeManager();
    list->list = {{"Map1", Info("v1")}};
    std::vector<std::shared_ptr<Recorder>> handlers;
    for (int i = 0; i < 3; ++i) handlers.push_back(std::make_shared<Recorder>());
    // The last registration is told first; it unregisters itself and consumes the others' bundle.
    handlers[2]->onChange = [&](Content::ManagedAssetbundle& bundle, State state) {
        // Needed to end the recursion: ConsumeChanges() below changes the state again, which calls
        // this same function with CONSUMED and further states.
        if (state != State::AWAITING_CONSUMPTION) return;
        bundle.ConsumeChanges(true);
        // Removes the entry being told while the manager is still walking the registrations, the
        // case in which a plain walk by index or iterator could skip or repeat a neighbour.
        manager->UnregisterAssetBundleHandler("Map1", handlers[2].get());
    };
    handlers[1]->onChange = [&](Content::ManagedAssetbundle& bundle, State state) {
        if (state == State::AWAITING_CONSUMPTION) bundle.ConsumeChanges(false);
    };
    std::vector<std::shared_ptr<Content::ManagedAssetbundle>> registrations;
    for (const auto& handler : handlers) registrations.push_back(manager->RegisterManagedAssetBundleHandler("Map1", handler));
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        // Exactly one for each handler: 0 would mean it was skipped, 2 that it was told twice.
        EXPECT_EQ(std::count(handlers[i]->heard.begin(), handlers[i]->heard.end(), State::AWAITING_CONSUMPTION), 1) << i;
    }
    // Handler 0 does nothing when told, so it still awaits consumption, unaffected by what the
    // other two did during the walk.
    EXPECT_EQ(registrations[0]->CurrentState(), State::AWAITING_CONSUMPTION);
    EXPECT_EQ(registrations[1]->CurrentState(), State::CONSUMED);
}

TEST_F(ManagerTest, AHandlerThatWentAwayIsDroppedAtTheNextPass) {
    auto manager = MakeManager();
    list->list = {{"Map1", Info("v1")}};
    auto handler = std::make_shared<Recorder>();
    const auto registration = manager->RegisterManagedAssetBundleHandler("Map1", handler);
    // The test held the one owning pointer, as the manager does not keep the handler alive. The
    // pass finds it gone, drops the registration and asks for no download; the record held here
    // stays at NONE.
    handler.reset();
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_TRUE(downloader->asked.empty());
    EXPECT_EQ(registration->CurrentState(), State::NONE);
}

}  // namespace
