// Resolution: caching, choice among candidates, overrides, batches, guards, dependants and lookups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/di/GameGraph.h"
#include "core/di/diagnostics/Errors.h"

namespace {

using namespace VantrelModules::DI;
using namespace GameGraph;
using ::testing::HasSubstr;

class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() { generics = Register(registry.Get()); ScoreSystemBuilder::built = 0; }

    // The message of the ResolveException that `request` raises.
    template <class F> std::string ResolveFailure(F&& request) {
        try {
            request();
        } catch (const ResolveException& e) {
            return e.what();
        }
        ADD_FAILURE() << "no ResolveException";
        return {};
    }

    core::reflection::ScopedRegistry registry;
    GameGraph::Generics generics;
};

TEST_F(ContainerTest, ResolvesAGraphOnceAndSharesEveryProduct) {
    auto container = ContainerOf({TypeOf<FixedClock>(), TypeOf<ScoreSystemBuilder>(), TypeOf<HudComposer>()});
    auto hud = container->Resolver().Resolve<IHud>();
    ASSERT_TRUE(hud);
    auto scores = container->Resolver().Resolve<IScores>();
    auto clock = container->Resolver().Resolve<IClock>();

    EXPECT_EQ(std::dynamic_pointer_cast<Scores>(scores)->clock, clock);
    EXPECT_EQ(container->Resolver().Resolve<IHud>(), hud);
    EXPECT_EQ(ScoreSystemBuilder::built, 1);
    EXPECT_EQ(container->InstanceLocator().Count(), 3u);
    EXPECT_EQ(container->InstanceLocator().Get<IScores>(), scores);
}

TEST_F(ContainerTest, TwoBuildersOfOneInterfaceAreAmbiguous) {
    auto container = ContainerOf({TypeOf<FixedClock>(), TypeOf<ScoreSystemBuilder>(), TypeOf<RivalScoreSystemBuilder>()});
    EXPECT_EQ(ResolveFailure([&] { container->Resolver().Resolve<IScores>(); }),
              "1 Error in resolver:\n"
              "AmbiguityError: Multiple providers of IScores wanted by : Possible candidates are:\n"
              "Game.ScoreSystemBuilder\n"
              "Game.RivalScoreSystemBuilder\n"
              "\n"
              "--Resolve Stack--:\n"
              "Resolving <unresolved>\n"
              "\n");
}

TEST_F(ContainerTest, ChoiceAmongCandidates) {
    struct Case {
        const char* what;
        std::vector<TypeRef> types;
        TypeRef wanted;
        bool resolves;
    };
    const std::vector<Case> cases = {
        // A type listed twice makes two class producers.
        {"one builder and two classes", {TypeOf<Scores>(), TypeOf<RivalScoreSystemBuilder>(), TypeOf<Scores>()}, TypeOf<IScores>(), true},
        {"a class alone", {TypeOf<FixedClock>()}, TypeOf<IClock>(), true},
        {"two classes", {TypeOf<FixedClock>(), TypeOf<SlowClock>()}, TypeOf<IClock>(), false},
        {"a builder and a composer", {TypeOf<ScoreBoardComposer>(), TypeOf<RivalScoreSystemBuilder>()}, TypeOf<IScores>(), false},
        {"two composite producers", {TypeOf<FixedClock>(), TypeOf<ScoreSystemBuilder>(), TypeOf<RivalScoreSystemBuilder>()}, TypeOf<IScores>(), false},
    };
    for (const auto& c : cases) {
        auto container = ContainerOf(c.types);
        if (c.resolves) {
            EXPECT_FALSE(container->Resolver().Resolve(c.wanted).IsNull()) << c.what;
        } else {
            EXPECT_THROW(container->Resolver().Resolve(c.wanted), ResolveException) << c.what;
        }
    }
}

