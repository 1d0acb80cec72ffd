// The small game modules: the cloud sync after a completed level, the placeholder fade-to-black
// feature type, and the single-instance builders with what their systems offer at start-up.
#include "game/boot/glue/DummyFadeToBlackFeatureHandler.h"
#include "game/boot/glue/RegisterBootGlueModuleTypes.h"
#include "game/boot/glue/SingleInstanceSystemBuilders.h"
#include "game/boot/glue/SynchronizerAtLevelEnd.h"
#include "tests/game/boot/glue/GlueFakes.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/services/liveops/features/FeatureFakes.h"

#include "core/bootstrap/ComposerEntitiesRepository.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/fibers/Fiber.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/boot/BootRegistration.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/SpawnPoolsDict.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/content/bundles/RegisterContentBundlesTypes.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace glue_test {
namespace {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
namespace fm = VantrelModules::FeatureManager;

// An attempt that ends as set.
class EndedAttempt final : public lp::ILevelAttempt {
public:
    // Only the end state varies between attempts; the flags below are worked out from it, and the
    // rest answers with empty or zero values.
    explicit EndedAttempt(lp::LevelEndState state) : state(state) {}
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    std::shared_ptr<lp::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return nullptr; }
    bool WasCompletedBefore() const override { return false; }
    lp::LevelEndState FinalEndState() const override { return state; }
    double SecondsPlayed() const override { return 0; }
    std::shared_ptr<lp::ILevelSessionStats> Stats() const override { return nullptr; }
    bool Completed() const override { return state == lp::LevelEndState::Completed; }
    bool WasCompletedForTheFirstTime() const override { return Completed(); }
    // Anything but Completed counts as played and failed here, so an Abandoned attempt answers
    // true as well.
    bool DidPlayAndFail() const override { return !Completed(); }
    std::int32_t LevelSeed() const override { return 0; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }

private:
    lp::LevelEndState state;
    levels::LevelProxy proxy{levels::MapIdentifier("Main"), std::vector<int>{0}};
};

