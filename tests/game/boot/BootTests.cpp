// The boot as the first scene runs it: the request block, the composition of the whole game, the two
// registration steps, the boot result across starts, the consent step and a broken composition.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <locale>
#include <set>
#include <sstream>

#include "game/ads/mediation/IronsourceMediationClientSystemBuilder.h"
#include "engine/scene/SceneLoading.h"
#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/Flow.h"
#include "game/boot/Boot.h"
#include "game/boot/BootRequestHold.h"
#include "game/boot/BootResultEvent.h"
#include "game/boot/ComposerList.h"
#include "game/boot/NestedEnabler.h"
#include "game/boot/RegisterGameTypes.h"
#include "game/boot/RegistrationRows.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/start/StartViewServices.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/screens/menus/MenuServices.h"
#include "runtime/config/identity/PersonalData.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "game/consent/AgeInfoManager.h"
#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "game/progression/mainlevels/MainProgressionState.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "game/sync/UserSettingsProviderPorts.h"
#include "runtime/config/identity/PersonalDataSystemBuilder.h"
#include "services/consent/personal/PersonalProperties.h"
#include "services/consent/presenter/PlayerConsent.h"
#include "services/consent/tracking/AppTracking.h"
#include "services/content/bundles/ManagedAssetBundleManager.h"
#include "services/device/info/SystemInfoHelperSystemBuilder.h"
#include "services/web/request/queue/VantrelRequest.h"
#include "game/support/views/AlertView.h"
#include "game/support/views/AssetModel.h"
#include "game/support/views/ConversationView.h"
#include "tests/game/boot/BootGameRun.h"
#include "ui/toolkit/panels/UIListPanel.h"

namespace {

using boot_test::GameRun;
using boot_test::TempFolder;
using Fablewick::Boot;
using core::reflection::TypeInfo;
using ::testing::HasSubstr;

// Pins the counting rule that the boot's request block rests on: a disable adds one, a release
// takes one away, and the count stops at zero, so surplus releases cannot cancel a later disable.
TEST(NestedEnablerTest, CountsDisablesAndNeverGoesBelowNone) {
    struct Case {
        bool startEnabled;
        std::vector<bool> adds;
        int counter;
    };
    // The last row traced: an enabler that starts enabled holds 0, two disables make 2, one
    // release leaves 1, so it is still disabled. In the second row the count goes 1, 0, 0, 1,
    // where a debt would have ended at 0.
    const Case cases[] = {
        {false, {true, true}, 0},          // two releases on one disable: enabled, no debt
        {false, {true, true, false}, 1},   // then one disable blocks again
        {true, {}, 0},
        {false, {}, 1},
        {true, {false, false, true}, 1},
    };
    for (const Case& c : cases) {
        NestedEnabler enabler(c.startEnabled);
        // Adding true releases and adding false disables. The sum is assigned back, so each step
        // starts from the count the previous one left.
        for (bool add : c.adds) enabler = enabler + add;
        EXPECT_EQ(enabler.disabledCounter, c.counter);
        EXPECT_EQ(static_cast<bool>(enabler), c.counter == 0);
    }
    NestedEnabler atZero(true);
    // The floor holds for a direct Pop as well as for the operator.
    atZero.Pop();
    EXPECT_EQ(atZero.disabledCounter, 0);
}

TEST(ComposerListTest, KeepsEveryPositionAndSaysWhyOneIsEmpty) {
    const auto& entries = Fablewick::ComposerEntries();
    // An assertion and not an expectation, because the fixed indexes 96 and 126 used below need
    // the full list.
    ASSERT_EQ(entries.size(), 155u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Positions count from one: the entry at index 0 holds 1 and the one at index 154 holds
        // 155.
        EXPECT_EQ(entries[i].position, static_cast<int>(i) + 1);
        // The two null tests must differ, so an entry has either a type or a reason for its
        // absence, never both and never neither.
        EXPECT_NE(entries[i].type == nullptr, entries[i].missing == nullptr) << entries[i].name;
    }
    // Positions 97 and 127 carry the same name. The composition test below relies on this repeat
    // when it expects that builder twice in the build order.
    EXPECT_STREQ(entries[96].name, entries[126].name);
}

TEST(BootResultEventTest, CarriesWhetherThePreviousSessionCompletedItsBoot) {
    core::reflection::ScopedRegistry registry;
    Fablewick::RegisterGameTypes(registry.Get());
    VantrelModules::Analytics::RecordingAnalytics analytics;
    analytics.LogEvent(VantrelModules::Foundation::BootResultEvent(false));
    analytics.LogEvent(VantrelModules::Foundation::BootResultEvent(true));
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].EventName, "bootResult");
    // The flag travels as text with a capital letter, "False" or "True", so whoever reads the
    // event must compare strings.
    EXPECT_EQ(analytics.events[0].Param("DidCompleteBootstrappingPreviousSession"), "False");
    EXPECT_EQ(analytics.events[1].Param("DidCompleteBootstrappingPreviousSession"), "True");
    EXPECT_EQ(analytics.events[1].OverrideEventTimestamp, VantrelModules::Analytics::IAnalytics::kNoTimestampOverride);
    EXPECT_EQ(analytics.events[1].OverrideSessionId, std::nullopt);
}

