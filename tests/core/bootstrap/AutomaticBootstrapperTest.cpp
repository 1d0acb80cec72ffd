// Composition: build order, parameter resolution rules, harvesting, progress and its failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/ISystemComposer.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/ConstantsProvider.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"

namespace {

using namespace VantrelModules::Bootstrapping;
using VantrelModules::Foundation::ISystem;
using VantrelModules::Foundation::RegisterSystemBuilder;
using VantrelModules::Foundation::SystemBuilderFor;
using VantrelModules::SystemComposition::ISystemComposer;
using core::reflection::TypeOf;
using core::reflection::Value;
using core::reflection::Visibility;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A small game: a logger handed in at start, two scorings built by one builder, a level
// module needing one of them plus configured sizes, and a HUD that wires itself.
struct ILogger {
    virtual ~ILogger() = default;
    virtual void Log(const std::string& line) = 0;
};
struct ConsoleLogger : ILogger {
    std::vector<std::string> lines;
    void Log(const std::string& line) override { lines.push_back(line); }
};
struct IScoring {
    virtual ~IScoring() = default;
    virtual int Points() const = 0;
};
struct FastScoring : IScoring {
    int Points() const override { return 10; }
};
struct SlowScoring : IScoring {
    int Points() const override { return 1; }
};
struct ScoringSystem : ISystem {
    std::shared_ptr<FastScoring> fast = std::make_shared<FastScoring>();
    std::shared_ptr<SlowScoring> slow = std::make_shared<SlowScoring>();
};
struct ScoringSystemBuilder : SystemBuilderFor<ScoringSystem> {
    std::shared_ptr<ISystem> Build() override { return std::make_shared<ScoringSystem>(); }
};

struct ILevels {
    virtual ~ILevels() = default;
};
struct Levels : ILevels {
    int width = 0, height = 0;
    std::shared_ptr<IScoring> scoring;
};
struct LevelSystem : ISystem {
    static inline int instances = 0; // static: never offered
    std::shared_ptr<ILevels> levels;
    std::string Name() const { return "levels"; }
};
struct LevelBuilder : SystemBuilderFor<LevelSystem> {
    LevelBuilder(int width, std::shared_ptr<IScoring> scoring, int height) {
        levels->width = width;
        levels->height = height;
        levels->scoring = std::move(scoring);
    }
    std::shared_ptr<ISystem> Build() override {
        auto system = std::make_shared<LevelSystem>();
        system->levels = levels;
        return system;
    }
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
};

struct IHud {
    virtual ~IHud() = default;
};
struct Hud : IHud {};
struct HudComposer : ISystemComposer {
    HudComposer(std::shared_ptr<ILevels> levels, std::shared_ptr<ILogger> logger) : levels(std::move(levels)) {
        logger->Log("hud wired");
    }
    std::shared_ptr<ILevels> levels;
    std::shared_ptr<IHud> hud = std::make_shared<Hud>();
};

// Reads a build constant through the interface, as module builders do.
struct SdkComposer : ISystemComposer {
    explicit SdkComposer(std::shared_ptr<VantrelModules::Foundation::IConstantsProvider> constants)
        : targetSdk(constants->GetConstantValue("ANDROID_TARGET_SDK")) {}
    std::string targetSdk;
};

class CompositionTest : public ::testing::Test {
protected:
    CompositionTest() {
        auto& r = registry.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        RegisterCoreBootstrapTypes(r);
        r.Interface<ILogger>("Game.ILogger");
        r.Class<ConsoleLogger>("Game.ConsoleLogger").Implements<ILogger>();
        r.Interface<IScoring>("Game.IScoring");
        r.Class<FastScoring>("Game.FastScoring").Implements<IScoring>();
        r.Class<SlowScoring>("Game.SlowScoring").Implements<IScoring>();
        r.Class<ScoringSystem>("Game.ScoringSystem")
            .Implements<ISystem>()
            .Field("fast", &ScoringSystem::fast)
            .Field("slow", &ScoringSystem::slow, Visibility::Private);
        RegisterSystemBuilder<ScoringSystemBuilder>(r, "Game.ScoringSystemBuilder").Constructor<>();
        r.Interface<ILevels>("Game.ILevels");
        r.Class<Levels>("Game.Levels").Implements<ILevels>();
        r.Class<LevelSystem>("Game.LevelSystem")
            .Implements<ISystem>()
            .StaticField("instances", &LevelSystem::instances)
            .Field("levels", &LevelSystem::levels)
            .Property("Name", &LevelSystem::Name);
        RegisterSystemBuilder<LevelBuilder>(r, "Game.LevelBuilder")
            .Constructor<int, std::shared_ptr<IScoring>, int>()
            .Field("levels", &LevelBuilder::levels);
        r.Interface<IHud>("Game.IHud");
        r.Class<Hud>("Game.Hud").Implements<IHud>();
        r.Class<HudComposer>("Game.HudComposer")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<ILevels>, std::shared_ptr<ILogger>>()
            .Field("hud", &HudComposer::hud, Visibility::Private);
        r.Class<SdkComposer>("Game.SdkComposer")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<VantrelModules::Foundation::IConstantsProvider>>()
            .Field("targetSdk", &SdkComposer::targetSdk);
        objects = AutomaticBootstrapperFactory::Create(); // after the constants classes exist
    }