// Runs the level-end callback once for each end state and compares the whole call log, so a
// missing synchronisation and a surplus one both fail.
TEST(SynchronizerAtLevelEndTest, OnlyACompletedAttemptStartsOneSynchronisationAndTheHookEndsAtOnce) {
    const struct {
        lp::LevelEndState end;
        // How many "sync" entries the log must hold afterwards.
        std::size_t syncs;
    } cases[] = {{lp::LevelEndState::Completed, 1}, {lp::LevelEndState::Failed, 0}, {lp::LevelEndState::Abandoned, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(lp::ToString(c.end));
        // Engine, log, events and synchroniser are made anew for each case, so no call from an
        // earlier end state can be counted in a later one.
        engine::Engine engine;
        CallLog calls;
        flow_fakes::FlowEvents events;
        Fablewick::SynchronizerAtLevelEnd synchronizer(events, std::make_shared<RecordingCloudSynchronization>(calls));
        auto flow = std::make_shared<flow_fakes::HookOnlyFlow>();
        // Announcing the flow is what makes the synchroniser add its callback; before this the
        // flow's level-ended hook has nothing from it.
        events.created(flow);

        ASSERT_EQ(flow->levelEnded.size(), 1u);
        // The callback is called directly instead of through the hook, because the test needs the
        // coroutine it returns: an empty one means that the flow has nothing to wait for.
        const Fibers::Coroutine wait = (*flow->levelEnded.begin()->function)(std::make_shared<EndedAttempt>(c.end));
        EXPECT_FALSE(wait) << "nothing waits for the synchronisation";
        // The count constructor repeats the entry: Completed expects one "sync", while Failed and
        // Abandoned expect an empty log.
        EXPECT_EQ(calls, CallLog(c.syncs, "sync"));
    }
}

// Two flows are announced before either one ends, so a synchroniser that hooked only the first or
// only the latest flow would leave one entry in the log instead of two.
TEST(SynchronizerAtLevelEndTest, EachNewFlowGetsItsOwnCallback) {
    engine::Engine engine;
    CallLog calls;
    flow_fakes::FlowEvents events;
    Fablewick::SynchronizerAtLevelEnd synchronizer(events, std::make_shared<RecordingCloudSynchronization>(calls));
    auto first = std::make_shared<flow_fakes::HookOnlyFlow>();
    auto second = std::make_shared<flow_fakes::HookOnlyFlow>();
    events.created(first);
    events.created(second);
    for (const auto& flow : {first, second}) {
        // A fiber in the manual bucket moves only when the test steps it, so the hook has run to
        // its end before the next flow is tried.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(flow->LevelEndedHook().InvokeAll(std::make_shared<EndedAttempt>(lp::LevelEndState::Completed)));
        fiber.StepUntilTerminated();
    }
    EXPECT_EQ(calls, (CallLog{"sync", "sync"}));
}

// Holds the handler over a fake host that records activations and withdrawals. The host is
// declared before the handler because the handler is constructed over it.
class DummyFadeToBlackTest : public ::testing::Test {
protected:
    // The handler's type entry is needed by the test that reads its display name and description
    // attributes.
    DummyFadeToBlackTest() { Fablewick::RegisterBootGlueModuleTypes(types.registry.Get()); }

    features_test::FeatureTypes types;
    features_test::FakeFeatureHandlerHost host;
    Fablewick::DummyFadeToBlackFeatureHandler handler{host};
};

// Covers what the handler tells the feature manager about its type: name, instance rule, metadata
// version, custom data and the attributes found through reflection.
TEST_F(DummyFadeToBlackTest, DescribesAMultiInstanceTypeWhoseDataIsPlain) {
    EXPECT_EQ(handler.FeatureType(), "dummy-fade-to-black");
    EXPECT_TRUE(handler.AllowMultipleFeatureInstances());
    EXPECT_EQ(handler.MetaDataVersion(), 0);
    auto metaData = std::make_shared<VantrelModules::JSON::Hashtable>();
    // The pairs cover a step up, a step down and a negative version. The comparison is between
    // pointers, so even an equal copy of the table would fail.
    for (const auto& [from, to] : {std::pair{0, 1}, std::pair{7, 3}, std::pair{-1, 0}})
        EXPECT_EQ(handler.UpgradeMetaData(metaData, from, to), metaData) << "any versions, the same table";
    const auto instance = handler.NewFeatureInstanceCustomData(features_test::MakeFeature("f-1", "dummy-fade-to-black"));
    const auto typeData = handler.NewFeatureTypeCustomData();
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(typeData, nullptr);
    // Comparing the dynamic types shows that the handler adds no class of its own: a derived
    // custom data object would pass the null check above but fail here.
    EXPECT_EQ(typeid(*instance), typeid(fm::FeatureInstanceCustomData));
    EXPECT_EQ(typeid(*typeData), typeid(fm::FeatureTypeCustomData));

    // The display name and description are attributes on the registered type, so they are read
    // through reflection and not from the handler object.
    const auto* type = core::reflection::TypeOf<Fablewick::DummyFadeToBlackFeatureHandler>();
    ASSERT_NE(type->GetAttribute<fm::DisplayNameAttribute>(), nullptr);
    EXPECT_EQ(type->GetAttribute<fm::DisplayNameAttribute>()->DisplayName, "DummyFadeToBlack");
    EXPECT_EQ(type->GetAttribute<fm::VersionDescriptionAttribute>()->Description, "This is a dummy feature triggered on fade to black");
}

// Follows instances from the host's list through activation on the fade to withdrawal, using the
// host's log as the record of what the handler asked for.
TEST_F(DummyFadeToBlackTest, FadeToBlackActivatesWhatMayBeInListOrderAndAWithdrawnInstanceEnds) {
    // Of these four, "other" has a different feature type and "refused" is turned down by the
    // host, which leaves "a" and "b". As "b" stands after the refused one, it also shows that a
    // refusal does not end the walk through the list.
    host.available = {features_test::MakeFeature("a", "dummy-fade-to-black"), features_test::MakeFeature("other", "dummy"),
                      features_test::MakeFeature("refused", "dummy-fade-to-black"), features_test::MakeFeature("b", "dummy-fade-to-black")};
    host.refusedId = "refused";
    host.listUpdated.Invoke();
    EXPECT_TRUE(host.log.empty()) << "a list update alone activates nothing";

    handler.FadeToBlack();
    EXPECT_EQ(host.log, (std::vector<std::string>{"activate dummy-fade-to-black a", "activate dummy-fade-to-black b"}));

    // The activations are dropped from the log so that the next comparison sees only what the
    // withdrawal causes.
    host.log.clear();
    // The running instance is built by hand, with plain custom data and activation data for
    // feature "a", in place of one kept from the fade above.
    auto running = std::make_shared<fm::ActivatedFeatureInstanceData>(
        std::make_shared<fm::FeatureInstanceCustomData>(),
        std::make_shared<fm::FeatureInstanceActivationData>(features_test::MakeFeature("a", "dummy-fade-to-black"), 0));
    handler.FeatureRemovedFromDashboard(running);
    EXPECT_EQ(host.log, std::vector<std::string>{"deactivate dummy-fade-to-black a"});
}

// What the bootstrapper takes from a built system: each offered field under its declared type.
std::vector<std::pair<std::string, core::reflection::Value>> Offered(const std::shared_ptr<VantrelModules::Foundation::ISystem>& system) {
    // The bootstrapper's own repository does the collecting, so the tests see the same results as
    // a real start-up would. Pairing each value with its type's full name lets them check the key
    // it is offered under as well as the object.
    VantrelModules::Bootstrapping::ComposerEntitiesRepository repository;
    repository.AddBuildResultsFrom(core::reflection::Value::From(system));
    std::vector<std::pair<std::string, core::reflection::Value>> offered;
    for (const auto& [type, value] : *repository.GetAllBuildResults()) offered.emplace_back(type->fullName, value);
    return offered;
}

// Gives each test a registry with the reflection, bootstrap and glue module entries, an engine,
// and no event bus left over from another test.
class SingleInstanceBuildersTest : public ::testing::Test {
protected:
    SingleInstanceBuildersTest() {
        auto& r = registry.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        Fablewick::RegisterBootGlueModuleTypes(r);
        // The bus is a static instance that outlives a test, so it is reset here and again in the
        // destructor; otherwise listeners and identity could carry over.
        VantrelModules::GameEvents::GameEventManager::ResetInstance();
    }
    ~SingleInstanceBuildersTest() override {
        VantrelModules::GameEvents::GameEventManager::ResetInstance();
        // The destructor's body runs before the members are destroyed, so the static pool lets go
        // of its instance while the engine is still alive.
        effects::EffectPool::Instance.reset();
    }

    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
};

// The system must offer exactly one result, the collection under its interface. The builder
// accepts a null bundle manager, but null analytics end in invalid_argument.
TEST_F(SingleInstanceBuildersTest, MapStreamingOffersOnlyItsCollection) {
    auto analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    auto system = VantrelModules::MapStreaming::MapStreamingSystemBuilder(nullptr, analytics).Build();
    const auto offered = Offered(system);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, "VantrelModules.PuzzleGame.MapStreaming.IMapStreamerCollection");
    EXPECT_NE(offered[0].second.As<std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection>>(), nullptr);
    EXPECT_THROW(VantrelModules::MapStreaming::MapStreamingSystemBuilder(nullptr, nullptr).Build(), std::invalid_argument);
}