// Builds the whole list with one position left out.
class BootWithout final : public Boot {
public:
    // Static because OpenWith adds the component without arguments, which leaves no other way in.
    // Set it before the run composes and clear it afterwards, or later boots of this class would
    // also lack the type.
    static inline const TypeInfo* left = nullptr;
    std::vector<TypeRef> GetTypesToBoot() override {
        std::vector<TypeRef> types;
        // Filters the real list at the time of the call and keeps its order, so a composer added
        // to the game is covered here without a change.
        for (TypeRef type : Boot::GetTypesToBoot())
            if (type != left) types.push_back(type);
        return types;
    }
};

// A consent module: offers the scripted presenter under the consent step's interface.
struct ConsentSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "BootTest.ConsentSystem";
    std::shared_ptr<Fablewick::IPlayerConsentsPresenter> presenter;
};
class ConsentSystemBuilder final : public VantrelModules::Foundation::SystemBuilderFor<ConsentSystem> {
public:
    static constexpr std::string_view QualifiedName = "BootTest.ConsentSystemBuilder";
    // The composition constructs the builder without arguments, so the test hands its presenter
    // over through this static. It must be set before Build runs, which copies the pointer into
    // the system; a later change would not reach the composed game.
    static inline std::shared_ptr<boot_test::ScriptedConsentsPresenter> presenter;
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override {
        auto system = std::make_shared<ConsentSystem>();
        system->presenter = presenter;
        return system;
    }
    // Call this on the run's own registry before the first frame, as the composition finds
    // constructors and system fields through the registered types.
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<boot_test::ScriptedConsentsPresenter>().Implements<Fablewick::IPlayerConsentsPresenter>();
        // The field is registered as well as the class, because a system offers its results
        // through its registered fields.
        registry.Class<ConsentSystem>().Implements<VantrelModules::Foundation::ISystem>().Field("presenter", &ConsentSystem::presenter);
        VantrelModules::Foundation::RegisterSystemBuilder<ConsentSystemBuilder>(registry).Constructor<>();
    }
};
// The composed list without the consent module's builders (the registry, the consents over it and
// the personal values that read the tracking status).
using TypeRef = VantrelModules::Bootstrapping::TypeRef;
std::vector<TypeRef> TypesWithoutConsentModule(const std::vector<TypeRef>& listed) {
    // These have to leave together. A builder that stays while the one offering its constructor
    // parameter is gone makes the whole composition fail, as the broken composition test shows.
    const std::vector<TypeRef> consentBuilders{core::reflection::TypeOf<VantrelModules::PlayerConsent::PlayerConsentSystemBuilder>(),
                                               core::reflection::TypeOf<VantrelModules::AppTracking::AppTrackingSystemBuilder>(),
                                               core::reflection::TypeOf<VantrelModules::AgeInfo::AgeInfoManagerSystemBuilder>(),
                                               core::reflection::TypeOf<VantrelModules::PersonalPropertiesProvider::PersonalPropertiesProviderSystemBuilder>(),
                                               core::reflection::TypeOf<VantrelModules::Privacy::PersonalDataSystemBuilder>(),
                                               // It takes the app-tracking status of the consent module.
                                               core::reflection::TypeOf<Fablewick::IronsourceMediation::IronsourceMediationClientSystemBuilder>()};
    std::vector<TypeRef> types;
    // Type descriptions are compared by address, and what is kept stays in its listed order.
    for (TypeRef type : listed)
        if (std::find(consentBuilders.begin(), consentBuilders.end(), type) == consentBuilders.end()) types.push_back(type);
    return types;
}
class BootWithoutConsent final : public Boot {
public:
    std::vector<TypeRef> GetTypesToBoot() override { return TypesWithoutConsentModule(Boot::GetTypesToBoot()); }
};
// The scripted consent module in place of the composed one.
class BootWithConsent final : public Boot {
public:
    std::vector<TypeRef> GetTypesToBoot() override {
        std::vector<TypeRef> types = TypesWithoutConsentModule(Boot::GetTypesToBoot());
        // Added after the composed consent builders have been taken out, so the consent step meets
        // the scripted presenter and not the game's own.
        types.push_back(core::reflection::TypeOf<ConsentSystemBuilder>());
        return types;
    }
};