    void Add(std::vector<TypeRef> types) { objects.composerRepository->AddComposerTypes(types); }
    std::shared_ptr<BuildResultTable> Boot() {
        return objects.automaticBootstrapper->Boot([this](float p) { progress.push_back(p); });
    }
    std::vector<std::string> KeyNames() const {
        std::vector<std::string> names;
        for (const auto& [key, value] : *objects.automaticBootstrapper->GetBuildResults()) names.push_back(key->name);
        return names;
    }
    template <class T> std::shared_ptr<T> Result() const {
        const Value* value = objects.automaticBootstrapper->GetBuildResults()->Find(TypeOf<T>());
        return value ? value->As<std::shared_ptr<T>>() : nullptr;
    }

    core::reflection::ScopedRegistry registry;
    BootstrapperObjects objects;
    std::vector<float> progress;
};

TEST_F(CompositionTest, ComposesAGraphListedOutOfOrder) {
    auto logger = std::make_shared<ConsoleLogger>();
    objects.automaticBootstrapper->AddBuildResult(logger);
    objects.injectionConfiguration->ForComposer<LevelBuilder>().GivenType<int>().UseValue(7, 9);
    objects.injectionConfiguration->ForComposer<LevelBuilder>().GivenAbstraction<IScoring>().UseImplementor<SlowScoring>();
    Add({TypeOf<HudComposer>(), TypeOf<LevelBuilder>(), TypeOf<ScoringSystemBuilder>()});

    auto results = Boot();

    EXPECT_EQ(results, objects.automaticBootstrapper->GetBuildResults());
    EXPECT_THAT(objects.automaticBootstrapper->GetOrderAfterBuild(),
                ElementsAre(TypeOf<ScoringSystemBuilder>(), TypeOf<LevelBuilder>(), TypeOf<HudComposer>()));
    // Initialisation objects under their class; then a builder's system members (fields
    // in declaration order, private ones too, then properties); a composer offers its own.
    EXPECT_THAT(KeyNames(), ElementsAre("ConstantsProvider", "ConsoleLogger", "FastScoring", "SlowScoring", "ILevels", "string", "IHud"));
    auto levels = std::dynamic_pointer_cast<Levels>(Result<ILevels>());
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->width, 7);  // first int parameter takes the first configured value
    EXPECT_EQ(levels->height, 9);
    EXPECT_EQ(levels->scoring, Result<SlowScoring>());
    EXPECT_EQ(results->Find(TypeOf<std::string>())->As<std::string>(), "levels");
    EXPECT_THAT(logger->lines, ElementsAre("hud wired"));  // the composer got the logger through ILogger
    EXPECT_TRUE(std::dynamic_pointer_cast<Hud>(Result<IHud>()));
    // One report per attempt: three moves to the back before everything builds.
    EXPECT_THAT(progress, ElementsAre(0.f, 0.f, 0.f, 1.f / 3, 1.f / 3, 2.f / 3));
}