TEST_F(ContainerTest, AMissingDependencyStillBuildsTheConsumerAndReportsOnce) {
    auto container = ContainerOf({TypeOf<NeedySystemBuilder>()});
    EXPECT_EQ(ResolveFailure([&] { container->Resolver().Resolve<INeedy>(); }),
              "1 Error in resolver:\n"
              "MissingCandidatesError: No candidates for IMissing\n"
              "--Resolve Stack--:\n"
              "NeedySystemBuilder [Game.IMissing missing] <-- <unresolved>\n"
              "Resolving NeedySystemBuilder\n"
              "\n");
    // Built with nothing for the missing argument, and cached.
    EXPECT_EQ(container->InstanceLocator().Count(), 1u);
    EXPECT_TRUE(container->InstanceLocator().Get<INeedy>());
    EXPECT_EQ(container->Resolver().Resolve<INeedy>(), container->InstanceLocator().Get<INeedy>());
}

TEST_F(ContainerTest, BatchesCollectErrorsUntilTheyEnd) {
    auto container = ContainerOf({TypeOf<Scores>()});
    IDIResolver& resolver = container->Resolver();
    resolver.BeginResolveBatch();
    EXPECT_THROW(resolver.BeginResolveBatch(), std::logic_error);
    EXPECT_FALSE(resolver.Resolve<Scores>() == nullptr); // built, though its clock is missing
    EXPECT_EQ(resolver.Resolve<IBeta>(), nullptr);     // nothing at all: no failure yet
    std::string message;
    try {
        resolver.EndResolveBatch();
    } catch (const ResolveException& e) {
        message = e.what();
        EXPECT_EQ(e.Errors().size(), 2u);
    }
    EXPECT_THAT(message, ::testing::StartsWith("2 Errors in resolver:\nMissingCandidatesError: No candidates for IClock\n"));
    EXPECT_THAT(message, HasSubstr("\nMissingCandidatesError: No candidates for IBeta\n"));
    // The batch ended with its failure; the next request is reported on its own.
    EXPECT_THROW(resolver.EndResolveBatch(), std::logic_error);
    EXPECT_THAT(ResolveFailure([&] { resolver.Resolve<IAlpha>(); }), ::testing::StartsWith("1 Error in resolver:\n"));

    try {
        resolver.EndResolveBatch();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No resolve batch to end.");
    }
    resolver.BeginResolveBatch();
    try {
        resolver.BeginResolveBatch();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot start a resolve batch within an existing batch.");
    }
    EXPECT_NO_THROW(resolver.EndResolveBatch()); // empty
}

TEST_F(ContainerTest, ErrorTexts) {
    EXPECT_THAT(ResolveException({}).what(), ::testing::StartsWith("0 Errors in resolver:\n"));

    // Redirected to a class that is no clock: the product answers nothing for IClock.
    auto container = ContainerOf({TypeOf<Scores>(), TypeOf<Hud>()});
    container->Configuration().For<Scores>().WhenInjecting<IClock>().Use<Hud>();
    EXPECT_EQ(ResolveFailure([&] { container->Resolver().Resolve<Scores>(); }),
              "1 Error in resolver:\n"
              "ProductHavingNullError: Hud is returning NULL when asked for IClock. Check that it is initialized when constructed or built.\n"
              "--Resolve Stack--:\n"
              "Resolving Scores\n"
              "\n");

    ResolveStack empty;
    Product product(Value::From(std::make_shared<NeedySystem>()), IProduct::Anatomy::Single);
    UninitializedProduct unset(product, ProducedType{TypeOf<IMissing>(), "missing"}, empty);
    EXPECT_EQ(unset.Message, "'IMissing missing' is NULL in NeedySystem. Check that it is initialized when constructed or built.");
    EXPECT_EQ(unset.MessageWithStackDump(), unset.Message + "\n--Resolve Stack--:\n");
}

TEST_F(ContainerTest, DepthLimitAllows101NestedStepsAndRefusesThe102nd) {
    auto allowed = ContainerOf(ChainFrom(1));
    auto link = allowed->Resolver().Resolve<Link<1>>();
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->next);

    auto refused = ContainerOf(ChainFrom(0));
    try {
        refused->Resolver().Resolve<Link<0>>();
        FAIL() << "resolved 102 nested steps";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Dependency depth exceeded 100. Suspicious behavior.");
    }
    // The failed request unwound: a shorter request on the same container works.
    EXPECT_TRUE(refused->Resolver().Resolve<Link<50>>());
}