class BootGameTest : public ::testing::Test {
protected:
    // One folder for each test. Runs made one after another over it act as successive starts of
    // the same installation, which is how a start can learn how the previous one ended.
    TempFolder prefs{"boot"};

    // A clean start: boots, completes, and the boot flow runs.
    std::vector<std::string> CleanStart() {
        GameRun run(prefs.path);
        Boot* boot = run.Open();
        // The first frame composes and does registration step 1, the second does step 2 and
        // completes the boot, and by the third the boot flow has started.
        run.Frames(3);
        EXPECT_EQ(run.FirstException(), "");
        // The report is copied out because the boot dies with the run on return. Without a boot
        // the list is empty, which the caller's search turns into "no result".
        return boot ? boot->Report() : std::vector<std::string>{};
    }
};

// Checks the build order against the constructors themselves: for each parameter, some result must
// exist, and the builder that offers it must stand earlier in the order.
TEST_F(BootGameTest, TheFirstSceneComposesEveryModuleAfterThoseWhoseResultsItTakes) {
    GameRun run(prefs.path);
    Boot* boot = run.Open();
    ASSERT_NE(boot, nullptr);
    EXPECT_TRUE(boot->BuildOrder().empty()) << "the creation call only queues the boot";
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());

    run.Frames(1);
    ASSERT_EQ(run.FirstException(), "");
    const std::vector<const TypeInfo*> order = boot->BuildOrder();
    const std::vector<const TypeInfo*> listed = boot->GetTypesToBoot();
    ASSERT_EQ(order.size(), listed.size() + 1) << "every listed composer and the life cycle";

    // Who offers what: a builder's system fields.
    std::map<const TypeInfo*, std::size_t> offeredAt;
    // Maps each offered type to a place in the build order. emplace keeps the first entry, so for
    // a builder that runs twice the earlier place counts.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto* system = order[i]->GetAttribute<VantrelModules::Foundation::SystemTypeAttribute>();
        // Composers that declare no system type have no fields to read, so they add nothing to the
        // map.
        if (!system || !system->systemType) continue;
        for (const auto& field : system->systemType->fields) offeredAt.emplace(field.fieldType, i);
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_FALSE(order[i]->constructors.empty()) << order[i]->fullName;
        // Only the first registered constructor is examined, and the assertion above it keeps
        // front() off an empty list.
        for (const TypeInfo* parameter : order[i]->constructors.front().parameterTypes) {
            // The sum is above zero when the results hold the parameter under its own type or hold
            // something that stands for it, such as an implementation of an interface.
            EXPECT_GT(boot->BuildResults()->StandingFor(parameter).count + boot->BuildResults()->Has(parameter), 0u) << order[i]->fullName << " takes " << parameter->fullName;
            // A parameter that no system field offers under exactly this type has no place to
            // compare, so for it only the presence check above applies.
            if (auto found = offeredAt.find(parameter); found != offeredAt.end()) {
                EXPECT_LT(found->second, i) << order[i]->fullName << " before the builder of " << parameter->fullName;
            }
        }
    }
    // Listed twice, built twice, without a duplicate result.
    const auto* deviceUtils = Fablewick::ComposerEntries()[96].type();
    EXPECT_EQ(std::count(order.begin(), order.end(), deviceUtils), 2);

    // Initialisation objects, each under its own class.
    std::set<const TypeInfo*> keys;
    // insert reports false for a key already seen, so a repeated class fails with its name.
    for (const auto& [key, value] : *boot->BuildResults()) EXPECT_TRUE(keys.insert(key).second) << key->fullName;
}