// A system that offers nothing, but whose member must keep running (it holds the game's
// subscriptions, say): the results keep the system, so the member outlives its builder.
struct Watcher {};
struct WatchingSystem : ISystem {
    std::shared_ptr<Watcher> watcher;  // not offered
};
struct WatchingBuilder : SystemBuilderFor<WatchingSystem> {
    static inline std::weak_ptr<Watcher> made;
    std::shared_ptr<ISystem> Build() override {
        auto system = std::make_shared<WatchingSystem>();
        system->watcher = std::make_shared<Watcher>();
        made = system->watcher;
        return system;
    }
};

TEST_F(CompositionTest, ABuiltSystemLivesAsLongAsTheResults) {
    auto& r = registry.Get();
    r.Class<WatchingSystem>("Game.WatchingSystem").Implements<ISystem>();
    RegisterSystemBuilder<WatchingBuilder>(r, "Game.WatchingBuilder").Constructor<>();
    Add({TypeOf<WatchingBuilder>()});

    std::shared_ptr<BuildResultTable> results = Boot();
    objects = {};  // the bootstrapper is gone; whoever booted keeps the results

    EXPECT_FALSE(WatchingBuilder::made.expired());
    ASSERT_EQ(results->KeptSystems().size(), 1u);
    EXPECT_EQ(results->KeptSystems().front().Type(), TypeOf<WatchingSystem>());
    results.reset();
    EXPECT_TRUE(WatchingBuilder::made.expired());
}

TEST_F(CompositionTest, TheConstantsProviderIsADefaultResult) {
    Add({TypeOf<SdkComposer>()});
    auto results = Boot();
    EXPECT_EQ(results->Entries().front().first, TypeOf<VantrelModules::Foundation::ConstantsProvider>());
    EXPECT_EQ(results->Find(TypeOf<std::string>())->As<std::string>(), "33");
}

TEST_F(CompositionTest, AnInterfaceWithTwoImplementingResultsIsAmbiguous) {
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<ConsoleLogger>());
    objects.injectionConfiguration->ForComposer<LevelBuilder>().GivenType<int>().UseValue(1, 2);
    Add({TypeOf<ScoringSystemBuilder>(), TypeOf<LevelBuilder>()});
    try {
        Boot();
        FAIL() << "expected the ambiguity failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Found more than one build result implementing from type Game.IScoring for usage as parameter "
                     "for a Game.LevelBuilder. Use InjectionConfiguration to specify the type to use.");
    }
}

TEST_F(CompositionTest, AmbiguityFailsEvenWhenAnEarlierParameterIsMissing) {
    // No int is configured, so the first parameter is missing; the second still throws.
    Add({TypeOf<ScoringSystemBuilder>(), TypeOf<LevelBuilder>()});
    EXPECT_THROW(Boot(), std::runtime_error);
    EXPECT_THAT(objects.automaticBootstrapper->GetOrderAfterBuild(), ElementsAre(TypeOf<ScoringSystemBuilder>()));
}

// A composer that could not be built is attempted anew once anything its resolution read has
// changed: a result that can stand for a parameter, or a configuration added meanwhile (here by
// another composer's constructor).
struct NeedsAnInt : ISystemComposer {
    explicit NeedsAnInt(int v) { value = v; }
    static inline int value = 0;
};
struct ConfiguresLater : ISystemComposer {
    static inline Configuration::IInjectionConfiguration* configuration = nullptr;
    ConfiguresLater() { configuration->ForComposer<NeedsAnInt>().GivenType<int>().UseValue(5); }
};