TEST_F(ContainerTest, ABuilderNeedingItselfThroughAnotherIsACycle) {
    auto container = ContainerOf({TypeOf<AlphaSystemBuilder>(), TypeOf<BetaSystemBuilder>()});
    try {
        container->Resolver().Resolve<IAlpha>();
        FAIL() << "no cycle found";
    } catch (const CyclicDependencyException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "AlphaSystemBuilder --> BetaSystemBuilder --> AlphaSystemBuilder\n"
                  "--Resolve Stack--:\n"
                  "BetaSystemBuilder [Game.IAlpha ] <-- AlphaSystemBuilder\n"
                  "AlphaSystemBuilder [Game.IBeta ] <-- BetaSystemBuilder\n"
                  "Resolving AlphaSystemBuilder\n");
    }
    // Nothing was left open: a later request fails the same way rather than on stale state.
    EXPECT_THROW(container->Resolver().Resolve<IBeta>(), CyclicDependencyException);
    EXPECT_NO_THROW(container->Resolver().BeginResolveBatch());
}

TEST_F(ContainerTest, ConstructionFailuresAreReportedWithTheInnerFailure) {
    auto container = ContainerOf({TypeOf<Exploding>(), TypeOf<WrappedExploding>()});
    EXPECT_THAT(ResolveFailure([&] { container->Resolver().Resolve<Exploding>(); }),
                HasSubstr("ConstructionError: Caught exception in Exploding :\n std::runtime_error: boom\n--Resolve Stack--:\n"
                          "Resolving Exploding\n"));
    std::string wrapped = ResolveFailure([&] { container->Resolver().Resolve<WrappedExploding>(); });
    EXPECT_THAT(wrapped, HasSubstr("Caught exception in WrappedExploding :\n std::invalid_argument: inner\n"));
    EXPECT_THAT(wrapped, ::testing::Not(HasSubstr("wrapper")));
    // A failed construction is cached as a bad product and not retried.
    EXPECT_EQ(container->InstanceLocator().Count(), 2u);
    EXPECT_EQ(container->Resolver().Resolve<Exploding>(), nullptr);
}

TEST_F(ContainerTest, OverridesRedirectInjectObjectsAndBuildLists) {
    auto container = ContainerOf({TypeOf<FixedClock>(), TypeOf<SlowClock>(), TypeOf<Scores>(), TypeOf<Board>(), TypeOf<SoundPlugin>(),
                                  TypeOf<MusicPlugin>(), TypeOf<PluginHost>()});
    auto& configuration = container->Configuration();
    configuration.For<Scores>().WhenInjecting<IClock>("clock").Use<SlowClock>();
    configuration.For<Board>().WhenInjecting<int>("width").UseObject(Value::From(7));
    configuration.For<Board>().WhenInjecting<int>().UseObject(Value::From(5));
    configuration.ForAll().WhenInjecting<PluginList>().UseInstancesOfTypes(std::vector<TypeRef>{TypeOf<MusicPlugin>(), TypeOf<SoundPlugin>()});

    auto scores = std::dynamic_pointer_cast<Scores>(container->Resolver().Resolve<Scores>());
    EXPECT_TRUE(std::dynamic_pointer_cast<SlowClock>(scores->clock));
    auto board = container->Resolver().Resolve<Board>();
    EXPECT_EQ(board->width, 7);
    EXPECT_EQ(board->height, 5);
    auto host = container->Resolver().Resolve<PluginHost>();
    ASSERT_EQ(host->plugins.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MusicPlugin>(host->plugins[0]));
    EXPECT_EQ(host->plugins[1], container->Resolver().Resolve<SoundPlugin>()); // elements are cached like any value
    // The direct request sees only global overrides; the clock choice was for Scores only.
    EXPECT_THROW(container->Resolver().Resolve<IClock>(), ResolveException);
}