TEST_F(BootGameTest, InitialisationObjectsAreMadeAsTheyAreTakenAndAnewOnEveryWalk) {
    GameRun run(prefs.path);
    Boot* boot = run.Open();
    std::vector<core::reflection::Value> first, second;
    // Both walks are stored until the end. If the first objects were dropped, the second walk
    // could get the same addresses again and new objects would look like old ones.
    for (const auto& object : boot->GetInitializationObjects()) first.push_back(object);
    for (const auto& object : boot->GetInitializationObjects()) second.push_back(object);
    ASSERT_EQ(first.size(), second.size());
    std::set<const TypeInfo*> classes;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Within one walk no class may come twice, since the results are looked up by type.
        EXPECT_TRUE(classes.insert(first[i].Type()).second) << first[i].Type()->fullName;
        EXPECT_NE(first[i].Instance(), second[i].Instance()) << first[i].Type()->fullName;
    }
    // An unknown scene name is no exception: the call gives null and leaves a message on the
    // console.
    EXPECT_EQ(engine::OpenScene(run.engine, "NoSuchScene"), nullptr);
    EXPECT_TRUE(run.engine.console().Contains("Scene 'NoSuchScene' has no template object"));
}

// Follows the boot frame by frame. The main map's flow factory marks step 2: it is absent after
// the first frame and present when completion is announced.
TEST_F(BootGameTest, RegistrationTakesTwoFramesAndHoldsRequestsOnlyInsideTheSecond) {
    GameRun run(prefs.path);
    Boot* boot = run.Open();
    int completions = 0;
    // Subscribed before any frame has run, so no completion can be missed and the count is exact.
    engine::Subscription completed = Boot::OnBootCompleted().Subscribe([&] {
        ++completions;
        // After SetupManagers and the life cycle's own completion.
        EXPECT_TRUE(VantrelModules::Foundation::ManagerRepository::Has<VantrelModules::SagaCore::IMainMapFlowFactory>());
    });
    EXPECT_FALSE(Boot::AreRequestsBlocked());

    run.Frames(1);
    ASSERT_EQ(run.FirstException(), "");
    const auto& results = *boot->BuildResults();
    // Both polled predicates read the block when they are called.
    auto pauseRequests = results.Find(core::reflection::TypeOf<VantrelModules::VantrelRequest::VantrelRequestConfiguration>())
                             ->As<std::shared_ptr<VantrelModules::VantrelRequest::VantrelRequestConfiguration>>()
                             ->pauseRequests;
    auto pauseLoading = *results.Find(core::reflection::TypeOf<VantrelModules::Content::PauseLoadingCheck>())
                             ->As<std::shared_ptr<VantrelModules::Content::PauseLoadingCheck>>();
    EXPECT_TRUE(VantrelModules::Foundation::ManagerRepository::Has<VantrelModules::Foundation::IApplicationLifeCycleEvents>());
    EXPECT_FALSE(VantrelModules::Foundation::ManagerRepository::Has<VantrelModules::SagaCore::IMainMapFlowFactory>());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(pauseRequests() || pauseLoading());
    // The block is an enabler that rests at a count of 1, which means requests are free. Adding
    // true takes it to 0 and blocks them; adding false below brings it back to 1, so step 2 starts
    // from the resting count.
    Boot::IsRequestsBlocked = Boot::IsRequestsBlocked + true;
    EXPECT_TRUE(pauseRequests() && pauseLoading());
    Boot::IsRequestsBlocked = Boot::IsRequestsBlocked + false;

    run.Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(boot->flowFactory);
    // The menus must hold requests through the boot's own class, so that their holds and the
    // boot's work on one shared counter.
    EXPECT_TRUE(std::dynamic_pointer_cast<Fablewick::BootRequestHold>(menus::MenuServices::Current().requestHold));
    const std::vector<std::string>& report = boot->Report();
    // The report's lines stand in the order they were written, so comparing positions compares
    // moments. That shows the block even though it is over before the frame returns.
    const auto blocked = std::find(report.begin(), report.end(), "registration step 2: requests blocked");
    const auto released = std::find(report.begin(), report.end(), "registration step 2: requests released");
    EXPECT_LT(blocked, released);
    // Fresh install: no story yet, so the story flow follows with requests released.
    run.Frames(2);
    // Still one after four frames: completion is announced once for a boot, not once a frame.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Boot::AreRequestsBlocked());
    ASSERT_FALSE(run.screens->calls.empty());
    EXPECT_EQ(run.screens->calls.front(), "close all -");
}