TEST_F(CompositionTest, AFailedComposerIsResolvedAgainAfterWhatItReadChanged) {
    // The ambiguity appears only once the scorings are built, after the first failed attempt.
    Add({TypeOf<LevelBuilder>(), TypeOf<ScoringSystemBuilder>()});
    EXPECT_THROW(Boot(), std::runtime_error);
    EXPECT_THAT(objects.automaticBootstrapper->GetOrderAfterBuild(), ElementsAre(TypeOf<ScoringSystemBuilder>()));

    auto& r = registry.Get();
    r.Class<NeedsAnInt>("Game.NeedsAnInt").Implements<ISystemComposer>().Constructor<int>();
    r.Class<ConfiguresLater>("Game.ConfiguresLater").Implements<ISystemComposer>().Constructor<>();
    objects = AutomaticBootstrapperFactory::Create();
    ConfiguresLater::configuration = objects.injectionConfiguration.get();
    NeedsAnInt::value = 0;
    Add({TypeOf<NeedsAnInt>(), TypeOf<ConfiguresLater>()});
    Boot();
    EXPECT_THAT(objects.automaticBootstrapper->GetOrderAfterBuild(),
                ElementsAre(TypeOf<ConfiguresLater>(), TypeOf<NeedsAnInt>()));
    EXPECT_EQ(NeedsAnInt::value, 5);
}

TEST_F(CompositionTest, ConfiguredImplementationIsFoundByRunTimeClassOfAResult) {
    // The SlowScoring object is offered under IScoring, not under its class.
    auto slow = std::make_shared<SlowScoring>();
    auto table = objects.automaticBootstrapper->GetBuildResults();
    table->Add(TypeOf<IScoring>(), Value::From(std::shared_ptr<IScoring>(slow)));
    table->Add(TypeOf<int>(), Value::From(3));
    objects.injectionConfiguration->ForComposer<LevelBuilder>().GivenType<int>().UseValue(Value(), 5);
    objects.injectionConfiguration->ForComposer<LevelBuilder>().GivenAbstraction<IScoring>().UseImplementor<SlowScoring>();
    Add({TypeOf<LevelBuilder>()});
    Boot();
    auto levels = std::dynamic_pointer_cast<Levels>(Result<ILevels>());
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->scoring, slow);
    // The first int's configured value is empty, so the exact result decides; the second
    // int takes the second configured value.
    EXPECT_EQ(levels->width, 3);
    EXPECT_EQ(levels->height, 5);
}

// Builders whose systems offer one product each, for order, progress and limit tests.
template <int N> struct Product {};
template <int N> struct ChainSystem : ISystem {
    std::shared_ptr<Product<N>> product = std::make_shared<Product<N>>();
};
// Builder N needs product N-1 (builder 0 needs nothing).
template <int N> struct ChainBuilder : SystemBuilderFor<ChainSystem<N>> {
    explicit ChainBuilder(std::shared_ptr<Product<N - 1>>) {}
    std::shared_ptr<ISystem> Build() override { return std::make_shared<ChainSystem<N>>(); }
};
template <> struct ChainBuilder<0> : SystemBuilderFor<ChainSystem<0>> {
    std::shared_ptr<ISystem> Build() override { return std::make_shared<ChainSystem<0>>(); }
};

struct EmptySystem : ISystem {};
struct EmptyBuilder : SystemBuilderFor<EmptySystem> {
    static inline int builds = 0;
    std::shared_ptr<ISystem> Build() override {
        ++builds;
        return std::make_shared<EmptySystem>();
    }
};
struct TwinSystem : ISystem {
    std::shared_ptr<Product<0>> first, second;
};
struct TwinBuilder : SystemBuilderFor<TwinSystem> {
    std::shared_ptr<ISystem> Build() override { return std::make_shared<TwinSystem>(); }
};
struct NullProductSystem : ISystem {
    std::shared_ptr<Product<0>> product; // never set
};
struct NullProductBuilder : SystemBuilderFor<NullProductSystem> {
    std::shared_ptr<ISystem> Build() override { return std::make_shared<NullProductSystem>(); }
};
struct NoSystemBuilder : SystemBuilderFor<EmptySystem> {
    std::shared_ptr<ISystem> Build() override { return nullptr; }
};
struct TwoWays : ISystemComposer {
    TwoWays() = default;
    explicit TwoWays(int) {}
};
struct Hidden : ISystemComposer {};
struct NotAComposer {};