// Every shipped effect name is pooled, and nothing was logged as an error on the way.
void ExpectEveryShippedEffectPooled(engine::Engine& engine) {
    // A fatal assertion leaves only this helper, not the test that called it, but it does keep the
    // next line from using a null instance.
    ASSERT_NE(effects::EffectPool::Instance, nullptr);
    const std::vector<std::string> pooled = effects::EffectPool::Instance->EnumerateAllPooledEffectNames();
    // The search goes from the shipped names to the pooled ones, so extra pools are allowed and a
    // missing one is reported by its name.
    for (std::string_view name : effects::EffectPool::AllEffectNames)
        EXPECT_NE(std::find(pooled.begin(), pooled.end(), name), pooled.end()) << name << " is not pooled";
    // The console counts errors over the engine's whole life, so one logged earlier in the calling
    // test fails here too.
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u) << "the templates' classes are all registered";
}

// Starts with no pool instance: the builder has to create one, preload it and offer that same
// object as the effect pool interface.
TEST_F(SingleInstanceBuildersTest, EffectPoolOffersTheSingleInstanceWithEveryShippedPoolMadeOverTheBootsComponents) {
    // Set before the build, since the shipped effect templates are looked up under the
    // application's data path.
    engine.application().dataPath = BUBBLES_DATA_DIR;
    // Only what the boot registers: the pool must preload every shipped template with it.
    Fablewick::RegisterBootComponents(engine.registry());

    auto system = VantrelModules::EffectPoolModule::EffectPoolSystemBuilder().Build();
    const auto offered = Offered(system);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, "VantrelModules.EffectPoolModule.IEffectPool");
    ASSERT_NE(effects::EffectPool::Instance, nullptr);
    // Both sides must be the same object; a second pool behind the interface would split the
    // effects between two owners.
    EXPECT_EQ(offered[0].second.As<std::shared_ptr<effects::IEffectPool>>(), effects::EffectPool::Instance);
    EXPECT_TRUE(effects::EffectPool::Instance->preLoadPools());
    ExpectEveryShippedEffectPooled(engine);
}