// Runs five starts over one folder: fresh, after a full boot, one cut short, then two full ones.
// Each expectation is about the start before it, not about the start that reports.
TEST_F(BootGameTest, TheBootResultFollowsHowThePreviousStartEnded) {
    const std::string completed = "boot result: the previous session completed its boot";
    const std::string notCompleted = "boot result: the previous session did not complete its boot";
    auto resultOf = [](const std::vector<std::string>& report) {
        // Takes the first line that begins with the prefix; rfind from position 0 can match only
        // at the start. An empty report gives "no result", which equals none of the expected
        // texts.
        for (const std::string& line : report)
            if (line.rfind("boot result:", 0) == 0) return line;
        return std::string("no result");
    };
    // A fresh install has no previous session; the event still reports false for it.
    EXPECT_EQ(resultOf(CleanStart()), "boot result: first boot");
    EXPECT_EQ(resultOf(CleanStart()), completed);
    {
        // The inner scope ends this run before the next begins. One frame is enough to compose but
        // not to reach step 2, so the folder keeps the mark of an unfinished boot.
        GameRun killed(prefs.path);
        killed.Open();
        killed.Frames(1);  // composed, never registered
    }
    EXPECT_EQ(resultOf(CleanStart()), notCompleted);
    // The start before this one reported a failure but completed its own boot, so the bad result
    // shows once and does not stick.
    EXPECT_EQ(resultOf(CleanStart()), completed);
}

// A game composed without the consent module still boots: the step reports that it was skipped,
// and the boot flow starts within the usual three frames.
TEST_F(BootGameTest, WithoutTheConsentModuleTheStepIsSkippedAndTheGateStaysClosed) {
    GameRun run(prefs.path);
    Boot* boot = run.OpenWith<BootWithoutConsent>();
    run.Frames(3);
    EXPECT_THAT(boot->Report(), ::testing::Contains("consent step skipped: no consent module composed"));
    EXPECT_THAT(boot->Report().back(), "boot flow started");
}

TEST_F(BootGameTest, TheComposedConsentModuleRunsTheStepBeforeTheBootFlow) {
    GameRun run(prefs.path);
    Boot* boot = run.Open();
    run.Frames(3);
    // Nothing shows on this Android device outside the age gate's countries: the step ends at once.
    EXPECT_THAT(boot->Report(), ::testing::Contains("consent step ran; consent popup registered"));
    // Being the last line of the report places the start of the flow after the consent step's own
    // line.
    EXPECT_THAT(boot->Report().back(), "boot flow started");
}

// The settings chooser's and the app-update prompt's "update" both open this game's Google Play page
// through the composed store launcher.
TEST_F(BootGameTest, TheStorePortsOpenThisGamesStorePage) {
    GameRun run(prefs.path);
    Boot* boot = run.Open();
    run.Frames(3);
    // The two ports are separate interfaces with the same short name in different namespaces, each
    // found through what stands for it in the results. Both calls are made so that both routes are
    // proved.
    VantrelModules::Foundation::GetBuildResultStandingFor<VantrelModules::UserSettingsProvider::IStoreLauncher>(*boot->BuildResults())->OpenCurrentStore();
    VantrelModules::Foundation::GetBuildResultStandingFor<VantrelModules::LiveVersion::IStoreLauncher>(*boot->BuildResults())->OpenCurrentStore();
    // Built from the application's own identifier, so the expected page follows the game's
    // settings. The address is expected twice, once for each port.
    const std::string page = "market://details?id=" + run.engine.application().identifier;
    EXPECT_EQ(run.engine.application().openedUrls, (std::vector<std::string>{page, page}));
}