class ProductTest : public CompositionTest {
protected:
    ProductTest() {
        auto& r = registry.Get();
        RegisterChain(std::make_integer_sequence<int, 4>{});
        RegisterSystemBuilder<EmptyBuilder>(r, "Game.EmptyBuilder").Constructor<>();
        r.Class<EmptySystem>("Game.EmptySystem").Implements<ISystem>();
        r.Class<TwinSystem>("Game.TwinSystem").Implements<ISystem>()
            .Field("first", &TwinSystem::first).Field("second", &TwinSystem::second);
        RegisterSystemBuilder<TwinBuilder>(r, "Game.TwinBuilder").Constructor<>();
        r.Class<NullProductSystem>("Game.NullProductSystem").Implements<ISystem>().Field("product", &NullProductSystem::product);
        RegisterSystemBuilder<NullProductBuilder>(r, "Game.NullProductBuilder").Constructor<>();
        RegisterSystemBuilder<NoSystemBuilder>(r, "Game.NoSystemBuilder").Constructor<>();
        r.Class<TwoWays>("Game.TwoWays").Implements<ISystemComposer>().Constructor<>().Constructor<int>();
        r.Class<Hidden>("Game.Hidden").Implements<ISystemComposer>();
        r.Class<NotAComposer>("Game.NotAComposer");
    }
    template <int... N> void RegisterChain(std::integer_sequence<int, N...>) { (RegisterLink<N>(), ...); }
    template <int N> void RegisterLink() {
        auto& r = registry.Get();
        r.Class<Product<N>>("Game.Product" + std::to_string(N));
        r.Class<ChainSystem<N>>("Game.ChainSystem" + std::to_string(N))
            .template Implements<ISystem>()
            .Field("product", &ChainSystem<N>::product);
        auto builder = RegisterSystemBuilder<ChainBuilder<N>>(r, "Game.ChainBuilder" + std::to_string(N));
        if constexpr (N == 0) builder.template Constructor<>();
        else builder.template Constructor<std::shared_ptr<Product<N - 1>>>();
    }
    std::string BootError() {
        try {
            Boot();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no failure";
    }
};

TEST_F(ProductTest, ProgressReportsOncePerAttempt) {
    // Listed in dependency order, each builds on its first attempt.
    Add({TypeOf<ChainBuilder<0>>(), TypeOf<ChainBuilder<1>>(), TypeOf<ChainBuilder<2>>(), TypeOf<ChainBuilder<3>>()});
    Boot();
    EXPECT_THAT(progress, ElementsAre(0.f, 0.25f, 0.5f, 0.75f));
}

TEST_F(ProductTest, AReversedChainBuildsInDependencyOrder) {
    Add({TypeOf<ChainBuilder<3>>(), TypeOf<ChainBuilder<2>>(), TypeOf<ChainBuilder<1>>(), TypeOf<ChainBuilder<0>>()});
    Boot();
    EXPECT_THAT(objects.automaticBootstrapper->GetOrderAfterBuild(),
                ElementsAre(TypeOf<ChainBuilder<0>>(), TypeOf<ChainBuilder<1>>(), TypeOf<ChainBuilder<2>>(),
                            TypeOf<ChainBuilder<3>>()));
    EXPECT_THAT(progress, ElementsAre(0.f, 0.f, 0.f, 0.f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f));
}

TEST_F(ProductTest, AnEmptyListReturnsAtOnceWithoutProgress) {
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<ConsoleLogger>());
    Boot();
    EXPECT_TRUE(progress.empty());
    EXPECT_THAT(KeyNames(), ElementsAre("ConstantsProvider", "ConsoleLogger"));
}