TEST_F(ContainerTest, AConfiguredNothingIsInjectedWithoutAnError) {
    auto container = ContainerOf({TypeOf<Scores>()});
    container->Configuration().ForAll().WhenInjecting<IClock>().UseObject(Value());
    auto scores = std::dynamic_pointer_cast<Scores>(container->Resolver().Resolve<IScores>());
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->clock, nullptr);
    EXPECT_EQ(container->InstanceLocator().Count(), 1u); // configured objects are not cached
}

TEST_F(ContainerTest, ResolvingIntoADependantTypeUsesItsOverridesAndCycleCheck) {
    auto container = ContainerOf({TypeOf<FixedClock>(), TypeOf<SlowClock>(), TypeOf<Scores>()});
    container->Configuration().For<Scores>().WhenInjecting<IClock>().Use<SlowClock>();
    EXPECT_TRUE(container->Resolver().ResolveIntoDependantType(TypeOf<IClock>(), TypeOf<Scores>()).Is<SlowClock>());
    EXPECT_THROW(container->Resolver().ResolveIntoDependantType(TypeOf<IClock>(), TypeOf<IHud>()), std::out_of_range);
}

TEST_F(ContainerTest, DependantSystemsAreBuiltWhenTheOutermostRequestEnds) {
    auto container = ContainerOf({TypeOf<FixedClock>(), TypeOf<ScoreSystemBuilder>(), TypeOf<TuningSystemBuilder>(), TypeOf<Scores>()});
    container->Configuration().ResolveDependantSystemsWhenResolving<IClock>();
    auto clock = container->Resolver().Resolve<IClock>();
    // Both composite producers taking an IClock were built; the plain Scores class was not.
    EXPECT_EQ(ScoreSystemBuilder::built, 1);
    EXPECT_EQ(container->InstanceLocator().Count(), 3u);
    EXPECT_TRUE(container->InstanceLocator().Get<ITuning>());
    EXPECT_EQ(std::dynamic_pointer_cast<Scores>(container->InstanceLocator().Get<IScores>())->clock, clock);
}

TEST_F(ContainerTest, InstanceLocatorAndStaticMethods) {
    struct Report {
        static std::string Describe(std::shared_ptr<IClock> clock, std::shared_ptr<IScores> scores) {
            return std::string(clock ? "clock" : "-") + (scores ? "+scores" : "-");
        }
        static void Overload(int) {}
        static void Overload(double) {}
    };
    registry->Class<Report>("Game.Report")
        .Static()
        .StaticMethod("Describe", &Report::Describe)
        .StaticMethod("Overload", static_cast<void (*)(int)>(&Report::Overload))
        .StaticMethod("Overload", static_cast<void (*)(double)>(&Report::Overload));
    auto container = ContainerOf({TypeOf<FixedClock>(), TypeOf<ScoreSystemBuilder>()});
    try {
        container->InstanceLocator().Get<IClock>();
        FAIL();
    } catch (const NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "No instance in DI cache for type Game.IClock");
    }
    container->Resolver().Resolve<IScores>();
    EXPECT_EQ(MethodInvoker::ResolveStaticMethod<Report>(container->InstanceLocator(), "Describe").As<std::string>(), "clock+scores");
    EXPECT_THROW(MethodInvoker::ResolveStaticMethod<Report>(container->InstanceLocator(), "Missing"), std::invalid_argument);
    EXPECT_THROW(MethodInvoker::ResolveStaticMethod<Report>(container->InstanceLocator(), "Overload"), std::invalid_argument);
}

TEST_F(ContainerTest, DefaultContainerScansTheGameUnit) {
    DIContainer container; // the fixture's classes live in "Bubbles"
    EXPECT_FALSE(container.GetProducers().AllScanned().empty());
    EXPECT_EQ(container.DebugData().Root(), nullptr);
    EXPECT_TRUE(container.Resolver().Resolve<Hud>());
}

} // namespace