TEST_F(BootGameTest, TheBootFlowStartsOnlyOnceTheConsentStepHasRunToItsEnd) {
    GameRun run(prefs.path);
    // Has to come after the run is made, since the registry belongs to it, and before the first
    // frame, which composes from it.
    ConsentSystemBuilder::Describe(run.registry.Get());
    ConsentSystemBuilder::presenter = std::make_shared<boot_test::ScriptedConsentsPresenter>();
    // The scripted step lasts three frames. Composition and registration use up the first two of
    // the run, so after three frames it cannot have ended, and after six it has.
    ConsentSystemBuilder::presenter->frames = 3;
    Boot* boot = run.OpenWith<BootWithConsent>();
    run.Frames(3);
    EXPECT_FALSE(ConsentSystemBuilder::presenter->ended);
    // No call on the recording screens is the proof that the flow has not begun while the consent
    // step is still open.
    EXPECT_TRUE(run.screens->calls.empty());
    run.Frames(3);
    EXPECT_TRUE(ConsentSystemBuilder::presenter->ended);
    EXPECT_THAT(boot->Report(), ::testing::Contains("consent step ran; consent popup registered"));
    EXPECT_EQ(boot->Report().back(), "boot flow started");
    EXPECT_FALSE(run.screens->calls.empty());
    // The static would otherwise keep this presenter, already ended, alive for later tests.
    ConsentSystemBuilder::presenter.reset();
}

TEST(BootRequestHoldTest, AHoldBlocksRequestsUntilItsRelease) {
    // The block is static state shared by the whole process, and this test makes no run of its
    // own, so it first puts the count back to rest.
    Boot::ResetForNewRun();
    Fablewick::BootRequestHold hold;
    EXPECT_FALSE(Boot::AreRequestsBlocked());
    hold.Hold();
    EXPECT_TRUE(Boot::AreRequestsBlocked());
    hold.Release();
    EXPECT_FALSE(Boot::AreRequestsBlocked());
    // Holding takes the count from 1 to 0 and releasing takes it back to 1. Checking the number,
    // and not just the state, shows that a hold and its release cancel exactly; a count of 2 would
    // also read as free but would swallow the next hold.
    EXPECT_EQ(Boot::IsRequestsBlocked.disabledCounter, 1);
}

TEST_F(BootGameTest, ABrokenCompositionNamesWhatIsMissingAndNeverCompletes) {
    // A completed start comes first, so the failure reported at the end can come only from the
    // broken start between them and not from a fresh installation.
    CleanStart();
    {
        GameRun run(prefs.path);
        BootWithout::left = core::reflection::TypeOf<VantrelModules::SystemInfoHelperModule::SystemInfoHelperSystemBuilder>();
        int completions = 0;
        engine::Subscription completed = Boot::OnBootCompleted().Subscribe([&] { ++completions; });
        run.OpenWith<BootWithout>();
        std::string message;
        try {
            // The fibers are driven directly because a frame of the engine logs an exception
            // instead of passing it on, and the test needs the exception itself.
            Fibers::FiberCtrl::instance().Update();
            ADD_FAILURE() << "the composition should have failed";
        } catch (const Fibers::FiberCtrl::FiberUnhandledException& e) {
            // The fiber's exception is a wrapper, so the real cause is thrown again from inside
            // it. Only a bootstrap failure is caught; another type would leave the test body and
            // fail it.
            try {
                std::rethrow_exception(e.InnerException());
            } catch (const VantrelModules::Bootstrapping::BootstrapException& failure) {
                message = failure.what();
            }
        }
        // The root causes only: the one missing object (named once per composer that waits for it),
        // then each waiting composer with its missing parameters.
        const std::string head = "Failed booting. The following objects was not provided by any booted composer, nor provided as "
                                 "initialization objects:\n";
        // Splits the message into its two sections. Both parts are asserted before the cuts, since
        // a missing heading would make the lengths below meaningless.
        const std::string::size_type composers = message.find("The following composers failed booting due to these missing objects:\n");
        ASSERT_EQ(message.rfind(head, 0), 0u) << message;
        ASSERT_NE(composers, std::string::npos) << message;
        std::istringstream objects(message.substr(head.size(), composers - head.size()));
        // The set folds the repeats, so one missing object waited for by several composers counts
        // as a single name.
        std::set<std::string> named;
        for (std::string line; std::getline(objects, line);) named.insert(line);
        EXPECT_EQ(named, std::set<std::string>{"\tVantrelModules.SystemInfoHelperModule.ISystemInfo"});
        EXPECT_THAT(message.substr(composers), HasSubstr("\tVantrelModules.TieredPerformance.TieredPerformanceSystemBuilder, missing parameters:\n"
                                                         "\t\tVantrelModules.SystemInfoHelperModule.ISystemInfo\n"));
        // More frames after the failure must neither try the composition again nor announce
        // completion.
        run.Frames(3);
        EXPECT_EQ(completions, 0);
        // Clears the shared static, so that a later boot of this class would build the full list.
        BootWithout::left = nullptr;
    }
    {
        GameRun next(prefs.path);
        Boot* boot = next.Open();
        next.Frames(3);
        EXPECT_THAT(boot->Report(), ::testing::Contains("boot result: the previous session did not complete its boot"));
    }
}