// Covers a boot that meets a pool already in use: the builder must keep that object and add the
// pools it lacks.
TEST_F(SingleInstanceBuildersTest, EffectPoolKeepsAnInstanceAliveOnTheEngineAndMakesItsMissingPools) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    Fablewick::RegisterBootComponents(engine.registry());
    // Made by hand and still alive when the boot composes, with one effect used.
    const std::shared_ptr<effects::EffectPool> early = effects::EffectPool::CreateInstance(false);
    // The pool was created without preloading, so spawning one effect makes just that effect's
    // pool. The count of 1 shows that the others are still missing before the build.
    ASSERT_NE(early->SpawnEffect(effects::EffectPool::BubblePopSmoke, {0, 0, 0}, 0), nullptr);
    ASSERT_EQ(early->EnumerateAllPooledEffectNames().size(), 1u);

    // Building twice shows that composing again neither replaces the instance nor offers a
    // different one.
    for (int build = 0; build < 2; ++build) {
        const auto offered = Offered(VantrelModules::EffectPoolModule::EffectPoolSystemBuilder().Build());
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0].second.As<std::shared_ptr<effects::IEffectPool>>(), early) << "build " << build;
        EXPECT_EQ(effects::EffectPool::Instance, early) << "build " << build;
    }
    // The early pool must still be the entry registered as "Effects"; a second one under that name
    // would have taken its place.
    EXPECT_EQ(early->pool(), &effects::Quayward::Pools["Effects"]) << "one pool under the name";
    ExpectEveryShippedEffectPooled(engine);
}

// The counterpart of the test above: an instance that is still set but has lost its engine object
// must not be reused.
TEST_F(SingleInstanceBuildersTest, EffectPoolReplacesAnInstanceWhoseObjectsAreGone) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    Fablewick::RegisterBootComponents(engine.registry());
    const std::shared_ptr<effects::EffectPool> stale = effects::EffectPool::CreateInstance(false);
    // The objects of an earlier run are destroyed, while the static instance is still set.
    engine::Object::DestroyImmediate(stale->PoolObject());
    // Confirms the starting state: the C++ object lives on through the shared pointer, while the
    // engine object it worked with is gone.
    ASSERT_EQ(stale->PoolObject(), nullptr);

    VantrelModules::EffectPoolModule::EffectPoolSystemBuilder().Build();
    // Holding on to the stale instance keeps its address occupied, so a different pointer here
    // really means a new object.
    ASSERT_NE(effects::EffectPool::Instance, stale);
    EXPECT_TRUE(effects::EffectPool::Instance->preLoadPools());
    ExpectEveryShippedEffectPooled(engine);
}

// The builder must offer the very bus that the static accessor returns, so that listeners given
// the build result hear emitters that use the accessor.
TEST_F(SingleInstanceBuildersTest, GameEventsOfferTheOneBusOfTheRun) {
    const auto offered = Offered(VantrelModules::GameEvents::GameEventsSystemBuilder().Build());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, "VantrelModules.GameEvents.GameEventManager");
    const auto bus = offered[0].second.As<std::shared_ptr<board::GameEventBus>>();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(VantrelModules::GameEvents::GameEventManager::Instance(), bus) << "emitters reach the run's bus through the instance";
    VantrelModules::GameEvents::GameEventManager::ResetInstance();
}

// Checks the registry entries by which start-up finds the builders and learns what to pass to
// their constructors.
TEST(GlueModulesRegistrationTest, TheBuildersAreFoundByNameAndTakeTheInterfacesTheOtherLibrariesRegistered) {
    core::reflection::ScopedRegistry scoped;
    core::reflection::Registry& registry = scoped.Get();
    // The bundle and analytics interfaces are registered by their own libraries, and the glue's
    // entries come last because the streaming builder's constructor names both as parameters.
    VantrelModules::Content::RegisterContentBundlesTypes(registry);
    VantrelModules::Analytics::RegisterAnalyticsEventsTypes(registry);
    Fablewick::RegisterBootGlueModuleTypes(registry);

    for (const char* name : {"VantrelModules.EffectPoolModule.EffectPoolSystemBuilder", "VantrelModules.GameEvents.GameEventsSystemBuilder"}) {
        const core::reflection::TypeInfo* builder = registry.FindByFullName(name);
        ASSERT_NE(builder, nullptr) << name;
        ASSERT_EQ(builder->constructors.size(), 1u) << name;
        // Without parameters these two builders depend on no other build result.
        EXPECT_TRUE(builder->constructors[0].parameterTypes.empty()) << name;
    }
    const core::reflection::TypeInfo* streaming = registry.FindByFullName("VantrelModules.MapStreaming.MapStreamingSystemBuilder");
    ASSERT_NE(streaming, nullptr);
    ASSERT_EQ(streaming->constructors.size(), 1u);
    // The names are collected in declaration order, as the arguments must match the constructor by
    // position: first the bundle manager, then the analytics.
    std::vector<std::string> parameters;
    for (const core::reflection::TypeInfo* type : streaming->constructors[0].parameterTypes) parameters.push_back(type->fullName);
    EXPECT_EQ(parameters, (std::vector<std::string>{"VantrelModules.Content.IManagedAssetBundleManager", "VantrelModules.Analytics.IAnalytics"}));
}

}  // namespace
}  // namespace glue_test