TEST_F(ProductTest, DuplicateOffersFail) {
    struct Case {
        std::vector<TypeRef> composers;
        std::string message;
    } cases[] = {
        {{TypeOf<TwinBuilder>()}, "Game.Product0 is already created!"},                           // two members
        {{TypeOf<ChainBuilder<0>>(), TypeOf<TwinBuilder>()}, "Game.Product0 is already created!"}, // two systems
        {{TypeOf<ChainBuilder<0>>(), TypeOf<ChainBuilder<0>>()}, "Game.Product0 is already created!"}, // listed twice
    };
    for (const auto& c : cases) {
        auto fresh = AutomaticBootstrapperFactory::Create();
        fresh.composerRepository->AddComposerTypes(c.composers);
        try {
            fresh.automaticBootstrapper->Boot();
            ADD_FAILURE() << "expected " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(ProductTest, ABuilderWithoutMembersMayBeListedTwice) {
    EmptyBuilder::builds = 0;
    Add({TypeOf<EmptyBuilder>(), TypeOf<EmptyBuilder>()});
    Boot();
    EXPECT_EQ(EmptyBuilder::builds, 2);
}

TEST_F(ProductTest, AnEmptyResultBlocksItsUsersUntilTheLimit) {
    // Product0 is offered but null, so builder 1 can never be built.
    Add({TypeOf<ChainBuilder<1>>(), TypeOf<NullProductBuilder>()});
    EXPECT_THROW(Boot(), BootstrapException);
    // 10,000 attempts ran, each reported; the 10,001st report comes before the failure.
    EXPECT_EQ(progress.size(), 10001u);
    EXPECT_EQ(progress.back(), 0.5f);
}

TEST_F(ProductTest, MalformedComposersFailWithTheirMessages) {
    struct Case {
        TypeRef composer;
        std::string message;
    } cases[] = {
        {TypeOf<TwoWays>(), "Composers can not have more than 1 constructor"},
        {TypeOf<Hidden>(), "Composers must have a constructor: Game.Hidden"},
        {TypeOf<NoSystemBuilder>(), "The builder Game.NoSystemBuilder built no system"},
    };
    for (const auto& c : cases) {
        auto fresh = AutomaticBootstrapperFactory::Create();
        // Accepted when added; the failure comes at the first attempt.
        fresh.composerRepository->AddComposerTypes(std::vector<TypeRef>{c.composer});
        try {
            fresh.automaticBootstrapper->Boot();
            ADD_FAILURE() << "expected " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(ProductTest, OnlyComposersAreAccepted) {
    try {
        Add({TypeOf<EmptyBuilder>(), TypeOf<NotAComposer>(), TypeOf<TwinBuilder>()});
        FAIL() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Type NotAComposer does not implement ISystemBuilder or ISystemComposer!");
    }
    EXPECT_THAT(objects.composerRepository->ToList(), ElementsAre(TypeOf<EmptyBuilder>()));
}

TEST_F(ProductTest, InjectionConfigurationChecksAbstractness) {
    auto forHud = objects.injectionConfiguration->ForComposer<HudComposer>();
    EXPECT_THAT([&] { forHud.GivenAbstraction<Hud>(); },
                ::testing::ThrowsMessage<std::invalid_argument>(
                    "Type Game.Hud is not abstract. Please provide a abstract type or an interface type as an abstraction"));
    EXPECT_THAT([&] { forHud.GivenAbstraction<IHud>().UseImplementor<IScoring>(); },
                ::testing::ThrowsMessage<std::invalid_argument>(
                    "Type Game.IScoring cannot be abstract. Please provide the type of an implementation"));
    EXPECT_TRUE(objects.configurationRepository->GetImplementationConfigurations(TypeOf<HudComposer>(), TypeOf<IHud>()).empty());
}

TEST_F(ProductTest, AnExactKeyDecidesEvenWhenItsValueIsEmpty) {
    // HudComposer asks for ILevels and ILogger; a ConsoleLogger is offered under its class.
    auto logger = std::make_shared<ConsoleLogger>();
    for (bool emptyExactKey : {false, true}) {
        auto entities = std::make_shared<ComposerEntitiesRepository>();
        entities->Add(TypeOf<ConsoleLogger>(), Value::From(logger));
        if (emptyExactKey) entities->Add(TypeOf<ILogger>(), Value::Null(TypeOf<ILogger>()));
        DependencyToInstanceMapper mapper(entities, objects.configurationRepository);
        auto arguments = mapper.GetDependencies(ComposerInstantiator::GetConstructor(TypeOf<HudComposer>()),
                                                TypeOf<HudComposer>());
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_TRUE(arguments[0].IsNull());  // nothing offers ILevels
        EXPECT_EQ(arguments[1].IsNull(), emptyExactKey) << "empty exact key: " << emptyExactKey;
    }
}

} // namespace