TEST_F(BootGameTest, CompositionReadsNumbersInTheInvariantCulture) {
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet, whose reference count starts at zero, so the plain
    // new needs no delete. From here on, a new stream would write 1.5 as "1,5".
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    GameRun run(prefs.path);
    run.Open();
    // A stream takes the global locale when it is constructed, so it has to be made after Open to
    // show what the boot left in place.
    std::ostringstream text;
    text << 1.5;
    EXPECT_EQ(text.str(), "1.5");
    // The global locale belongs to the process, so it is put back for the tests that follow.
    std::locale::global(std::locale::classic());
}

// The special offers pop up on the idle map through their placement, over the composed shop.
TEST_F(BootGameTest, TheSpecialOffersPopupIsOneOfTheIdleMapsPlacements) {
    GameRun run(prefs.path);
    Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    // The lookup is under exactly this interface, so it also fails if the registry is composed
    // under another type only.
    const auto registry = boot_test::Composed<placements::IPlacementRunnableRegistry>(*boot);
    ASSERT_NE(registry, nullptr);
    std::vector<std::string> ids;
    // Both the placement and the behaviour filter the list, so the popup has to be registered as a
    // skippable one on the idle map.
    for (const auto& runnable : registry->GetRunnables(placements::PlacementIdentifier::MapIdle, placements::PlacementBehavior::Skippable))
        ids.push_back(runnable->ID());
    EXPECT_THAT(ids, ::testing::Contains("AvailableSpecialOffers"));
    EXPECT_THAT(boot->Report(), ::testing::Contains("registration step 2: the special offers on side-map buttons, with their screen and popup"));
}

// The level rush's instance merge reads the merged farthest level: the feature state merges after
// the main progression, though it comes first in the table.
TEST_F(BootGameTest, TheFeatureStateMergesAfterTheMainProgression) {
    GameRun run(prefs.path);
    Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    // The results hold the store under its interface; the cast reaches the concrete manager, which
    // gives access to the descriptors.
    const auto store = std::dynamic_pointer_cast<Vantrel::UserSettingsManager>(boot_test::Composed<Vantrel::IUserSettings>(*boot));
    ASSERT_NE(store, nullptr);
    const Vantrel::SettingsDescriptor* features = store->Registry().FindByKey("fmps");
    ASSERT_NE(features, nullptr);
    // Checks the declared dependency and runs no merge, so it holds whatever place the two entries
    // have in the table.
    EXPECT_THAT(features->attribute.MergeDependencies,
                ::testing::Contains(Vantrel::SettingsClassId::Of<VantrelModules::PuzzleGame::MainLevels::MainProgressionPersistableState>()));
}

}  // namespace

// Every row the boot runs leaves in the repository the keys it names.
TEST_F(BootGameTest, EveryRegistrationRowTheBootRunsRegistersWhatItNames) {
    GameRun run(prefs.path);
    run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    std::set<std::string> keys;
    for (const auto& [key, value] : VantrelModules::Foundation::ManagerRepository::Entries()) keys.insert(key->fullName);
    for (const Fablewick::RegistrationRow& row : Fablewick::RegistrationRows()) {
        // Rows that still wait for something, or that name no key, promise nothing to the
        // repository and are passed over.
        if (row.waitsFor || !row.registeredAs) continue;
        // One row can name several keys, separated by commas: "A, B" splits into "A" and " B", and
        // the leading blank is then removed so that the name matches a full type name.
        std::istringstream names(row.registeredAs);
        for (std::string name; std::getline(names, name, ',');) {
            name.erase(0, name.find_first_not_of(' '));
            EXPECT_TRUE(keys.count(name)) << "registration row " << row.step << "." << row.item << " (" << row.what << ") did not register "
                                          << name;
        }
    }
}

// The store's screens answer the continues' shop, the main map's coin and lives buttons and the
// level start view's dialogs.
TEST_F(BootGameTest, TheStoresScreensFillTheShopPortsOfTheContinuesTheMapAndTheStartView) {
    using VantrelModules::Foundation::ManagerRepository;
    GameRun run(prefs.path);
    run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    EXPECT_NE(ManagerRepository::TryGet<VantrelModules::PuzzleCore::LevelPlaying::IShopViews>(), nullptr);
    // Registered services are not enough, since their ports can be empty. The holder is asserted
    // first and then each port inside it is checked.
    auto buttons = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_NE(buttons->storeViews, nullptr);
    EXPECT_NE(buttons->inventory, nullptr);
    auto startView = ManagerRepository::TryGet<VantrelModules::PuzzleCore::LevelPlaying::LevelStartViewServices>();
    ASSERT_NE(startView, nullptr);
    EXPECT_NE(startView->dialogs, nullptr);
}

// Nobody is signed in until the accounts are built: a boot left running synchronises without the
// player's requests and logs no fault.
TEST_F(BootGameTest, ABootLeftRunningSynchronisesWithoutASignedInPlayer) {
    GameRun run(prefs.path);
    Boot* boot = run.Open();
    // 600 frames are ten seconds at the 60 a second the boot asks for, long enough for work that
    // starts well after the boot flow to show a fault.
    run.Frames(600);
    EXPECT_EQ(run.FirstException(), "");
    EXPECT_THAT(boot->Report(), ::testing::Contains("registration step 1: nobody signed in, as the player's authentication"));
}

// The support screens' classes are registered by the boot, so the shipped templates make them.
TEST_F(BootGameTest, TheBootedGameMakesTheSupportScreensFromTheirTemplates) {
    GameRun run(prefs.path);
    ASSERT_NE(run.Open(), nullptr);
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    VantrelModules::UserSupport::AssetModel model;
    // A cast to a reference throws when the made view is of another class, so a wrong template
    // fails here. The alert view below uses a pointer cast, which gives null instead.
    auto& conversation = dynamic_cast<VantrelModules::UserSupport::ConversationView&>(model.CreateConversationView());
    engine::Transform* list = conversation.transform()->Find("Messages");
    ASSERT_NE(list, nullptr);
    // The template is shown to be complete only if its list carries its component; the view alone
    // could exist without it.
    EXPECT_NE(list->gameObject()->GetComponent<OmbrelUI::UIVerticalListVariableHeightItems>(), nullptr) << "the list's class is registered";
    EXPECT_NE(dynamic_cast<VantrelModules::UserSupport::AlertView*>(&model.CreateAlertView()), nullptr);
    const std::function<void()> others[] = {
        [&] { model.CreateAvailableMessagesView(); },         [&] { model.CreateBackupDialogueView(); },
        [&] { model.CreateBackupDismissConfirmationView(); }, [&] { model.CreateBackupRestoreResultView(); },
        [&] { model.CreateClaimEngagementRewardsView(); },    [&] { model.CreateClaimView(); },
        [&] { model.CreateImageUploadPreviewView(); },        [&] { model.CreateRejectedPermissionRequestView(); },
        [&] { model.CreateUserInformationInputView(); },      [&] { model.CreateUrlsView(); },
    };
    // For these views it is enough that making them does not throw; their contents are not
    // examined.
    for (const auto& make : others) EXPECT_NO_THROW(make());
}
